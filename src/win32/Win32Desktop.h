// The disc checker started from the desktop rather than from a command
// prompt: a folder dropped on trelvan-disc.com (or sent to it), or a
// double-click with nothing.
//   [X] The arguments as the system passed them, in UTF-16: GetCommandLineW, CommandLineToArgvW
//   [X] Whether the console is the program's own (Explorer made it): GetConsoleProcessList, loaded
//       late (the XP export list vouches for it on x86_64 only); where it is missing the console
//       counts as shared, so the program behaves as from a command prompt
//   [X] The system's folder picker: SHBrowseForFolderW, SHGetPathFromIDListW (XP's; the newer
//       IFileDialog is not used, so that one picker serves every Windows)
//   [X] The user's Documents folder: SHGetFolderPathW with CSIDL_PERSONAL
//   [X] A file opened with its default program (the browser for a page): ShellExecuteW "open"
//   [X] The editor (trelvan-disc.exe) started from the console program beside it: GetModuleFileNameW,
//       CreateProcessW, not waited for, as a command prompt starts a window program
//   [ ] A wait that a key other than Enter ends: Enter is what the message asks for
#pragma once
#include <string>
#include <vector>

namespace win32 {

// argv[0] first, each argument whole as Explorer or the shell passed it.
std::vector<std::wstring> WideArguments();

// True when no other process shares this console: Explorer made it for the
// program, and it closes with the program.
bool ConsoleIsOwn();

// Waits for a line on the console's input (or its end).
void WaitForEnter();

// The folder the user picks; empty when cancelled.
std::wstring PickFolder(const std::wstring& prompt);

// The user's Documents folder; empty when the system names none.
std::wstring DocumentsFolder();

// Opens the file with the program the system associates with its type;
// false with the system's reason (UTF-8).
bool OpenWithDefaultProgram(const std::wstring& file, std::string& why);

// Starts the program named file beside this one's with the arguments
// (UTF-8), without waiting for it; false with the system's reason.
bool StartBeside(const std::wstring& file, const std::vector<std::string>& args, std::string& why);

// UTF-8 as UTF-16.
std::wstring WideFromUtf8(const std::string& text);

// UTF-16 as UTF-8, for the console (which takes UTF-8) and the report.
std::string Utf8FromWide(const std::wstring& text);

}  // namespace win32
