/*
 * Turns each finding of the checks into a sentence for the reader. One table holds a row per trap:
 * its name, its severity, a message with numbered gaps, and where needed a small function that
 * words the arguments. TrapArguments takes a finding to its row and yields the arguments, from
 * that function or straight from the finding's values; FormatTrap then sets them into the gaps of
 * the row's message. Finding the row relies on position: the table must stand in the order of the
 * TrapId numbers, which Trap checks at each lookup.
 */
#include "authoring/Traps.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "authoring/DiscCheck.h"
#include "authoring/FactWords.h"
#include "authoring/Simulation.h"

namespace authoring {

namespace {

using S = Severity;
using L = TrapLabel;
using Words = std::vector<std::string>;

// Values are counted from 0 here and gaps from 1 in the messages, so for a trap without a words
// function V(f, 0) is what lands in {1}. An index past the end gives the empty text, so a finding
// with too few values leaves a gap blank.
const std::string& V(const Finding& f, size_t i) {
  // Static because the function returns a reference: the empty text has to outlive the call. The
  // other branch refers into the finding itself and holds only as long as that finding does.
  static const std::string none;
  return i < f.values.size() ? f.values[i] : none;
}
// The checks hand numbers over as decimal text. Text without leading digits, or a missing value,
// reads as 0; "12abc" reads as 12; a number too large stops at the limit of long long.
long long Number(const Finding& f, size_t i) { return std::strtoll(V(f, i).c_str(), nullptr, 10); }
// The detail the trap's words need; a default one when the finder gave none.
template <class T>
T Detail(const Finding& f) {
  // get_if gives null when the detail is of another type, where std::get would throw. A words
  // function may therefore ask for its type without testing first.
  const T* t = std::get_if<T>(&f.detail);
  // A copy goes out, so callers keep it in a local of their own. T must have a default form, and
  // the words made from that default have to read acceptably too.
  return t ? *t : T{};
}

// The words of each trap whose values are not its arguments as they are.
Words PictureErrorWords(const Finding& f) { return {V(f, 0), V(f, 1), PictureCauseWords(Detail<PictureCause>(f))}; }
// {2} stands directly after the last word of its messages ("no skin is applied{2}"), so the
// near-miss words must bring their own punctuation and blank, or be empty.
Words NearMissArguments(const Finding& f) { return {V(f, 0), NearMissWords(Detail<NearMiss>(f))}; }
// CheckText stores the system's error number as the only value; it is turned back into an int here
// so that the system's own message for it can be shown.
Words UnreadableWords(const Finding& f) { return {SystemErrorMessageText(static_cast<int>(Number(f, 0)))}; }
// The order changes on the way: the third value goes to {4}, because the words for the path's user
// take {3}.
Words ShortcutWords(const Finding& f) {
  const std::string& target = V(f, 1);
  // The brackets and the blank before them come with the target, so an unknown target leaves
  // nothing behind: "the computer it was made on, which" against "the computer it was made on
  // (D:\Film.avi), which".
  return {V(f, 0), target.empty() ? "" : " (" + target + ")", PathUserWords(Detail<PathUser>(f)), V(f, 2)};
}
// The value is the character's code in decimal, not the character, which could not be seen in a
// message; 9 stands for a tab, for example.
Words ControlCharacterWords(const Finding& f) { return {CodePointName(static_cast<uint32_t>(Number(f, 0)))}; }
// The reason fills the bracket after the file that is read, so it must be a phrase without
// brackets of its own.
Words TwoDescriptionsWords(const Finding& f) { return {V(f, 0), V(f, 1), IgnoredWords(Detail<IgnoredBecause>(f))}; }
// The hint is added only for the one circumstance that calls for it; with any other, {2} is empty
// and the sentence ends at "the window shows English".
Words LangWords(const Finding& f) {
  return {V(f, 0), Detail<Circumstance>(f) == Circumstance::GreekInOtherCase
                       ? " (only \"Greek\", spelled exactly so, selects Greek)"
                       : ""};
}
// The names in the detail are the keys below the second header. They are a list of any length,
// which fixed values could not hold, so they travel in the detail and become one phrase for {3}.
Words RepeatedSectionWords(const Finding& f) { return {V(f, 0), V(f, 1), ListOfNames(Detail<NameList>(f).names)}; }
// The number of the trailer or program passes through; the cause travels as a LinkHidden detail
// and is put into words only here.
Words HiddenArguments(const Finding& f) { return {V(f, 0), HiddenWords(Detail<LinkHidden>(f))}; }
// The default colour arrives as a decimal number, with a minus sign if it is negative, and is
// brought back to 32 bits before it is written in hexadecimal.
Words ColourWordWords(const Finding& f) { return {V(f, 0), Hex(static_cast<int32_t>(Number(f, 1)))}; }
// {2} is what the launcher finds on a Greek Windows and {3} what happens on any other. For a
// trailer or program, the thing found and the link that fails to show need different words, so
// each has its own case.
Words GreekPathWords(const Finding& f) {
  const PathUser user = Detail<PathUser>(f);
  // There is no default case, so a compiler that checks switches over enums can point here when a
  // new use of a path is added.
  switch (user.use) {
    case PathUse::Trailer: return {V(f, 0), "the trailer", PathUserWords(user) + " does not show"};
    case PathUse::Program: return {V(f, 0), "the program", PathUserWords(user) + " does not show"};
    case PathUse::SkinFolder: break;
  }
  // The skin folder is not a link that could stay hidden: its own words fill {2}, and the
  // consequence is a fixed phrase.
  return {V(f, 0), PathUserWords(user), "no skin is applied"};
}
// {2} begins a new clause after the colon ("{2} shows as a link with no text"), so the words must
// be able to serve as its subject.
Words EmptyCaptionWords(const Finding& f) { return {V(f, 0), PathUserWords(Detail<PathUser>(f))}; }
// CheckCaptions gives the value as written, the text as drawn and the underlined letter. "Tom &
// Jerry" is drawn without its "&", and the blank after the mark takes the underline.
Words AmpersandWords(const Finding& f) {
  // Empty when CheckCaptions found no letter to underline. A blank gets a phrase of its own, since
  // a blank between quotation marks is easily overlooked.
  const std::string& underlined = V(f, 2);
  return {V(f, 0), V(f, 1),
          underlined.empty()  ? ""
          : underlined == " " ? ", with a blank underlined"
                              : ", with \"" + underlined + "\" underlined"};
}
// The value is the typed mark, such as "<br>", not the whole text. CheckCaptions sets
// DescriptionBox for the memo alone; the labels get the tail about the single line.
Words LineBreakWords(const Finding& f) {
  return {V(f, 0), Detail<Circumstance>(f) == Circumstance::DescriptionBox
                       ? "; the description's box wraps the text by itself between words"
                       : "; the caption stays on one line"};
}
// CheckCaptions gives the drawn text first and the plain one second; the letters go between them,
// so the plain text moves to {3}. With "Café" saved in Windows-1252, the byte E9 is the one letter
// listed and the plain text is "Cafe".
Words LatinWords(const Finding& f) {
  // LatinReadAsGreek lists each letter once however often it occurs, so the count chooses between
  // "letter" and "letters" by different letters, not by occurrences.
  const std::vector<std::string> letters = Detail<NameList>(f).names;
  return {V(f, 0), (letters.size() == 1 ? "letter " : "letters ") + ListOfNames(letters), V(f, 1)};
}
// The tail for {2} begins with a comma because it continues "reads no disc description". The
// second value, the name the file should have, therefore goes to {3}.
Words TxtEndingWords(const Finding& f) {
  return {V(f, 0),
          Detail<Circumstance>(f) == Circumstance::AlsoTheReadme
              ? ", and takes this file as the readme that the Programs page opens in Notepad"
              : "",
          V(f, 1)};
}
// The corner's colour comes before the edge's: the message calls {2} the see-through colour and
// {3} the background that shows as a box, so swapping them would turn the advice round.
Words CornerWords(const Finding& f) {
  const CornerColours c = Detail<CornerColours>(f);
  return {V(f, 0), ColourWords(c.corner), ColourWords(c.edge)};
}
// Measured on the build machine: decoding a JPEG banner reduced to its place
// costs about 11 ms of processor time a megabyte of file (6.6 MB, 24
// megapixels: 70 ms), a bitmap about 1.6 ms; the launcher's window alone
// shows about 70 ms after its start.
Words BannerLargeWords(const Finding& f) {
  // A megabyte is 1024 x 1024 bytes both for the size shown and for the estimate below, so the two
  // agree. The type is long long to keep the products in 64 bits.
  constexpr long long kMegabyte = 1024 * 1024;
  const long long bytes = Number(f, 0);
  char mb[32];
  // The cast comes before the division to keep the fraction: 6,920,602 bytes give "6.6", where
  // whole numbers would give 6. snprintf also bounds what goes into the buffer.
  std::snprintf(mb, sizeof mb, "%.1f", static_cast<double>(bytes) / kMegabyte);
  // The comparison is exact, and "JPEG" is the spelling KindName gives; any other kind gets the
  // sentence about reading time. The estimate multiplies first and divides last: 6,920,602 x 11 /
  // 1,048,576 is 72 ms, while dividing first would give 66.
  return {mb, V(f, 1) == "JPEG"
                  ? "decoding it alone adds about " + std::to_string(bytes * 11 / kMegabyte) +
                        " ms to the start-up (about 11 ms a megabyte; the window without it shows after about 70 ms)"
                  : "reading it off a fast CD drive (24x, 3.6 MB a second) adds about a quarter of a second a "
                    "megabyte to the start-up, more on a slower one"};
}
// The sizes concerned are beyond what 32 bits can count, a single-layer DVD being 4.7 GB, so the
// number stays in 64 bits from text to words.
Words DiscSizeArguments(const Finding& f) { return {SizeWords(static_cast<uint64_t>(Number(f, 0)))}; }
// Fits the verb and the pronoun to the number of characters: one "has no place" and shows "it" as
// "?", several "have no place" and show "each". LostCharacters puts a character in a line's list
// once, so one that is repeated still counts as one.
Words LostWords(const Finding& f) {
  const std::vector<uint32_t> points = Detail<CodePoints>(f).points;
  std::string names;
  // The comma goes before every name but the first, which is known by the text still being empty.
  for (uint32_t u : points) names += (names.empty() ? "" : ", ") + CodePointName(u);
  const bool one = points.size() == 1;
  return {names, one ? "has" : "have", one ? "it" : "each"};
}
// {3} and {4} stand together in the message without a blank, so the place must end cleanly and the
// effect must begin with its own comma or colon.
Words StretchedWords(const Finding& f) {
  const PictureFitFact fit = Detail<PictureFitFact>(f);
  // Only the banner is told apart by name; any other place is worded as the Launch Movie button,
  // so this trap suits just the pictures that are stretched in those places.
  std::string where = fit.place == "ImgBanner" ? "the banner's " + AreaWords(fit.placeSize)
                                               : AreaWords(fit.placeSize) + " on the Launch Movie button";
  // The Browse and Exit buttons wear the Launch Movie button's pictures.
  if (fit.alsoOn.size() == 2)
    where += " (and " + AreaWords(fit.alsoOn[0]) + " on Browse, " + AreaWords(fit.alsoOn[1]) + " on Exit)";
  // Stays empty for StretchEffect::None, and the sentence then ends after the place's size.
  std::string effect;
  switch (fit.effect) {
    case StretchEffect::TallerNarrower:
      effect = ", which changes its proportions: it looks taller and narrower than drawn";
      break;
    case StretchEffect::WiderFlatter: effect = ", which changes its proportions: it looks wider and flatter than drawn"; break;
    case StretchEffect::Enlarged: effect = ": it is enlarged, so it looks coarser than drawn"; break;
    case StretchEffect::None: break;
  }
  // The picture's own size is {2} and the size it is stretched to is inside {3}; the reader
  // compares the two.
  return {V(f, 0), AreaWords(fit.picture), where, effect};
}
// The first four arguments are in the order of PlaceWords. The fifth, the part that shows, is
// taken from the finding and not worked out from the two sizes here.
Words CutWords(const Finding& f) {
  const PictureFitFact fit = Detail<PictureFitFact>(f);
  return {V(f, 0), AreaWords(fit.picture), PicturePlaceWords(fit.place), AreaWords(fit.placeSize),
          AreaWords(fit.shown)};
}
// The picture's place, or the one it lies in, and the place's size.
Words PlaceWords(const Finding& f) {
  // Two kinds of row use these four arguments as they are, the uncovered and the smaller picture,
  // and LargerWords adds a fifth to them. A change in their order would affect all of these
  // messages.
  const PictureFitFact fit = Detail<PictureFitFact>(f);
  return {V(f, 0), AreaWords(fit.picture), PicturePlaceWords(fit.place), AreaWords(fit.placeSize)};
}
// Several effects can hold at once, so they are strung together into one argument. It may also
// stay empty, and the message then ends at "top left corner".
Words LargerWords(const Finding& f) {
  const PictureFitFact fit = Detail<PictureFitFact>(f);
  std::string effect;
  // Each part brings its comma in front and repeats its verb, so the lists can have any length:
  // two covered places give ", covers part of A, covers part of B".
  for (const std::string& c : fit.covers) effect += ", covers part of " + PicturePlaceWords(c);
  for (const std::string& u : fit.under) effect += ", lies partly under " + PicturePlaceWords(u);
  // This part comes last, because it closes the list with "and" and adds a clause after a colon.
  // As the only effect it follows the message with " and"; after others it needs the comma as
  // well.
  if (fit.cutAtEdge)
    effect += (effect.empty() ? " and" : ", and") + std::string(" is cut at the edge of ") +
              PicturePlaceWords(fit.place) + ": only " + AreaWords(fit.shown) + " pixels of it show";
  // The effect must be added after the four shared arguments, as the message expects it in {5}.
  Words words = PlaceWords(f);
  words.push_back(effect);
  return words;
}
// Two kinds are named and everything else is worded as UTF-8 with a mark, so a finding of this
// trap must carry the file's TextKind; for plain text these words would be wrong.
Words AutorunUnicodeWords(const Finding& f) {
  switch (Detail<TextKind>(f)) {
    case TextKind::Utf16BeBom: return {"UTF-16 big endian (\"Unicode big endian\")"};
    case TextKind::Utf16LeBom: return {"\"Unicode\" (UTF-16 LE)"};
    default: break;
  }
  return {"UTF-8 with a byte-order mark"};
}
// CheckTextFit gives the caption, the component and the pixels. The component's name means nothing
// to a reader, so it is exchanged for words that say where the caption is; the pixels are already
// text.
Words DesignCutWords(const Finding& f) { return {V(f, 0), CaptionPlaceWords(V(f, 1)), V(f, 2)}; }

// A row's position must equal the number of its TrapId, so a new trap goes to the same place here
// and in the enum. Names may repeat: both unknown-section rows share one, so a name does not
// identify a row. A null words function means that the finding's values are the arguments, and a
// row that states a label must fill that slot first. A gap may occur more than once, as {1} does
// in "program {1} ... Prog{1}Name".
const std::vector<TrapInfo> kTraps = {
    {TrapId::StartupErrorBox, "startup-error-box", S::Error,
     "start-up shows the error box \"{1}\" and stops there: no language table, no readme, trailer or program links, no auto-play"},
    {TrapId::PictureError, "picture-error", S::Error,
     "{1}{3}: the error box \"{2}\", and start-up stops there: no language table, no readme, trailer or program links, no auto-play", &PictureErrorWords},
    {TrapId::PictureErrorLater, "picture-error-later", S::Error,
     "{1}{3} is not reached, since start-up stops at an earlier error; once that is mended, it shows the error box \"{2}\" and start-up stops there", &PictureErrorWords},
    {TrapId::BannerError, "banner-error", S::Error,
     "the banner {1}{3}: the error box \"{2}\", and start-up stops there: no skin, no language table, no readme, trailer or program links, no auto-play", &PictureErrorWords},
    {TrapId::SkinFolderMissing, "skin-folder-missing", S::Error,
     "names the folder {1}, which the disc does not hold: no skin is applied{2}", &NearMissArguments},
    {TrapId::SkinFileMissing, "skin-file-missing", S::Error,
     "the skin folder {1} holds no skin file (*.ini): no skin is applied"},
    {TrapId::PictureMissing, "picture-missing", S::Error,
     "names {1}, which the disc does not hold: the image keeps its design picture{2}", &NearMissArguments},
    {TrapId::PictureIsFolder, "picture-is-folder", S::Error,
     "{1} is a folder (or a broken link), not a file: the image keeps its design picture"},
    {TrapId::NulBytes, "nul-bytes", S::Error,
     "the file holds NUL bytes (the first at byte {1}): it is not Windows-1253 text, and each name and value ends at its first NUL"},
    {TrapId::NotCp1253, "not-cp1253", S::Error,
     "the file holds {1} bytes that are no Windows-1253 text (the first at byte {2}): it is not Windows-1253 text"},
    {TrapId::Utf16BigEndian, "utf16-big-endian", S::Error,
     "the file is UTF-16 big endian (\"Unicode big endian\"), which the launcher does not recognise: it reads no key of it, and every key takes its default; save it as \"Unicode\" (UTF-16 LE)"},
    {TrapId::FileUnreadable, "file-unreadable", S::Error,
     "the launcher cannot read this file ({1}): it reads as empty, so every key takes its default", &UnreadableWords},
    {TrapId::DescriptionIsFolder, "description-is-folder", S::Error,
     "the first \"{1}\" entry is the folder {2}: the launcher reads no disc description"},
    {TrapId::AutorunOpenMissing, "autorun-open-missing", S::Error,
     "open={1} names {2}, which the disc does not hold: Windows starts nothing when the disc is inserted"},
    {TrapId::Shortcut, "shortcut", S::Error,
     "{1} is a Windows shortcut: it leads to a place on the computer it was made on{2}, which the viewer's computer does not have, so {3} opens nothing there; put the file itself on the disc and name it in {4}", &ShortcutWords},
    {TrapId::NameCharacter, "name-character", S::Error,
     "the name holds the character \"{1}\", which no Windows name holds: Windows lists the file but cannot open it; rename it"},
    {TrapId::NameControlCharacter, "name-character", S::Error,
     "the name holds the control character {1}, which no Windows name holds: Windows lists the file but cannot open it; rename it", &ControlCharacterWords},
    {TrapId::NameDotAtEnd, "name-dot-or-blank-at-end", S::Error,
     "the name ends in a dot, which Windows drops from a name it opens: it looks for \"{1}\" and never opens this file; rename it"},
    {TrapId::NameBlankAtEnd, "name-dot-or-blank-at-end", S::Error,
     "the name ends in a blank, which Windows drops from a name it opens: it looks for \"{1}\" and never opens this file; rename it"},
    {TrapId::NameDevice, "name-device", S::Error,
     "{1} is the name of Windows' device {2}, with or without an ending: Windows opens the device, never this file; rename it"},
    {TrapId::NamesDifferInCase, "names-differ-in-case", S::Error,
     "{1} and {2} differ only in letter case: Windows takes them as one name and opens {1} for both, so {2} never opens; rename one of them"},

    {TrapId::NoDescription, "no-description", S::Warning,
     "no disc description (*.ini or *.mvi) in the disc's root: the launcher shows its design texts in English, without skin"},
    {TrapId::TwoDescriptions, "two-descriptions", S::Warning,
     "{1} is ignored: the launcher reads {2} ({3})", &TwoDescriptionsWords},
    {TrapId::FlagWord, "flag-word", S::Warning,
     "\"{1}\" is not a number, so the flag reads as off: write 1 for on, 0 for off"},
    {TrapId::LangSpelling, "lang-spelling", S::Warning,
     "\"{1}\" is not spelled \"Greek\" or \"English\": the window shows English{2}", &LangWords},
    {TrapId::VersionText, "version-text", S::Warning,
     "\"{1}\" is not exactly \"1.00\": the launcher takes the disc as made for player 0.86 (registry key and lowest version)"},
    {TrapId::UnknownSection, "unknown-section", S::Warning,
     "the launcher never reads the section [{1}]; did you mean [{2}]?", nullptr, L::Header},
    {TrapId::UnknownSectionNoMatch, "unknown-section", S::Warning,
     "the launcher never reads the section [{1}]", nullptr, L::Header},
    {TrapId::UnknownKey, "unknown-key", S::Warning,
     "the launcher never reads this key; did you mean \"{1}\"?"},
    {TrapId::UnknownKeyNoMatch, "unknown-key", S::Warning,
     "the launcher never reads this key in [{1}]"},
    {TrapId::KeyInOtherSection, "key-in-other-section", S::Warning,
     "the launcher reads this key only in the section [{1}]"},
    {TrapId::DuplicateKey, "duplicate-key", S::Warning,
     "a second {1}: the launcher reads only the one at line {2}"},
    {TrapId::RepeatedSection, "repeated-section", S::Warning,
     "[{1}] is written a second time: the launcher searches only the one at line {2} and never sees {3} below this header", &RepeatedSectionWords, L::Header},
    {TrapId::HeaderExtraBracket, "header-extra-bracket", S::Warning,
     "the header holds more than one \"]\" and its name runs to the last one: the launcher reads the section [{1}] here, not [{2}]", nullptr, L::Header},
    {TrapId::ValueCut, "value-cut", S::Warning,
     "the value has {1} characters: the launcher keeps only the first {2}"},
    {TrapId::DriveLetter, "drive-letter", S::Warning,
     "the path \"{1}\" names the drive {2}: it breaks on a computer whose CD drive has another letter; write it relative to the disc's root"},
    {TrapId::ForwardSlash, "forward-slash", S::Warning,
     "the path \"{1}\" uses \"/\": write Windows paths with \"\\\""},
    {TrapId::ShutDownOn, "shutdown-on", S::Warning,
     "ShutDownWindows is on: the viewer's computer is powered off when the movie ends"},
    {TrapId::TrailerHidden, "trailer-hidden", S::Warning,
     "trailer {1} will not show: {2}", &HiddenArguments},
    {TrapId::ProgramHidden, "program-hidden", S::Warning,
     "program {1} will not show: {2}", &HiddenArguments},
    {TrapId::ProgramNoName, "program-no-name", S::Warning,
     "program {1} shows without a name: Prog{1}Name is missing"},
    {TrapId::UnnamedForScreenReaders, "unnamed-for-screen-readers", S::Warning,
     "program {1} is a picture with no caption and no hint: a screen reader has no name to say for it, so a viewer who cannot see the screen does not know what it starts; write its name in Prog{1}Name"},
    {TrapId::CodecCaptionCase, "codec-caption-case", S::Warning,
     "\"{1}\" begins with \"{2}\" but not with \"{3}\": the codec check with Warnings looks for \"{3}\" exactly and does not run"},
    {TrapId::SeveralSkinFiles, "several-skin-files", S::Warning,
     "{1} is ignored: the launcher reads the first INI file of the skin folder, {2}"},
    {TrapId::ColourWord, "colour-word", S::Warning,
     "\"{1}\" is not a number: the colour takes its default {2}", &ColourWordWords},
    {TrapId::BannerHiddenByFolder, "banner-hidden-by-folder", S::Warning,
     "the first \"{1}\" entry is the folder {2}: no banner is taken from it"},
    {TrapId::ReadmeIsFolder, "readme-is-folder", S::Warning,
     "the first \"*.txt\" entry is the folder {1}: the readme link opens it in Notepad"},
    {TrapId::ReadmeNameUnusable, "readme-name-unusable", S::Warning,
     "the launcher gets the readme's name as {1}: Windows' code page for programs without Unicode lacks some of its letters and gives \"?\" for them, so the readme entry shows and answers \"File not found\"; give the readme a name in ASCII letters"},
    {TrapId::GreekPath, "greek-path", S::Warning,
     "the path \"{1}\" holds Greek or other letters beyond ASCII: the launcher finds {2} only on a Windows whose code page for programs without Unicode is Greek (1253); on any other, {3}", &GreekPathWords},
    {TrapId::GreekReadmeName, "greek-readme-name", S::Warning,
     "the readme's name {1} holds Greek or other letters beyond ASCII: on a Windows whose code page for programs without Unicode is Greek (1253) the readme entry opens it in Notepad; on any other the entry shows and answers \"File not found\""},
    {TrapId::AutorunMissing, "autorun-missing", S::Warning,
     "no autorun.inf: the launcher does not start by itself when the disc is inserted"},
    {TrapId::AutorunOpen, "autorun-open", S::Warning,
     "open={1} does not name the launcher {2}: Windows starts something else when the disc is inserted"},
    {TrapId::AutorunNoOpen, "autorun-no-open", S::Warning,
     "[autorun] has no open= line: Windows starts nothing when the disc is inserted; write open={1}", nullptr, L::None},
    {TrapId::AutorunIconMissing, "autorun-icon-missing", S::Warning,
     "icon={1} names {2}, which the disc does not hold: Windows shows a blank or default icon for the disc"},
    {TrapId::AutorunLineEnds, "autorun-line-ends", S::Warning,
     "the lines end in LF alone: save autorun.inf with Windows line ends (CR LF), as Windows writes it"},
    {TrapId::EmptyCaption, "empty-caption", S::Warning,
     "{1} is empty: {2} shows as a link with no text", &EmptyCaptionWords},
    {TrapId::SemicolonInValue, "semicolon-in-value", S::Warning,
     "the value holds \";\", and the launcher keeps what follows it too: \"{1}\"; a comment needs a line of its own that begins with \";\""},
    {TrapId::NumberCdsWithoutCd, "numbercds-without-cd", S::Warning,
     "NumberCDs is {1} but CD is missing: the title shows as \"{2}\""},
    {TrapId::NumberCdsZero, "numbercds-zero", S::Warning,
     "NumberCDs is {1}, no count of discs: the title shows as \"{2}\"; write how many discs the movie spans, or leave NumberCDs out for a single disc"},
    {TrapId::CdBeyondNumberCds, "cd-beyond-numbercds", S::Warning,
     "CD is {1}, more than the {2} discs NumberCDs counts: the title shows as \"{3}\""},
    {TrapId::Ampersand, "ampersand", S::Warning,
     "\"{1}\" shows as \"{2}\"{3}: the launcher takes \"&\" as the mark of the next letter, which it underlines, as Windows' labels do; write \"&&\" for an \"&\"", &AmpersandWords},
    {TrapId::LineBreakTyped, "line-break-typed", S::Warning,
     "the text holds \"{1}\", which the window shows as typed: a value is one line of the file and breaks no line{2}", &LineBreakWords},
    {TrapId::LatinReadAsGreek, "latin-read-as-greek", S::Warning,
     "the window shows \"{1}\", with the Greek {2} among Latin letters in one word: most likely accented Latin letters saved in a Western code page (Windows-1252), whose bytes the launcher reads in the Greek one (Windows-1253); Windows-1253 has no accented Latin letters, so write them without accents: \"{3}\"", &LatinWords},
    {TrapId::ReadmeNotText, "readme-not-text", S::Warning,
     "{1} is no readme: the launcher takes only a *.txt file of the disc's root as its readme and opens it in Notepad, so the Programs page has no readme link; put the readme's text in a .txt file"},
    {TrapId::DescriptionTxtEnding, "description-txt-ending", S::Warning,
     "{1} ends in \".txt\", most likely added by the editor that saved it (Windows hides the endings it knows): the launcher looks for *.ini and *.mvi and reads no disc description{2}; rename it {3}", &TxtEndingWords},
    {TrapId::CornerNotBackground, "corner-not-background", S::Warning,
     "{1}'s bottom-left pixel is {2}, the colour the launcher makes see-through in this picture, but most of its edge is {3}: that background shows as a box around the picture; paint the bottom-left pixel in the background's colour", &CornerWords},
    {TrapId::BannerIgnored, "banner-ignored", S::Warning,
     "{1} is no banner: the launcher takes only a *.jpg or *.bmp file of the disc's root as its banner, so the window has none"},
    {TrapId::BannerLarge, "banner-large", S::Warning,
     "the banner is {1} MB, and the launcher reads and decodes all of it before its window shows: {2}; its place in the window is 210 x 305 pixels, which a JPEG of under 100 KB fills", &BannerLargeWords},
    {TrapId::NoMovie, "no-movie", S::Warning,
     "Launch Movie finds no disc description and no movie (*.avi, *.mpg, *.mpeg, *.wmv, *.divx, *.ogm, *.asf) in the disc's root: the player gets the folder {1}"},
    {TrapId::Utf8Unmarked, "utf8-unmarked", S::Warning,
     "the file is UTF-8 without a byte-order mark, so its Greek shows as garbage: save it as \"Unicode\" or as UTF-8 with a byte-order mark (BOM), or as ANSI text in the Greek code page (Windows-1253)"},
    {TrapId::TextCutWider, "text-cut", S::Warning,
     "the caption is {1} pixels wider than its place and is cut"},
    {TrapId::TextCutTaller, "text-cut", S::Warning,
     "the caption is {1} pixels taller than its place and is cut"},

    {TrapId::LostCharacters, "lost-characters", S::Warning,
     "{1} {2} no place in Windows-1253: the launcher shows {3} as \"?\"", &LostWords},
    {TrapId::PictureCut, "picture-cut", S::Warning,
     "{1} is {2} pixels and {3} {4}: the launcher draws it at its own size from the top left corner, so only its top left {5} pixels show", &CutWords},
    {TrapId::PictureUncovered, "picture-uncovered", S::Warning,
     "{1} is {2} pixels and {3} {4}: the launcher draws it at its own size in the top left corner, and the rest of {3} shows the window's colour", &PlaceWords},
    {TrapId::PictureLargerThanPlace, "picture-larger-than-place", S::Warning,
     "{1} is {2} pixels and its place in {3} {4}: it shows at its own size from the place's top left corner{5}", &LargerWords},
    {TrapId::DiscOverCd, "disc-over-cd", S::Warning,
     "the disc's files add up to {1}: more than a CD holds (700 MB); burn it on a DVD, which a computer whose drive reads only CDs cannot read", &DiscSizeArguments},
    {TrapId::DiscOverDvd, "disc-over-dvd", S::Warning,
     "the disc's files add up to {1}: more than a single-layer DVD holds (4.7 GB); only a dual-layer DVD (8.5 GB) takes it, and a burner or drive for single-layer DVDs does not", &DiscSizeArguments},

    {TrapId::LauncherMissing, "launcher-missing", S::Note,
     "{1} is not on the disc yet: copy it to the disc's root before burning"},
    {TrapId::PlayerFromRegistry, "player-from-registry", S::Note,
     "no Mirovex\\Mvxrun.exe or Mirovex\\Mvrun.exe on the disc: the player is looked up in the registry on the viewer's computer"},
    {TrapId::SkinsPathMissing, "skinspath-missing", S::Note,
     "no SkinsPath: the launcher reads its skin from the first INI file of the drive's root folder, most often the disc description itself, which holds no skin keys, so the window wears the launcher's own colours and pictures; if the disc has no skin, write SkinsPath= (empty) and this note goes"},
    {TrapId::AutorunNoAction, "autorun-no-action", S::Note,
     "[autorun] has no action= line: Windows 7 and later offer the disc in their AutoPlay dialog as \"Run {1}\"; write action= with the disc's title, for example action={2}", nullptr, L::None},
    {TrapId::AutorunUnicode, "autorun-unicode", S::Note,
     "autorun.inf is saved as {1}: Microsoft's reference of autorun.inf names no encoding but plain text, so whether Windows' AutoPlay reads this file is not known; save it as ANSI (in Notepad: Save As, Encoding \"ANSI\"), as the template is", &AutorunUnicodeWords},
    {TrapId::DescriptionPictureUnused, "description-picture-unused", S::Note,
     "not loaded: the disc has no MovieDescription"},
    {TrapId::PictureNotLoaded, "picture-not-loaded", S::Note,
     "not loaded: start-up stopped at an earlier error"},
    {TrapId::SeveralReadmes, "several-readmes", S::Note,
     "{1} is not the readme: the launcher takes the first *.txt file in the disc's listing, {2}"},
    {TrapId::DesignTextCutWider, "design-text-cut", S::Note,
     "the window's own caption \"{1}\" ({2}) is {3} pixels wider than its place and is cut", &DesignCutWords},
    {TrapId::DesignTextCutTaller, "design-text-cut", S::Note,
     "the window's own caption \"{1}\" ({2}) is {3} pixels taller than its place and is cut", &DesignCutWords},
    {TrapId::PictureStretched, "picture-stretched", S::Note,
     "{1} is {2} pixels, and the launcher stretches it to {3}{4}", &StretchedWords},
    {TrapId::PictureSmallerThanPlace, "picture-smaller-than-place", S::Note,
     "{1} is {2} pixels and its place in {3} {4}: it shows at its own size in the place's top left corner, not centred in it", &PlaceWords},
    {TrapId::MoreNotListed, "more-not-listed", S::Note,
     "{1} more \"{2}\" traps in this file are not listed"},
};

}  // namespace

// The reference stays good for the whole run. The table is filled during start-up, so initialisers
// of globals in other source files should not count on it yet.
const std::vector<TrapInfo>& TrapTable() { return kTraps; }

// Takes the row by position instead of searching for it, then makes sure that it is the right one.
const TrapInfo& Trap(TrapId id) {
  // at() throws std::out_of_range for an id beyond the last row, as when the enum has grown at its
  // end and the table has not.
  const TrapInfo& t = kTraps.at(static_cast<size_t>(id));
  // Catches rows out of place. Two swapped rows make just those two ids throw, when they are first
  // looked up; a row left out in the middle shifts all that follow it. Without this check a
  // finding would quietly get another trap's message and severity.
  if (t.id != id) throw std::logic_error("trap table out of order");
  return t;
}

// Gives lower-case words for output; they are literals, so the pointer stays valid and nobody has
// to free it.
const char* SeverityName(Severity s) {
  switch (s) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
  }
  // Reached only by a number that is no Severity, such as a bad cast.
  return "";
}

// The result is in the order of the gaps, its first element being {1}, and is meant for FormatTrap
// with the same id. It is a new list; the finding is not changed.
std::vector<std::string> TrapArguments(const Finding& f) {
  const TrapInfo& t = Trap(f.id);
  // CheckText's NotCp1253 finding shows the plain way: its values, the count of bad bytes and the
  // position of the first, fill {1} and {2} untouched.
  return t.words ? t.words(f) : f.values;
}

// Says which part of the file a finding is about. The row decides, not the finding: a trap about a
// header is labelled by its section even if the finding has a key too.
std::string TrapLabelOf(const Finding& f) {
  switch (Trap(f.id).label) {
    case TrapLabel::Key: return f.key;
    // A finding without a section gets no label, where the brackets alone would give "[]".
    case TrapLabel::Header: return f.section.empty() ? std::string() : "[" + f.section + "]";
    case TrapLabel::None: break;
  }
  // Shared by the rows labelled None, such as the missing open= and action= lines of autorun.inf,
  // which have no written line to name.
  return "";
}

// Goes through the message once and writes to a separate text, so what an argument brings in is
// not searched again: a caption that holds "{2}" appears just so.
std::string FormatTrap(TrapId id, const std::vector<std::string>& args) {
  const std::string text = Trap(id).message;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A gap is exactly a brace, one digit from 1 to 9 and a brace. The length is tested before the
    // two characters ahead are read. Anything else, such as "{0}" or "{10}", is copied as it
    // stands, so a message can have nine different arguments at most.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
        text[i + 1] <= '9') {
      // Gaps count from 1 and the list from 0, so "{1}" takes args[0].
      const size_t n = static_cast<size_t>(text[i + 1] - '1');
      // With too few arguments the gap vanishes from the sentence without an error.
      if (n < args.size()) out += args[n];
      // Skips the digit and the closing brace; the loop's own step passes the opening one. In
      // "open={1} names" the brace is at 5, i becomes 7, and reading goes on at 8.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace authoring
