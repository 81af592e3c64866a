/*
 * Carries out the three disc-wide jobs of the editor: the report page, a trial run on a drive
 * letter, and the disc image. The report is built and written on the calling thread. The trial
 * hands a Trial to a thread that waits for the launcher to end and then takes the drive away. The
 * image is written by a second thread through a WatchedHost, while a modal dialog shows its
 * progress. The two share one ImageRun, and the thread reaches the dialog by posted messages.
 */
#include "win32/editor/EditorActions.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "authoring/DiscFolderCheck.h"
#include "authoring/HtmlReport.h"
#include "authoring/ReportFolder.h"
#include "authoring/Simulation.h"
#include "authoring/SystemRenderer.h"
#include "authoring/image/DiscImage.h"
#include "win32/Win32Desktop.h"
#include "win32/Win32HostFiles.h"
#include "win32/editor/EditorResources.h"

#include <commctrl.h>
#include <commdlg.h>
#include <fcntl.h>
#include <io.h>

namespace win32::editor {

namespace {

// The UNC prefix is tested first because the shorter one matches it too: \\?\UNC\server\share has
// to become \\server\share, not UNC\server\share. \\?\C:\Disc becomes C:\Disc, and a path with
// neither prefix comes back as it is.
std::wstring Plain(const std::string& hostPath) {
  std::wstring p = WideFromUtf8(hostPath);
  if (p.compare(0, 8, L"\\\\?\\UNC\\") == 0) return L"\\\\" + p.substr(8);
  if (p.compare(0, 4, L"\\\\?\\") == 0) return p.substr(4);
  return p;
}

int Box(HWND owner, const std::string& text, UINT flags) {
  return MessageBoxW(owner, WideFromUtf8(text).c_str(), L"trelvan-disc", flags);
}

// Windows' own wording for an error code, or "error" and the number when it has none. The line
// break that ends system messages is cut off, so that the text can stand inside a sentence.
std::string SystemText(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the function allocates the text itself and stores its address through the
  // pointer passed as a buffer, hence the cast and the LocalFree below. IGNORE_INSERTS leaves
  // marks such as %1 alone, as no arguments are given for them.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  std::string why = text ? Utf8FromWide(text) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' ')) why.pop_back();
  return why;
}

}  // namespace

// Checks the disc through files, so a caller that passes an overlay gets a report on its unsaved
// text. The page is complete in memory before a folder is sought for it.
void WriteAndOpenReport(HWND owner, platform::IHostFiles& files, const std::string& root, std::string& status) {
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  authoring::DiscFolder disc(files, root);
  authoring::SystemRenderer renderer;
  const authoring::DiscReport report = disc.Check(&renderer);
  const std::string shown = Utf8FromWide(Plain(root));
  const std::string page = authoring::RenderHtml(
      report, shown,
      authoring::PicturesOf(report.preview,
                            "Drawn by the disc editor with the launcher's own renderer and this computer's fonts."),
      disc.Files());
  SetCursor(old);
  const authoring::ReportFolder place = authoring::MakeReportFolder(Plain(root), DocumentsFolder());
  if (place.folder.empty()) {
    Box(owner, "The report can be written neither beside the disc folder (" + place.whyNotBeside +
                   ") nor in your Documents folder.",
        MB_OK | MB_ICONERROR);
    return;
  }
  // Binary mode keeps the page's bytes as rendered, without line end conversion.
  const std::filesystem::path file = place.folder / authoring::kReportPageName;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(page.data(), static_cast<std::streamsize>(page.size()));
  // This one test covers the opening, the write and the flush, because a stream keeps its failed
  // state once any of them has gone wrong.
  if (!out.flush()) {
    Box(owner, "The report could not be written: " + Utf8FromWide(file.wstring()), MB_OK | MB_ICONERROR);
    return;
  }
  out.close();
  // Set before the page is opened: the file is there even when no program can show it.
  status = "The report: " + Utf8FromWide(file.wstring());
  std::string why;
  if (!OpenWithDefaultProgram(file.wstring(), why))
    Box(owner, "The report is in " + Utf8FromWide(file.wstring()) + ", but it could not be opened (" + why + ").",
        MB_OK | MB_ICONWARNING);
}

// ---- Try it ----------------------------------------------------------------

namespace {

struct Trial {
  HWND owner;
  HANDLE process;
  wchar_t drive[3];
  std::wstring target;
};

// Owns the Trial it is given. The order matters: the launcher ends, then the letter is removed,
// and only then is the window told, so its message that the drive is gone holds when it appears.
DWORD WINAPI WatchTrial(void* context) {
  std::unique_ptr<Trial> trial(static_cast<Trial*>(context));
  WaitForSingleObject(trial->process, INFINITE);
  CloseHandle(trial->process);
  // The exact match removes only the mapping to this folder, so another definition of the same
  // letter stays.
  DefineDosDeviceW(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, trial->drive,
                   (L"\\??\\" + trial->target).c_str());
  // Posted, not sent, so the thread can end without waiting for the window to handle it.
  PostMessageW(trial->owner, kTriedMessage, 0, trial->drive[0]);
  return 0;
}

}  // namespace

bool TryOnDrive(HWND owner, const std::string& root) {
  // The highest free letter, as subst users pick one: far from the letters
  // that disks and card readers take.
  const DWORD used = GetLogicalDrives();
  wchar_t letter = 0;
  // Bit 0 of the mask is A and bit 25 is Z. With Z taken and Y free, bit 25 is set and bit 24
  // clear, so Y is chosen. The search stops at D: A, B and C are not offered.
  for (wchar_t l = L'Z'; l >= L'D' && !letter; --l)
    if (!(used & (1u << (l - L'A')))) letter = l;
  if (!letter) {
    Box(owner, "Every drive letter is taken: there is none to try the disc on.", MB_OK | MB_ICONWARNING);
    return false;
  }
  auto trial = std::make_unique<Trial>();
  trial->owner = owner;
  trial->drive[0] = letter;
  trial->drive[1] = L':';
  trial->drive[2] = 0;
  trial->target = Plain(root);
  // A raw target, as subst makes it: the folder's NT path.
  if (!DefineDosDeviceW(DDD_RAW_TARGET_PATH, trial->drive, (L"\\??\\" + trial->target).c_str())) {
    Box(owner, "The folder cannot be made a drive: " + SystemText(GetLastError()), MB_OK | MB_ICONERROR);
    return false;
  }
  // The closing backslash makes this the drive's root; "Z:" alone would mean the current folder on
  // that drive. The wait below asks for it up to 100 times with 50 ms between, about 5 seconds.
  const std::wstring driveRoot = std::wstring(trial->drive) + L"\\";
  SetDlgItemTextW(owner, IDC_STATUS, (L"Trying the disc as drive " + std::wstring(trial->drive) + L"...").c_str());
  // Some systems take the definition and resolve it only later, or never
  // (Wine); the launcher starts once the root answers.
  for (int i = 0; i < 100 && GetDriveTypeW(driveRoot.c_str()) == DRIVE_NO_ROOT_DIR; ++i) Sleep(50);
  const std::wstring launcher = driveRoot + WideFromUtf8(authoring::kLauncherExe);
  // CreateProcessW may write into its command line, so it gets a string of its own, not a
  // constant.
  std::wstring line = L"\"" + launcher + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (GetDriveTypeW(driveRoot.c_str()) == DRIVE_NO_ROOT_DIR ||
      !CreateProcessW(launcher.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, driveRoot.c_str(), &si, &pi)) {
    // Read at once, as the calls that follow can replace the thread's last error.
    const DWORD code = GetLastError();
    // No thread watches this trial, so the mapping is undone here with the same target that made
    // it.
    DefineDosDeviceW(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, trial->drive,
                     (L"\\??\\" + trial->target).c_str());
    SetDlgItemTextW(owner, IDC_STATUS, L"");
    Box(owner,
        GetDriveTypeW(driveRoot.c_str()) == DRIVE_NO_ROOT_DIR
            ? "Drive " + Utf8FromWide(trial->drive) + " was made but this system does not open it."
            : "The launcher did not start from drive " + Utf8FromWide(trial->drive) + ": " + SystemText(code) +
                  (code == ERROR_FILE_NOT_FOUND ? " (the disc's root must hold " + std::string(authoring::kLauncherExe) + ")" : ""),
        MB_OK | MB_ICONERROR);
    return false;
  }
  // Only the process is waited for. Its handle must be in the Trial before the thread starts,
  // since the thread reads it straight away.
  CloseHandle(pi.hThread);
  trial->process = pi.hProcess;
  HANDLE watcher = CreateThread(nullptr, 0, WatchTrial, trial.get(), 0, nullptr);
  if (watcher) {
    // The thread deletes the Trial from here on. It may already have done so, which is why only
    // the pointer is given up and nothing in it is read.
    trial.release();
    CloseHandle(watcher);
  }
  return true;
}

// ---- Make image ------------------------------------------------------------

uint64_t FolderBytes(platform::IHostFiles& host, const std::string& folder) {
  // Adds up the files and goes down into each folder: files of 700 and 300 bytes beside a folder
  // holding 24 give 1024.
  std::vector<platform::HostEntry> entries;
  std::string error;
  uint64_t bytes = 0;
  // A folder that cannot be listed adds nothing to the sum.
  if (!host.List(folder, entries, error)) return 0;
  for (const platform::HostEntry& e : entries) {
    if (e.link) continue;  // the image command decides on links
    if (e.kind == platform::HostEntry::Kind::File) bytes += e.size;
    else if (e.kind == platform::HostEntry::Kind::Folder) bytes += FolderBytes(host, host.Join(folder, e.name));
  }
  return bytes;
}

namespace {

// Posted by the writing thread to the progress dialog, so that the controls are touched only on
// the dialog's own thread.
constexpr UINT kProgress = WM_APP + 10, kDone = WM_APP + 11;

// Shared by the dialog and the writing thread. Both use written and cancel while the image is
// being made, so these are atomic; code and messages are the thread's until it posts kDone. The
// progress sums divide by expected, which must therefore stay at least 1.
struct ImageRun {
  platform::IHostFiles& host;
  std::string root, out;
  uint64_t expected = 1;
  std::atomic<uint64_t> written{0};
  std::atomic<bool> cancel{false};
  HWND dialog = nullptr;
  int code = 0;
  std::string messages;
};

// The host's files whose new file counts what is written and stops at Cancel:
// the image command then removes what it wrote, as after any failed write.
class WatchedHost : public platform::IHostFiles {
 public:
  // Apart from CreateBeside, the methods pass straight on to the host, so reading and listing are
  // neither counted nor stopped.
  explicit WatchedHost(ImageRun& run) : run_(run), inner_(run.host) {}
  Kind KindOf(const std::string& p) override { return inner_.KindOf(p); }
  bool List(const std::string& f, std::vector<platform::HostEntry>& e, std::string& error) override {
    return inner_.List(f, e, error);
  }
  std::unique_ptr<platform::IHostReader> OpenRead(const std::string& p, uint64_t& size,
                                                  platform::HostError& error) override {
    return inner_.OpenRead(p, size, error);
  }
  // The one place where a new file starts: its writer is wrapped in the counting one. A null
  // writer is passed on as null, with the host's error.
  std::unique_ptr<platform::IHostWriter> CreateBeside(const std::string& finalPath, std::string& tempPath,
                                                      std::string& error) override {
    auto writer = inner_.CreateBeside(finalPath, tempPath, error);
    return writer ? std::make_unique<Writer>(std::move(writer), run_) : nullptr;
  }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    return inner_.Rename(from, to, error);
  }
  void Remove(const std::string& p) override { inner_.Remove(p); }
  bool MakeFolders(const std::string& p) override { return inner_.MakeFolders(p); }
  std::string RealPath(const std::string& p) override { return inner_.RealPath(p); }
  bool IsWithin(const std::string& a, const std::string& b) override { return inner_.IsWithin(a, b); }
  std::string Join(const std::string& f, const std::string& n) override { return inner_.Join(f, n); }
  std::string Parent(const std::string& p) override { return inner_.Parent(p); }
  std::string LastPart(const std::string& p) override { return inner_.LastPart(p); }

 private:
  class Writer : public platform::IHostWriter {
   public:
    Writer(std::unique_ptr<platform::IHostWriter> inner, ImageRun& run) : inner_(std::move(inner)), run_(run) {}
    // Cancel is noticed at the start of the next write, which then fails as a full disk would.
    bool Write(const uint8_t* data, size_t size, std::string& error) override {
      if (run_.cancel) {
        error = "cancelled";
        return false;
      }
      if (!inner_->Write(data, size, error)) return false;
      // Only bytes that were really written count. With 10,000,000 expected, a step is 10,000
      // bytes: going from 4,096 to 8,192 posts nothing, going on to 12,288 passes a step and posts
      // once.
      const uint64_t before = run_.written.fetch_add(size);
      // A step of the bar is a thousandth: no flood of messages.
      if ((before + size) * 1000 / run_.expected != before * 1000 / run_.expected)
        PostMessageW(run_.dialog, kProgress, 0, 0);
      return true;
    }
    bool Close(std::string& error) override { return inner_->Close(error); }

   private:
    std::unique_ptr<platform::IHostWriter> inner_;
    ImageRun& run_;
  };
  ImageRun& run_;
  platform::IHostFiles& inner_;
};

// The rewind is needed because the file stands at its end after the writing, and because a stream
// open for both must be repositioned between writing and reading.
std::string ReadAll(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

std::FILE* TempFile() {
  wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
  // GetTempFileNameW creates the file to reserve its name, so the open below has to accept one
  // that exists.
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"tdi", 0, name)) return nullptr;
  // Gone when closed.
  HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  // The descriptor takes over the handle and the FILE takes over the descriptor, so a single
  // fclose ends them and deletes the file.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), 0);
  return fd < 0 ? nullptr : _fdopen(fd, "w+b");
}

// Body of the writing thread. The image command prints to two temporary files, which are read back
// into run.messages for the box at the end.
DWORD WINAPI WriteImage(void* context) {
  ImageRun& run = *static_cast<ImageRun*>(context);
  WatchedHost host(run);
  std::FILE* out = TempFile();
  std::FILE* err = TempFile();
  if (!out || !err) {
    run.code = 1;
    run.messages = "No temporary file for the image command's messages.";
  } else {
    run.code = authoring::image::RunImageCommand({run.root, run.out}, host, std::time(nullptr), out, err);
    std::fflush(out);
    std::fflush(err);
    // Errors come first, so the reason for a failure heads the text.
    run.messages = ReadAll(err) + ReadAll(out);
  }
  if (out) std::fclose(out);
  if (err) std::fclose(err);
  // Must stay the last use of run: once the dialog has ended, MakeImage may return and run goes
  // with its stack.
  PostMessageW(run.dialog, kDone, 0, 0);
  return 0;
}

INT_PTR CALLBACK ProgressProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  auto* run = reinterpret_cast<ImageRun*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dlg, DWLP_USER, lp);
      run = reinterpret_cast<ImageRun*>(lp);
      // Set before the thread starts, because the thread posts to this window.
      run->dialog = dlg;
      SetDlgItemTextW(dlg, IDC_PROGRESS_TEXT, (L"Writing " + Plain(run->out) + L"...").c_str());
      SendDlgItemMessageW(dlg, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 1000);
      HANDLE thread = CreateThread(nullptr, 0, WriteImage, run, 0, nullptr);
      if (thread) CloseHandle(thread);
      else EndDialog(dlg, 0);
      return TRUE;
    }
    case kProgress:
      // Files make only part of an image, so more can be written than expected: 10,500,000 of
      // 10,000,000 gives 1050, held at the bar's end of 1000.
      SendDlgItemMessageW(dlg, IDC_PROGRESS_BAR, PBM_SETPOS,
                          static_cast<WPARAM>(std::min<uint64_t>(1000, run->written * 1000 / run->expected)), 0);
      return TRUE;
    case kDone:
      EndDialog(dlg, 1);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDCANCEL) {
        // The dialog stays open: the thread still uses run, so only its kDone may close the
        // dialog. The disabled button shows that the request was taken.
        run->cancel = true;
        EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
        SetDlgItemTextW(dlg, IDC_PROGRESS_TEXT, L"Cancelling...");
      }
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void MakeImage(HWND owner, platform::IHostFiles& host, const std::string& root) {
  const std::wstring folder = Plain(root);
  // The dialog starts in the parent, so the image is offered beside the disc folder and not inside
  // it: D:\Work\Disc starts in D:\Work.
  const std::wstring parent = folder.substr(0, folder.find_last_of(L'\\'));
  std::wstring file = WideFromUtf8(host.LastPart(root)) + L".iso";
  // The dialog writes the chosen path into this buffer, so it is made large first and cut at the
  // terminator afterwards.
  file.resize(32768);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = parent.c_str();
  ofn.lpstrFilter = L"Disc images (*.iso)\0*.iso\0";
  ofn.lpstrDefExt = L"iso";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetSaveFileNameW(&ofn)) return;
  file.resize(wcslen(file.c_str()));

  // The values follow the order of ImageRun's fields. The 1 for expected is replaced on the next
  // line, where an empty folder still gives 1.
  ImageRun run{host, root, Win32HostFiles::HostPath(Utf8FromWide(file)), 1, {0}, {false}, nullptr, 0, {}};
  run.expected = std::max<uint64_t>(1, FolderBytes(host, root));
  const std::string warning = authoring::image::SizeWarning(run.expected);
  if (!warning.empty() &&
      Box(owner, "The disc folder's files make " + warning.substr(warning.find(' ', 10) + 1) +
                     ".\n\nMake the image anyway?",
          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  // Modal, so this call returns only after EndDialog. That is what lets run live on this stack
  // while the thread works on it.
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PROGRESS), owner, ProgressProc,
                  reinterpret_cast<LPARAM>(&run));
  if (run.cancel) {
    Box(owner, "Cancelled: no image was made.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  Box(owner, run.code == 0 ? "The image is made.\n\n" + run.messages : "No image was made.\n\n" + run.messages,
      MB_OK | (run.code == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
}

}  // namespace win32::editor
