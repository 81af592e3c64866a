/*
 * Wraps the shell and process calls a console program needs when it is started from the desktop:
 * reading arguments, choosing a folder, opening a file and starting a neighbouring program. The
 * functions keep no state between calls. Paths travel as UTF-16, while failure reasons and the
 * arguments for a started program are UTF-8, so the two converters at the end of those paths join
 * both sides. A failed folder lookup gives an empty string; a failed launch gives false and fills
 * why.
 */
#include "win32/Win32Desktop.h"

#include <cstdio>

#include "win32/Win32Api.h"
// After <windows.h>: the shell's folder functions.
#include <shlobj.h>
#include <shellapi.h>

namespace win32 {

std::vector<std::wstring> WideArguments() {
  std::vector<std::wstring> args;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return args;
  for (int i = 0; i < count; ++i) args.emplace_back(argv[i]);
  // The array and its strings are one block, so a single free releases them, after the copies are
  // made.
  LocalFree(argv);
  return args;
}

bool ConsoleIsOwn() {
  using Fn = DWORD(WINAPI*)(LPDWORD, DWORD);
  const auto list = LateFunction<Fn>("kernel32.dll", "GetConsoleProcessList");
  if (!list) return false;
  DWORD ids[4];
  // The call returns the number of attached processes even when it exceeds the four slots. A
  // program run from a prompt gets at least 2, and a failure gives 0, so both count as shared.
  return list(ids, 4) == 1;
}

void WaitForEnter() {
  std::fputs("\nPress Enter to close this window.\n", stdout);
  std::fflush(stdout);
  for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
  }
}

std::wstring PickFolder(const std::wstring& prompt) {
  // The dialog's "new style" (a resizable tree with an edit field) needs COM;
  // ole32 is loaded late, as only this path needs it.
  using Init = HRESULT(WINAPI*)(LPVOID);
  using Uninit = void(WINAPI*)();
  using Free = void(WINAPI*)(LPVOID);
  const auto init = LateFunction<Init>("ole32.dll", "CoInitialize");
  const auto uninit = LateFunction<Uninit>("ole32.dll", "CoUninitialize");
  const auto freeItem = LateFunction<Free>("ole32.dll", "CoTaskMemFree");
  const HRESULT com = init ? init(nullptr) : E_FAIL;
  BROWSEINFOW info = {};
  info.hwndOwner = GetConsoleWindow();
  info.lpszTitle = prompt.c_str();
  // Without COM the dialog falls back to its old style rather than failing.
  info.ulFlags = BIF_RETURNONLYFSDIRS | (SUCCEEDED(com) ? BIF_NEWDIALOGSTYLE : 0);
  std::wstring folder;
  if (LPITEMIDLIST item = SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH] = {};
    if (SHGetPathFromIDListW(item, path)) folder = path;
    // The item list belongs to the caller and is freed before COM is closed.
    if (freeItem) freeItem(item);
  }
  // Only a successful CoInitialize, S_FALSE included, may be balanced by CoUninitialize.
  if (SUCCEEDED(com) && uninit) uninit();
  return folder;
}

std::wstring DocumentsFolder() {
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
    return {};
  return path;
}

bool OpenWithDefaultProgram(const std::wstring& file, std::string& why) {
  const auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success as a value above 32, not as a real handle.
  if (code > 32) return true;
  // The shell's own codes from 26 on are no system error numbers.
  if (code == SE_ERR_NOASSOC || code == SE_ERR_ASSOCINCOMPLETE) {
    why = "no program is set to open this kind of file";
    return false;
  }
  if (code >= SE_ERR_SHARE && code <= SE_ERR_DLLNOTFOUND) {
    why = "the shell's error " + std::to_string(code);
    return false;
  }
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  why = text ? Utf8FromWide(text) : "error " + std::to_string(code);
  // The system allocated this buffer with LocalAlloc; why already holds its own copy.
  if (text) LocalFree(text);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' ')) why.pop_back();
  return false;
}

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

namespace {

// One argument as CommandLineToArgvW splits it back: quotes around it, a
// quote inside escaped, backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& arg) {
  std::wstring out = L"\"";
  size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    // Backslashes count as escapes only before a quote: one backslash and a quote become three
    // backslashes and a quote, while those in C:\a b stay single.
    out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

bool StartBeside(const std::wstring& file, const std::vector<std::string>& args, std::string& why) {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    // A result equal to the buffer size means the path was cut off, so the buffer doubles, from
    // 260 to 520, and the call is repeated.
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  const std::wstring program = self.substr(0, self.find_last_of(L"\\/") + 1) + file;
  std::wstring line = Quoted(program);
  for (const std::string& a : args) line += L" " + Quoted(WideFromUtf8(a));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line, hence the mutable buffer.
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    // Read at once, before another call can overwrite it.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    why = Utf8FromWide(program) + ": " + (text ? Utf8FromWide(text) : "error " + std::to_string(code));
    if (text) LocalFree(text);
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' ')) why.pop_back();
    return false;
  }
  // Closing the handles does not end the started program.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

std::string Utf8FromWide(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), n > 0 ? static_cast<int>(text.size()) : 0, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace win32
