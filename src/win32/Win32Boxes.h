// The boxes and the open dialog, owned by the main window:
//  [X] IMessageBoxes MessageBoxW, texts decoded from Windows-1253 and the
//                    system's messages in them from UTF-8
//  [X] IOpenDialog   GetOpenFileNameA (explorer style, resizable, no read-only
//                    box), comdlg32 loaded at the first use; SetCurrentDirectoryA
//                    to the chosen file's folder
// Both paint the window first, so that the frame behind the box is current;
// the timers tick inside their modal loops.
#pragma once
#include "platform/Platform.h"

namespace win32 {

class MainWindow;

class WindowBoxes : public platform::IMessageBoxes, public platform::IOpenDialog {
 public:
  explicit WindowBoxes(MainWindow& window) : window_(window) {}

  int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                     platform::TextSpan systemText = {}) override;
  bool Execute(const std::string& filter, int& filterIndex, std::string& fileName) override;

 private:
  MainWindow& window_;
};

}  // namespace win32
