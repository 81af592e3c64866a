// The shell "open" action for documents and programs. Unlike the player's
// start, a failure here is shown, because the user asked for that very file.
#include "launch/FileRunner.h"

#include <cstdint>

#include "platform/Platform.h"
#include "vcl/Application.h"

namespace launch {

void TFileRunner::Execute() {
  if (FileName.empty()) return;
  auto& shell = *platform::Sys().shell;
  const intptr_t code = shell.RunShellVerb(false, "open", FileName, Parameters, "", platform::kShowNormal);
  // The shell's result is an instance handle: compared unsigned, as Windows does.
  if (static_cast<uintptr_t>(code) > 32) return;
  // Shown here rather than thrown, so that the caller carries on as after a success.
  const std::string text = vcl::SystemErrorText(static_cast<int>(code));
  vcl::Application().ShowException(text, platform::TextSpan{0, text.size()});
}

void OpenWithFileRunner(TFileRunner& runner, const std::string& file, const std::string& path) {
  runner.FileName = file;
  runner.Parameters = " " + path;
  runner.Execute();
}

}  // namespace launch
