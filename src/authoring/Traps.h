// Everything the disc checker can say about a disc folder, in one table: each
// trap with its severity, its message and how a finding's typed values and
// causes become the message's words. The finder returns facts only; the
// renderers word them with this table. The disc author's guide quotes these
// messages, so they change here and nowhere else.
#pragma once
#include <string>
#include <vector>

namespace authoring {

enum class Severity { Error, Warning, Note };

enum class TrapId {
  // Errors: an error box, start-up cut short, a file that is named but not on
  // the disc, a file that is not Windows-1253 text.
  StartupErrorBox,
  PictureError,
  PictureErrorLater,
  BannerError,
  SkinFolderMissing,
  SkinFileMissing,
  PictureMissing,
  PictureIsFolder,
  NulBytes,
  NotCp1253,
  Utf16BigEndian,
  FileUnreadable,
  DescriptionIsFolder,
  AutorunOpenMissing,
  Shortcut,
  NameCharacter,
  NameControlCharacter,
  NameDotAtEnd,
  NameBlankAtEnd,
  NameDevice,
  NamesDifferInCase,
  // Warnings: the disc works, but not as its author most likely meant.
  NoDescription,
  TwoDescriptions,
  FlagWord,
  LangSpelling,
  VersionText,
  UnknownSection,
  UnknownSectionNoMatch,
  UnknownKey,
  UnknownKeyNoMatch,
  KeyInOtherSection,
  DuplicateKey,
  RepeatedSection,
  HeaderExtraBracket,
  ValueCut,
  DriveLetter,
  ForwardSlash,
  ShutDownOn,
  TrailerHidden,
  ProgramHidden,
  ProgramNoName,
  UnnamedForScreenReaders,
  CodecCaptionCase,
  SeveralSkinFiles,
  ColourWord,
  BannerHiddenByFolder,
  ReadmeIsFolder,
  ReadmeNameUnusable,
  GreekPath,
  GreekReadmeName,
  AutorunMissing,
  AutorunOpen,
  AutorunNoOpen,
  AutorunIconMissing,
  AutorunLineEnds,
  EmptyCaption,
  SemicolonInValue,
  NumberCdsWithoutCd,
  NumberCdsZero,
  CdBeyondNumberCds,
  Ampersand,
  LineBreakTyped,
  LatinReadAsGreek,
  ReadmeNotText,
  DescriptionTxtEnding,
  CornerNotBackground,
  BannerIgnored,
  BannerLarge,
  NoMovie,
  Utf8Unmarked,
  TextCutWider,
  TextCutTaller,
  LostCharacters,
  PictureCut,
  PictureUncovered,
  PictureLargerThanPlace,
  DiscOverCd,
  DiscOverDvd,
  // Notes: worth knowing, nothing wrong.
  LauncherMissing,
  PlayerFromRegistry,
  SkinsPathMissing,
  AutorunNoAction,
  AutorunUnicode,
  DescriptionPictureUnused,
  PictureNotLoaded,
  SeveralReadmes,
  DesignTextCutWider,
  DesignTextCutTaller,
  PictureStretched,
  PictureSmallerThanPlace,
  MoreNotListed,
  kCount
};

struct Finding;

// What a finding's place names after its file and line.
enum class TrapLabel {
  Key,     // its key, when it has one
  Header,  // its section as a header writes it: "[Movie]"
  None,    // nothing: the message names the key the file lacks
};

struct TrapInfo {
  TrapId id;
  const char* name;  // stable name for scripts (JSON "trap")
  Severity severity;
  // "{1}", "{2}"... stand for the arguments in order.
  const char* message;
  // The arguments in words, from the finding's values and detail; null:
  // the values as they are.
  std::vector<std::string> (*words)(const Finding&) = nullptr;
  TrapLabel label = TrapLabel::Key;
};

// The whole table, in the order of TrapId.
const std::vector<TrapInfo>& TrapTable();
const TrapInfo& Trap(TrapId id);
const char* SeverityName(Severity s);

// The trap's message with its arguments put in.
std::string FormatTrap(TrapId id, const std::vector<std::string>& args);
// A finding's arguments in its trap's words.
std::vector<std::string> TrapArguments(const Finding& finding);
// What a finding's place names after its file and line: its key, or its
// section's header; "" for none.
std::string TrapLabelOf(const Finding& finding);

}  // namespace authoring
