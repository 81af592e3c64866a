#include "win32/Win32Boxes.h"

#include <vector>

#include "win32/Win32Text.h"
#include "win32/Win32Window.h"

namespace win32 {

int WindowBoxes::ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                                platform::TextSpan systemText) {
  if (window_.Handle()) window_.PaintNow();
  return MessageBoxW(window_.Handle(), Widen(text, systemText).c_str(), Widen(caption).c_str(), flags);
}

bool WindowBoxes::Execute(const std::string& filter, int& filterIndex, std::string& fileName) {
  const std::string filterText = DialogFilter(filter);
  std::vector<char> file(32768, '\0');
  fileName.copy(file.data(), file.size() - 1);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = window_.Handle();
  ofn.lpstrFilter = filterText.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  // No OFN_FILEMUSTEXIST: a typed name of a missing file is accepted. No
  // OFN_NOCHANGEDIR: the working directory follows the choice.
  ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY;
  if (window_.Handle()) window_.PaintNow();
  static const auto getOpenFileName =
      LateFunction<BOOL(WINAPI*)(LPOPENFILENAMEA)>("comdlg32.dll", "GetOpenFileNameA");
  if (!getOpenFileName || !getOpenFileName(&ofn)) return false;
  filterIndex = static_cast<int>(ofn.nFilterIndex);
  fileName = file.data();
  // The dialog's own directory change differs between system versions; the
  // launcher relies on it, so it is made certain here.
  size_t slash = fileName.find_last_of('\\');
  if (slash != std::string::npos) SetCurrentDirectoryA(fileName.substr(0, slash + 1).c_str());
  return true;
}

}  // namespace win32
