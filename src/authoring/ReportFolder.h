// Where the report of a disc folder dropped on the checker goes: a new folder
// beside the disc folder, never inside it (the disc stays as its author made
// it), or, where nothing can be written beside it (a disc, a read-only
// share), a new folder under a fallback such as the user's Documents.
#pragma once
#include <filesystem>
#include <string>

namespace authoring {

// "<disc folder's name> - trelvan-disc report", with " (2)", " (3)"... from
// the second one on. A drive's root has no name: "Disc D".
std::filesystem::path::string_type ReportFolderName(const std::filesystem::path& disc, int number);

struct ReportFolder {
  std::filesystem::path folder;  // empty when none could be made
  bool besideDisc = false;       // false: under the fallback
  std::string whyNotBeside;      // the system's reason, when not beside
};

// Makes a new folder (an existing one is never reused, so that an earlier
// report stays). disc is absolute.
ReportFolder MakeReportFolder(const std::filesystem::path& disc, const std::filesystem::path& fallback);

}  // namespace authoring
