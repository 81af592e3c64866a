#include "authoring/ReportFolder.h"

namespace authoring {

namespace fs = std::filesystem;

namespace {

fs::path WithoutTrailingSeparator(fs::path p) {
  while (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// A new folder under parent; empty with the reason when parent takes none.
fs::path NewFolderUnder(const fs::path& parent, const fs::path& disc, std::string& why) {
  // Enough numbers for every report an author keeps; past that something is wrong.
  for (int n = 1; n <= 999; ++n) {
    const fs::path candidate = parent / ReportFolderName(disc, n);
    std::error_code ec;
    if (fs::exists(candidate, ec)) continue;
    if (fs::create_directory(candidate, ec)) return candidate;
    why = ec ? ec.message() : "the folder could not be made";
    return {};
  }
  why = "999 reports are there already";
  return {};
}

}  // namespace

fs::path::string_type ReportFolderName(const fs::path& disc, int number) {
  const fs::path named = WithoutTrailingSeparator(disc);
  fs::path::string_type name = named.filename().native();
  if (name.empty() || !named.has_relative_path()) {
    std::string drive = named.root_name().string();
    if (!drive.empty() && drive.back() == ':') drive.pop_back();
    name = fs::path("Disc " + (drive.empty() ? std::string("root") : drive)).native();
  }
  name += fs::path(" - trelvan-disc report").native();
  if (number > 1) name += fs::path(" (" + std::to_string(number) + ")").native();
  return name;
}

ReportFolder MakeReportFolder(const fs::path& disc, const fs::path& fallback) {
  ReportFolder out;
  const fs::path named = WithoutTrailingSeparator(disc);
  // A drive's root has nothing beside it: its parent is itself.
  if (named.has_relative_path()) {
    out.folder = NewFolderUnder(named.parent_path(), disc, out.whyNotBeside);
    out.besideDisc = !out.folder.empty();
  } else {
    out.whyNotBeside = "the disc folder is a drive's root";
  }
  if (out.folder.empty() && !fallback.empty()) {
    std::string why;
    out.folder = NewFolderUnder(fallback, disc, why);
  }
  return out;
}

}  // namespace authoring
