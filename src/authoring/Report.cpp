// The checker's report as text for the disc author and as JSON for scripts.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "authoring/DiscCheck.h"
#include "authoring/FactWords.h"
#include "config/TextEncoding.h"

namespace authoring {

namespace {

// Convert a string once only: a second pass would take the UTF-8 bytes for Windows-1253 characters
// and garble Greek letters. Helpers here that return disc text, such as BannerWords or StartWords,
// leave it unconverted, and the caller applies U to the whole result.
std::string U(const std::string& s) { return config::Utf8FromCp1253(s); }

// Length of the well-formed UTF-8 sequence at s[i] that prints as a
// character, 0 when there is none.
size_t PrintableSequenceAt(const std::string& s, size_t i) {
  const config::Utf8Character c = config::Utf8CharacterAt(s, i);
  if (!c.wellFormed) return 0;
  // In ASCII only 0x20 to 0x7E print, so a tab, a line break and DEL all give 0.
  if (c.codePoint < 0x80) return c.codePoint >= 0x20 && c.codePoint < 0x7F ? 1 : 0;
  // C1 controls (U+0080 to U+009F) steer many terminals as ESC does.
  if (c.codePoint < 0xA0) return 0;
  return c.length;
}

// Long disc texts (a 2047-character description) would drown the report.
std::string Short(const std::string& s, size_t max = 60) {
  std::string one = s;
  std::replace(one.begin(), one.end(), '\n', ' ');
  std::replace(one.begin(), one.end(), '\r', ' ');
  // The cut counts bytes, so Short belongs inside U, on the one-byte Windows-1253 text; after U it
  // could split a letter in two. The dots come on top of max: a 50-byte caption with max 40 gives
  // 43 bytes.
  return one.size() > max ? one.substr(0, max) + "..." : one;
}

std::string Pad(const std::string& s, size_t width) {
  // Width in characters: UTF-8 continuation bytes take no column.
  size_t cols = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted. Five Greek letters take 10
  // bytes but 5 columns, so a width of 20 adds 15 spaces. The text must therefore be UTF-8
  // already.
  for (unsigned char c : s) cols += (c & 0xC0) != 0x80;
  // Text that fills or overruns its column is kept whole and still gets one space, so it never
  // runs into the next column.
  return cols >= width ? s + " " : s + std::string(width - cols, ' ');
}

std::string Location(const Finding& f) {
  std::string loc = f.file.empty() ? std::string("(disc)") : U(f.file);
  if (f.line) loc += ":" + std::to_string(f.line);
  loc += ":";
  const std::string label = TrapLabelOf(f);
  if (!label.empty()) loc += " " + U(label) + ":";
  return loc;
}

// How the launcher takes a text file, in the author's words.
std::string EncodingWords(TextKind kind) {
  // There is no default, so a compiler can warn when a new kind lacks its words; the return after
  // the switch covers a value outside the enum. The other switches here are built the same way.
  switch (kind) {
    case TextKind::None: return "";
    case TextKind::Unreadable: return "unreadable";
    case TextKind::Cp1253: return "Windows-1253 (no byte-order mark)";
    case TextKind::Utf16LeBom: return "UTF-16 LE with byte-order mark (\"Unicode\"), read as Windows-1253";
    case TextKind::Utf8Bom: return "UTF-8 with byte-order mark, read as Windows-1253";
    case TextKind::Utf16BeBom:
      return "UTF-16 BE with byte-order mark (\"Unicode big endian\"), not recognised: read as 8-bit bytes";
    case TextKind::NulBytes: return "not text (NUL bytes)";
    case TextKind::Utf8Unmarked: return "UTF-8 without byte-order mark, read as Windows-1253";
    case TextKind::NotCp1253: return "not Windows-1253 text";
  }
  return "";
}

// Any reason but MviWins comes out as "not-first", so a new reason needs its own branch here.
// Scripts read these names in the JSON.
const char* IgnoredId(IgnoredBecause reason) { return reason == IgnoredBecause::MviWins ? "mvi-wins" : "not-first"; }

std::string LanguageWords(WindowLanguage language) {
  switch (language) {
    case WindowLanguage::Greek: return "Greek";
    case WindowLanguage::English: return "English";
    case WindowLanguage::None: break;
  }
  return "none (start-up stopped before the language table)";
}

// The skin file's name with why it adds nothing of its own; JSON carries the same.
std::string SkinFileWords(const DiscReport& r) {
  // The added words are plain ASCII, so they can join the name before the caller converts the
  // whole with U.
  switch (r.skinFileNote) {
    case DiscReport::SkinFileNote::NotRead: return r.skinFile + " (not read: start-up stopped at an earlier error)";
    case DiscReport::SkinFileNote::IsDescription: return r.skinFile + " (the disc description itself)";
    case DiscReport::SkinFileNote::None: break;
  }
  return r.skinFile;
}

// The banner's name with what is known of it.
std::string BannerWords(const DiscReport& r) {
  // A width or byte count of 0 or less leaves its part out, and a comma is set only after
  // something already written. A JPEG of 400 x 100 and 5000 bytes gives "name (JPEG, 400 x 100
  // pixels, 5000 bytes)"; with nothing known the bare name remains.
  if (r.bannerFile.empty()) return "";
  std::string about = r.bannerKind;
  if (r.bannerWidth > 0)
    about += (about.empty() ? "" : ", ") + std::to_string(r.bannerWidth) + " x " + std::to_string(r.bannerHeight) +
             " pixels";
  if (r.bannerBytes > 0) about += (about.empty() ? "" : ", ") + std::to_string(r.bannerBytes) + " bytes";
  return r.bannerFile + (about.empty() ? "" : " (" + about + ")");
}

std::string LinkLabel(const LinkFact& l) {
  switch (l.kind) {
    case LinkKind::Trailer: return "Trailer " + std::to_string(l.number);
    case LinkKind::Program: return "Program " + std::to_string(l.number);
    case LinkKind::Readme: break;
  }
  return "Readme";
}

const char* LinkKindId(LinkKind kind) {
  switch (kind) {
    case LinkKind::Trailer: return "trailer";
    case LinkKind::Program: return "program";
    case LinkKind::Readme: break;
  }
  return "readme";
}

// For the player only the parameter is told, as LaunchRows names the player in a row of its own.
std::string StartWords(const DiscReport::Start& s) {
  if (s.player) return "the player with the parameter \"" + s.parameter + "\"";
  return s.file + " through the shell (\"" + s.verb + "\")";
}

std::string CheckWords(LaunchCheck check, const DiscReport& r) {
  switch (check) {
    case LaunchCheck::Version: return "the player's version (an old one shows a warning box)";
    case LaunchCheck::PlayerSkin: return "the player skin \"" + r.playerSkin + "\" (a question when it is missing)";
    case LaunchCheck::DivX: return "the DivX codec (the launch stops when it is missing)";
    case LaunchCheck::XviD: return "the XviD codec (the launch stops when it is missing)";
  }
  return "";
}

// watchDelayMs is told only with the end-of-movie watch and closeSeconds only when the launcher
// closes itself, while the JSON carries both numbers in each case.
std::string AfterwardsWords(const DiscReport& r) {
  switch (r.afterwards) {
    case Afterwards::EndOfMovieWatch:
      return "the end-of-movie watch: " + std::to_string(r.watchDelayMs) +
             " ms after the launch the launcher asks the player for the movie's length, minimises "
             "itself, and powers the computer off when the movie ends";
    case Afterwards::Closes:
      return "the launcher closes itself " + std::to_string(r.closeSeconds) + " s after the launch";
    case Afterwards::StaysOpen: break;
  }
  return "the launcher stays open";
}

}  // namespace

std::string TerminalSafe(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // A line break does not count as printable and would come out as \x0a, so callers add their
    // line ends after this call. A backslash in the text passes unchanged, which makes the result
    // fit for reading but not for turning back into the original bytes.
    const size_t n = PrintableSequenceAt(text, i);
    if (n) {
      out.append(text, i, n);
      i += n;
      continue;
    }
    // One byte at a time: a C1 control's two bytes both show.
    const unsigned char b = static_cast<unsigned char>(text[i++]);
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}

// A note takes precedence over the error box's text, which is returned only when there is no note.
// The result is empty when there is neither, and callers test for that before adding a comma or
// colon.
std::string PictureDetailWords(const PictureFact& p, WindowLayout layout) {
  switch (p.note) {
    case PictureNote::None: break;
    case PictureNote::NoTitleStrip:
      return std::string("not shown: the ") + WindowLayoutName(layout) + " layout has no title strip";
    case PictureNote::TooLargeToMeasure: return "too large to measure at full size";
    case PictureNote::NoMovieDescription: return "the disc has no MovieDescription";
    case PictureNote::StartupStopped: return "start-up stopped at an earlier error";
  }
  return p.errorBox;
}

std::vector<ReportRow> WindowRows(const DiscReport& r) {
  std::vector<ReportRow> rows;
  // Stores the value as it is, so disc text must have gone through U by then. An empty label makes
  // the row a continuation of the one above.
  auto row = [&](const std::string& label, const std::string& value) { rows.push_back(ReportRow{label, value, "", false}); };
  row("Disc description",
      r.description.empty() ? "none" : U(r.description) + ", " + EncodingWords(r.descriptionEncoding));
  for (const DiscReport::Ignored& i : r.ignoredDescriptions)
    row("", "ignored: " + U(i.file + " (" + IgnoredWords(i.reason) + ")"));
  row("Layout", std::string(WindowLayoutName(r.layout)) + ", " + std::to_string(r.width) + " x " +
                    std::to_string(r.height) +
                    (r.bannerFile.empty() ? std::string(", no banner") : ", banner " + U(BannerWords(r))));
  row("Title", "\"" + U(r.title) + "\"");
  row("Language", LanguageWords(r.language));
  row("Movie description", r.movieDescription ? "shown" : "none");
  row("Extras tab", r.extrasTab ? "shown" : "hidden");
  row("Programs tab", r.programsTab ? "shown" : "hidden");
  for (const LinkFact& l : r.links) {
    // A link is passed over only if it is not shown, has no cause for being hidden and has no
    // target. One hidden for a known cause still gets its row, so the author learns why.
    if (!l.shown && l.hidden.cause == HiddenCause::None && l.target.empty()) continue;
    std::string v = l.shown ? "shown: \"" + U(Short(l.caption, 40)) + "\" opens " + U(l.target)
                            : "hidden: " + U(HiddenWords(l.hidden));
    row(LinkLabel(l), v);
  }
  row("Auto-play", r.autoPlayOn ? "Launch Movie runs by itself " + std::to_string(r.autoPlaySeconds) +
                                      " s after the window shows (the clock stops it)"
                                : "off");
  row("Skin folder", r.skinFolder.empty() ? "none" : U(r.skinFolder));
  if (!r.skinFile.empty())
    row("Skin file", U(SkinFileWords(r)) + (r.skinEncoding == TextKind::None ? std::string()
                                                                             : ", " + EncodingWords(r.skinEncoding)));
  for (const PictureFact& p : r.pictures) {
    const std::string detail = PictureDetailWords(p, r.layout);
    std::string v;
    // The order of the branches matters: a loaded picture without a kind has no size to tell and
    // must be caught before the general Loaded case. The last else takes the remaining states,
    // where kind and size may be known although the picture was not loaded.
    if (p.state == PictureState::Loaded && p.kind.empty()) v = "loaded, " + detail;
    else if (p.state == PictureState::Loaded)
      v = p.kind + " " + std::to_string(p.width) + " x " + std::to_string(p.height) +
          (detail.empty() ? std::string() : ", " + detail);
    else if (p.state == PictureState::Error) v = "error box \"" + U(detail) + "\"";
    else if (p.state == PictureState::NotReached) v = "not reached; once the earlier error is mended, error box \"" + U(detail) + "\"";
    else if (p.state == PictureState::Missing) v = "not on the disc";
    else if (p.state == PictureState::Folder) v = "a folder, not a file";
    else v = "not loaded" + (detail.empty() ? std::string() : ": " + detail) +
             (p.kind.empty() ? std::string() : " (" + p.kind + " " + std::to_string(p.width) + " x " +
                                                     std::to_string(p.height) + ")");
    // The value goes in a field of its own, with the flag set, so that RenderText can give it a
    // column between the key and the outcome.
    rows.push_back(ReportRow{p.key, v, U(Short(p.value, 28)), true});
  }
  for (const std::string& b : r.errorBoxes) row("Error box", "\"" + U(b) + "\"");
  return rows;
}

std::vector<ReportRow> LaunchRows(const DiscReport& r) {
  std::vector<ReportRow> rows;
  auto row = [&](const std::string& label, const std::string& value) { rows.push_back(ReportRow{label, value, "", false}); };
  if (r.playerOnDisc) row("Player", U(r.playerPath + " (on the disc)"));
  else
    row("Player", U("looked up in the registry on the viewer's computer (" +
                    (r.playerRegistryKey.empty() ? std::string("HKEY_CURRENT_USER") : r.playerRegistryKey) +
                    ", AppPath)"));
  // Only the first start carries the label; the others continue under it.
  for (size_t i = 0; i < r.starts.size(); ++i) row(i ? "" : "Starts", U(StartWords(r.starts[i])));
  if (r.starts.empty()) row("Starts", "nothing");
  row("Warnings", r.warningsOn ? "on" : "off: no check runs before the launch");
  if (r.warningsOn) {
    bool version = false;
    for (LaunchCheck c : r.checks) version = version || c == LaunchCheck::Version;
    // This row rests on the Version check alone. The list must therefore hold Version whenever it
    // holds PlayerSkin, or the row would contradict the ones below it.
    if (!version) row("", "no version or skin check: the player is on the disc");
    for (LaunchCheck c : r.checks) row("", U(CheckWords(c, r)));
    for (const DiscReport::Box& b : r.boxesWithoutThem) {
      // Start-up that stopped before the language table leaves the messages empty.
      const std::string said = b.text.empty() ? "a box with no text (start-up stopped before the language table)"
                                              : "\"" + b.text + "\"";
      row("", U("on a computer without them: " + said + (b.skinQuestion ? " (Yes goes on)" : "")));
    }
  }
  row("Afterwards", AfterwardsWords(r));
  return rows;
}

std::string SizeLine(const DiscReport& r) {
  // A negative count means the size is not known. It must be caught before the cast, which would
  // turn -1 into a huge number that no medium holds.
  if (r.discBytes < 0) return "";
  const uint64_t bytes = static_cast<uint64_t>(r.discBytes);
  const DiscMedium medium = SmallestMedium(bytes);
  if (medium == DiscMedium::None)
    return SizeWords(bytes) + ", more than " + MediumWords(DiscMedium::Dvd) + " holds (" +
           CapacityWords(DiscMedium::Dvd) + ")";
  return SizeWords(bytes) + ", which fits " + MediumWords(medium) + " (" + CapacityWords(medium) + ")";
}

std::string CountsLine(const DiscReport& r) {
  // Everything but 1 takes the plural, so the line reads "0 errors, 1 warning, 2 notes".
  auto count = [](int n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); };
  return count(r.Count(Severity::Error), "error") + ", " + count(r.Count(Severity::Warning), "warning") + ", " +
         count(r.Count(Severity::Note), "note");
}

std::string RenderText(const DiscReport& r, const std::string& folderShown) {
  std::string out;
  // Every line passes through TerminalSafe: names and texts come from the
  // disc's files, which may hold any byte.
  auto rows = [&](const std::vector<ReportRow>& all) {
    for (const ReportRow& row : all) {
      // A skin picture's row: its key under the skin file, its value in a column.
      const std::string label = row.picture ? "  " + row.label : row.label;
      // Padding comes before escaping, so a control byte that grows into four characters such as
      // \x1b pushes the rest of its line three columns to the right.
      const std::string value = row.picture ? Pad(row.pictureValue, 30) + row.value : row.value;
      out += TerminalSafe("  " + Pad(label, 20) + value) + "\n";
    }
  };
  out += TerminalSafe("Disc folder " + folderShown + " (the launcher's folder " + r.launcherDir + ")") + "\n";
  if (r.discBytes >= 0) out += "Its files take " + SizeLine(r) + "\n";
  out += "\n";
  out += "What the launcher will show\n";
  rows(WindowRows(r));
  out += "\nWhat Launch Movie will do\n";
  rows(LaunchRows(r));
  out += "\nTraps\n";
  if (r.findings.empty()) out += "  none\n";
  // RenderFinding has already escaped its text; the line break is added outside it, as an escaped
  // one would not end the line.
  for (const Finding& f : r.findings) out += "  " + RenderFinding(f) + "\n";
  out += "\n" + CountsLine(r) + "\n";
  return out;
}

namespace {

// Picture kinds as names for scripts.
std::string KindId(const std::string& kind) {
  // The kinds not named here pass through unchanged, so a new kind would reach scripts under its
  // report wording.
  if (kind == "JPEG") return "jpeg";
  if (kind == "metafile") return "wmf";
  if (kind == "enhanced metafile") return "emf";
  return kind;  // "bitmap", "icon", ""
}

}  // namespace

// Returns the message in the disc's encoding; RenderFinding and RenderJson each apply U to it
// once.
std::string FindingMessage(const Finding& f) { return FormatTrap(f.id, TrapArguments(f)); }

std::string RenderFinding(const Finding& f) {
  return TerminalSafe(Pad(SeverityName(Trap(f.id).severity), 8) + Location(f) + " " + U(FindingMessage(f)));
}

// Gathers the lists first and then sets them into one document. Disc texts go through U but not
// TerminalSafe, since dump itself escapes quotes and control characters below 0x20.
std::string RenderJson(const DiscReport& r, const std::string& folderShown) {
  using nlohmann::json;
  // Converts with U as well, so it takes text that is not yet converted. Null tells scripts that
  // there is nothing, where an empty string could pass for a value.
  auto textOrNull = [](const std::string& s) { return s.empty() ? json(nullptr) : json(U(s)); };
  json links = json::array();
  for (const LinkFact& l : r.links) {
    json link = {{"what", LinkKindId(l.kind)}, {"caption", U(l.caption)}, {"target", U(l.target)}, {"shown", l.shown},
                 {"why", textOrNull(HiddenWords(l.hidden))}};
    // Number 0 stands for a link without one, and the key is then absent rather than null.
    if (l.number) link["number"] = l.number;
    links.push_back(link);
  }
  json pictures = json::array();
  for (const PictureFact& p : r.pictures)
    pictures.push_back({{"section", p.section}, {"key", p.key}, {"value", U(p.value)}, {"line", p.line},
                        {"file", U(p.file)}, {"state", PictureStateName(p.state)}, {"kind", KindId(p.kind)}, {"width", p.width},
                        {"height", p.height}, {"detail", textOrNull(PictureDetailWords(p, r.layout))}});
  json traps = json::array();
  for (const Finding& f : r.findings)
    traps.push_back({{"severity", SeverityName(Trap(f.id).severity)}, {"trap", Trap(f.id).name},
                     {"file", U(f.file)}, {"line", f.line}, {"key", U(TrapLabelOf(f))}, {"message", U(FindingMessage(f))}});
  json ignored = json::array();
  for (const DiscReport::Ignored& i : r.ignoredDescriptions)
    ignored.push_back({{"file", U(i.file)}, {"reason", IgnoredId(i.reason)}});
  json boxes = json::array();
  for (const std::string& b : r.errorBoxes) boxes.push_back(U(b));
  json starts = json::array();
  for (const DiscReport::Start& s : r.starts)
    starts.push_back({{"verb", s.verb}, {"file", U(s.file)}, {"parameter", U(s.parameter)}, {"player", s.player}});
  json bareBoxes = json::array();
  // A box without text stays an empty string here, while LaunchRows puts an explanation in its
  // place.
  for (const DiscReport::Box& b : r.boxesWithoutThem) bareBoxes.push_back(U(b.text));
  json checks = json::array();
  for (LaunchCheck c : r.checks) checks.push_back(LaunchCheckId(c));
  json colours = json::array();
  for (const DiscReport::Colour& c : r.colours)
    colours.push_back({{"key", c.key}, {"value", c.value}, {"given", c.given}});
  json banner = nullptr;
  if (!r.bannerFile.empty()) {
    banner = {{"file", U(r.bannerFile)}, {"kind", KindId(r.bannerKind)}};
    // Zero bytes is a known size and is kept, and only a negative count gives null. For width and
    // height below, 0 already means unknown.
    banner["bytes"] = r.bannerBytes >= 0 ? json(r.bannerBytes) : json(nullptr);
    banner["width"] = r.bannerWidth > 0 ? json(r.bannerWidth) : json(nullptr);
    banner["height"] = r.bannerHeight > 0 ? json(r.bannerHeight) : json(nullptr);
  }
  json player = {{"onDisc", r.playerOnDisc}, {"path", textOrNull(r.playerPath)},
                 {"registryKey", textOrNull(r.playerRegistryKey)}};

  // The library reads a braced list as an object only if each entry is a pair that starts with a
  // string; one entry of another shape would turn the whole level into an array. Keys come out in
  // alphabetical order, not in the order written here.
  json doc = {
      {"schemaVersion", kJsonSchemaVersion},
      {"folder", folderShown},
      {"launcherFolder", r.launcherDir},
      {"size",
       r.discBytes < 0 ? json(nullptr)
                       : json{{"bytes", r.discBytes},
                              {"fits", DiscMediumId(SmallestMedium(static_cast<uint64_t>(r.discBytes)))}}},
      {"description",
       {{"file", textOrNull(r.description)},
        {"encoding", textOrNull(TextKindId(r.descriptionEncoding))},
        {"ignored", ignored},
        {"text", U(r.descriptionText)}}},
      {"window",
       {{"layout", WindowLayoutName(r.layout)},
        {"width", r.width},
        {"height", r.height},
        {"banner", banner},
        {"title", U(r.title)},
        {"language", r.language == WindowLanguage::None ? json(nullptr) : json(LanguageWords(r.language))},
        {"movieDescription", r.movieDescription},
        {"extrasTab", r.extrasTab},
        {"programsTab", r.programsTab},
        {"links", links},
        {"autoPlay", {{"on", r.autoPlayOn}, {"seconds", r.autoPlaySeconds}}},
        {"skin",
         {{"folder", textOrNull(r.skinFolder)},
          {"file", textOrNull(SkinFileWords(r))},
          {"encoding", textOrNull(TextKindId(r.skinEncoding))},
          {"colours", colours}}},
        {"pictures", pictures},
        {"errorBoxes", boxes}}},
      {"launch",
       {{"player", player},
        {"starts", starts},
        {"warnings", r.warningsOn},
        {"checks", checks},
        {"boxesWithoutThem", bareBoxes},
        {"afterwards", AfterwardsId(r.afterwards)},
        {"closeSeconds", r.closeSeconds},
        {"watchDelayMs", r.watchDelayMs}}},
      {"traps", traps},
      {"errors", r.Count(Severity::Error)},
      {"warnings", r.Count(Severity::Warning)},
      {"notes", r.Count(Severity::Note)},
  };
  // A folder name given on the command line need not be UTF-8.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace authoring
