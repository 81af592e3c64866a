// The checker's report as one HTML page for the disc author to look at: the
// window's pictures, what the window shows and what Launch Movie does, and
// every trap at its file and line with the lines around it. One file with
// everything inside (pictures as data: URIs, the style sheet inline, no
// script), so that it can be mailed, kept beside the disc or printed.
#pragma once
#include <string>
#include <vector>

#include "authoring/DiscCheck.h"
#include "platform/Platform.h"

namespace authoring {

// The page's file name in the folder it is written to.
constexpr const char* kReportPageName = "report.html";

struct ReportPicture {
  std::string file;   // "main-menu.png"
  std::string title;  // "Main Menu"
  std::string png;    // the PNG file's bytes
};

struct ReportPictures {
  std::vector<ReportPicture> shots;
  // Who drew them, one sentence for the page ("" says nothing).
  std::string drawnBy;
  // Without shots: why there are none and how to get them (UTF-8).
  std::string missing;
};

// The preview's shots as PNG files.
ReportPictures PicturesOf(const Preview& preview, const std::string& drawnBy);

// One line of a disc's text file, as the report shows it.
struct ContextLine {
  int number = 0;
  std::string text;  // UTF-8, tabs as blanks
  bool marked = false;
};

// The lines of a file's bytes from `around` lines before line to `around`
// after it, cut at the file's edges, lines counted as the launcher's INI
// reader counts them (a byte-order mark read as the system reads it; "\r\n",
// "\r" and "\n" each end a line), the 8-bit text read as Windows-1253.
// Empty when the file has no such line.
std::vector<ContextLine> LinesAround(const std::string& fileBytes, int line, int around = 2);

// Text for HTML: the markup characters as entities, and every control
// character and every byte that is no UTF-8 shown as \xHH, as the text report
// shows them.
std::string HtmlEscape(const std::string& utf8);

// The page. fs shows the disc folder with its root as the current directory,
// as CheckDisc saw it: each trap's file is read from it for the lines around
// the trap. folderShown names the folder for the author.
std::string RenderHtml(const DiscReport& report, const std::string& folderShown, const ReportPictures& pictures,
                       platform::IFileSystem& fs);

}  // namespace authoring
