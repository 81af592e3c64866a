/*
 * Renders a finished disc report as one HTML page that needs no other file: the style sheet and
 * the window's pictures, as base64 PNG data, are written into it. RenderHtml appends the page to a
 * single string from top to bottom, takes its rows, messages and counts from the shared report
 * functions, and reads the disc again only to show the lines around a trap. PicturesOf encodes a
 * preview's shots beforehand. Text in Windows-1253 first becomes UTF-8 through U and is then
 * escaped as it enters the page.
 */
#include "authoring/HtmlReport.h"

#include <algorithm>
#include <map>
#include <optional>

#include "config/TextEncoding.h"

namespace authoring {

namespace {

// For text in Windows-1253, such as the disc's title, a finding's file and its message. Text that
// is UTF-8 already, such as the folder's name as shown, must not pass through here, or its letters
// beyond ASCII would be converted twice.
std::string U(const std::string& s) { return config::Utf8FromCp1253(s); }

// A 2047-byte description on one line would fill the screen; the line's
// start shows which line it is.
constexpr size_t kLongestContextLine = 300;

std::string Base64(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for each begun group of three bytes, which is the exact length of the result: 4
  // bytes give 8 digits.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    // Bytes missing from the last group count as zeros, so v holds 24 bits in every round. The
    // unsigned cast matters where char is signed: a byte above 0x7F would otherwise be negative
    // and overwrite the bits before it.
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
    // A group of n bytes fills n + 1 digits and "=" fills the rest: the single byte "M" gives
    // "TQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// The width and height from a PNG file's header; 0 when it is none.
std::pair<int, int> PngSize(const std::string& png) {
  // A PNG starts with 8 signature bytes, then the IHDR chunk's length and name, then width and
  // height at 16 and 20. The length test comes first because word reads up to byte 23 unchecked.
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto word = [&](size_t at) {
    uint32_t v = 0;
    // PNG stores its numbers with the highest byte first.
    for (size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(png[at + k]);
    // An absurd size counts as none, which also keeps the cast within int's range. RenderHtml
    // leaves both attributes out when either number is 0.
    return v > 100000 ? 0 : static_cast<int>(v);
  };
  return {word(16), word(20)};
}

// The pictures show at their own size, pixel for pixel: a border drawn
// inside the box would shrink them.
const char* kStyle = R"css(
:root { --error: #b3261e; --error-bg: #fdecea; --warning: #8a5a00; --warning-bg: #fff4d6;
        --note: #2f5fa8; --note-bg: #eaf1fb; --ink: #1d2127; --muted: #5d6673; --line: #d9dde3; }
* { box-sizing: border-box; }
body { margin: 0; background: #f3f4f6; color: var(--ink);
       font: 15px/1.5 "Segoe UI", Tahoma, "Noto Sans", "DejaVu Sans", Arial, sans-serif; }
main { max-width: 1120px; margin: 0 auto; padding: 24px 28px 48px; }
header { background: #1f2a37; color: #fff; }
header .inner { max-width: 1120px; margin: 0 auto; padding: 22px 28px 20px; }
header .kicker { text-transform: uppercase; letter-spacing: .08em; font-size: 12px; color: #aeb8c5; }
header h1 { margin: 2px 0 4px; font-size: 26px; font-weight: 600; overflow-wrap: anywhere; }
header .folder { color: #cfd6df; font-size: 14px; overflow-wrap: anywhere; }
.verdict { display: flex; flex-wrap: wrap; align-items: center; gap: 10px 16px; margin: 16px 0 0; }
.verdict .sentence { font-size: 17px; font-weight: 600; }
.count { display: inline-block; padding: 2px 10px; border-radius: 999px; font-size: 13px; font-weight: 600;
         text-decoration: none; border: 1px solid transparent; }
.count.error { background: var(--error-bg); color: var(--error); }
.count.warning { background: var(--warning-bg); color: var(--warning); }
.count.note { background: var(--note-bg); color: var(--note); }
.count.none { background: #e7f6ec; color: #1e6b3a; }
section { background: #fff; border: 1px solid var(--line); border-radius: 8px; padding: 18px 22px 20px;
          margin: 20px 0; }
h2 { font-size: 19px; margin: 0 0 12px; }
h3 { font-size: 16px; margin: 18px 0 8px; }
.hint { color: var(--muted); font-size: 13.5px; margin: 0 0 12px; }
.shots { display: flex; flex-wrap: wrap; gap: 18px; }
figure { margin: 0; }
figure img { display: block; box-sizing: content-box; max-width: 100%; height: auto; border: 1px solid #aab2bd;
             box-shadow: 0 1px 4px rgba(0,0,0,.15); background: #fff; }
figcaption { font-size: 13.5px; color: var(--muted); margin-top: 6px; }
.missing { border-left: 4px solid var(--warning); background: var(--warning-bg); padding: 10px 14px;
           border-radius: 4px; }
table.facts { border-collapse: collapse; width: 100%; }
table.facts th, table.facts td { text-align: left; vertical-align: top; padding: 5px 10px 5px 0;
                                  border-bottom: 1px solid #eef0f3; }
table.facts th { width: 190px; font-weight: 600; color: #39414c; }
table.facts td { overflow-wrap: anywhere; }
table.facts tr.more th { color: transparent; }
table.facts td.key, table.facts td.value { font-family: Consolas, "DejaVu Sans Mono", monospace; font-size: 13px; }
table.facts td.key { width: 160px; }
table.facts td.value { width: 220px; }
.trap { border: 1px solid var(--line); border-left: 5px solid var(--line); border-radius: 6px;
        padding: 10px 14px 12px; margin: 10px 0; break-inside: avoid; page-break-inside: avoid; }
.trap.error { border-left-color: var(--error); }
.trap.warning { border-left-color: #d19a00; }
.trap.note { border-left-color: var(--note); }
.trap .where { font-family: Consolas, "DejaVu Sans Mono", monospace; font-size: 13px; color: #39414c;
               overflow-wrap: anywhere; }
.trap .badge { display: inline-block; font-family: "Segoe UI", Tahoma, sans-serif; font-size: 11px; font-weight: 700;
               text-transform: uppercase; letter-spacing: .05em; padding: 1px 7px; border-radius: 4px;
               margin-right: 8px; vertical-align: 1px; }
.trap.error .badge { background: var(--error-bg); color: var(--error); }
.trap.warning .badge { background: var(--warning-bg); color: var(--warning); }
.trap.note .badge { background: var(--note-bg); color: var(--note); }
.trap .message { margin: 4px 0 0; font-size: 15px; overflow-wrap: anywhere; }
.trap .name { color: var(--muted); font-size: 12.5px; margin-top: 4px; }
.trap .name code { font-size: 12.5px; }
pre.context { margin: 8px 0 0; padding: 6px 0; background: #f7f8fa; border: 1px solid #e3e6ea; border-radius: 4px;
              font: 13px/1.45 Consolas, "DejaVu Sans Mono", monospace; white-space: pre-wrap; overflow-wrap: anywhere; }
pre.context span.l { display: block; padding: 0 10px 0 0; }
pre.context span.n { display: inline-block; width: 4.5em; padding-right: .8em; text-align: right; color: #8a93a0;
                     user-select: none; }
pre.context span.l.mark { background: #fff1b8; font-weight: 600; }
pre.context span.l.mark span.n { color: var(--ink); }
.none-found { color: #1e6b3a; font-weight: 600; }
footer { color: var(--muted); font-size: 13px; margin-top: 26px; }
@media print {
  @page { margin: 14mm 12mm; }
  body { background: #fff; font-size: 10.5pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  header { background: #fff; color: var(--ink); border-bottom: 2px solid var(--ink); }
  header .kicker, header .folder { color: var(--muted); }
  header .inner, main { padding-left: 0; padding-right: 0; max-width: none; }
  section { border: none; padding: 0; margin: 14pt 0; }
  h2 { break-after: avoid; page-break-after: avoid; }
  figure img { box-shadow: none; }
  figure, tr { break-inside: avoid; page-break-inside: avoid; }
  a { color: inherit; text-decoration: none; }
}
)css";

// The severity's name serves as the CSS class and, with an "s" added, as the id of its heading. It
// must stay in step with the classes in kStyle and with the words passed to badge in RenderHtml,
// whose links lead to those ids.
const char* SeverityClass(Severity s) { return SeverityName(s); }

std::string Escaped(const std::string& utf8) { return HtmlEscape(utf8); }

// Writes rows of four columns: a picture row fills them with an empty header, key, value and
// meaning, while a plain row's value spans the last three. A picture row that took the plain form
// would lose its key and value cells.
void AppendRows(std::string& out, const std::vector<ReportRow>& rows) {
  out += "<table class=\"facts\">\n";
  bool pictureHeader = false;
  for (const ReportRow& row : rows) {
    if (row.picture) {
      // The heading goes out once, before the first picture row, and not at all when there is
      // none.
      if (!pictureHeader) out += "<tr><th>Skin pictures</th><td colspan=\"3\" class=\"hint\">key, value and what the launcher makes of it</td></tr>\n";
      pictureHeader = true;
      out += "<tr class=\"more\"><th></th><td class=\"key\">" + Escaped(row.label) + "</td><td class=\"value\">" +
             Escaped(row.pictureValue) + "</td><td>" + Escaped(row.value) + "</td></tr>\n";
      continue;
    }
    // An empty label marks a further row under the one above. It still gets its empty header cell,
    // so that the values stay in line.
    out += std::string(row.label.empty() ? "<tr class=\"more\">" : "<tr>") + "<th>" + Escaped(row.label) +
           "</th><td colspan=\"3\">" + Escaped(row.value) + "</td></tr>\n";
  }
  out += "</table>\n";
}

std::string Location(const Finding& f) {
  std::string where = f.file.empty() ? std::string("the disc as a whole") : U(f.file);
  if (!f.file.empty() && f.line) where += ", line " + std::to_string(f.line);
  const std::string label = TrapLabelOf(f);
  // The middle dot is written as UTF-8, so file and label are converted one by one; converting the
  // joined text would garble the dot.
  if (!label.empty()) where += " \xC2\xB7 " + U(label);
  return where;
}

}  // namespace

std::string HtmlEscape(const std::string& utf8) {
  // Runs on the raw text, before entities are put in, so it sees the characters themselves and not
  // their escaped forms.
  const std::string safe = TerminalSafe(utf8);
  std::string out;
  out.reserve(safe.size());
  for (char c : safe) {
    // One pass over the characters, so the "&" of an entity just written is not escaped again. The
    // quotes are replaced too because the result also goes into attributes, such as a picture's
    // alt text.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A preview without shots leaves the list empty, and RenderHtml then shows a message in place of
// the pictures.
ReportPictures PicturesOf(const Preview& preview, const std::string& drawnBy) {
  ReportPictures pictures;
  pictures.drawnBy = drawnBy;
  for (const PreviewShot& s : preview.shots) pictures.shots.push_back(ReportPicture{s.file, s.title, EncodePng(s.picture)});
  return pictures;
}

std::vector<ContextLine> LinesAround(const std::string& fileBytes, int line, int around) {
  std::vector<ContextLine> lines;
  // Lines count from 1; a finding without a line has nothing to show.
  if (line < 1) return lines;
  const std::string text = config::DecodeProfileText(fileBytes);
  const int first = std::max(1, line - around), last = line + around;
  size_t pos = 0;
  int number = 0;
  // A file that ends with a line end has no empty line after it.
  while (pos < text.size() && number < last) {
    ++number;
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    if (number >= first) {
      // Cut while the text is still Windows-1253, where a letter is one byte. After the conversion
      // by U the cut could fall inside a UTF-8 letter.
      std::string content = text.substr(pos, std::min(end - pos, kLongestContextLine));
      std::string shown;
      // A tab becomes four blanks wherever it stands, without regard to tab stops.
      for (char c : U(content)) shown += c == '\t' ? std::string("    ") : std::string(1, c);
      // Tested on the whole line's length, as content has already been shortened.
      if (end - pos > kLongestContextLine) shown += "\xE2\x80\xA6";  // …
      lines.push_back(ContextLine{number, shown, number == line});
    }
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  if (number < line) lines.clear();
  return lines;
}

// Each section is written even when it has little to tell. The order of the appends is the order
// on the page, and the ids set further down are the targets of the links in the verdict.
std::string RenderHtml(const DiscReport& r, const std::string& folderShown, const ReportPictures& pictures,
                       platform::IFileSystem& fs) {
  const int errors = r.Count(Severity::Error), warnings = r.Count(Severity::Warning), notes = r.Count(Severity::Note);
  // The folder's last part stands in for a missing title: a path ending in "Films\Disc1\" first
  // loses its closing stroke and then gives "Disc1". A lone "/" is kept, since the loop stops at
  // one character and the cut needs something after the stroke.
  std::string name = folderShown;
  while (name.size() > 1 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  const size_t cut = name.find_last_of("\\/");
  if (cut != std::string::npos && cut + 1 < name.size()) name = name.substr(cut + 1);
  const std::string title = r.title.empty() ? name : U(r.title);

  std::string out;
  // The character set is declared ahead of the title, the first place where letters beyond ASCII
  // can appear.
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>Disc report: " + Escaped(title) + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";

  out += "<header><div class=\"inner\">\n<div class=\"kicker\">trelvan-disc \xC2\xB7 disc report</div>\n";
  out += "<h1>" + Escaped(title) + "</h1>\n";
  out += "<div class=\"folder\">Disc folder " + Escaped(folderShown) + ", seen by the launcher as " +
         Escaped(r.launcherDir) + "</div>\n";
  // A negative number means that there is no size to tell; 0 is a size and is shown.
  if (r.discBytes >= 0) out += "<div class=\"folder\">Its files take " + Escaped(SizeLine(r)) + "</div>\n";
  out += "</div></header>\n<main>\n";

  // The verdict first: what an author wants to know before anything else.
  out += "<div class=\"verdict\"><span class=\"sentence\">";
  out += errors ? std::to_string(errors) + (errors == 1 ? " error" : " errors") + " to mend before you burn"
                : std::string("No errors: the launcher will start as shown below");
  out += "</span>";
  // A count above zero links to its group's heading in the traps section. A group with no findings
  // gets no heading there, so its count is a plain span and not a link that leads nowhere.
  auto badge = [&](int n, const char* cls, const char* one, const char* many) {
    const std::string text = std::to_string(n) + " " + (n == 1 ? one : many);
    out += n ? "<a class=\"count " + std::string(cls) + "\" href=\"#" + cls + "s\">" + text + "</a>"
             : "<span class=\"count none\">" + text + "</span>";
  };
  badge(errors, "error", "error", "errors");
  badge(warnings, "warning", "warning", "warnings");
  badge(notes, "note", "note", "notes");
  out += "</div>\n";

  out += "<section id=\"window\">\n<h2>The window</h2>\n";
  if (!pictures.shots.empty()) {
    if (!pictures.drawnBy.empty()) out += "<p class=\"hint\">" + Escaped(pictures.drawnBy) + "</p>\n";
    out += "<div class=\"shots\">\n";
    for (const ReportPicture& p : pictures.shots) {
      // With the size in the tag a browser can keep the place free before it has decoded the
      // picture. When the header gives none, the tag goes without and the picture's own size
      // applies.
      const auto [w, h] = PngSize(p.png);
      out += "<figure><img src=\"data:image/png;base64," + Base64(p.png) + "\" alt=\"" + Escaped(p.title) + "\"";
      if (w && h) out += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
      out += "><figcaption>" + Escaped(p.title) + "</figcaption></figure>\n";
    }
    out += "</div>\n";
  } else {
    // One line of the text a line of the box.
    const std::string missing = pictures.missing.empty() ? std::string("No pictures of the window.") : pictures.missing;
    out += "<div class=\"missing\">";
    size_t from = 0;
    // The test lets "from" equal the length once, so a text ending in a line end still gets its
    // empty last line, and an empty piece cannot stop the loop early. Every round moves "from"
    // past "end", and the first, where it is 0, writes no break.
    while (from <= missing.size()) {
      size_t end = missing.find('\n', from);
      if (end == std::string::npos) end = missing.size();
      out += (from ? "<br>" : "") + Escaped(missing.substr(from, end - from));
      from = end + 1;
    }
    out += "</div>\n";
  }
  out += "</section>\n";

  out += "<section id=\"shows\">\n<h2>What the window shows</h2>\n";
  AppendRows(out, WindowRows(r));
  out += "</section>\n<section id=\"launch\">\n<h2>What Launch Movie does</h2>\n";
  AppendRows(out, LaunchRows(r));
  out += "</section>\n";

  out += "<section id=\"traps\">\n<h2>Traps</h2>\n";
  if (r.findings.empty()) out += "<p class=\"none-found\">None: nothing on this disc works differently from how it reads.</p>\n";
  else
    out += "<p class=\"hint\">Each trap with the lines of its file around it. Its name is the one the guide "
           "(section 11, \xE2\x80\x9CThe traps and their messages\xE2\x80\x9D) explains it under.</p>\n";
  // Each file once, however many traps it holds.
  std::map<std::string, std::optional<std::string>> files;
  // Reads a file at the first finding that needs it. A failed read is kept as an empty optional,
  // so it is not tried again for the next finding. Handing out a reference is sound because a
  // std::map does not move its entries when others are added.
  auto bytesOf = [&](const std::string& file) -> const std::optional<std::string>& {
    auto it = files.find(file);
    if (it != files.end()) return it->second;
    std::string bytes;
    int err = 0;
    std::optional<std::string> read;
    if (fs.ReadWholeFile(file, bytes, err)) read = std::move(bytes);
    return files.emplace(file, std::move(read)).first->second;
  };
  const struct {
    Severity severity;
    const char* heading;
  } groups[] = {{Severity::Error, "Errors"}, {Severity::Warning, "Warnings"}, {Severity::Note, "Notes"}};
  // Goes through all findings once for each severity, so the groups run from errors to notes while
  // the findings inside a group keep the report's order.
  for (const auto& g : groups) {
    const int n = r.Count(g.severity);
    if (!n) continue;
    const std::string cls = SeverityClass(g.severity);
    out += "<h3 id=\"" + cls + "s\">" + g.heading + " (" + std::to_string(n) + ")</h3>\n";
    for (const Finding& f : r.findings) {
      // The severity belongs to the trap's entry and not to the finding, so it is looked up by id.
      const TrapInfo& info = Trap(f.id);
      if (info.severity != g.severity) continue;
      out += "<div class=\"trap " + cls + "\">\n<div class=\"where\"><span class=\"badge\">" + cls + "</span>" +
             Escaped(Location(f)) + "</div>\n";
      out += "<div class=\"message\">" + Escaped(U(FindingMessage(f))) + "</div>\n";
      out += "<div class=\"name\">trap <code>" + Escaped(info.name) + "</code></div>\n";
      // A finding about the whole disc or a whole file has no line to show. An unreadable file or
      // a line past its end also leaves the context out, but the trap itself is still told.
      if (f.line > 0 && !f.file.empty()) {
        const std::optional<std::string>& bytes = bytesOf(f.file);
        const std::vector<ContextLine> lines = bytes ? LinesAround(*bytes, f.line) : std::vector<ContextLine>();
        if (!lines.empty()) {
          out += "<pre class=\"context\">";
          // The spans follow each other without a line end: the style makes each a block, and
          // inside pre a line end between them would show as an empty line. The text is UTF-8
          // already, so it is escaped without U.
          for (const ContextLine& l : lines)
            out += std::string("<span class=\"l") + (l.marked ? " mark" : "") + "\"><span class=\"n\">" +
                   (l.marked ? "\xE2\x96\xB6 " : "") + std::to_string(l.number) + "</span>" + Escaped(l.text) +
                   "</span>";
          out += "</pre>\n";
        }
      }
      out += "</div>\n";
    }
  }
  out += "</section>\n";

  // The same totals as in the verdict, in the words of the shared counts line.
  out += "<footer>" + Escaped(CountsLine(r)) +
         ". Made by trelvan-disc, the disc author's checker, from the folder as it was when the report was "
         "written: run it again after every change.</footer>\n";
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace authoring
