// The disc editor's reach into the author's files, through the host's files
// (the same IHostFiles the checker and the image command use): opening and
// saving a document, the path of a picked file as the launcher finds it on
// the disc, and the skin folders the disc holds.
#pragma once
#include <string>
#include <vector>

#include "authoring/editor/DiscDocument.h"
#include "platform/HostFiles.h"
#include "platform/Platform.h"

namespace authoring::editor {

// Reads the file at path; a missing file opens as an empty document. False
// with the system's words when the file is there but cannot be read.
bool OpenDocument(platform::IHostFiles& host, const std::string& path, DocumentFile file, DiscDocument& doc,
                  std::string& error);

struct SaveResult {
  bool ok = true;
  bool written = false;  // false when nothing had changed
  std::string error;     // why the save failed; the file on the disk is as it was
};
// Writes a modified document through a new file beside path and a rename
// over it, so that a crash or a full disk never leaves half a file; an
// unmodified one writes nothing. Marks the document saved on success.
SaveResult SaveDocument(platform::IHostFiles& host, const std::string& path, DiscDocument& doc);

struct DiscPath {
  bool ok = false;
  std::string path;    // relative to the disc's root, "\" between names (UTF-8)
  std::string reason;  // why the file cannot be named on the disc
};
// The path of a picked file as the launcher finds it on the disc, whose root
// is discFolder (the launcher's working directory): relative to the root,
// with backslashes. Refused with the reason when the file lies outside the
// disc folder, when it is a folder, or when a name on the way is one that
// Windows cannot open.
DiscPath DiscPathOf(platform::IHostFiles& host, const std::string& discFolder, const std::string& picked);
// The same for a folder (the skin folder).
DiscPath DiscFolderPathOf(platform::IHostFiles& host, const std::string& discFolder, const std::string& picked);

// The folders of the disc that hold a skin file as the launcher looks for
// one (the first "*.ini" entry of the folder is a file), as SkinsPath values
// relative to the root ("Skins\Blue"), in the disc's listing order. disc is
// the disc folder seen as drive D: (DiscFolderFileSystem).
std::vector<std::string> SkinFolders(platform::IFileSystem& disc);

}  // namespace authoring::editor
