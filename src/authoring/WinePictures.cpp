/*
 * Gets the window's pictures by running the Windows checker's preview command under Wine and
 * reading the PNG files it leaves in a temporary folder. It first looks for a Wine loader, then
 * for copies of the checker, and tries these in order until one exits with success and has drawn
 * something. The pictures are held in memory, so the folder can go before the result is returned.
 * Every way of failing ends in a message for the report instead of pictures, with the end of
 * Wine's log where a run was tried.
 */
#include "authoring/WinePictures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace authoring {

namespace fs = std::filesystem;

const char* const kHowToGetWine =
    "Install Wine (Debian, Ubuntu: sudo apt install wine) and make the report again, or make it on Windows "
    "with trelvan-disc.com report DISC_FOLDER OUT_FOLDER (or drop the disc folder on trelvan-disc.com).";

namespace {

// Follows symbolic links, so a linked "wine" counts; a folder of that name does not. The owner's
// execute bit is what is looked at, and a path that cannot be examined counts as not executable.
bool Executable(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  return !ec && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Wine's own variable names the loader where the "wine" script would pick
// one that cannot run here (a machine that runs no 32-bit program).
fs::path FindWine() {
  // A WINELOADER that is empty or names nothing executable is passed over, and PATH is searched
  // instead.
  if (const char* loader = std::getenv("WINELOADER"); loader && *loader && Executable(loader)) return loader;
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && Executable(fs::path(dir) / "wine")) return fs::path(dir) / "wine";
  // An empty path tells the caller that there is no Wine.
  return {};
}

// For the shell: one word whatever it holds.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
  // added and the word opened again: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Wine's drive Z: is the Linux root.
std::string WindowsPath(const fs::path& p) {
  // Needs an absolute path: /home/a/disc becomes Z:\home\a\disc.
  std::string s = "Z:" + p.lexically_normal().string();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The log's last lines: Wine's own reason for a failure is at the end.
std::string Tail(const std::string& log, size_t lines) {
  // Line ends at the close of the log are skipped first, so they do not count as lines. With
  // "a\nb\nc\n" and 2 lines, the walk back stops at the break after "a" and returns "b\nc"; a
  // shorter log comes back whole.
  size_t at = log.size();
  while (at > 0 && (log[at - 1] == '\n' || log[at - 1] == '\r')) --at;
  const size_t end = at;
  size_t seen = 0;
  while (at > 0 && seen < lines) {
    --at;
    if (log[at] == '\n' && ++seen == lines) {
      ++at;
      break;
    }
  }
  std::string tail = log.substr(at, end - at);
  tail.erase(std::remove(tail.begin(), tail.end(), '\r'), tail.end());
  return tail;
}

}  // namespace

// Either shots and drawnBy are filled, or missing says why there are none. say is called before
// each run, as the call then blocks until Wine ends.
ReportPictures PicturesThroughWine(const fs::path& discFolder, const fs::path& selfFolder,
                                   const std::function<void(const std::string&)>& say) {
  ReportPictures pictures;
  const fs::path wine = FindWine();
  if (wine.empty()) {
    pictures.missing = std::string("No pictures of the window: the launcher's renderer is the Windows checker's, which "
                                   "runs on Linux under Wine, and Wine is not installed here.\n") + kHowToGetWine;
    return pictures;
  }
  std::vector<fs::path> checkers;
  for (const fs::path& c : {selfFolder / "trelvan-disc.com", selfFolder / ".." / "win32" / "trelvan-disc.com",
                            selfFolder / ".." / "win64" / "trelvan-disc.com"}) {
    std::error_code ec;
    // Normalising takes out the "..", so that the folder's name, such as win32, can be shown in
    // drawnBy later.
    if (fs::is_regular_file(c, ec)) checkers.push_back(c.lexically_normal());
  }
  if (checkers.empty()) {
    pictures.missing = "No pictures of the window: they are drawn by the Windows checker trelvan-disc.com under Wine, "
                       "and it is neither beside this program nor in ../win32 or ../win64 (" +
                       selfFolder.lexically_normal().string() +
                       "). Keep the checker folders of the zip together, or make the report on Windows with "
                       "trelvan-disc.com report DISC_FOLDER OUT_FOLDER.";
    return pictures;
  }
  std::error_code ec;
  std::random_device random;
  // The random number keeps reports made at the same time out of each other's folders.
  const fs::path work = fs::temp_directory_path(ec) / ("trelvan-disc-pictures." + std::to_string(random()));
  fs::create_directories(work / "out", ec);
  if (ec) {
    pictures.missing = "No pictures of the window: no folder for them under " + fs::temp_directory_path(ec).string() + ".";
    return pictures;
  }
  std::string why;
  // A machine whose Wine runs no 32-bit program fails the i686 checker at
  // once; the x86_64 one runs there.
  for (const fs::path& checker : checkers) {
    // Wine's own defaults where the author set none: no messages, no offer
    // to install .NET or Gecko into a fresh prefix.
    const std::string env = std::string(std::getenv("WINEDEBUG") ? "" : "WINEDEBUG=-all ") +
                            (std::getenv("WINEDLLOVERRIDES") ? "" : "WINEDLLOVERRIDES='mscoree,mshtml=' ");
    // The cd puts wine.log into the work folder, and the empty input keeps a program that asks
    // something from waiting. The variables in env hold for this one command.
    const std::string command = "cd " + Quoted(work.string()) + " && " + env + Quoted(wine.string()) + " " +
                                Quoted(checker.string()) + " preview " + Quoted(WindowsPath(discFolder)) + " " +
                                Quoted(WindowsPath(work / "out")) + " </dev/null >wine.log 2>&1";
    say("Drawing the window with " + checker.string() + " under Wine...");
    const int status = std::system(command.c_str());
    for (const PreviewFile& f : PreviewFiles()) {
      const fs::path png = work / "out" / f.file;
      if (fs::is_regular_file(png, ec)) pictures.shots.push_back(ReportPicture{f.file, f.title, ReadFile(png)});
    }
    // A run counts when it ends with success and left at least one picture; a failed one may have
    // drawn some before it stopped.
    if (status == 0 && !pictures.shots.empty()) {
      pictures.drawnBy = "Drawn by the Windows checker " + checker.filename().string() + " (" +
                         checker.parent_path().filename().string() +
                         ") under Wine, with the launcher's own renderer and the fonts of the Wine prefix: the letters "
                         "may be a little narrower or wider than on Windows.";
      break;
    }
    // Without this, a failed run's pictures would mix with those of the next checker.
    pictures.shots.clear();
    // The log is read now because the next run overwrites it.
    why += "\n" + checker.string() + " under " + wine.string() + ":\n" + Tail(ReadFile(work / "wine.log"), 6);
  }
  if (pictures.shots.empty())
    pictures.missing = "No pictures of the window: the Windows checker drew none under Wine." + why + "\n" + kHowToGetWine;
  fs::remove_all(work, ec);
  return pictures;
}

}  // namespace authoring
