#include "win32/FrontEndState.h"

#include "platform/LauncherContext.h"
#include "platform/Platform.h"
#include "win32/Win32Window.h"

namespace win32 {

FrontEndState& FrontEnd() {
  static FrontEndState process;
  FrontEndState* owned = platform::CurrentContext().frontEnd;
  return owned ? *owned : process;
}

void ResetFrontEndState() {
  FrontEndState& state = FrontEnd();
  if (state.window) state.window->Destroy();
  state.window = nullptr;
  for (auto& font : state.fonts) DeleteObject(font.second);
  state.fonts.clear();
  state.scaledPictures.clear();
  // A destroyed window leaves its quit message, which would end the next
  // modal wait at once.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
  platform::Sys() = platform::Services{};
}

}  // namespace win32
