/*
 * Fills a folder with the three files of a new disc. MakeNewDisc gets the two text files from
 * NewDiscFiles, checks the folder's listing for their names and the launcher's, then copies the
 * launcher and writes the texts. Each file goes through WriteWhole, and the first failure ends the
 * work with its reason in error.
 */
#include "authoring/NewDisc.h"

#include <memory>

#include "authoring/Simulation.h"
#include "base/LetterCase.h"
#include "config/TextEncoding.h"

namespace authoring {

namespace {

// Writes to a temporary file beside path and renames it only after both the write and the close
// succeeded, so a half-written file never gets the final name. On failure the temporary file is
// removed.
bool WriteWhole(platform::IHostFiles& host, const std::string& path, const std::string& bytes, std::string& error) {
  std::string temp;
  std::unique_ptr<platform::IHostWriter> w = host.CreateBeside(path, temp, error);
  if (!w) return false;
  const bool ok = w->Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
  std::string closeError;
  const bool closed = w->Close(closeError);
  // The writer is gone before its file is renamed or removed.
  w.reset();
  if (!ok || !closed || !host.Rename(temp, path, error)) {
    if (error.empty()) error = closeError;
    host.Remove(temp);
    return false;
  }
  return true;
}

bool CopyFile(platform::IHostFiles& host, const std::string& from, const std::string& to, std::string& error) {
  uint64_t size = 0;
  platform::HostError readError;
  std::unique_ptr<platform::IHostReader> r = host.OpenRead(from, size, readError);
  if (!r) {
    error = "the launcher " + from + " cannot be read: " + readError.text;
    return false;
  }
  std::string bytes;
  uint8_t buffer[65536];
  size_t got = 0;
  while (r->Read(buffer, sizeof buffer, got, readError) && got > 0) bytes.append(reinterpret_cast<char*>(buffer), got);
  // The loop ends alike at the file's end and on a failed read; the size given at opening tells
  // them apart before anything is written.
  if (bytes.size() != size) {
    error = "the launcher " + from + " could not be read whole: " + readError.text;
    return false;
  }
  return WriteWhole(host, to, bytes, error);
}

}  // namespace

std::vector<NewDiscFile> NewDiscFiles(const std::string& folderName) {
  // Converted there and back to find letters the code page lacks: "Café" does not survive, so the
  // stock title is used.
  std::string title = config::Cp1253FromUtf8(folderName);
  // A name the code page cannot write would show as question marks.
  if (config::Utf8FromCp1253(title) != folderName || title.empty()) title = "The title of the disc";
  const std::string autorun = std::string("[autorun]\r\nopen=") + kLauncherExe + "\r\nicon=" + kLauncherExe +
                              ",0\r\nlabel=" + title + "\r\naction=" + title + "\r\n";
  const std::string description =
      "[Movie]\r\nTitle=" + title +
      "\r\n[Main]\r\nNumberCDs=1\r\nCD=1\r\n[Autorun]\r\nMovieDescription=\r\nWithExtras=0\r\nWithPrograms=0\r\n"
      "[Options]\r\nLang=English\r\n";
  // MakeNewDisc takes the names by position, so both entries must stay.
  return {{"autorun.inf", autorun}, {"disc.ini", description}};
}

bool MakeNewDisc(platform::IHostFiles& host, const std::string& folder, const std::string& launcherPath,
                 std::string& error) {
  const std::vector<NewDiscFile> files = NewDiscFiles(host.LastPart(folder));
  // Windows finds a name in any letter case: so does the launcher on the disc.
  std::vector<platform::HostEntry> entries;
  std::string listError;
  host.List(folder, entries, listError);
  // All three names are checked before the first write, so a refusal leaves the folder as it was.
  for (const std::string& name : {std::string(kLauncherExe), files[0].name, files[1].name})
    for (const platform::HostEntry& e : entries)
      if (base::EqualsNoCase(e.name, name)) {
        error = "the folder already holds " + e.name + ": choose an empty folder for a new disc, or open this one";
        return false;
      }
  if (!CopyFile(host, launcherPath, host.Join(folder, kLauncherExe), error)) return false;
  for (const NewDiscFile& f : files)
    if (!WriteWhole(host, host.Join(folder, f.name), f.bytes, error)) return false;
  return true;
}

}  // namespace authoring
