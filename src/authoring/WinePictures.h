// The window's pictures for the Linux checker's report: they are drawn by
// the launcher's renderer, which is the Windows checker's, so the Linux
// checker runs the Windows checker's preview through Wine when both are at
// hand, and otherwise says plainly why there are none and how to get them.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "authoring/HtmlReport.h"

namespace authoring {

// discFolder: the folder on this system. selfFolder: the Linux checker's own
// folder; the Windows checker is looked for beside it and in ../win32 and
// ../win64 (the release zip's checker/ and the build's dist/ alike). Wine is
// WINELOADER when set, else the first "wine" on PATH. say tells the author what takes its time.
ReportPictures PicturesThroughWine(const std::filesystem::path& discFolder, const std::filesystem::path& selfFolder,
                                   const std::function<void(const std::string&)>& say);

// How to get the pictures without Wine, for messages.
extern const char* const kHowToGetWine;

}  // namespace authoring
