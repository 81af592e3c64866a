/*
 * Builds the English phrases for the checker's typed facts, from plain number and list formats up
 * to whole clauses about a path that opens nothing. The clauses nest: HiddenWords hands a path's
 * cause to NotFoundWords, which may append NearMissWords. The inner phrases therefore bring their
 * own leading punctuation, and an empty string means that there is nothing to add.
 */
#include "authoring/FactWords.h"

#include <map>

namespace authoring {

std::string ListOfNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    // Only the last name is joined with "and". Of two names the second is also the last, so no
    // comma appears.
    if (i) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

std::string Hex(int32_t v) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "$";
  // Eight digits from the highest down, leading zeros kept: 255 gives $000000FF. The cast makes
  // the shift work on plain bits, so -1 gives $FFFFFFFF.
  for (int shift = 28; shift >= 0; shift -= 4) out += digits[(static_cast<uint32_t>(v) >> shift) & 0xF];
  return out;
}

std::string CodePointName(uint32_t u) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "U+";
  const int width = u > 0xFFFF ? 5 : 4;
  // With four digits the shift starts at 12, so 0xE9 keeps its leading zeros; 0x1F600 starts at 16
  // and gives U+1F600.
  for (int shift = (width - 1) * 4; shift >= 0; shift -= 4) out += digits[(u >> shift) & 0xF];
  return out;
}

std::string ColourWords(uint32_t rgb) {
  return "red " + std::to_string((rgb >> 16) & 0xFF) + ", green " + std::to_string((rgb >> 8) & 0xFF) + ", blue " +
         std::to_string(rgb & 0xFF);
}

std::string AreaWords(PixelArea area) { return std::to_string(area.width) + " x " + std::to_string(area.height); }

std::string NearMissWords(const NearMiss& m) {
  const char* how = "";
  // A blank or a dot at a name's end is easily overlooked even between quotes, so these kinds say
  // it in words. A similar name is quoted without more.
  switch (m.kind) {
    case NearMissKind::None: return "";
    case NearMissKind::Similar: break;
    case NearMissKind::BlankAtEnd: how = ", whose name ends in a blank"; break;
    case NearMissKind::DotAtEnd: how = ", whose name ends in a dot"; break;
    case NearMissKind::BlankAtStart: how = ", whose name begins with a blank"; break;
  }
  return "; the disc holds \"" + m.name + "\"" + how + ", a near miss";
}

std::string NotFoundWords(const NotFound& n) {
  // The opening that the causes share, except Argument, which quotes the key's whole text instead
  // of a path.
  const std::string names = n.key + " names " + n.path;
  switch (n.cause) {
    case NotFoundCause::Argument:
      return n.key + " holds \"" + n.argument +
             "\" after the program's name: the launcher takes the whole text as the file's name, finds no such "
             "file, and starts a program without arguments; write " +
             n.program + " alone";
    case NotFoundCause::Folder: return names + ", which is a folder, not a file; name the file in it";
    case NotFoundCause::Character:
      return names + ", which Windows cannot open: no Windows name holds the character \"" +
             std::string(1, n.character) + "\"";
    case NotFoundCause::ControlCharacter:
      return names + ", which Windows cannot open: no Windows name holds a control character";
    case NotFoundCause::OtherCodePage:
      return names +
             ", which this Windows does not find: it reads the path's letters beyond ASCII in its code page for "
             "programs without Unicode (" +
             std::to_string(n.codePage) + "); only a Windows whose code page is Greek (1253) reads them as written" +
             NearMissWords(n.nearMiss);
    // Leaves the switch for the general sentence below. This cause and OtherCodePage are the two
    // that also tell a near miss.
    case NotFoundCause::NotOnDisc: break;
  }
  return names + ", which the disc does not hold" + NearMissWords(n.nearMiss);
}

std::string HiddenWords(const LinkHidden& h) {
  switch (h.cause) {
    case HiddenCause::None: return "";
    case HiddenCause::StartupStopped: return "start-up stopped at an error";
    case HiddenCause::StartupStoppedBeforeReadme: return "start-up stopped at an error, before the search for a readme";
    case HiddenCause::KeyMissing: return h.key + " is missing";
    case HiddenCause::NotFound: return NotFoundWords(h.notFound);
    case HiddenCause::NoTextFile: return "no *.txt file in the disc's root";
  }
  return "";
}

std::string PictureCauseWords(const PictureCause& c) {
  switch (c.fault) {
    case PictureFault::None: return "";
    case PictureFault::Empty: return " (an empty file, 0 bytes)";
    case PictureFault::OtherEnding:
    case PictureFault::Undecodable: break;
  }
  // The two faults that left the switch share this text and differ in the remedy: for OtherEnding
  // a new name is enough, for Undecodable the picture must be saved anew in another format.
  return " (a " + c.kind + " file named " + c.ending + ": the launcher decodes a picture by its name's ending alone; " +
         (c.fault == PictureFault::OtherEnding ? "give it the ending of its kind" : "save it as JPEG or BMP") + ")";
}

std::string IgnoredWords(IgnoredBecause reason) {
  return reason == IgnoredBecause::MviWins
             ? "a .mvi description wins over an .ini one; Launch Movie still gives the .ini to the player"
             : "only the first in the disc's listing is read";
}

std::string PathUserWords(const PathUser& user) {
  switch (user.use) {
    case PathUse::Trailer: return "trailer " + std::to_string(user.number);
    case PathUse::Program: return "program " + std::to_string(user.number);
    case PathUse::SkinFolder: break;
  }
  return "the skin folder";
}

std::string PicturePlaceWords(const std::string& component) {
  // Several components may share one place: the three ImgPlay pictures and PanelPlay all read as
  // the Launch Movie button.
  static const std::map<std::string, const char*> places = {
      {"ImgBar", "the title strip"},
      {"ImgBanner", "the banner's place"},
      {"ImgPlay0", "the Launch Movie button"},
      {"ImgPlay1", "the Launch Movie button"},
      {"ImgPlay2", "the Launch Movie button"},
      {"PanelPlay", "the Launch Movie button"},
      {"PanelExit", "the Exit button"},
      {"PanReadMe", "the readme link"},
      {"PanProg1", "the first program's link"},
      {"PanProg2", "the second program's link"},
      {"GrBoxName", "the title's frame"},
      {"TabSMain", "the Main Menu page"},
      {"LblPlay", "the Launch Movie caption"},
      {"LblExit", "the Exit caption"},
      {"LblReadme", "the readme link's text"},
      {"LblProg1Name", "the first program's name"},
      {"LblProg2Name", "the second program's name"},
      {"LblDes", "the description tab's caption"},
      {"LblVideoName", "the title"},
  };
  // The table has no entry for the empty name, and the fallback below would hand the empty string
  // back as the place.
  if (component.empty()) return "the window";
  auto it = places.find(component);
  // A component that the table lacks is told by its own name, so the sentence around it still
  // names something.
  return it != places.end() ? it->second : component;
}

std::string CaptionPlaceWords(const std::string& component) {
  // Kept apart from the picture places because the same component can read differently: LblExit is
  // "the Exit button" for a caption that stands there, but "the Exit caption" for a picture.
  static const std::map<std::string, std::string> places = {
      {"LblPlay", "the Launch Movie button"},   {"LblBrowse", "the Browse button"},
      {"LblExit", "the Exit button"},           {"LblDes", "the description's tab"},
      {"GrBoxName", "the title's frame"},        {"LblReadme", "the readme link"},
      {"TabSMain", "the Main Menu page's tab"}, {"TabSExtras", "the Extras page's tab"},
      {"TabSProgs", "the Programs page's tab"}, {"LblName", "the title strip"},
      {"LblExtras", "the Extras page's heading"}, {"LblVideoName", "the title"},
  };
  auto it = places.find(component);
  return it != places.end() ? it->second : component;
}

}  // namespace authoring
