/*
 * Carries a disc document between a host file and memory, and turns the author's picks into paths
 * the launcher can use. Picked files and folders share one path routine, which resolves links,
 * cuts the path into names below the disc folder and tests every name against Windows' rules
 * before joining them. Skin folders are found by a recursive walk through the disc's own file
 * system instead of the host's. Nothing is kept between calls: outcomes travel in the returned
 * structs or the caller's document and error text.
 */
#include "authoring/editor/EditorFiles.h"

#include <deque>

#include "base/LetterCase.h"
#include "config/TextEncoding.h"
#include "platform/DiscFolderFileSystem.h"

namespace authoring::editor {

namespace {

// Why Windows cannot open a file of this name, or "".
std::string UnopenableName(const std::string& name) {
  if (name.empty()) return "it has no name";
  // Read as unsigned, so that the bytes of a UTF-8 letter, 0x80 and up, do not turn negative and
  // pass for control characters.
  for (unsigned char c : name) {
    if (c < 0x20) return "it holds a control character";
    if (std::string("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string::npos)
      return std::string("it holds \"") + static_cast<char>(c) + "\", which Windows does not allow in a name";
  }
  if (name.back() == '.' || name.back() == ' ')
    return "it ends in \"" + name.substr(name.size() - 1) +
           "\", which Windows drops, so the launcher would look for another name";
  // The devices' names stand for the device in every folder, with any ending.
  const std::string stem = base::UpperCase(name.substr(0, name.find('.')));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  bool device = false;
  for (const char* d : kDevices) device = device || stem == d;
  // COM1 to COM9 and LPT1 to LPT9 are refused, while "COM0" and "COM10" pass: the one fails the
  // digit test, the other the length test.
  if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
      stem[3] <= '9')
    device = true;
  if (device) return "Windows takes " + stem + " for a device, not a file";
  // The launcher reads the path in Windows-1253 and asks Windows for the
  // file by those bytes.
  for (size_t i = 0; i < name.size();) {
    const config::Utf8Character c = config::Utf8CharacterAt(name, i);
    const std::string shown = name.substr(i, c.length);
    i += c.length;
    // A '?' from the conversion is taken to mean that the code page lacks the character, so a real
    // '?' is kept out of the test.
    if (c.codePoint != '?' && config::Cp1253OfCodePoint(c.codePoint) == '?')
      return "\"" + shown +
             "\" has no place in Windows-1253, the code page the launcher reads its paths in, so it cannot name "
             "the file";
  }
  return "";
}

DiscPath PathOnDisc(platform::IHostFiles& host, const std::string& discFolder, const std::string& picked,
                    bool folder) {
  DiscPath r;
  // Both paths are compared with their links resolved. A picked link therefore counts as the file
  // it leads to, and the names in the answer are those of the target.
  const std::string root = host.RealPath(discFolder);
  const std::string real = host.RealPath(picked);
  if (root.empty()) {
    r.reason = "the disc folder " + discFolder + " is not there";
    return r;
  }
  if (real.empty()) {
    r.reason = picked + " is not there";
    return r;
  }
  const platform::IHostFiles::Kind kind = host.KindOf(real);
  if (folder ? kind != platform::IHostFiles::Kind::Folder : kind != platform::IHostFiles::Kind::File) {
    r.reason = picked + (folder ? " is no folder" : " is no file");
    return r;
  }
  if (!host.IsWithin(real, root)) {
    r.reason = picked + " lies outside the disc folder " + discFolder +
               ": the launcher finds only what is on the disc; copy it into the disc folder first";
    return r;
  }
  std::deque<std::string> parts;
  // Climbs from the file to the root and puts each name in front: root /a/disc and file
  // /a/disc/Skins/Blue/x.ini give Skins, Blue, x.ini.
  for (std::string p = real; p != root;) {
    const std::string up = host.Parent(p);
    // At the top of the file system the parent is the path itself or empty. Without this stop, a
    // root that is never met would keep the loop running for ever.
    if (up == p || up.empty()) {
      r.reason = picked + " lies outside the disc folder " + discFolder;
      return r;
    }
    parts.push_front(host.LastPart(p));
    p = up;
  }
  for (const std::string& part : parts) {
    const std::string why = UnopenableName(part);
    if (!why.empty()) {
      r.reason = "the name " + part + " cannot be opened on Windows: " + why + "; rename it";
      return r;
    }
    r.path += (r.path.empty() ? "" : "\\") + part;
  }
  r.ok = true;
  return r;
}

void FindSkinFolders(platform::IFileSystem& disc, const std::string& folder, int depth,
                     std::vector<std::string>& found) {
  // The root's entries are looked at with depth 0, so the deepest skin folder that can be found is
  // nine names down. The limit also ends a walk that links would lead in a circle.
  if (depth > 8) return;
  const std::string prefix = folder.empty() ? "" : folder + "\\";
  for (const std::string& name : disc.FindAll(prefix + "*")) {
    if (name == "." || name == "..") continue;
    const std::string path = prefix + name;
    if (disc.FileExists(path)) continue;
    // As the launcher takes a skin file: the first "*.ini" entry, a file.
    std::string first;
    // A folder is listed ahead of the folders inside it. If the first "*.ini" match is itself a
    // folder, a later matching file does not count.
    if (disc.FindFirst(path + "\\*.ini", first) && disc.FileExists(path + "\\" + first)) found.push_back(path);
    FindSkinFolders(disc, path, depth + 1, found);
  }
}

}  // namespace

bool OpenDocument(platform::IHostFiles& host, const std::string& path, DocumentFile file, DiscDocument& doc,
                  std::string& error) {
  if (host.KindOf(path) == platform::IHostFiles::Kind::Missing) {
    // A missing file is no error, so that a document can be started at a path where nothing lies
    // yet.
    doc = DiscDocument("", file);
    doc.SetDiscName(host.LastPart(path));
    return true;
  }
  uint64_t size = 0;
  platform::HostError failure;
  std::unique_ptr<platform::IHostReader> reader = host.OpenRead(path, size, failure);
  if (!reader) {
    error = failure.text;
    return false;
  }
  std::string bytes;
  uint8_t buffer[65536];
  for (;;) {
    size_t got = 0;
    if (!reader->Read(buffer, sizeof buffer, got, failure)) {
      error = failure.text;
      return false;
    }
    // A successful read of no bytes marks the end of the file.
    if (got == 0) break;
    bytes.append(reinterpret_cast<const char*>(buffer), got);
  }
  // Replaced only after the last read has succeeded: an error half way leaves the caller's
  // document as it was.
  doc = DiscDocument(std::move(bytes), file);
  doc.SetDiscName(host.LastPart(path));
  return true;
}

SaveResult SaveDocument(platform::IHostFiles& host, const std::string& path, DiscDocument& doc) {
  SaveResult r;
  if (!doc.Modified()) return r;
  std::string temp, error;
  std::unique_ptr<platform::IHostWriter> writer = host.CreateBeside(path, temp, error);
  // Every failure ends here, which removes the new file if one was named; the file at path is not
  // touched before the rename.
  auto fail = [&](const std::string& why) {
    if (!temp.empty()) host.Remove(temp);
    r.ok = false;
    r.error = "cannot save " + path + ": " + why;
    return r;
  };
  if (!writer) return fail(error);
  const std::string& bytes = doc.Bytes();
  if (!writer->Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error)) {
    std::string ignored;
    // Closed before fail removes the file, since Windows does not normally delete a file that is
    // still open. The close's own error is dropped in favour of the write's.
    writer->Close(ignored);
    return fail(error);
  }
  if (!writer->Close(error)) return fail(error);
  if (!host.Rename(temp, path, error)) return fail(error);
  // Comes last, so that after any failure the document is not marked and the save can be tried
  // again.
  doc.MarkSaved();
  r.written = true;
  return r;
}

DiscPath DiscPathOf(platform::IHostFiles& host, const std::string& discFolder, const std::string& picked) {
  return PathOnDisc(host, discFolder, picked, false);
}

DiscPath DiscFolderPathOf(platform::IHostFiles& host, const std::string& discFolder, const std::string& picked) {
  return PathOnDisc(host, discFolder, picked, true);
}

std::vector<std::string> SkinFolders(platform::IFileSystem& disc) {
  std::vector<std::string> found;
  FindSkinFolders(disc, "", 0, found);
  return found;
}

}  // namespace authoring::editor
