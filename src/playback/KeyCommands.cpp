// F3 loads another disc description or picks a video; Esc gives up the
// end-of-movie watch. The window acts on what was picked.
#include "playback/KeyCommands.h"

#include "config/Languages.h"
#include "platform/Platform.h"
#include "vcl/Application.h"

using config::LanguageTexts;

namespace playback {

namespace {

constexpr int kDescriptionFilter = 1;
constexpr int kVideoFilter = 2;

}  // namespace

TPickedFile PickAnotherFile(vcl::TOpenDialog& dialog) {
  const int answer = platform::Sys().boxes->ShowMessageBox(
      LanguageTexts().MsgLoadAnother, LanguageTexts().MsgChangePath, vcl::kBoxYesNo | vcl::kBoxIconQuestion);
  if (answer != vcl::kIdYes) return {};
  if (!dialog.Execute()) return {};
  // The selected filter decides, not the name's ending: a typed ".ini" under
  // the video filter is played as a video.
  if (dialog.FilterIndex == kDescriptionFilter) return {TPickedFile::Description, dialog.FileName};
  if (dialog.FilterIndex == kVideoFilter) return {TPickedFile::Video, dialog.FileName};
  return {};
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace playback
