// trelvan-disc image: the ISO 9660 image of a disc folder, ready to burn.
// The volume label is LABEL, else the label= line of the folder's
// autorun.inf, else the folder's name. A symbolic link that leads out of the
// folder is refused unless --follow-outside is given: an image is published,
// and what lies outside the folder must not slip onto it. The image is
// written beside OUT.iso and renamed only when complete, so a failed run
// leaves no image behind. Names Windows cannot open (WindowsNames.h) are
// refused before anything is written, as is every name Joliet cannot hold.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/HostFiles.h"

namespace authoring::image {

constexpr const char* kImageUsage =
    "usage: trelvan-disc image DISC_FOLDER OUT.iso [--label LABEL] [--follow-outside]\n";
constexpr const char* kImageHelp =
    "  image    writes the disc image OUT.iso of the folder (ISO 9660 with Joliet and Rock Ridge)\n"
    "  --label  the disc's name (else autorun.inf's label=, else the folder's name)\n"
    "  --follow-outside  puts on the image what links lead to outside the folder\n";

// The label= value of autorun.inf's [autorun] section (section and key in any
// letter case, blanks around them); "" when there is none. The file's bytes
// as an editor saves them: UTF-16 or UTF-8 with a mark, plain UTF-8, else
// the Greek Windows code page.
std::string AutorunLabel(const std::string& fileBytes);

// The first kJolietLabelChars characters of a UTF-8 label.
std::string CutLabel(const std::string& label);

// A warning line when an image of this size does not fit the media a disc
// is usually burnt on (DiscSize.h); "" when it fits a CD.
std::string SizeWarning(uint64_t bytes);

// Runs the command with its arguments (after "image"), UTF-8. now: the
// image's creation time, seconds since 1970 UTC. Returns the exit code: 0
// made, 1 refused or failed, 2 a usage error.
int RunImageCommand(const std::vector<std::string>& args, platform::IHostFiles& host, int64_t now, std::FILE* out,
                    std::FILE* err);

}  // namespace authoring::image
