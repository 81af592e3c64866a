#include "authoring/editor/EditorFiles.h"

namespace authoring::editor {

bool OpenDocument(platform::IHostFiles&, const std::string&, DocumentFile file, DiscDocument& doc, std::string&) {
  doc = DiscDocument("", file);
  return true;
}
SaveResult SaveDocument(platform::IHostFiles&, const std::string&, DiscDocument&) { return {false, false, "not yet"}; }
DiscPath DiscPathOf(platform::IHostFiles&, const std::string&, const std::string&) { return {}; }
DiscPath DiscFolderPathOf(platform::IHostFiles&, const std::string&, const std::string&) { return {}; }
std::vector<std::string> SkinFolders(platform::IFileSystem&) { return {}; }

}  // namespace authoring::editor
