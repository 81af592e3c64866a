// The Windows checker started from the desktop instead of a command prompt:
// a disc folder dropped on trelvan-disc.com (or sent to it with "Send to"),
// or a double-click with nothing, which asks for the folder. It writes the
// report into a new folder beside the disc folder and opens it in the
// browser. The Windows program only.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace authoring {

// Writes the report of disc into out (the "report" command); its exit code.
using ReportRun =
    std::function<int(const std::filesystem::path& disc, const std::filesystem::path& out, const std::string& shown)>;

// The exit code when the program was started with one folder and no
// command, or with nothing and a console of its own; nothing when the
// command line is one for the commands (a command prompt's).
std::optional<int> DesktopStart(const ReportRun& run);

}  // namespace authoring
