// trelvan-disc.exe, the disc editor: the window program beside the console
// program trelvan-disc.com. Explorer starts it without a console:
//   a double-click               asks for a disc folder, or makes a new disc
//   a folder dropped on it       opens the editor on that folder (a file
//                                dropped on it: on the folder that holds it)
//   trelvan-disc.exe edit DISC   the same from a command prompt or trelvan-disc.com
#include <string>
#include <vector>

#include "authoring/NewDisc.h"
#include "authoring/Simulation.h"
#include "win32/Win32Api.h"
#include "win32/Win32Desktop.h"
#include "win32/Win32Dpi.h"
#include "win32/Win32HostFiles.h"
#include "win32/editor/EditorResources.h"
#include "win32/editor/EditorWindow.h"

#include <commctrl.h>

namespace {

using win32::Utf8FromWide;
using win32::WideFromUtf8;

int Box(const std::string& text, UINT flags) {
  return MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"trelvan-disc", flags);
}

INT_PTR CALLBACK StartProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wp) == IDC_OPEN_FOLDER || LOWORD(wp) == IDC_NEW_DISC || LOWORD(wp) == IDCANCEL)) {
    EndDialog(dlg, LOWORD(wp));
    return TRUE;
  }
  if (msg == WM_CLOSE) {
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

std::wstring SelfFolder() {
  std::wstring self(32768, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return self.substr(0, self.find_last_of(L"\\/") + 1);
}

// The launcher that goes on a new disc: beside the editor (the build's dist
// folder), else the release zip's launcher\<width>\ beside checker\<width>\.
std::string LauncherForNewDisc(win32::Win32HostFiles& host) {
  const std::wstring self = SelfFolder();
  const std::wstring width = sizeof(void*) == 8 ? L"win64" : L"win32";
  for (const std::wstring& candidate :
       {self + WideFromUtf8(authoring::kLauncherExe),
        self + L"..\\..\\launcher\\" + width + L"\\" + WideFromUtf8(authoring::kLauncherExe)}) {
    const std::string path = win32::Win32HostFiles::HostPath(Utf8FromWide(candidate));
    if (host.KindOf(path) == platform::IHostFiles::Kind::File) return path;
  }
  return "";
}

// The folder for a new disc, with the template in it; "" when cancelled or refused.
std::string NewDisc() {
  win32::Win32HostFiles host;
  const std::string launcher = LauncherForNewDisc(host);
  if (launcher.empty()) {
    Box("The launcher is not beside the editor (nor in launcher\\ of the release): a new disc cannot be made.",
        MB_OK | MB_ICONERROR);
    return "";
  }
  for (;;) {
    const std::wstring folder =
        win32::PickFolder(L"Choose an empty folder for the new disc (Make New Folder makes one).");
    if (folder.empty()) return "";
    const std::string root = win32::Win32HostFiles::HostPath(Utf8FromWide(folder));
    std::string error;
    if (authoring::MakeNewDisc(host, root, launcher, error)) return Utf8FromWide(folder);
    if (Box("No new disc was made: " + error + ".\n\nChoose another folder?", MB_RETRYCANCEL | MB_ICONWARNING) !=
        IDRETRY)
      return "";
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  win32::DeclarePerMonitorDpiAwareness();
  std::vector<std::string> args = win32::CommandLineArguments();
  if (!args.empty() && args[0] == "edit") args.erase(args.begin());
  std::string folder;
  if (args.empty()) {
    switch (DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_START), nullptr, StartProc, 0)) {
      case IDC_OPEN_FOLDER:
        folder = Utf8FromWide(win32::PickFolder(L"Choose the disc folder: the folder that will be the disc's root."));
        break;
      case IDC_NEW_DISC:
        folder = NewDisc();
        break;
      default:
        break;
    }
    if (folder.empty()) return 0;
  } else if (args.size() == 1) {
    win32::Win32HostFiles host;
    const std::string path = win32::Win32HostFiles::HostPath(args[0]);
    switch (host.KindOf(path)) {
      case platform::IHostFiles::Kind::Folder:
        folder = args[0];
        break;
      case platform::IHostFiles::Kind::File:
        // A file dropped on the editor: the disc is the folder it lies in.
        folder = host.Parent(path);
        break;
      default:
        Box("There is no folder " + args[0] + ".", MB_OK | MB_ICONERROR);
        return 2;
    }
  } else {
    Box("The disc editor opens one disc folder: trelvan-disc.exe [edit] DISC_FOLDER.\n\n"
        "The commands check, preview, report and image are the console program's, trelvan-disc.com: at a command "
        "prompt, type trelvan-disc followed by the command.",
        MB_OK | MB_ICONINFORMATION);
    return 2;
  }
  return win32::editor::RunEditor(folder);
}
