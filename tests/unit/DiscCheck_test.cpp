/*
 * Builds small disc folders, runs the disc checker over them and compares the findings, the fields
 * of the report and its text and JSON renderings with what is expected. The usual path starts with
 * a map of relative paths and contents, which Build turns into a folder; Check then wraps that
 * folder in a file system and returns a report, from which Find picks the finding of one trap. Two
 * parameterised suites hold a table of discs with the trap each must raise, one for the place and
 * label and one for the section and key. The other tests are tables of cases or single scenarios
 * about wording, layout, launch, limits and output. Names on the host are UTF-8, while texts in
 * descriptions and findings are Windows-1253 bytes, so the same Greek word appears here in two
 * spellings.
 */
#include "authoring/DiscCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "DiscFolder.h"
#include "PictureFixtures.h"
#include "authoring/DiscFolderCheck.h"
#include "authoring/FactWords.h"
#include "authoring/GreekCodePageFileSystem.h"
#include "authoring/Simulation.h"
#include "config/TextEncoding.h"
#include "posix/PosixHostFiles.h"
#include "shell/AutorunUnit1.h"

namespace {

using authoring::DiscReport;
using authoring::Finding;
using authoring::TrapId;
using namespace fixtures;

// The disc as the command line checks it: names as a Greek Windows sees them.
DiscReport Check(const DiscFolder& disc, size_t maxFileBytes = 0) {
  // The folder is built first and wrapped afterwards, so a size limit set on it is in place before
  // the checker reads through the wrapper. The call passes 1253 as the code page, which matches
  // the Greek view of the names; the test for a Windows of another code page builds its own file
  // system and passes its own number.
  platform::PosixDiscFileSystem folder(disc.Root());
  // Zero, the default, leaves the file system's own limit alone. A number makes larger files
  // unreadable as a whole: with 4, the 16 bytes of a small disc.ini can't be handed out and the
  // checker reports FileUnreadable. Files read in pieces can still pass, as the banner test with a
  // limit of 4096 shows.
  if (maxFileBytes) folder.SetMaxFileBytes(maxFileBytes);
  authoring::GreekCodePageFileSystem fs(folder);
  // The list comes from the inner file system, not from the code page view, so the checker gets it
  // next to the names it sees through fs. It is a local that lives until the call has returned,
  // because the checker receives its address and not the list itself.
  const std::vector<platform::DiscEntry> contents = folder.Contents();
  return authoring::CheckDisc(fs, folder.DriveRoot(), nullptr, 1253, &contents);
}

// The rows of a part of the report as the text report words them, one a line.
std::string Words(const std::vector<authoring::ReportRow>& rows) {
  // Each row ends with a line end, the last one too. A test can therefore compare a whole block
  // word for word, as the complete disc does with its launch rows, or search for one row together
  // with its line end to be sure that nothing follows the value.
  std::string s;
  for (const authoring::ReportRow& row : rows) s += row.label + ": " + row.value + "\n";
  return s;
}

// Serves the failure messages: no expectation compares its output, so its layout may change
// freely. A finding takes one line, with trap name, file, line, label and message in that order,
// and a report without findings gives an empty string.
std::string Describe(const DiscReport& r) {
  std::string s;
  for (const Finding& f : r.findings)
    s += "  " + std::string(authoring::Trap(f.id).name) + " " + f.file + ":" + std::to_string(f.line) + ": " +
         authoring::TrapLabelOf(f) + ": " + authoring::FindingMessage(f) + "\n";
  return s;
}

// Returns the first match in the order of the report, or null. The key is compared with the
// finding's label and not with its key field, and these differ: a misspelt section has the label
// "[Autorn]" but an empty key. A null key accepts any label, while "" accepts just a finding
// without one. The pointer leads into the report's own list, so the report must outlive it and
// stay unchanged while it is used.
const Finding* Find(const DiscReport& r, TrapId id, const char* key = nullptr) {
  for (const Finding& f : r.findings)
    if (f.id == id && (!key || authoring::TrapLabelOf(f) == key)) return &f;
  return nullptr;
}

// A small picture that decodes, for cases where its content doesn't matter. Its size does matter
// to some: the banner tests expect 4 and 3 back as width and height, and the JSON test expects its
// length in bytes, so a change here reaches them.
const std::string kBmp = MakeBmp24(4, 3, 0x336699);

// A text as Notepad saves "Unicode": UTF-16 LE after its byte-order mark.
std::string Utf16Le(const std::u16string& text) {
  std::string out = "\xFF\xFE";
  // The units go out low byte first and just as the literal holds them, so a character beyond the
  // first 65536 leaves as its surrogate pair. U+1F3AC, for example, is D83C DFAC and becomes the
  // bytes 3C D8 AC DF. Zero bytes are normal in the result, since an ASCII letter has a zero high
  // byte; it must stay a std::string and not pass through a C string.
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// One small disc folder per trap, and where the checker must point.
struct TrapCase {
  // Becomes the last part of the test's name through the lambda at the end of the table, so it
  // must be unique within the suite and hold just letters, digits and underscores, as GoogleTest
  // demands.
  const char* name;
  // Paths are UTF-8 with forward slashes, relative to the disc's root. A content with a zero byte
  // needs the constructor with a length, because a bare literal would end at that byte: "[Movie]",
  // a line end, "Title=A", the zero byte, "B" and a line end make the 18 given in the NulBytes
  // row.
  std::map<std::string, std::string> files;  // "" content with a trailing "/" makes a folder
  TrapId id;
  // Written as the report names it: with backslashes, in Windows-1253 bytes, and empty when the
  // trap concerns the disc as a whole. A letter without a place in that code page comes back as
  // "?", which is why the café readme is expected as "caf?.txt".
  const char* file;
  // Counted from 1 with blank and comment lines included. It is 0 when the trap has no line of its
  // own, as for a file as a whole or a key that isn't written.
  int line;
  // The label that Find searches for and the test compares once more. It must not be null here:
  // null would let Find take the first finding of the trap whatever its label, and the comparison
  // afterwards needs a string.
  const char* key;
};

// GoogleTest finds this overload through the type's namespace and uses it where it prints the
// parameter. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const TrapCase& c, std::ostream* os) { *os << c.name; }

void Build(DiscFolder& disc, const std::map<std::string, std::string>& files) {
  for (const auto& [path, content] : files) {
    // The trailing slash alone decides, so the content given for a folder is ignored. The empty
    // check comes first because back() on an empty path is undefined.
    if (!path.empty() && path.back() == '/') disc.AddFolder(path);
    else disc.Add(path, content);
  }
}

class TrapTest : public ::testing::TestWithParam<TrapCase> {};

// Runs one row of the table. The disc may raise other traps as well, and many rows do: a folder
// with nothing but a disc.ini also lacks autorun.inf and the launcher. The test therefore asks
// that the wanted finding is there with its file, line and label, not that it stands alone.
TEST_P(TrapTest, IsReportedAtItsPlace) {
  const TrapCase& c = GetParam();
  DiscFolder disc;
  Build(disc, c.files);
  const DiscReport r = Check(disc);
  // Searching by label as well as by trap matters where one disc can raise the same trap more than
  // once. If nothing matches, the assertion below stops the test before the pointer is used and
  // lists what was found instead.
  const Finding* f = Find(r, c.id, c.key);
  ASSERT_NE(f, nullptr) << c.name << ", found:\n" << Describe(r);
  EXPECT_EQ(f->file, c.file) << Describe(r);
  EXPECT_EQ(f->line, c.line) << Describe(r);
  EXPECT_EQ(authoring::TrapLabelOf(*f), c.key) << Describe(r);
  EXPECT_FALSE(authoring::FindingMessage(*f).empty());
  EXPECT_EQ(authoring::FindingMessage(*f).find("{"), std::string::npos) << authoring::FindingMessage(*f);  // every argument put in
  // The severity comes from the checker's own table and not from the row, so a trap whose severity
  // changes needs no edit here. An error must give exit code 1. The last line holds for every row:
  // the code is 1 exactly when the report counts an error, so warnings and notes alone leave it at
  // 0.
  const bool error = authoring::Trap(c.id).severity == authoring::Severity::Error;
  if (error) EXPECT_EQ(authoring::ExitCode(r), 1);
  EXPECT_EQ(authoring::ExitCode(r), r.Count(authoring::Severity::Error) ? 1 : 0);
}

const std::string kSkinsPath = "[Autorun]\nSkinsPath=Skin\n";

INSTANTIATE_TEST_SUITE_P(
    DiscFolders, TrapTest,
    ::testing::Values(
        TrapCase{"FlagWord", {{"disc.ini", "[Autorun]\nAutoPlay=yes\n"}}, TrapId::FlagWord, "disc.ini", 2, "AutoPlay"},
        TrapCase{"LangLowerCase", {{"disc.ini", "[Options]\r\nLang=greek\r\n"}}, TrapId::LangSpelling, "disc.ini", 2, "Lang"},
        TrapCase{"UnknownKey", {{"disc.ini", "[Autorun]\n; comment\nAutoPlya=1\n"}}, TrapId::UnknownKey, "disc.ini", 3, "AutoPlya"},
        TrapCase{"UnknownKeyNoMatch", {{"disc.ini", "[Autorun]\nColour=1\n"}}, TrapId::UnknownKeyNoMatch, "disc.ini", 2, "Colour"},
        TrapCase{"UnknownSection", {{"disc.ini", "[Autorn]\nAutoPlay=1\n"}}, TrapId::UnknownSection, "disc.ini", 1, "[Autorn]"},
        TrapCase{"UnknownSectionNoMatch", {{"disc.ini", "[Trailers]\nPath1=a.avi\n"}}, TrapId::UnknownSectionNoMatch, "disc.ini", 1, "[Trailers]"},
        TrapCase{"KeyInOtherSection", {{"disc.ini", "[Autorun]\nLang=Greek\n"}}, TrapId::KeyInOtherSection, "disc.ini", 2, "Lang"},
        TrapCase{"DuplicateKey", {{"disc.ini", "[Movie]\nTitle=A\ntitle=B\n"}}, TrapId::DuplicateKey, "disc.ini", 3, "title"},
        TrapCase{"DuplicateKeyAfterBareLine", {{"disc.ini", "[Movie]\nTitle\nTitle=A\n"}}, TrapId::DuplicateKey, "disc.ini", 3, "Title"},
        TrapCase{"RepeatedSection", {{"disc.ini", "[Movie]\nTitle=A\n[movie]\ntitle=B\n"}}, TrapId::RepeatedSection, "disc.ini", 3, "[movie]"},
        TrapCase{"HeaderExtraBracket", {{"disc.ini", "[Autorun]\nAutoPlay=1\n[Movie]]\nTitle=A\n"}}, TrapId::HeaderExtraBracket, "disc.ini", 3, "[Movie]]"},
        TrapCase{"ValueCut", {{"disc.ini", "[Movie]\nTitle=" + std::string(2100, 'x') + "\n"}}, TrapId::ValueCut, "disc.ini", 2, "Title"},
        TrapCase{"DriveLetter", {{"disc.ini", "[Extras]\nDescr1=T\nPath1=D:\\t.avi\n"}, {"t.avi", "x"}}, TrapId::DriveLetter, "disc.ini", 3, "Path1"},
        TrapCase{"ForwardSlash", {{"disc.ini", "[Extras]\nDescr1=T\nPath1=Extras/t.avi\n"}, {"Extras/t.avi", "x"}}, TrapId::ForwardSlash, "disc.ini", 3, "Path1"},
        TrapCase{"ShutDownOn", {{"disc.ini", "[Autorun]\nShutDownWindows=1\n"}}, TrapId::ShutDownOn, "disc.ini", 2, "ShutDownWindows"},
        TrapCase{"TrailerFileMissing", {{"disc.ini", "[Extras]\nDescr1=T\nPath1=none.avi\n"}}, TrapId::TrailerHidden, "disc.ini", 3, "Path1"},
        TrapCase{"TrailerDescrMissing", {{"disc.ini", "[Extras]\nPath2=t.avi\n"}, {"t.avi", "x"}}, TrapId::TrailerHidden, "disc.ini", 2, "Path2"},
        TrapCase{"TrailerPathMissing", {{"disc.ini", "[Extras]\nDescr3=T\n"}}, TrapId::TrailerHidden, "disc.ini", 2, "Descr3"},
        TrapCase{"ProgramFileMissing", {{"disc.ini", "[Programs]\nProg1Name=P\nProg1Path=setup.exe\n"}}, TrapId::ProgramHidden, "disc.ini", 3, "Prog1Path"},
        TrapCase{"ProgramPathMissing", {{"disc.ini", "[Programs]\nProg2Descr=D\nProg2Name=XviD codec\n"}}, TrapId::ProgramHidden, "disc.ini", 3, "Prog2Name"},
        TrapCase{"ProgramNoName", {{"disc.ini", "[Programs]\nProg2Path=setup.exe\n"}, {"setup.exe", "x"}}, TrapId::ProgramNoName, "disc.ini", 2, "Prog2Path"},
        TrapCase{"UnnamedForScreenReaders", {{"disc.ini", "[Programs]\nProg1Name=\nProg1Path=setup.exe\n"}, {"setup.exe", "x"}}, TrapId::UnnamedForScreenReaders, "disc.ini", 2, "Prog1Name"},
        TrapCase{"UnnamedForScreenReadersNoName", {{"disc.ini", "[Programs]\nProg2Path=setup.exe\n"}, {"setup.exe", "x"}}, TrapId::UnnamedForScreenReaders, "disc.ini", 2, "Prog2Path"},
        TrapCase{"CodecCaptionCase", {{"disc.ini", "[Autorun]\nWarnings=1\n[Programs]\nProg2Name=XVID codec\n"}}, TrapId::CodecCaptionCase, "disc.ini", 4, "Prog2Name"},
        TrapCase{"VersionText", {{"disc.ini", "[Main]\nversion=1.0\n"}}, TrapId::VersionText, "disc.ini", 2, "version"},
        TrapCase{"SkinsPathMissing", {{"disc.ini", "[Movie]\nTitle=A\n"}}, TrapId::SkinsPathMissing, "disc.ini", 0, "SkinsPath"},
        TrapCase{"TwoDescriptions", {{"a.ini", "[Movie]\nTitle=A\n"}, {"b.mvi", "[Movie]\nTitle=B\n"}}, TrapId::TwoDescriptions, "a.ini", 0, ""},
        TrapCase{"DesktopIni", {{"Desktop.ini", "[.ShellClassInfo]\n"}, {"movie.ini", "[Movie]\nTitle=B\n"}}, TrapId::TwoDescriptions, "movie.ini", 0, ""},
        TrapCase{"DescriptionIsFolder", {{"x.ini/", ""}}, TrapId::DescriptionIsFolder, "x.ini", 0, ""},
        TrapCase{"NoDescription", {{"readme.txt", "hello"}}, TrapId::NoDescription, "", 0, ""},
        TrapCase{"NulBytes", {{"disc.ini", std::string("[Movie]\nTitle=A\0B\n", 18)}}, TrapId::NulBytes, "disc.ini", 0, ""},
        TrapCase{"NotCp1253", {{"disc.ini", "[Movie]\nTitle=\x01\x02\xFF\n"}}, TrapId::NotCp1253, "disc.ini", 0, ""},
        TrapCase{"Utf8Unmarked", {{"disc.ini", "[Movie]\nTitle=\xCE\xA4\xCE\xB1\xCE\xBE\xCE\xAF\xCE\xB4\xCE\xB9\n"}}, TrapId::Utf8Unmarked, "disc.ini", 0, ""},
        TrapCase{"SkinFolderMissing", {{"disc.ini", "[Autorun]\nSkinsPath=Skins\\Nope\n"}}, TrapId::SkinFolderMissing, "disc.ini", 2, "SkinsPath"},
        TrapCase{"SkinFileMissing", {{"disc.ini", kSkinsPath}, {"Skin/a.bmp", kBmp}}, TrapId::SkinFileMissing, "disc.ini", 2, "SkinsPath"},
        TrapCase{"SeveralSkinFiles", {{"disc.ini", kSkinsPath}, {"Skin/a.ini", "[MainForm]\n"}, {"Skin/b.ini", "[MainForm]\n"}}, TrapId::SeveralSkinFiles, "Skin\\b.ini", 0, ""},
        TrapCase{"PictureMissing", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nMainBar=bar.bmp\n"}}, TrapId::PictureMissing, "Skin\\s.ini", 2, "MainBar"},
        TrapCase{"PictureIsFolder", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[Icons]\nPlayIcon=play.ico\n"}, {"Skin/play.ico/", ""}}, TrapId::PictureIsFolder, "Skin\\s.ini", 2, "PlayIcon"},
        TrapCase{"PictureUnknownType", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nMainBar=bar.png\n"}, {"Skin/bar.png", "png"}}, TrapId::PictureError, "Skin\\s.ini", 2, "MainBar"},
        TrapCase{"PictureDamaged", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nColor=$FF\nPlayImage=b.bmp\n"}, {"Skin/b.bmp", "BM damaged"}}, TrapId::PictureError, "Skin\\s.ini", 3, "PlayImage"},
        TrapCase{"PictureNotLoaded", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nMainBar=bar.png\n[Icons]\nReadMe=r.bmp\n"}, {"Skin/bar.png", "png"}, {"Skin/r.bmp", kBmp}}, TrapId::PictureNotLoaded, "Skin\\s.ini", 4, "ReadMe"},
        TrapCase{"LaterPictureDamaged", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nMainBar=bar.png\n[Icons]\nReadMe=r.bmp\n"}, {"Skin/bar.png", "png"}, {"Skin/r.bmp", "BM"}}, TrapId::PictureErrorLater, "Skin\\s.ini", 4, "ReadMe"},
        TrapCase{"DescriptionPictureUnused", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nMovDescrUp1Image=d.bmp\n"}, {"Skin/d.bmp", kBmp}}, TrapId::DescriptionPictureUnused, "Skin\\s.ini", 2, "MovDescrUp1Image"},
        TrapCase{"ColourWord", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nColor=blue\n"}}, TrapId::ColourWord, "Skin\\s.ini", 2, "Color"},
        TrapCase{"BannerDamaged", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"banner.jpg", "not a jpeg"}}, TrapId::BannerError, "banner.jpg", 0, ""},
        TrapCase{"BannerHiddenByFolder", {{"a.jpg/", ""}, {"b.jpg", "x"}}, TrapId::BannerHiddenByFolder, "a.jpg", 0, ""},
        TrapCase{"ReadmeIsFolder", {{"notes.txt/", ""}}, TrapId::ReadmeIsFolder, "notes.txt", 0, ""},
        TrapCase{"ReadmeNameBeyondTheCodePage", {{"caf\xC3\xA9.txt", "x"}}, TrapId::ReadmeNameUnusable, "caf?.txt", 0, ""},
        TrapCase{"GreekReadmeName", {{"\xCE\x94\xCE\xB9\xCE\xAC\xCE\xB2\xCE\xB1\xCF\x83\xCE\xAD \xCE\xBC\xCE\xB5.txt", "x"}},
                 TrapId::GreekReadmeName, "\xC4\xE9\xDC\xE2\xE1\xF3\xDD \xEC\xE5.txt", 0, ""},
        TrapCase{"GreekTrailerPath", {{"disc.ini", "[Extras]\nDescr1=T\nPath1=Extras\\\xD4\xF1\xDD\xE9\xEB\xE5\xF1.avi\n"},
                                      {"Extras/\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi", "x"}},
                 TrapId::GreekPath, "disc.ini", 3, "Path1"},
        TrapCase{"GreekProgramPath", {{"disc.ini", "[Programs]\nProg2Name=P\nProg2Path=\xC5\xE3\xEA\xE1\xF4\xDC\xF3\xF4\xE1\xF3\xE7.exe\n"},
                                      {"\xCE\x95\xCE\xB3\xCE\xBA\xCE\xB1\xCF\x84\xCE\xAC\xCF\x83\xCF\x84\xCE\xB1\xCF\x83\xCE\xB7.exe", "MZ"}},
                 TrapId::GreekPath, "disc.ini", 3, "Prog2Path"},
        TrapCase{"GreekSkinsPath", {{"disc.ini", "[Movie]\nTitle=A\n[Autorun]\nSkinsPath=\xC8\xDD\xEC\xE1\n"},
                                    {"\xCE\x98\xCE\xAD\xCE\xBC\xCE\xB1/s.ini", "[MainForm]\n"}},
                 TrapId::GreekPath, "disc.ini", 4, "SkinsPath"},
        TrapCase{"Utf16BigEndian", {{"disc.ini", std::string("\xFE\xFF\0[\0M\0o\0v\0i\0e\0]", 16)}}, TrapId::Utf16BigEndian, "disc.ini", 0, ""},
        TrapCase{"AutorunNoOpen", {{"autorun.inf", "[autorun]\nicon=a.ico\nlabel=A\n"}}, TrapId::AutorunNoOpen, "autorun.inf", 0, ""},
        TrapCase{"AutorunLineEnds", {{"autorun.inf", "[autorun]\nopen=Trelvan_Mirovex_Autorun.exe\n"}}, TrapId::AutorunLineEnds, "autorun.inf", 0, ""},
        TrapCase{"EmptyTrailerCaption", {{"disc.ini", "[Extras]\nDescr1=\nPath1=t.avi\n"}, {"t.avi", "x"}}, TrapId::EmptyCaption, "disc.ini", 2, "Descr1"},
        TrapCase{"EmptyProgramName", {{"disc.ini", "[Programs]\nProg1Name=\nProg1Path=p.exe\n"}, {"p.exe", "MZ"}}, TrapId::EmptyCaption, "disc.ini", 2, "Prog1Name"},
        TrapCase{"SemicolonInValue", {{"disc.ini", "[Movie]\nTitle=\xCF\xE4\xFD\xF3\xF3\xE5\xE9\xE1 ; the Greek title\n"}}, TrapId::SemicolonInValue, "disc.ini", 2, "Title"},
        TrapCase{"NumberCdsWithoutCd", {{"disc.ini", "[Movie]\nTitle=A\n[Main]\nNumberCDs=2\n"}}, TrapId::NumberCdsWithoutCd, "disc.ini", 4, "NumberCDs"},
        TrapCase{"NumberCdsZero", {{"disc.ini", "[Movie]\nTitle=A\n[Main]\nNumberCDs=0\nCD=1\n"}}, TrapId::NumberCdsZero, "disc.ini", 4, "NumberCDs"},
        TrapCase{"CdBeyondNumberCds", {{"disc.ini", "[Movie]\nTitle=A\n[Main]\nNumberCDs=2\nCD=3\n"}}, TrapId::CdBeyondNumberCds, "disc.ini", 5, "CD"},
        TrapCase{"Ampersand", {{"disc.ini", "[Movie]\nTitle=Tom & Jerry\n"}}, TrapId::Ampersand, "disc.ini", 2, "Title"},
        TrapCase{"AmpersandInTrailer", {{"disc.ini", "[Extras]\nPath1=t.avi\nDescr1=Q&A\n"}, {"t.avi", "x"}}, TrapId::Ampersand, "disc.ini", 3, "Descr1"},
        TrapCase{"LineBreakTyped", {{"disc.ini", "[Autorun]\nMovieDescription=One.\\nTwo.\n"}}, TrapId::LineBreakTyped, "disc.ini", 2, "MovieDescription"},
        TrapCase{"LatinReadAsGreek", {{"disc.ini", "[Movie]\nTitle=Caf\xE9 Lumi\xE8re\n"}}, TrapId::LatinReadAsGreek, "disc.ini", 2, "Title"},
        TrapCase{"ReadmeNotText", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"readme.pdf", "%PDF-1.4"}}, TrapId::ReadmeNotText, "readme.pdf", 0, ""},
        TrapCase{"DescriptionTxtEnding", {{"disc.ini.txt", "[Movie]\nTitle=A\n"}}, TrapId::DescriptionTxtEnding, "disc.ini.txt", 0, ""},
        TrapCase{"CornerNotBackground", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[Icons]\nPlayIcon=p.bmp\n"},
                                         {"Skin/p.bmp", MakeBmp24(19, 15, [](int x, int y) { return x == 0 && y == 14 ? 0x000000u : 0xFF00FFu; })}},
                 TrapId::CornerNotBackground, "Skin\\s.ini", 2, "PlayIcon"},
        TrapCase{"AutorunNoAction", {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nlabel=A\r\n"}}, TrapId::AutorunNoAction, "autorun.inf", 0, ""},
        TrapCase{"AutorunUnicode", {{"autorun.inf", Utf16Le(u"[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\n")}}, TrapId::AutorunUnicode, "autorun.inf", 0, ""},
        TrapCase{"BannerIgnored", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"banner.png", "png"}}, TrapId::BannerIgnored, "banner.png", 0, ""},
        TrapCase{"NoMovie", {{"readme.txt", "x"}}, TrapId::NoMovie, "", 0, ""},
        TrapCase{"SeveralReadmes", {{"a.txt", "x"}, {"b.txt", "x"}}, TrapId::SeveralReadmes, "b.txt", 0, ""},
        TrapCase{"PictureForwardSlash", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nPlayImage=img/b.bmp\n"}, {"Skin/img/b.bmp", kBmp}}, TrapId::ForwardSlash, "Skin\\s.ini", 2, "PlayImage"},
        TrapCase{"LostCharactersUtf16", {{"disc.ini", Utf16Le(u"[Movie]\r\nTitle=caf\u00e9\r\n")}}, TrapId::LostCharacters, "disc.ini", 2, "Title"},
        TrapCase{"LostCharactersUtf8Bom", {{"disc.ini", "\xEF\xBB\xBF[Extras]\nPath1=a.avi\n Descr1 = \xD0\x96\n"}}, TrapId::LostCharacters, "disc.ini", 3, "Descr1"},
        TrapCase{"AutorunMissing", {{"disc.ini", "[Movie]\nTitle=A\n"}}, TrapId::AutorunMissing, "autorun.inf", 0, ""},
        TrapCase{"AutorunOpen", {{"AUTORUN.INF", "[autorun]\nicon=a.ico\nopen=setup.exe\n"}, {"a.ico", ""}, {"setup.exe", "MZ"}}, TrapId::AutorunOpen, "AUTORUN.INF", 3, "open"},
        TrapCase{"AutorunOpenMissing", {{"autorun.inf", "[autorun]\r\nopen=Setup\\setup.exe /S\r\n"}}, TrapId::AutorunOpenMissing, "autorun.inf", 2, "open"},
        TrapCase{"AutorunIconMissing", {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nicon=disc.ico,0\r\n"}}, TrapId::AutorunIconMissing, "autorun.inf", 3, "icon"},
        TrapCase{"ShortcutTrailer", {{"disc.ini", "[Extras]\nDescr1=T\nPath1=Trailer.lnk\n"}, {"Trailer.lnk", std::string("L\0\0\0", 4)}}, TrapId::Shortcut, "disc.ini", 3, "Path1"},
        TrapCase{"ShortcutToAFile", {{"disc.ini", "[Programs]\nProg1Name=P\nProg1Path=Setup.url\n"}, {"Setup.url", "[InternetShortcut]\r\nURL=file:///C:/Users/me/setup.exe\r\n"}}, TrapId::Shortcut, "disc.ini", 3, "Prog1Path"},
        TrapCase{"NameCharacter", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"Extras/a<b>&c.avi", "x"}}, TrapId::NameCharacter, "Extras\\a<b>&c.avi", 0, ""},
        TrapCase{"NameControlCharacter", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"a\tb.avi", "x"}}, TrapId::NameControlCharacter, "a\tb.avi", 0, ""},
        TrapCase{"NameDotAtEnd", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"trailer.", "x"}}, TrapId::NameDotAtEnd, "trailer.", 0, ""},
        TrapCase{"NameBlankAtEnd", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"Extras /t.avi", "x"}}, TrapId::NameBlankAtEnd, "Extras ", 0, ""},
        TrapCase{"NameDevice", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"NUL.txt", "x"}}, TrapId::NameDevice, "NUL.txt", 0, ""},
        TrapCase{"NamesDifferInCase", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"Movie.avi", "x"}, {"movie.AVI", "y"}}, TrapId::NamesDifferInCase, "movie.AVI", 0, ""},
        TrapCase{"LauncherMissing", {{"disc.ini", ""}}, TrapId::LauncherMissing, "Trelvan_Mirovex_Autorun.exe", 0, ""},
        TrapCase{"PlayerFromRegistry", {{"disc.ini", ""}}, TrapId::PlayerFromRegistry, "Mirovex", 0, ""},
        // The title strip shows only in the full layout, which a banner gives.
        TrapCase{"PictureCut", {{"disc.ini", kSkinsPath}, {"banner.bmp", kBmp}, {"Skin/s.ini", "[MainForm]\nMainBar=bar.bmp\n"}, {"Skin/bar.bmp", MakeBmp24(500, 40, 0xFF0000)}}, TrapId::PictureCut, "Skin\\s.ini", 2, "MainBar"},
        TrapCase{"PictureUncovered", {{"disc.ini", kSkinsPath}, {"banner.bmp", kBmp}, {"Skin/s.ini", "[MainForm]\nMainBar=bar.bmp\n"}, {"Skin/bar.bmp", MakeBmp24(200, 10, 0xFF0000)}}, TrapId::PictureUncovered, "Skin\\s.ini", 2, "MainBar"},
        TrapCase{"PictureStretched", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nPlayImageOver=b.bmp\n"}, {"Skin/b.bmp", MakeBmp24(210, 60, 0x808080)}}, TrapId::PictureStretched, "Skin\\s.ini", 2, "PlayImageOver"},
        TrapCase{"BannerStretched", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"banner.jpg", MakeJpeg(800, 600, 0x808080u)}}, TrapId::PictureStretched, "banner.jpg", 0, ""},
        TrapCase{"PictureLargerThanPlace", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[Icons]\nExitIcon=x.bmp\n"}, {"Skin/x.bmp", MakeBmp24(40, 40, 0xFFA500)}}, TrapId::PictureLargerThanPlace, "Skin\\s.ini", 2, "ExitIcon"},
        TrapCase{"PictureSmallerThanPlace", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[Icons]\n\nReadMe=r.bmp\n"}, {"Skin/r.bmp", MakeBmp24(8, 8, 0x00FFFF)}}, TrapId::PictureSmallerThanPlace, "Skin\\s.ini", 3, "ReadMe"}),
    [](const ::testing::TestParamInfo<TrapCase>& info) { return std::string(info.param.name); });

// The exact words of the traps whose claims about the window were checked
// in the launcher under Wine (tests/e2e) or its preview.
TEST(DiscCheckTest, TheWindowsTextIsToldAsTheWindowShowsIt) {
  // The message is compared whole, so a change of wording in the trap table shows up here. Cases
  // with a null message pin the near side of a rule, where one step less must stay quiet: a
  // doubled "&", disc 2 of 2, or CD=3 on a movie of a single disc.
  struct Case {
    const char* what;
    std::string description;
    TrapId id;
    const char* message;  // nullptr: no such trap
    const char* title;     // the report's title
  };
  // The titles follow from the window's own rules. In "Tom & Jerry" the mark is dropped and the
  // blanks on both sides stay, so two blanks remain; in "Tom &Jerry" one remains. The part after
  // the title is CD/NumberCDs, as in "A 3/2" and even "A 1/0", but a count of 1 leaves it out, so
  // NumberCDs=1 with CD=3 shows plain "A" and is no CdBeyondNumberCds.
  const std::vector<Case> cases = {
      {"ampersand before a blank", "[Movie]\nTitle=Tom & Jerry\n", TrapId::Ampersand,
       "\"Tom & Jerry\" shows as \"Tom  Jerry\", with a blank underlined: the launcher takes \"&\" as the mark of "
       "the next letter, which it underlines, as Windows' labels do; write \"&&\" for an \"&\"",
       "Tom  Jerry"},
      {"ampersand before a letter", "[Movie]\nTitle=Tom &Jerry\n", TrapId::Ampersand,
       "\"Tom &Jerry\" shows as \"Tom Jerry\", with \"J\" underlined: the launcher takes \"&\" as the mark of the "
       "next letter, which it underlines, as Windows' labels do; write \"&&\" for an \"&\"",
       "Tom Jerry"},
      {"doubled ampersand", "[Movie]\nTitle=Tom && Jerry\n", TrapId::Ampersand, nullptr, "Tom & Jerry"},
      {"no discs", "[Movie]\nTitle=A\n[Main]\nNumberCDs=0\nCD=1\n", TrapId::NumberCdsZero,
       "NumberCDs is 0, no count of discs: the title shows as \"A 1/0\"; write how many discs the movie spans, or "
       "leave NumberCDs out for a single disc",
       "A 1/0"},
      {"disc 3 of 2", "[Movie]\nTitle=A\n[Main]\nNumberCDs=2\nCD=3\n", TrapId::CdBeyondNumberCds,
       "CD is 3, more than the 2 discs NumberCDs counts: the title shows as \"A 3/2\"", "A 3/2"},
      {"Latin-1 letters in an 8-bit file", "[Movie]\nTitle=Caf\xE9 Lumi\xE8re\n", TrapId::LatinReadAsGreek,
       "the window shows \"Caf\xE9 Lumi\xE8re\", with the Greek letters \xE9 and \xE8 among Latin letters in one word: most "
       "likely accented Latin letters saved in a Western code page (Windows-1252), whose bytes the launcher reads in the "
       "Greek one (Windows-1253); Windows-1253 has no accented Latin letters, so write them without accents: \"Cafe "
       "Lumiere\"",
       "Caf\xE9 Lumi\xE8re"},
      {"a Greek title", "[Movie]\nTitle=\xD4\xE1\xEE\xDF\xE4\xE9 DVD\n", TrapId::LatinReadAsGreek, nullptr,
       "\xD4\xE1\xEE\xDF\xE4\xE9 DVD"},
      {"accented letters in UTF-8 without a mark", "[Movie]\nTitle=Caf\xC3\xA9\n", TrapId::LatinReadAsGreek, nullptr,
       "Caf\xC3\xA9"},
      {"a typed line break", "[Movie]\nTitle=A\n[Autorun]\nMovieDescription=One.\\nTwo.\n", TrapId::LineBreakTyped,
       "the text holds \"\\n\", which the window shows as typed: a value is one line of the file and breaks no line; "
       "the description's box wraps the text by itself between words",
       "A"},
      {"disc 2 of 2", "[Movie]\nTitle=A\n[Main]\nNumberCDs=2\nCD=2\n", TrapId::CdBeyondNumberCds, nullptr, "A 2/2"},
      {"one disc", "[Movie]\nTitle=A\n[Main]\nNumberCDs=1\nCD=3\n", TrapId::CdBeyondNumberCds, nullptr, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscFolder disc;
    disc.Add("disc.ini", c.description);
    const DiscReport r = Check(disc);
    const Finding* f = Find(r, c.id);
    if (!c.message) {
      EXPECT_EQ(f, nullptr) << Describe(r);
    } else {
      ASSERT_NE(f, nullptr) << Describe(r);
      EXPECT_EQ(authoring::FindingMessage(*f), c.message);
    }
    // Checked in the cases with and without a finding, so the report's title must agree with the
    // one that the message quotes.
    EXPECT_EQ(r.title, c.title);
  }
}

// A trap names the real cause of what the viewer sees.
TEST(DiscCheckTest, TheRealCauseIsNamed) {
  // The message is searched for a part and not compared whole. That leaves open what the case
  // doesn't fix, such as the number that follows "JPEG error #". In the last field kCount, which
  // is no trap's id, stands for nothing to rule out.
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    TrapId id;
    const char* key;
    std::string said;  // a part of the message
    TrapId notTold;    // a trap that would give the wrong advice
  };
  // The eight bytes of the PNG signature, then the length 13 and the type IHDR of the first chunk,
  // 16 bytes in all. The length has to be given because of the zero bytes. The 40 letters behind
  // it are filler: the file is recognised as a PNG by its head but is not a picture.
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(40, 'x');
  // Each case has a more obvious but wrong reading beside it. "Setup\player_setup.exe /S" holds a
  // forward slash, yet the slash belongs to an argument, so ForwardSlash must not appear. The 17 x
  // 13 icon differs from its background in the one pixel at x 0, y 12, the bottom-left one since
  // rows count from the top. For "disc.ini.txt" the advice is to rename the file, so NoDescription
  // is ruled out.
  const std::vector<Case> cases = {
      {"a trailer path that names a folder", {{"disc.ini", "[Extras]\nDescr1=T\nPath1=Extras\n"}, {"Extras/t.avi", "x"}},
       TrapId::TrailerHidden, "Path1", "trailer 1 will not show: Path1 names Extras, which is a folder, not a file; name the file in it",
       TrapId::kCount},
      {"a program with an argument",
       {{"disc.ini", "[Programs]\nProg1Name=P\nProg1Path=Setup\\player_setup.exe /S\n"}, {"Setup/player_setup.exe", "MZ"}},
       TrapId::ProgramHidden, "Prog1Path",
       "program 1 will not show: Prog1Path holds \"/S\" after the program's name: the launcher takes the whole text as "
       "the file's name, finds no such file, and starts a program without arguments; write Setup\\player_setup.exe alone",
       TrapId::ForwardSlash},
      {"an empty banner", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"banner.jpg", ""}}, TrapId::BannerError, "",
       "the banner banner.jpg (an empty file, 0 bytes): the error box \"JPEG error #", TrapId::kCount},
      {"a PNG banner named .jpg", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"banner.jpg", png}}, TrapId::BannerError, "",
       "the banner banner.jpg (a PNG file named .jpg: the launcher decodes a picture by its name's ending alone; save it "
       "as JPEG or BMP): the error box", TrapId::kCount},
      {"a bitmap named .jpg in the skin",
       {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nMainBar=bar.jpg\n"}, {"Skin/bar.jpg", kBmp}},
       TrapId::PictureError, "MainBar",
       "Skin\\bar.jpg (a BMP file named .jpg: the launcher decodes a picture by its name's ending alone; give it the "
       "ending of its kind): the error box",
       TrapId::kCount},
      {"a skin folder whose name ends in a blank",
       {{"disc.ini", "[Autorun]\nSkinsPath=Skins\\Blue\n"}, {"Skins/Blue /s.ini", "[MainForm]\n"}}, TrapId::SkinFolderMissing,
       "SkinsPath",
       "names the folder Skins\\Blue, which the disc does not hold: no skin is applied; the disc holds \"Skins\\Blue \", "
       "whose name ends in a blank, a near miss",
       TrapId::kCount},
      {"a trailer whose name Windows cannot open",
       {{"disc.ini", "[Extras]\nDescr1=T\nPath1=a<b>&c.avi\n"}, {"a<b>&c.avi", "x"}}, TrapId::TrailerHidden, "Path1",
       "Path1 names a<b>&c.avi, which Windows cannot open: no Windows name holds the character \"<\"", TrapId::kCount},
      {"a device's name with an ending",
       {{"disc.ini", "[Extras]\nDescr1=T\nPath1=Extras\\Com1.avi\n"}, {"Extras/Com1.avi", "x"}}, TrapId::NameDevice, "",
       "Com1.avi is the name of Windows' device COM1, with or without an ending: Windows opens the device, never this file",
       TrapId::kCount},
      {"two names that differ only in case",
       {{"disc.ini", "[Movie]\nTitle=A\n"}, {"Extras/Trailer.avi", "x"}, {"Extras/TRAILER.avi", "y"}}, TrapId::NamesDifferInCase, "",
       "Extras\\TRAILER.avi and Extras\\Trailer.avi differ only in letter case: Windows takes them as one name and opens "
       "Extras\\TRAILER.avi for both", TrapId::kCount},
      {"a program named in autorun.inf that the disc does not hold",
       {{"autorun.inf", "[autorun]\r\nopen=\"My Setup\\setup.exe\" /S\r\naction=A\r\n"}}, TrapId::AutorunOpenMissing, "open",
       "open=\"My Setup\\setup.exe\" /S names My Setup\\setup.exe, which the disc does not hold: Windows starts nothing",
       TrapId::AutorunOpen},
      {"a trailer one letter off",
       {{"disc.ini", "[Extras]\nDescr1=T\nPath1=Extras\\trailer.avi\n"}, {"Extras/trialer.avi", "x"}}, TrapId::TrailerHidden,
       "Path1", "Path1 names Extras\\trailer.avi, which the disc does not hold; the disc holds \"Extras\\trialer.avi\", a near miss",
       TrapId::kCount},
      {"a description saved as .ini.txt", {{"disc.ini.txt", "[Movie]\nTitle=A\n"}}, TrapId::DescriptionTxtEnding, "",
       "disc.ini.txt ends in \".txt\", most likely added by the editor that saved it (Windows hides the endings it "
       "knows): the launcher looks for *.ini and *.mvi and reads no disc description, and takes this file as the readme "
       "that the Programs page opens in Notepad; rename it disc.ini",
       TrapId::NoDescription},
      {"a PDF readme", {{"disc.ini", "[Movie]\nTitle=A\n"}, {"Readme.pdf", "%PDF-1.4"}}, TrapId::ReadmeNotText, "",
       "Readme.pdf is no readme: the launcher takes only a *.txt file of the disc's root as its readme and opens it in "
       "Notepad, so the Programs page has no readme link; put the readme's text in a .txt file",
       TrapId::kCount},
      {"an icon whose corner is not its background",
       {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[Icons]\nExitIcon=x.bmp\n"},
        {"Skin/x.bmp", MakeBmp24(17, 13, [](int x, int y) { return x == 0 && y == 12 ? 0x000000u : 0xFF00FFu; })}},
       TrapId::CornerNotBackground, "ExitIcon",
       "Skin\\x.bmp's bottom-left pixel is red 0, green 0, blue 0, the colour the launcher makes see-through in this "
       "picture, but most of its edge is red 255, green 0, blue 255: that background shows as a box around the picture; "
       "paint the bottom-left pixel in the background's colour",
       TrapId::kCount},
      {"a Unicode autorun.inf with Windows line ends",
       {{"autorun.inf", Utf16Le(u"[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\naction=A\r\n")}}, TrapId::AutorunUnicode, "",
       "autorun.inf is saved as \"Unicode\" (UTF-16 LE): Microsoft's reference of autorun.inf names no encoding but plain "
       "text, so whether Windows' AutoPlay reads this file is not known",
       TrapId::AutorunLineEnds},
      {"an autorun.inf without action=",
       {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nlabel=The Long Voyage\r\n"}}, TrapId::AutorunNoAction, "",
       "[autorun] has no action= line: Windows 7 and later offer the disc in their AutoPlay dialog as \"Run "
       "Trelvan_Mirovex_Autorun.exe\"; write action= with the disc's title, for example action=The Long Voyage",
       TrapId::kCount},
      {"a banner's error box leaves the tabs as the description sets them",
       {{"disc.ini", "[Autorun]\nWithExtras=1\n"}, {"banner.jpg", ""}}, TrapId::BannerError, "",
       "start-up stops there: no skin, no language table, no readme, trailer or program links, no auto-play",
       TrapId::kCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscFolder disc;
    Build(disc, c.files);
    const DiscReport r = Check(disc);
    // An empty key asks for a finding without a label, so for a banner, a file name or autorun.inf
    // as a whole the search can't settle on a finding about some key.
    const Finding* f = Find(r, c.id, c.key);
    ASSERT_NE(f, nullptr) << Describe(r);
    EXPECT_NE(authoring::FindingMessage(*f).find(c.said), std::string::npos) << authoring::FindingMessage(*f);
    // Naming the real cause isn't enough: the misleading trap must be absent too, or the user
    // would read both pieces of advice. Cases with kCount skip this.
    if (c.notTold != TrapId::kCount) EXPECT_EQ(Find(r, c.notTold), nullptr) << Describe(r);
  }
}

// Nothing is told where nothing is wrong, or told as a note where only unusual.
TEST(DiscCheckTest, QuietCasesStayQuiet) {
  // These cases assert the absence of one trap and say nothing about others. The search has no
  // key, so a finding of that trap at any place on the disc fails the case.
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    TrapId id;
  };
  // Many cases are a small step away from one that does raise the trap. An empty SkinsPath differs
  // from a missing one. The black box in the 19 x 15 icon covers x 6 to 11 and y 4 to 10 and
  // leaves the bottom-left pixel in the background's colour. The 105 x 49 button picture has an
  // odd corner, but PlayImage isn't drawn see-through. A .url file with a web address is told
  // apart from one that points to a file on the author's own computer.
  const std::vector<Case> cases = {
      {"an empty SkinsPath says the disc has no skin", {{"disc.ini", "[Autorun]\nSkinsPath=\n[Movie]\nTitle=A\n"}},
       TrapId::SkinsPathMissing},
      {"a see-through icon painted on its corner's colour",
       {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[Icons]\nPlayIcon=p.bmp\n"},
        {"Skin/p.bmp", MakeBmp24(19, 15, [](int x, int y) { return x > 5 && x < 12 && y > 3 && y < 11 ? 0x000000u : 0x00FFFFu; })}},
       TrapId::CornerNotBackground},
      {"a picture that is not see-through", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nPlayImage=b.bmp\n"},
        {"Skin/b.bmp", MakeBmp24(105, 49, [](int x, int y) { return x == 0 && y == 48 ? 0x000000u : 0xFF00FFu; })}},
       TrapId::CornerNotBackground},
      {"a plain-text autorun.inf", {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\naction=A\r\n"}},
       TrapId::AutorunUnicode},
      {"a program path with a blank", {{"disc.ini", "[Programs]\nProg1Name=P\nProg1Path=My Setup\\setup.exe\n"},
        {"My Setup/setup.exe", "MZ"}}, TrapId::ProgramHidden},
      {"a web link", {{"disc.ini", "[Programs]\nProg1Name=Site\nProg1Path=Site.url\n"},
        {"Site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n"}}, TrapId::Shortcut},
      {"the launcher's own icon before the launcher is copied",
       {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nicon=Trelvan_Mirovex_Autorun.exe,0\r\naction=A\r\n"}},
       TrapId::AutorunIconMissing},
      {"an icon in a folder", {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nicon=Art\\disc.ico\r\naction=A\r\n"},
        {"Art/disc.ico", "x"}}, TrapId::AutorunIconMissing},
      {"the launcher named in autorun.inf before it is copied",
       {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\naction=A\r\n"}}, TrapId::AutorunOpenMissing},
      {"names that differ in more than case", {{"Movie.avi", "x"}, {"Movie2.avi", "y"}, {"Extras/movie.avi", "z"}},
       TrapId::NamesDifferInCase},
      {"names beyond ASCII that Windows opens", {{"Ταινία.avi", "x"}, {"Фильм.avi", "y"}, {"主页.txt", "z"}},
       TrapId::NameCharacter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscFolder disc;
    Build(disc, c.files);
    const DiscReport r = Check(disc);
    EXPECT_EQ(Find(r, c.id), nullptr) << Describe(r);
  }
  // The first case shows that an empty SkinsPath is quiet. A missing one is still told, and this
  // line pins that it is told as a note, which doesn't affect the exit code.
  EXPECT_EQ(authoring::Trap(TrapId::SkinsPathMissing).severity, authoring::Severity::Note);
}

// The disc's size is its files' whole sectors, told against the media it is
// burnt on. The files are sparse: they take no room here.
TEST(DiscCheckTest, TheDiscsSizeIsToldWithTheMediaItFits) {
  // The movie's size is the only thing that varies. The second field is the word for the medium in
  // the JSON report, and the third the one size trap that must appear.
  struct Case {
    uint64_t movieBytes;
    const char* fits;
    TrapId trap;  // kCount: none
  };
  // Sizes are built from the checker's own constants, so the limits are met exactly. A movie of cd
  // - sector plus one sector for disc.ini fills a CD; one byte more is rounded up to a full
  // sector, and the total is one sector too large. A movie of exactly dvd bytes exceeds the DVD
  // because of disc.ini alone. These sums need both capacities to be whole numbers of sectors.
  const uint64_t cd = authoring::kCdBytes, dvd = authoring::kDvdBytes, sector = authoring::kSectorBytes;
  // Beside the movie: disc.ini, one sector.
  const Case cases[] = {
      {cd - 2 * sector, "cd", TrapId::kCount},
      {cd - sector, "cd", TrapId::kCount},
      {cd - sector + 1, "dvd", TrapId::DiscOverCd},  // one byte more takes a whole sector
      {dvd - sector, "dvd", TrapId::DiscOverCd},  // fills a DVD to its last sector
      {dvd, "none", TrapId::DiscOverDvd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movieBytes);
    DiscFolder disc;
    disc.Add("disc.ini", "[Movie]\nTitle=A\n");
    disc.Add("movie.avi");
    // The file is created empty and then set to its length without writing data. The host's file
    // system has to support sparse files, or a case would really need the room of a CD or a DVD.
    std::filesystem::resize_file(disc.Host("movie.avi"), c.movieBytes);
    const DiscReport r = Check(disc);
    // The movie's bytes are rounded up to whole sectors before they are added. The 16 bytes of
    // disc.ini count as one sector, the second term.
    EXPECT_EQ(r.discBytes, static_cast<long long>(authoring::SectorsOf(c.movieBytes) * sector + sector));
    const nlohmann::json j = nlohmann::json::parse(authoring::RenderJson(r, disc.Root()));
    EXPECT_EQ(j["size"]["fits"], c.fits);
    EXPECT_EQ(j["size"]["bytes"], r.discBytes);
    // Looks at both traps for each size, so they must exclude each other: a disc too large for a
    // DVD is told just that, and not also that it exceeds a CD.
    for (TrapId t : {TrapId::DiscOverCd, TrapId::DiscOverDvd})
      EXPECT_EQ(Find(r, t) != nullptr, t == c.trap) << Describe(r);
    const std::string text = authoring::RenderText(r, disc.Root());
    EXPECT_NE(text.find("Its files take " + authoring::SizeWords(static_cast<uint64_t>(r.discBytes))), std::string::npos)
        << text;
  }
}

// What the window makes of a picture that differs from its place, as the
// launcher shows it under Wine: the title strip draws it at its own size from
// its top left corner (cut, or the rest in the window's colour), the buttons
// stretch it, an icon's place takes its size and its panel cuts it.
TEST(DiscCheckTest, APictureThatDiffersFromItsPlaceIsToldAsTheWindowShowsIt) {
  // The three pictures go to three places that treat size differently: the title strip, a button
  // and an icon. The messages are pairs of label and full text, in the order in which the report
  // must give them.
  struct Case {
    const char* what;
    std::string bar, play, icon;
    std::vector<std::pair<std::string, std::string>> messages;  // key, message
  };
  // The button's proportions are 105 to 49, about 2.14. A picture of 210 x 60 has 3.5 and is
  // squeezed in width, so it looks taller; one of 50 x 40 has 1.25 and looks wider. The one of 35
  // x 16 has about 2.19, close enough to pass as the same shape, so just its enlargement is told.
  // The one of 210 x 98 is exactly twice the button and brings no message.
  const std::vector<Case> cases = {
      {"larger", MakeBmp24(500, 40, 0xFF0000), MakeBmp24(210, 60, 0x808080), MakeBmp24(60, 40, 0xFF00FF),
       {{"MainBar", "Skin\\bar.bmp is 500 x 40 pixels and the title strip 425 x 17: the launcher draws it at its own "
                    "size from the top left corner, so only its top left 425 x 17 pixels show"},
        {"PlayImage", "Skin\\play.bmp is 210 x 60 pixels, and the launcher stretches it to 105 x 49 on the Launch "
                      "Movie button (and 105 x 41 on Browse, 105 x 33 on Exit), which changes its proportions: it "
                      "looks taller and narrower than drawn"},
        {"PlayIcon", "Skin\\icon.bmp is 60 x 40 pixels and its place in the Launch Movie button 19 x 15: it shows "
                     "at its own size from the place's top left corner, covers part of the Launch Movie caption, and "
                     "is cut at the edge of the Launch Movie button: only 60 x 39 pixels of it show"}}},
      {"smaller", MakeBmp24(200, 10, 0xFF0000), MakeBmp24(50, 40, 0x808080), MakeBmp24(8, 8, 0xFF00FF),
       {{"MainBar", "Skin\\bar.bmp is 200 x 10 pixels and the title strip 425 x 17: the launcher draws it at its own "
                    "size in the top left corner, and the rest of the title strip shows the window's colour"},
        {"PlayImage", "Skin\\play.bmp is 50 x 40 pixels, and the launcher stretches it to 105 x 49 on the Launch "
                      "Movie button (and 105 x 41 on Browse, 105 x 33 on Exit), which changes its proportions: it "
                      "looks wider and flatter than drawn"},
        {"PlayIcon", "Skin\\icon.bmp is 8 x 8 pixels and its place in the Launch Movie button 19 x 15: it shows at "
                     "its own size in the place's top left corner, not centred in it"}}},
      {"same proportions", MakeBmp24(425, 17, 0xFF0000), MakeBmp24(35, 16, 0x808080), MakeBmp24(19, 15, 0xFF00FF),
       {{"PlayImage", "Skin\\play.bmp is 35 x 16 pixels, and the launcher stretches it to 105 x 49 on the Launch "
                      "Movie button (and 105 x 41 on Browse, 105 x 33 on Exit): it is enlarged, so it looks coarser "
                      "than drawn"}}},
      // Reduced in its proportions, a picture looks as drawn.
      {"fitting", MakeBmp24(425, 17, 0xFF0000), MakeBmp24(210, 98, 0x808080), MakeBmp24(19, 15, 0xFF00FF), {}},
  };
  // These discs raise other traps too, for instance because they have no autorun.inf. The list
  // keeps the traps about a picture's size, so that the comparison below can demand an exact
  // match.
  const std::vector<TrapId> fit = {TrapId::PictureCut, TrapId::PictureUncovered, TrapId::PictureLargerThanPlace,
                                   TrapId::PictureStretched, TrapId::PictureSmallerThanPlace};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscFolder disc;
    disc.Add("disc.ini", kSkinsPath);
    // The banner gives the disc the full layout, without which the title strip isn't shown and
    // MainBar would have no place to be measured against. Its 420 x 610 pixels are exactly twice
    // the banner's place, so it adds no PictureStretched finding of its own to the list.
    disc.Add("banner.jpg", MakeJpeg(420, 610, 0x808080u));
    disc.Add("Skin/s.ini", "[MainForm]\nMainBar=bar.bmp\nPlayImage=play.bmp\n[Icons]\nPlayIcon=icon.bmp\n");
    disc.Add("Skin/bar.bmp", c.bar);
    disc.Add("Skin/play.bmp", c.play);
    disc.Add("Skin/icon.bmp", c.icon);
    const DiscReport r = Check(disc);
    // Collected in report order and compared as a whole. A missing, an extra or a reordered
    // message fails, and the empty list of the last case proves that a fitting picture is not
    // mentioned.
    std::vector<std::pair<std::string, std::string>> told;
    for (const Finding& f : r.findings)
      if (std::find(fit.begin(), fit.end(), f.id) != fit.end()) told.emplace_back(authoring::TrapLabelOf(f), authoring::FindingMessage(f));
    EXPECT_EQ(told, c.messages) << Describe(r);
  }
}

// A program's name is drawn after its icon: a large icon lies under it.
TEST(DiscCheckTest, ALargeProgramIconLiesUnderItsName) {
  // The program has a name, a path and a file on the disc, because a program whose file is missing
  // is reported as hidden. The 40 x 30 icon exceeds its 16 x 14 place on both sides. In width it
  // shows whole and lies under the name; in height it is cut at the link's edge, where 21 of its
  // 30 rows remain.
  DiscFolder disc;
  disc.Add("disc.ini", "[Autorun]\nSkinsPath=Skin\nWithPrograms=1\n[Programs]\nProg1Name=Setup\nProg1Path=setup.exe\n");
  disc.Add("setup.exe", "MZ");
  disc.Add("Skin/s.ini", "[Icons]\nProg1Icon=p1.bmp\n");
  disc.Add("Skin/p1.bmp", MakeBmp24(40, 30, 0xFF00FF));
  const DiscReport r = Check(disc);
  const Finding* f = Find(r, TrapId::PictureLargerThanPlace, "Prog1Icon");
  ASSERT_NE(f, nullptr) << Describe(r);
  EXPECT_EQ(authoring::FindingMessage(*f),
            "Skin\\p1.bmp is 40 x 30 pixels and its place in the first program's link 16 x 14: it shows at its own "
            "size from the place's top left corner, lies partly under the first program's name, and is cut at the "
            "edge of the first program's link: only 40 x 21 pixels of it show");
}

TEST(DiscCheckTest, TheBannersSizeInPixelsIsReadFromItsHeader) {
  // Width and height of 0 stand for a size that couldn't be read. The last field tells whether
  // PictureStretched must appear, which depends on the layout as well as on the size.
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    int width, height;
    bool stretchedTold;
  };
  const std::string description = "[Movie]\nTitle=A\n";
  // The JPEG of 420 x 610 has the proportions of its place, so its size is told without a
  // complaint. The 4 x 3 bitmap is distorted and is reported, but not with HideBanner=1, although
  // its size is still read. In the last case bitmap data under a .jpg name yields no size at all.
  const std::vector<Case> cases = {
      {"a JPEG twice its place", {{"disc.ini", description}, {"banner.jpg", MakeJpeg(420, 610, 0x808080u)}}, 420, 610, false},
      {"a small bitmap", {{"disc.ini", description}, {"b.bmp", kBmp}}, 4, 3, true},
      // The light layout shows no banner: nothing to say about its place.
      {"hidden by the light layout", {{"disc.ini", "[Autorun]\nHideBanner=1\n"}, {"b.bmp", kBmp}}, 4, 3, false},
      {"a banner that is no JPEG inside", {{"disc.ini", description}, {"banner.jpg", kBmp}}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscFolder disc;
    Build(disc, c.files);
    const DiscReport r = Check(disc);
    EXPECT_EQ(r.bannerWidth, c.width);
    EXPECT_EQ(r.bannerHeight, c.height);
    EXPECT_EQ(Find(r, TrapId::PictureStretched) != nullptr, c.stretchedTold) << Describe(r);
    const std::string text = authoring::RenderText(r, "disc");
    const std::string pixels = std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels";
    // For a size that was read the text must show it. For 0 the same search must fail, so the
    // report may not print "0 x 0 pixels" as if it had measured something.
    EXPECT_EQ(text.find(pixels) != std::string::npos, c.width > 0) << text;
    const nlohmann::json banner = nlohmann::json::parse(authoring::RenderJson(r, "disc"))["window"]["banner"];
    // An unknown size is null in the JSON and not 0, so that a reader can't take it for a
    // measurement. Both branches are made json values because the conditional operator needs one
    // common type.
    EXPECT_EQ(banner["width"], c.width ? nlohmann::json(c.width) : nlohmann::json(nullptr));
    EXPECT_EQ(banner["height"], c.height ? nlohmann::json(c.height) : nlohmann::json(nullptr));
  }
}

// A disc that holds everything it names: no trap but the notes.
DiscFolder* MakeCompleteDisc() {
  // The caller owns the returned folder; the tests here take it into a unique_ptr at once. Several
  // of them share this disc, and some add files on top, so a change to its contents reaches them
  // all.
  auto* disc = new DiscFolder;
  disc->Add("autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\naction=The Long Voyage\r\n");
  disc->Add("Trelvan_Mirovex_Autorun.exe", "MZ");
  disc->Add("Mirovex/Mvxrun.exe", "MZ");
  // What is named here has its counterpart on the disc: the skin folder, the trailer and the
  // program file. NumberCDs comes with CD, because one without the other is a trap. The paths use
  // backslashes as the launcher expects, while the files are added with forward slashes for the
  // host.
  disc->Add("movie.ini",
            "[Autorun]\nSkinsPath=Skin\nCloseLauncher=1\nMovieDescription=About\n"
            "[Movie]\nTitle=The Long Voyage\n[Main]\nNumberCDs=2\nCD=1\n"
            "[Extras]\nDescr1=Trailer\nPath1=Extras\\t.avi\n"
            "[Programs]\nProg1Name=Player\nProg1Path=Setup\\p.exe\n");
  disc->Add("Extras/t.avi", "x");
  disc->Add("Setup/p.exe", "MZ");
  disc->Add("readme.txt", "read me");
  disc->Add("Skin/skin.ini", "[MainForm]\nColor=$00F0E0D0\nPlayImage=b.bmp\n[Icons]\nPlayIcon=p.ico\n");
  // Each picture at its place's size.
  disc->Add("Skin/b.bmp", MakeBmp24(105, 49, 0x336699));
  // The icon has the 19 x 15 pixels of the play icon's place, as the bitmap above has the button's
  // 105 x 49. Another size would raise one of the traps about a picture that is larger or smaller
  // than its place.
  IcoEntry icon;
  icon.width = 19;
  icon.height = 15;
  disc->Add("Skin/p.ico", MakeIco(std::vector<IcoEntry>{icon}));
  return disc;
}

TEST(DiscCheckTest, ACompleteDiscHasNoTrapAndTellsWhatTheLauncherDoes) {
  std::unique_ptr<DiscFolder> disc(MakeCompleteDisc());
  const DiscReport r = Check(*disc);
  EXPECT_TRUE(r.findings.empty()) << Describe(r);
  EXPECT_EQ(authoring::ExitCode(r), 0);
  EXPECT_EQ(r.description, "movie.ini");
  EXPECT_EQ(r.layout, authoring::WindowLayout::Compact);
  EXPECT_EQ(r.width, 202);
  EXPECT_EQ(r.height, 300);
  EXPECT_EQ(r.title, "The Long Voyage 1/2");
  EXPECT_EQ(r.language, authoring::WindowLanguage::English);
  EXPECT_TRUE(r.movieDescription);
  EXPECT_TRUE(r.extrasTab);
  EXPECT_TRUE(r.programsTab);
  // The list has a fixed shape: entries 0 to 2 are the trailers, 3 and 4 the programs and 5 the
  // readme. Entries that the description doesn't ask for are present but not shown, so tests can
  // use an index without searching, once this size has been asserted.
  ASSERT_EQ(r.links.size(), 6u);
  EXPECT_TRUE(r.links[0].shown);   // trailer 1
  EXPECT_FALSE(r.links[1].shown);  // trailers 2 and 3 not asked for
  EXPECT_TRUE(r.links[3].shown);   // program 1
  EXPECT_TRUE(r.links[5].shown);   // readme
  EXPECT_EQ(r.skinFile, "Skin\\skin.ini");
  ASSERT_EQ(r.pictures.size(), 2u);
  EXPECT_EQ(r.pictures[0].key, "PlayImage");
  EXPECT_EQ(r.pictures[0].kind, "bitmap");
  EXPECT_EQ(r.pictures[0].width, 105);
  EXPECT_EQ(r.pictures[0].height, 49);
  EXPECT_EQ(r.pictures[1].kind, "icon");
  EXPECT_TRUE(r.playerOnDisc);
  EXPECT_EQ(r.playerPath, "Mirovex\\Mvxrun.exe");
  ASSERT_EQ(r.starts.size(), 1u);
  EXPECT_TRUE(r.starts[0].player);
  EXPECT_EQ(r.starts[0].parameter, "D:\\movie.ini");
  EXPECT_EQ(r.afterwards, authoring::Afterwards::Closes);
  EXPECT_EQ(r.closeSeconds, 60);
  EXPECT_FALSE(r.warningsOn);
  // Compares the whole launch part, so a row that is added, dropped or moved fails here even if
  // the fields checked above are right.
  EXPECT_EQ(Words(authoring::LaunchRows(r)),
            "Player: Mirovex\\Mvxrun.exe (on the disc)\n"
            "Starts: the player with the parameter \"D:\\movie.ini\"\n"
            "Warnings: off: no check runs before the launch\n"
            "Afterwards: the launcher closes itself 60 s after the launch\n");
}

// The checker reads as the launcher does: what a repeated section or a
// header with an extra "]" holds never reaches the window, and the traps say
// which keys and which section.
TEST(DiscCheckTest, RepeatedSectionsAndExtraBracketsAreReadAsTheLauncherReadsThem) {
  // The title is checked next to the message because it shows what the launcher really read, while
  // the message explains why.
  struct Case {
    const char* description;
    const char* title;
    TrapId id;
    const char* message;
  };
  // In the second disc the first [Movie] is empty, so the title falls back to the built-in one.
  // CD=1 lies below the second [Main] and isn't read, so "/2" has no number before it. Keys out of
  // reach are named once whatever their case: Title and title give one entry. For an extra bracket
  // the name runs to the last "]" without the blanks at its ends, so "[Movie] ]" is read as
  // "[Movie]]" and "[ Movie ]x]" as "[Movie ]x]".
  const Case cases[] = {
      {"[Movie]\nTitle=A\n[Main]\nCD=1\n[MOVIE]\nTitle=B\nCredits\ntitle=C\n", "A", TrapId::RepeatedSection,
       "[MOVIE] is written a second time: the launcher searches only the one at line 1 and never sees Title and "
       "Credits below this header"},
      {"[Main]\nNumberCDs=2\n[Movie]\n[Main]\nCD=1\n[Movie]\nTitle=B\n", "TRELVAN MIROVEX AUTORUN /2",
       TrapId::RepeatedSection,
       "[Main] is written a second time: the launcher searches only the one at line 1 and never sees CD below this "
       "header"},
      {"[Movie]]\nTitle=B\n", "TRELVAN MIROVEX AUTORUN", TrapId::HeaderExtraBracket,
       "the header holds more than one \"]\" and its name runs to the last one: the launcher reads the section "
       "[Movie]] here, not [Movie]"},
      {"[Movie] ]\nTitle=B\n", "TRELVAN MIROVEX AUTORUN", TrapId::HeaderExtraBracket,
       "the header holds more than one \"]\" and its name runs to the last one: the launcher reads the section "
       "[Movie]] here, not [Movie]"},
      {"[Movie]\nTitle=A\n[ Movie ]x]\nTitle=B\n", "A", TrapId::HeaderExtraBracket,
       "the header holds more than one \"]\" and its name runs to the last one: the launcher reads the section "
       "[Movie ]x] here, not [Movie]"},
  };
  for (const Case& c : cases) {
    DiscFolder disc;
    disc.Add("disc.ini", c.description);
    const DiscReport r = Check(disc);
    EXPECT_EQ(r.title, c.title) << c.description;
    const Finding* f = Find(r, c.id);
    ASSERT_NE(f, nullptr) << c.description << Describe(r);
    EXPECT_EQ(authoring::FindingMessage(*f), c.message);
    // Told once, as what it is: not again as an unknown section or key.
    EXPECT_EQ(Find(r, TrapId::UnknownSection), nullptr) << Describe(r);
    EXPECT_EQ(Find(r, TrapId::UnknownSectionNoMatch), nullptr) << Describe(r);
    EXPECT_EQ(Find(r, TrapId::UnknownKey), nullptr) << Describe(r);
    EXPECT_EQ(Find(r, TrapId::DuplicateKey), nullptr) << Describe(r);
  }
}

TEST(DiscCheckTest, LayoutsFollowTheBannerAndHideBanner) {
  // A 4 x 3 bitmap is enough for the full layout: the presence of a banner decides, not its size.
  // HideBanner=1 wins over an existing banner. Compact and light share the window size 202 x 300,
  // so the layout has to be compared by itself, as the numbers couldn't tell them apart.
  struct Case {
    std::map<std::string, std::string> files;
    authoring::WindowLayout layout;
    int width, height;
  } cases[] = {
      {{{"disc.ini", "[Movie]\nTitle=A\n"}, {"banner.bmp", kBmp}}, authoring::WindowLayout::Full, 425, 335},
      {{{"disc.ini", "[Movie]\nTitle=A\n"}}, authoring::WindowLayout::Compact, 202, 300},
      {{{"disc.ini", "[Autorun]\nHideBanner=1\n"}, {"banner.bmp", kBmp}}, authoring::WindowLayout::Light, 202, 300},
  };
  for (const Case& c : cases) {
    DiscFolder disc;
    Build(disc, c.files);
    const DiscReport r = Check(disc);
    EXPECT_EQ(r.layout, c.layout);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
  }
}

TEST(DiscCheckTest, OnlyTheFullLayoutShowsTheTitleStrip) {
  // The same skin and picture appear in the three layouts. An empty detail means that there is
  // nothing to add to a picture that is shown.
  struct Case {
    const char* description;
    bool banner;
    const char* detail;
  } cases[] = {
      {"[Autorun]\nSkinsPath=Skin\n", true, ""},
      {"[Autorun]\nSkinsPath=Skin\n", false, "not shown: the compact layout has no title strip"},
      {"[Autorun]\nSkinsPath=Skin\nHideBanner=1\n", true, "not shown: the light layout has no title strip"},
  };
  for (const Case& c : cases) {
    DiscFolder disc;
    disc.Add("disc.ini", c.description);
    disc.Add("Skin/s.ini", "[MainForm]\nMainBar=bar.bmp\n");
    disc.Add("Skin/bar.bmp", kBmp);
    if (c.banner) disc.Add("banner.bmp", kBmp);
    const DiscReport r = Check(disc);
    ASSERT_EQ(r.pictures.size(), 1u) << Describe(r);
    // The launcher loads the picture in each layout, even where it has no place to draw it. The
    // state therefore stays Loaded, and just the words beside it tell that it isn't visible. A
    // damaged title strip would matter in the compact layout too.
    EXPECT_EQ(r.pictures[0].state, authoring::PictureState::Loaded);
    EXPECT_EQ(authoring::PictureDetailWords(r.pictures[0], r.layout), c.detail) << authoring::WindowLayoutName(r.layout);
  }
}

TEST(DiscCheckTest, WithoutSkinsPathTheDescriptionIsTheSkinAndNoSkinKeyIsMissed) {
  DiscFolder disc;
  disc.Add("disc.ini", "[Autorun]\nAutoPlay=1\n[Movie]\nTitle=A\n");
  const DiscReport r = Check(disc);
  // With no SkinsPath the skin is searched for in the disc's root, and the first thing found there
  // is the description. The backslash in front is part of the name under which it is known as a
  // skin file, and it sets this role apart from the plain "disc.ini".
  EXPECT_EQ(r.skinFolder, "\\");
  EXPECT_EQ(r.skinFile, "\\disc.ini");
  EXPECT_EQ(r.skinFileNote, DiscReport::SkinFileNote::IsDescription);
  EXPECT_NE(Words(authoring::WindowRows(r)).find("Skin file: \\disc.ini (the disc description itself)"),
            std::string::npos);
  EXPECT_TRUE(r.pictures.empty());
  EXPECT_NE(Find(r, TrapId::SkinsPathMissing), nullptr);
  // Read as a skin, the description holds sections such as [Movie] that a skin file doesn't know.
  // They must not be reported, since the file is right as a description.
  EXPECT_EQ(Find(r, TrapId::UnknownSectionNoMatch), nullptr) << Describe(r);
  EXPECT_EQ(Find(r, TrapId::UnknownSection), nullptr) << Describe(r);
}

TEST(DiscCheckTest, WithoutSkinsPathSkinKeysInTheDescriptionLoadFromTheRoot) {
  DiscFolder disc;
  disc.Add("disc.ini", "[Movie]\nTitle=A\n[MainForm]\nMainBar=bar.png\n");
  disc.Add("bar.png", "png");
  const DiscReport r = Check(disc);
  const Finding* f = Find(r, TrapId::PictureError);
  ASSERT_NE(f, nullptr) << Describe(r);
  EXPECT_EQ(f->file, "\\disc.ini");
  EXPECT_EQ(f->line, 4);
  EXPECT_EQ(f->key, "MainBar");
  // The error box that this picture causes at start-up is already explained by the finding above.
  // A second trap about the same box would count one mistake twice.
  EXPECT_EQ(Find(r, TrapId::StartupErrorBox), nullptr) << Describe(r);
}

TEST(DiscCheckTest, LaunchTellsThePowerOffAndTheChecksWithWarnings) {
  DiscFolder disc;
  // Each key leaves its mark on the launch rows: ShutDownWindows brings the power-off, Warnings
  // turns the checks on, Skin names the player skin to check, and the name of program 2 chooses
  // the codec check. The disc holds no Mirovex folder, so the player has to come from the
  // registry.
  disc.Add("disc.ini",
           "[Autorun]\nShutDownWindows=1\nWarnings=1\n[Options]\nSkin=Ocean\n[Programs]\nProg2Name=XviD codec\n");
  const DiscReport r = Check(disc);
  EXPECT_FALSE(r.playerOnDisc);
  // rfind with position 0 tests the beginning of the string and nothing else, so whatever follows
  // the key's name is left open.
  EXPECT_EQ(r.playerRegistryKey.rfind("HKEY_CURRENT_USER\\Software\\Mirolabs\\mirovex", 0), 0u) << r.playerRegistryKey;
  EXPECT_EQ(r.afterwards, authoring::Afterwards::EndOfMovieWatch);
  const std::string checks = Words(authoring::LaunchRows(r));
  EXPECT_NE(checks.find("registry"), std::string::npos) << checks;
  EXPECT_NE(checks.find("\\Software\\Mirolabs\\mirovex,"), std::string::npos) << checks;
  EXPECT_NE(checks.find("powers the computer off"), std::string::npos) << checks;
  EXPECT_NE(checks.find("the player's version"), std::string::npos) << checks;
  EXPECT_NE(checks.find("the player skin \"Ocean\""), std::string::npos) << checks;
  EXPECT_NE(checks.find("the XviD codec"), std::string::npos) << checks;
  // The codec check follows the one that the program's name asks for. With "XviD codec" the other
  // codec must not be mentioned at all.
  EXPECT_EQ(checks.find("DivX"), std::string::npos) << checks;
  // The bare computer's answer: the player is missing and the launch stops.
  EXPECT_NE(checks.find("Please install Mirovex through programs section"), std::string::npos) << checks;
}

TEST(DiscCheckTest, AStartupErrorHidesTheLanguageAndTheTabs) {
  DiscFolder disc;
  // Apart from the skin the disc is in order: the trailer has its text, its path and its file, and
  // Lang has the right spelling. What is missing from the report below is therefore due to the
  // picture of unknown type, which ends the start-up before the language table and the links.
  disc.Add("disc.ini", "[Autorun]\nSkinsPath=Skin\n[Options]\nLang=Greek\n[Extras]\nDescr1=T\nPath1=t.avi\n");
  disc.Add("t.avi", "x");
  disc.Add("Skin/s.ini", "[MainForm]\nMainBar=bar.png\n");
  disc.Add("Skin/bar.png", "png");
  const DiscReport r = Check(disc);
  EXPECT_EQ(r.language, authoring::WindowLanguage::None);
  EXPECT_NE(Words(authoring::WindowRows(r)).find("Language: none (start-up stopped before the language table)\n"),
            std::string::npos);
  ASSERT_EQ(r.errorBoxes.size(), 1u);
  EXPECT_EQ(r.errorBoxes[0], "Unknown picture file extension (.png)");
  EXPECT_FALSE(r.links[0].shown);
  EXPECT_EQ(authoring::HiddenWords(r.links[0].hidden), "start-up stopped at an error");
  // One error for the one box, at the key that causes it.
  EXPECT_EQ(r.Count(authoring::Severity::Error), 1) << Describe(r);
}

TEST(DiscCheckTest, AfterAStartupErrorEveryLineSaysWhatReallyHappens) {
  // A PNG and then a GIF in the skin: the skin run ends at the PNG's box.
  DiscFolder disc;
  disc.Add("disc.ini", "[Autorun]\nSkinsPath=Skin\nWarnings=1\n");
  disc.Add("Skin/s.ini", "[MainForm]\nMainBar=bar.png\nPlayImage=play.gif\n");
  disc.Add("Skin/bar.png", "png");
  disc.Add("Skin/play.gif", "GIF89a");
  disc.Add("readme.txt", "read me");
  const DiscReport r = Check(disc);
  // Two pictures would fail, but there is one box, because the first error ends the run through
  // the skin. The GIF has to be told as a later error, which shows once the first is mended, and
  // not as a box that the viewer sees now.
  ASSERT_EQ(r.errorBoxes.size(), 1u);
  const Finding* gif = Find(r, TrapId::PictureErrorLater, "PlayImage");
  ASSERT_NE(gif, nullptr) << Describe(r);
  EXPECT_NE(authoring::FindingMessage(*gif).find("is not reached"), std::string::npos);
  for (const Finding& f : r.findings)
    EXPECT_FALSE(f.id == TrapId::PictureError && f.key == "PlayImage") << Describe(r);
  ASSERT_EQ(r.pictures.size(), 2u);
  EXPECT_EQ(r.pictures[1].state, authoring::PictureState::NotReached);
  // The readme search comes after the skin: it never ran.
  ASSERT_EQ(r.links.size(), 6u);
  EXPECT_EQ(authoring::HiddenWords(r.links[5].hidden), "start-up stopped at an error, before the search for a readme");
  // The player's missing box has no text without the language table.
  const std::string checks = Words(authoring::LaunchRows(r));
  // Two quotes with nothing between them would mean that the report quoted an empty text. The box
  // without a text has to be described in words instead.
  EXPECT_EQ(checks.find("\"\""), std::string::npos) << checks;
  EXPECT_NE(checks.find("a box with no text (start-up stopped before the language table)"), std::string::npos) << checks;
}

TEST(DiscCheckTest, ABannerErrorLeavesTheSkinUnreadNotMissing) {
  // The banner fails in two ways: by content that isn't a JPEG, and under a limit on how much the
  // disc hands out. A limit of 0 means that Check sets none.
  struct Case {
    const char* name;
    std::string banner;
    size_t maxFileBytes;
  } cases[] = {
      {"PNG data in banner.jpg", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'x'), 0},
      {"a banner too large to read", std::string(4096, 'x'), 2048},
  };
  for (const Case& c : cases) {
    DiscFolder disc;
    disc.Add("disc.ini", "[Autorun]\nSkinsPath=Skin\n");
    disc.Add("Skin/s.ini", "[MainForm]\nColor=$FF\n");
    disc.Add("banner.jpg", c.banner);
    const DiscReport r = Check(disc, c.maxFileBytes);
    EXPECT_EQ(Find(r, TrapId::SkinFileMissing), nullptr) << c.name << "\n" << Describe(r);
    EXPECT_NE(Find(r, TrapId::BannerError), nullptr) << c.name << "\n" << Describe(r);
    // The skin file is still found and named, since it does lie on the disc. The note says that
    // the launcher stopped before reading it, and the report must not turn that into a missing
    // file.
    EXPECT_EQ(r.skinFile, "Skin\\s.ini") << c.name;
    EXPECT_EQ(r.skinFileNote, DiscReport::SkinFileNote::NotRead) << c.name;
  }
}

TEST(DiscCheckTest, ALargeBannerIsMeasuredAndItsCostTold) {
  uint32_t seed = 1;
  // Pseudo-random pixels compress badly, which pushes the JPEG over the size that the trap needs.
  // The start value is fixed, so the same file comes out on each run. The shift drops the low bits
  // of the generator, which vary least, and leaves 24 bits for a colour. The lambda keeps a
  // reference to seed, which must therefore outlive it.
  const PixelFn noise = [&seed](int, int) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  // The third field is a part of the message, and an empty one says that BannerLarge must be
  // absent. The two large files are told differently: the JPEG by what its decoding costs and the
  // bitmap, whose 640 x 600 pixels at 3 bytes take 1,152,000 bytes, by the time to read it off the
  // disc.
  struct Case {
    const char* name;
    std::string file, content;
    const char* cost;  // "" when the banner costs nothing worth a line
  } cases[] = {
      {"a photo-sized JPEG", "banner.jpg", MakeJpeg(1200, 900, noise, 95), "decoding it alone adds about "},
      {"a large bitmap", "banner.bmp", MakeBmp24(640, 600, 0x336699), "reading it off a fast CD drive"},
      {"a JPEG of its place", "banner.jpg", MakeJpeg(210, 305, 0x336699), ""},
  };
  for (const Case& c : cases) {
    DiscFolder disc;
    disc.Add("disc.ini", "[Movie]\nTitle=A\n");
    disc.Add(c.file, c.content);
    const DiscReport r = Check(disc);
    EXPECT_EQ(r.bannerBytes, static_cast<long long>(c.content.size())) << c.name;
    const std::string window = Words(authoring::WindowRows(r));
    EXPECT_NE(window.find(std::to_string(c.content.size()) + " bytes"), std::string::npos) << c.name << ": " << window;
    const Finding* f = Find(r, TrapId::BannerLarge);
    if (!*c.cost) {
      EXPECT_EQ(f, nullptr) << c.name << "\n" << Describe(r);
      continue;
    }
    // Guards the test's own material. If the encoder made the file smaller than 1 MiB, the missing
    // finding would look like a fault of the checker, so this stops first and says why.
    ASSERT_GE(c.content.size(), 1024u * 1024u) << c.name << ": the fixture is too small to show the trap";
    ASSERT_NE(f, nullptr) << c.name << "\n" << Describe(r);
    EXPECT_EQ(f->file, c.file);
    EXPECT_NE(authoring::FindingMessage(*f).find(c.cost), std::string::npos) << authoring::FindingMessage(*f);
  }
}

TEST(DiscCheckTest, AUtf16BigEndianDescriptionIsNamedOnce) {
  // Without SkinsPath the description is the skin file too: one error, not two.
  DiscFolder disc;
  disc.Add("odysseia.ini", std::string("\xFE\xFF\0[\0M\0o\0v\0i\0e\0]", 16));
  const DiscReport r = Check(disc);
  EXPECT_EQ(r.Count(authoring::Severity::Error), 1) << Describe(r);
  EXPECT_EQ(r.descriptionEncoding, authoring::TextKind::Utf16BeBom);
  // The big-endian text is full of zero bytes, which would be reported by themselves in an
  // unmarked file. Here the byte-order mark already explains them.
  EXPECT_EQ(Find(r, TrapId::NulBytes), nullptr) << Describe(r);
}

TEST(DiscCheckTest, CharactersThatWindows1253LacksAreNamedOnTheirLine) {
  DiscFolder disc;
  disc.Add("disc.ini", Utf16Le(u"[Movie]\r\nTitle=\u039F\u03B4\u03CD\u03C3\u03C3\u03B5\u03B9\u03B1 caf\u00e9 \U0001F3AC\u00e9\r\n"
                               u"[Extras]\r\nDescr1=\u20AC 5\r\nDescr2=\u00fc\r\n"));
  const DiscReport r = Check(disc);
  // Pointers into the report's findings, kept in report order. A line gives one finding however
  // many characters it loses, so two lines with losses make two entries.
  std::vector<const Finding*> lost;
  for (const Finding& f : r.findings)
    if (f.id == TrapId::LostCharacters) lost.push_back(&f);
  // The Greek letters and the euro sign are in the code page; é, 🎬 and ü are not.
  ASSERT_EQ(lost.size(), 2u) << Describe(r);
  EXPECT_EQ(lost[0]->line, 2);
  // Each character is named once, in the order in which it first appears: é stands twice on the
  // line and is listed once. The film symbol is two UTF-16 units in the file, but it is counted as
  // the single character U+1F3AC.
  EXPECT_EQ(authoring::FindingMessage(*lost[0]), "U+00E9, U+1F3AC have no place in Windows-1253: the launcher shows each as \"?\"");
  EXPECT_EQ(lost[1]->line, 5);
  EXPECT_EQ(lost[1]->key, "Descr2");
  // With a single character the sentence turns to the singular, "has" and "it" in place of "have"
  // and "each".
  EXPECT_EQ(authoring::FindingMessage(*lost[1]), "U+00FC has no place in Windows-1253: the launcher shows it as \"?\"");
}

TEST(DiscCheckTest, AUnicodeDescriptionIsReadAndNamed) {
  DiscFolder disc;
  // "[Movie]\r\nTitle=Ταξίδι" in UTF-16 LE with its mark, as Notepad saves "Unicode".
  std::string utf16 = "\xFF\xFE";
  // The braces choose the constructor that takes a list of characters, which gives the letter
  // followed by a zero byte. With parentheses the same arguments would mean as many zero bytes as
  // the letter's code.
  for (char c : std::string("[Movie]\r\nTitle=")) utf16 += std::string{c, '\0'};
  for (uint16_t u : {0x03A4, 0x03B1, 0x03BE, 0x03AF, 0x03B4, 0x03B9}) {
    utf16 += static_cast<char>(u & 0xFF);
    utf16 += static_cast<char>(u >> 8);
  }
  disc.Add("disc.ini", utf16);
  const DiscReport r = Check(disc);
  EXPECT_EQ(r.descriptionEncoding, authoring::TextKind::Utf16LeBom);
  // The report keeps the title in Windows-1253, so it is converted before it is compared with the
  // UTF-8 bytes. The two traps below would be wrong for this file: its zero bytes come from its
  // encoding, and its mark names that encoding.
  EXPECT_EQ(config::Utf8FromCp1253(r.title), "\xCE\xA4\xCE\xB1\xCE\xBE\xCE\xAF\xCE\xB4\xCE\xB9");
  EXPECT_EQ(Find(r, TrapId::NulBytes), nullptr);
  EXPECT_EQ(Find(r, TrapId::Utf8Unmarked), nullptr);
}

TEST(DiscCheckTest, HostileFoldersGiveAReportNotACrashOrAHang) {
  // One clock runs over all the blocks below, and the limit at the end holds for their sum. The
  // steady clock is used because a change of the system time can't move it.
  const auto started = std::chrono::steady_clock::now();
  {  // A 10 MB description of one line and binary noise.
    DiscFolder disc;
    std::string big = "[Movie]\nTitle=" + std::string(10 * 1024 * 1024, 'x');
    // The loop begins at offset 0, so the "[" of the header is overwritten by a zero byte, and
    // further bytes are changed along the whole length. The test asks just for a report with an
    // error and not for a certain trap.
    for (size_t i = 0; i < big.size(); i += 4099) big[i] = static_cast<char>(i * 7);
    disc.Add("disc.ini", big);
    const DiscReport r = Check(disc);
    EXPECT_EQ(authoring::ExitCode(r), 1);
  }
  {  // A million lines the launcher never reads: the first hundred, then a count.
    DiscFolder disc;
    std::string lines = "[Autorun]\n";
    // The keys all differ because of the number, so they are unknown keys and not repeats of one
    // key. A report with one finding for each would be as long as the file; the limit below shows
    // that the list is cut.
    for (int i = 0; i < 500000; ++i) lines += "Autoplai" + std::to_string(i) + "=yes\n";
    disc.Add("disc.ini", lines);
    const DiscReport r = Check(disc);
    EXPECT_LT(r.findings.size(), 300u);
    const Finding* more = Find(r, TrapId::MoreNotListed);
    ASSERT_NE(more, nullptr) << Describe(r);
    EXPECT_EQ(more->file, "disc.ini");
    EXPECT_NE(authoring::FindingMessage(*more).find("more \"unknown-key\" traps in this file are not listed"), std::string::npos);
  }
  {  // A bitmap that claims 100000 x 100000 pixels, and a picture behind a link loop.
    DiscFolder disc;
    disc.Add("disc.ini", kSkinsPath);
    // The size is a claim in the header and no pixels are set for it. Reserving room for 100000 x
    // 100000 pixels before looking at the file's length would ask for many gigabytes.
    BmpSpec huge;
    huge.width = 100000;
    huge.height = 100000;
    disc.Add("Skin/s.ini", "[MainForm]\nPlayImage=huge.bmp\nMainBar=loop.bmp\n");
    disc.Add("Skin/huge.bmp", MakeBmp(huge));
    // The first link points to itself, so it is listed in its folder but can't be opened. The
    // second points to the folder that contains it, so a walk through the disc that followed such
    // links would go down without end.
    disc.AddLink("Skin/loop.bmp", "loop.bmp");
    disc.AddLink("Skin/Loop", ".");
    const DiscReport r = Check(disc);
    ASSERT_NE(Find(r, TrapId::PictureError), nullptr) << Describe(r);
    EXPECT_EQ(Find(r, TrapId::PictureError)->key, "PlayImage");
    ASSERT_NE(Find(r, TrapId::PictureIsFolder), nullptr) << Describe(r);  // listed, but no file
    EXPECT_EQ(Find(r, TrapId::PictureIsFolder)->key, "MainBar");
  }
  {  // A folder named like every file the launcher looks for, and a pipe.
    DiscFolder disc;
    for (const char* f : {"disc.ini/", "banner.jpg/", "banner.bmp/", "readme.txt/", "autorun.inf/",
                          "Trelvan_Mirovex_Autorun.exe/", "Mirovex/Mvxrun.exe/", "movie.avi/"})
      disc.AddFolder(f);
    // Opening a pipe for reading waits until someone writes to it, which nobody does here. The
    // ending makes it a candidate for the disc description, so the checker does come across it and
    // has to see that it is no regular file before it reads.
    ASSERT_EQ(mkfifo(disc.Host("z.mvi").c_str(), 0600), 0);
    const DiscReport r = Check(disc);
    EXPECT_NE(Find(r, TrapId::FileUnreadable), nullptr) << Describe(r);  // the pipe
    EXPECT_NE(Find(r, TrapId::ReadmeIsFolder), nullptr);
    EXPECT_NE(Find(r, TrapId::AutorunMissing), nullptr);
    EXPECT_NE(Find(r, TrapId::LauncherMissing), nullptr);
    EXPECT_FALSE(r.playerOnDisc);
  }
  {  // A description the disc cannot give out.
    DiscFolder disc;
    disc.Add("disc.ini", "[Movie]\nTitle=A\n");
    const DiscReport r = Check(disc, 4);
    ASSERT_NE(Find(r, TrapId::FileUnreadable), nullptr) << Describe(r);
    EXPECT_NE(authoring::FindingMessage(*Find(r, TrapId::FileUnreadable)).find("Not enough memory"), std::string::npos);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

TEST(DiscCheckTest, BannerIsCheckedAsItIsReadNeverHeldWhole) {
  // The disc hands no file out whole above 4 KB: a banner of hundreds of
  // megabytes read whole would hold that much memory.
  DiscFolder disc;
  disc.Add("disc.ini", "[Movie]\nTitle=A\n");
  const std::string banner = MakeJpeg(600, 400, [](int x, int y) { return ((x / 8 + y / 8) & 1) ? 0xFFFFFFu : 0u; });
  // The chequered pattern gives the JPEG enough detail to exceed the limit passed to Check below.
  // Without this guard a smaller file could be handed out whole, and the test would pass without
  // proving anything.
  ASSERT_GT(banner.size(), 4096u);
  disc.Add("banner.jpg", banner);
  // The limit of 4096 leaves the short disc.ini readable and forbids a whole read of the banner.
  // An empty list of error boxes then means that the banner was decoded from pieces.
  const DiscReport r = Check(disc, 4096);
  EXPECT_TRUE(r.errorBoxes.empty()) << Describe(r);
  EXPECT_EQ(r.layout, authoring::WindowLayout::Full);
  EXPECT_EQ(r.bannerKind, "JPEG");
  // What the launcher reads of it is still counted.
  EXPECT_EQ(r.bannerBytes, static_cast<long long>(banner.size()));
}

TEST(DiscCheckTest, TheProcessIsLeftAsItWasFound) {
  std::unique_ptr<DiscFolder> disc(MakeCompleteDisc());
  // Clears whatever an earlier test may have left, so that the expectations below measure what
  // Check leaves behind. The checker runs the launcher's code within this process, and the global
  // services and the main form have to be back to nothing when it returns; otherwise a later run
  // would see an earlier disc.
  platform::Sys() = platform::Services{};
  Check(*disc);
  Check(*disc);  // twice: nothing of the first run shows in the second
  EXPECT_FALSE(platform::Sys().fs.Provided());
  EXPECT_FALSE(platform::Sys().boxes.Provided());
  EXPECT_EQ(shell::FrmMain, nullptr);
}

TEST(DiscCheckTest, JsonHoldsTheSameReport) {
  DiscFolder disc;
  disc.Add("disc.ini", "[Autorun]\nAutoPlay=yes\n[Movie]\nTitle=\xD4\xE1\xEE\xDF\xE4\xE9\n");
  disc.Add("Skin/s.ini", "[MainForm]\nMainBar=x.png\n");
  const DiscReport r = Check(disc);
  const nlohmann::json j = nlohmann::json::parse(authoring::RenderJson(r, "disc"));
  // The report holds the title in Windows-1253, but JSON text is UTF-8, so the renderer has to
  // convert it. The raw bytes would not be valid UTF-8.
  EXPECT_EQ(j["window"]["title"], "\xCE\xA4\xCE\xB1\xCE\xBE\xCE\xAF\xCE\xB4\xCE\xB9");  // Greek in UTF-8
  EXPECT_EQ(j["errors"], r.Count(authoring::Severity::Error));
  EXPECT_EQ(j["warnings"], r.Count(authoring::Severity::Warning));
  ASSERT_EQ(j["traps"].size(), r.findings.size());
  const auto& first = j["traps"][0];
  EXPECT_EQ(first["trap"], "flag-word");
  EXPECT_EQ(first["severity"], "warning");
  EXPECT_EQ(first["file"], "disc.ini");
  EXPECT_EQ(first["line"], 2);
  EXPECT_EQ(first["key"], "AutoPlay");

  const std::string text = authoring::RenderText(r, "disc");
  EXPECT_NE(text.find("warning disc.ini:2: AutoPlay: \"yes\" is not a number"), std::string::npos) << text;
  EXPECT_NE(text.find("\"\xCE\xA4\xCE\xB1\xCE\xBE\xCE\xAF\xCE\xB4\xCE\xB9\""), std::string::npos) << text;
}

TEST(DiscCheckTest, AGreekDiscShowsItsGreekNamesAsAGreekWindowsFindsThem) {
  DiscFolder disc;
  // Τρέιλερ in the description's Windows-1253; the folder's names are UTF-8.
  disc.Add("disc.ini", "[Options]\nLang=Greek\n[Extras]\nDescr1=T\nPath1=Extras\\\xD4\xF1\xDD\xE9\xEB\xE5\xF1.avi\n");
  disc.Add("Extras/\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi", "x");
  disc.Add("\xCE\x94\xCE\xB9\xCE\xAC\xCE\xB2\xCE\xB1\xCF\x83\xCE\xAD \xCE\xBC\xCE\xB5.txt", "x");
  const DiscReport r = Check(disc);
  EXPECT_EQ(Find(r, TrapId::TrailerHidden), nullptr) << Describe(r);
  ASSERT_EQ(r.links.size(), 6u);
  EXPECT_TRUE(r.links[0].shown);
  EXPECT_TRUE(r.links[5].shown);
  const std::string text = authoring::RenderText(r, "disc");
  // The readme entry as the window shows it ("Δες το ..."), and the file it
  // opens, in Greek.
  EXPECT_NE(text.find("Readme              shown: \"\xCE\x94\xCE\xB5\xCF\x82 \xCF\x84\xCE\xBF"),
            std::string::npos) << text;
  EXPECT_NE(text.find("\" opens \xCE\x94\xCE\xB9\xCE\xAC\xCE\xB2\xCE\xB1\xCF\x83\xCE\xAD \xCE\xBC\xCE\xB5.txt\n"), std::string::npos) << text;
  // Although the trailer is found, the text has to say on which Windows that holds. The launcher
  // opens the path by its Windows-1253 bytes, which mean other letters under another code page.
  EXPECT_NE(text.find("only on a Windows whose code page for programs without Unicode is Greek (1253); on any other, "
                      "trailer 1 does not show"),
            std::string::npos)
      << text;
}

TEST(DiscCheckTest, OnAWindowsOfAnotherCodePageAGreekPathIsNotFoundAndSaysWhy) {
  // The Windows checker on a Western Windows: the description's Greek bytes
  // name another file there. Here the folder's own names stand for that.
  struct Case {
    // The path is in Windows-1253 bytes. The code page is the one of the Windows that runs the
    // checker, and it decides which reason is given for the same missing file.
    const char* path;
    unsigned codePage;
    const char* why;
  } cases[] = {
      {"Extras\\\xD4\xF1\xDD\xE9\xEB\xE5\xF1.avi", 1252,
       "which this Windows does not find: it reads the path's letters beyond ASCII in its code page for programs "
       "without Unicode (1252); only a Windows whose code page is Greek (1253) reads them as written"},
      {"Extras\\\xD4\xF1\xDD\xE9\xEB\xE5\xF1.avi", 1253, "which the disc does not hold"},
      {"Extras\\gone.avi", 1252, "which the disc does not hold"},
  };
  for (const Case& c : cases) {
    DiscFolder disc;
    disc.Add("disc.ini", std::string("[Extras]\nDescr1=T\nPath1=") + c.path + "\n");
    disc.Add("Extras/\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi", "x");
    // The folder is used directly, without the Greek view, so the path's bytes don't match the
    // UTF-8 name and the trailer stays hidden in all three cases. The reason has to differ: 1252
    // explains a path with Greek letters, while with 1253, or with a path in plain ASCII, the code
    // page can't be the cause and the file is simply said to be missing.
    platform::PosixDiscFileSystem fs(disc.Root());
    const DiscReport r = authoring::CheckDisc(fs, fs.DriveRoot(), nullptr, c.codePage);
    ASSERT_FALSE(r.links[0].shown);
    const std::string why = authoring::HiddenWords(r.links[0].hidden);
    EXPECT_NE(why.find(c.why), std::string::npos) << c.codePage << ": " << why;
  }
}

// Each trap names the section and key of the file it concerns (the editor
// lists a finding at that field): the key as the line writes it, the section
// of its line, the key the file lacks, the header a section's trap is about;
// none for the file or the disc as a whole.
struct PlaceCase {
  // Serves as the test's name, under the same rules as in the first table. What differs from that
  // table is the expectation: the finding's section and key fields are compared, not its label and
  // line.
  const char* name;
  std::map<std::string, std::string> files;
  TrapId id;
  const char* file;
  // The name inside the brackets with the case of the file: "[autorun]" gives "autorun", and
  // "[Movie]]" gives "Movie]", because the name runs to the last bracket.
  const char* section;
  const char* key;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class FindingPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FindingPlaceTest, NamesItsSectionAndKey) {
  const PlaceCase& c = GetParam();
  DiscFolder disc;
  Build(disc, c.files);
  const DiscReport r = Check(disc);
  // Searches by trap alone, so a row's disc must be made so that the first finding of that trap is
  // the one meant.
  const Finding* f = Find(r, c.id);
  ASSERT_NE(f, nullptr) << c.name << ", found:\n" << Describe(r);
  EXPECT_EQ(f->file, c.file);
  EXPECT_EQ(f->section, c.section);
  EXPECT_EQ(f->key, c.key);
}

// Three kinds of place appear. A trap on a line gives that line's section and key. A trap about a
// header gives the section and an empty key. A trap about a key that isn't there still names where
// it belongs, as with SkinsPath in Autorun, or open and action in autorun.inf. Traps about a file
// or the disc leave both empty. The 22 in the last row is the content's length with its zero byte,
// which a bare literal would cut off.
INSTANTIATE_TEST_SUITE_P(
    FindingPlaces, FindingPlaceTest,
    ::testing::Values(
        PlaceCase{"FlagWord", {{"disc.ini", "[Autorun]\nAutoPlay=yes\n"}}, TrapId::FlagWord, "disc.ini", "Autorun", "AutoPlay"},
        PlaceCase{"KeyInOtherSection", {{"disc.ini", "[autorun]\nlang=Greek\n"}}, TrapId::KeyInOtherSection, "disc.ini", "autorun", "lang"},
        PlaceCase{"UnknownKey", {{"disc.ini", "[Autorun]\nAutoPlya=1\n"}}, TrapId::UnknownKey, "disc.ini", "Autorun", "AutoPlya"},
        PlaceCase{"DuplicateKey", {{"disc.ini", "[Movie]\nTitle=A\ntitle=B\n"}}, TrapId::DuplicateKey, "disc.ini", "Movie", "title"},
        PlaceCase{"ValueCut", {{"disc.ini", "[Movie]\nTitle=" + std::string(2100, 'x') + "\n"}}, TrapId::ValueCut, "disc.ini", "Movie", "Title"},
        PlaceCase{"RepeatedSection", {{"disc.ini", "[Movie]\nTitle=A\n[movie]\ntitle=B\n"}}, TrapId::RepeatedSection, "disc.ini", "movie", ""},
        PlaceCase{"UnknownSection", {{"disc.ini", "[Autorn]\nAutoPlay=1\n"}}, TrapId::UnknownSection, "disc.ini", "Autorn", ""},
        PlaceCase{"HeaderExtraBracket", {{"disc.ini", "[Movie]]\nTitle=A\n"}}, TrapId::HeaderExtraBracket, "disc.ini", "Movie]", ""},
        PlaceCase{"LangSpelling", {{"disc.ini", "[Options]\nLang=greek\n"}}, TrapId::LangSpelling, "disc.ini", "Options", "Lang"},
        PlaceCase{"VersionText", {{"disc.ini", "[main]\nversion=1.0\n"}}, TrapId::VersionText, "disc.ini", "main", "version"},
        PlaceCase{"NumberCdsWithoutCd", {{"disc.ini", "[Main]\nNumberCDs=2\n"}}, TrapId::NumberCdsWithoutCd, "disc.ini", "Main", "NumberCDs"},
        PlaceCase{"SkinsPathMissing", {{"disc.ini", "[Autorun]\nAutoPlay=1\n"}}, TrapId::SkinsPathMissing, "disc.ini", "Autorun", "SkinsPath"},
        PlaceCase{"SkinFolderMissing", {{"disc.ini", kSkinsPath}}, TrapId::SkinFolderMissing, "disc.ini", "Autorun", "SkinsPath"},
        PlaceCase{"TrailerFileMissing", {{"disc.ini", "[Extras]\nDescr1=T\nPath1=none.avi\n"}}, TrapId::TrailerHidden, "disc.ini", "Extras", "Path1"},
        PlaceCase{"TrailerPathMissing", {{"disc.ini", "[Extras]\nDescr3=T\n"}}, TrapId::TrailerHidden, "disc.ini", "Extras", "Descr3"},
        PlaceCase{"ProgramFileMissing", {{"disc.ini", "[Programs]\nProg1Name=P\nProg1Path=setup.exe\n"}}, TrapId::ProgramHidden, "disc.ini", "Programs", "Prog1Path"},
        PlaceCase{"Ampersand", {{"disc.ini", "[Movie]\nTitle=R&B\n"}}, TrapId::Ampersand, "disc.ini", "Movie", "Title"},
        PlaceCase{"LineBreakTyped", {{"disc.ini", "[Autorun]\nMovieDescription=a\\nb\n"}}, TrapId::LineBreakTyped, "disc.ini", "Autorun", "MovieDescription"},
        PlaceCase{"LostCharacters", {{"disc.ini", Utf16Le(u"[Autorun]\r\nAutoPlay=1\r\n[Movie]\r\nTitle=\u0142\r\n")}}, TrapId::LostCharacters, "disc.ini", "Movie", "Title"},
        PlaceCase{"PictureMissing", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nMainBar=gone.bmp\n"}}, TrapId::PictureMissing, "Skin\\s.ini", "MainForm", "MainBar"},
        PlaceCase{"ColourWord", {{"disc.ini", kSkinsPath}, {"Skin/s.ini", "[MainForm]\nColor=red\n"}}, TrapId::ColourWord, "Skin\\s.ini", "MainForm", "Color"},
        PlaceCase{"AutorunNoOpen", {{"autorun.inf", "[autorun]\r\nicon=Trelvan_Mirovex_Autorun.exe\r\n"}}, TrapId::AutorunNoOpen, "autorun.inf", "autorun", "open"},
        PlaceCase{"AutorunOpen", {{"autorun.inf", "[autorun]\r\nopen=other.exe\r\n"}, {"other.exe", "x"}}, TrapId::AutorunOpen, "autorun.inf", "autorun", "open"},
        PlaceCase{"AutorunIconMissing", {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nicon=gone.ico\r\n"}}, TrapId::AutorunIconMissing, "autorun.inf", "autorun", "icon"},
        PlaceCase{"AutorunNoAction", {{"autorun.inf", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\n"}}, TrapId::AutorunNoAction, "autorun.inf", "autorun", "action"},
        PlaceCase{"NoDescription", {{"readme.txt", "x"}}, TrapId::NoDescription, "", "", ""},
        PlaceCase{"AutorunMissing", {{"disc.ini", "[Autorun]\nAutoPlay=1\n"}}, TrapId::AutorunMissing, "autorun.inf", "", ""},
        PlaceCase{"NulBytes", {{"disc.ini", std::string("[Autorun]\nAutoPlay=1\0\n", 22)}}, TrapId::NulBytes, "disc.ini", "", ""}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(DiscCheckTest, TerminalSafeEscapesEveryControlCharacter) {
  // Escapes work byte by byte, as a backslash, x and two lowercase hex digits. A sequence that
  // isn't valid UTF-8 is escaped in each of its bytes, and so is an encoded C1 control, though it
  // is valid. U+00A0, the first character behind those controls, stays. One literal is split
  // before "31m" because the digits would otherwise be read as part of the hex escape, and another
  // has the length 9 because it holds a zero byte.
  struct Case {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"escape sequence", "A\x1b[31mRED", "A\\x1b[31mRED"},
      {"NUL, tab, line end", std::string("a\0b\tc\nd\re", 9), "a\\x00b\\x09c\\x0ad\\x0de"},
      {"DEL", "a\x7f", "a\\x7f"},
      {"C1 control in UTF-8", "a\xC2\x9B" "31m", "a\\xc2\\x9b31m"},
      {"bytes that are no UTF-8", "caf\xE9 \xFF", "caf\\xe9 \\xff"},
      {"Greek and symbols kept", "\xCE\x9F\xCE\xB4\xCF\x8D \xC2\xA0\xE2\x82\xAC \xF0\x9F\x8E\xAC",
       "\xCE\x9F\xCE\xB4\xCF\x8D \xC2\xA0\xE2\x82\xAC \xF0\x9F\x8E\xAC"},
      {"cut sequence at the end", "ab\xCE", "ab\\xce"},
      {"overlong and surrogate forms", "\xE0\x80\xAF\xED\xA0\x80", "\\xe0\\x80\\xaf\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(authoring::TerminalSafe(c.in), c.out) << c.name;
}

TEST(DiscCheckTest, TheTextReportNeverWritesAControlCharacter) {
  // A title that would colour the terminal, a trailer caption with a bell, a
  // picture named with ESC, and a skin file that goes on with random bytes.
  DiscFolder disc;
  disc.Add("a.ini", "[Autorun]\nSkinsPath=Skin\n[Movie]\nTitle=A\x1b[31mRED\n[Extras]\nDescr1=Bell\x07\nPath1=t.avi\n"
                    "[Al\x1b]2;owned\x07]\nKey\x1b[2J=1\n");
  disc.Add("t.avi", "x");
  // Filled below from a generator with a fixed start value, so a failure can be repeated. The
  // bytes take on all sorts of values, line ends and brackets among them, so the skin file
  // continues with accidental lines, and the findings quote parts of them.
  std::string noise(256 * 1024, '\0');
  uint32_t seed = 12345;
  for (char& c : noise) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  disc.Add("Skin/s.ini", "[MainForm]\nMainBar=\x1b[1mbar.bmp\n" + noise);
  disc.Add("z.txt", "x");
  const DiscReport r = Check(disc);
  const std::string text = authoring::RenderText(r, "disc\x1b[0m");
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The line end is the single control character let through; even a tab fails. The byte and its
    // offset are printed as numbers, since the character itself might not be visible.
    ASSERT_TRUE(b == '\n' || (b >= 0x20 && b != 0x7F)) << "byte " << int(b) << " at " << i << ":\n" << text;
    // The C1 controls U+0080 to U+009F are C2 followed by 80 to 9F in UTF-8, and some terminals
    // obey them like ESC. The check above lets these bytes pass because they are above 0x7F. C2
    // can't be the second byte of a character, so finding it means that one begins here.
    if (b == 0xC2 && i + 1 < text.size())
      ASSERT_GE(static_cast<unsigned char>(text[i + 1]), 0xA0) << "a C1 control at " << i;
  }
  EXPECT_NE(text.find("\"A\\x1b[31mRED\""), std::string::npos) << text;
  // The two backslashes in the output have different origins: the first separates folder and file,
  // and the second begins the escape of the ESC byte.
  EXPECT_NE(text.find("MainBar: names Skin\\\\x1b[1mbar.bmp"), std::string::npos) << text;
  EXPECT_NE(text.find("disc\\x1b[0m"), std::string::npos) << text;
}

TEST(DiscCheckTest, JsonGivesFactsAsDataWithItsSchemaVersion) {
  std::unique_ptr<DiscFolder> disc(MakeCompleteDisc());
  // These two files change the complete disc: the banner brings the full layout, and the .mvi file
  // becomes the description in place of movie.ini, which is then listed as ignored with the
  // reason.
  disc->Add("banner.bmp", kBmp);
  disc->Add("movie.mvi", "[Autorun]\nSkinsPath=Skin\nCloseLauncher=1\n[Movie]\nTitle=M\n");
  const nlohmann::json j = nlohmann::json::parse(authoring::RenderJson(Check(*disc), "disc"));
  EXPECT_EQ(j["schemaVersion"], authoring::kJsonSchemaVersion);
  EXPECT_EQ(j["schemaVersion"], 1);
  const auto& d = j["description"];
  EXPECT_EQ(d["file"], "movie.mvi");
  EXPECT_EQ(d["encoding"], "cp1253");
  ASSERT_EQ(d["ignored"].size(), 1u);
  EXPECT_EQ(d["ignored"][0], nlohmann::json({{"file", "movie.ini"}, {"reason", "mvi-wins"}}));
  const auto& w = j["window"];
  EXPECT_EQ(w["layout"], "full");
  // The nested pairs become a JSON object, and objects compare without regard to the order of
  // their keys. The comparison is exact otherwise, so a field added to the banner must be added
  // here as well.
  EXPECT_EQ(w["banner"], nlohmann::json({{"file", "banner.bmp"}, {"kind", "bitmap"}, {"bytes", kBmp.size()},
                                             {"width", 4}, {"height", 3}}));
  EXPECT_EQ(w["language"], "English");
  EXPECT_EQ(w["autoPlay"], nlohmann::json({{"on", false}, {"seconds", 0}}));
  EXPECT_EQ(w["links"][0]["what"], "trailer");
  EXPECT_EQ(w["links"][0]["number"], 1);
  EXPECT_EQ(w["links"][1]["why"], nullptr);  // not asked for: no reason to give
  EXPECT_EQ(w["links"][5]["what"], "readme");
  EXPECT_EQ(w["links"][5]["caption"], "View the Readme file");
  const auto& l = j["launch"];
  EXPECT_EQ(l["player"], nlohmann::json({{"onDisc", true}, {"path", "Mirovex\\Mvxrun.exe"}, {"registryKey", nullptr}}));
  ASSERT_EQ(l["starts"].size(), 2u);
  // The player still gets movie.ini as its parameter, although the launcher took its description
  // from movie.mvi. The file is given with the disc's root in front, whereas the player's path
  // above is relative to it.
  EXPECT_EQ(l["starts"][0], nlohmann::json({{"verb", "open"}, {"file", "D:\\Mirovex\\Mvxrun.exe"},
                                            {"parameter", "D:\\movie.ini"}, {"player", true}}));
  EXPECT_EQ(l["starts"][1]["player"], false);
  EXPECT_EQ(l["warnings"], false);
  EXPECT_EQ(l["afterwards"], "closes");
  EXPECT_EQ(l["closeSeconds"], 60);
}

TEST(DiscCheckTest, JsonHoldsTheDescriptionTextTheColoursAndTheChecks) {
  DiscFolder disc;
  // Every setting here shows up in the JSON below: the description's text, auto-play with its
  // seconds, the power-off, and the three checks. The third check comes from the name of program
  // 2, here the DivX codec.
  disc.Add("disc.ini", "[Autorun]\nSkinsPath=Skin\nWarnings=1\nAutoPlay=1\nShutDownWindows=1\n"
                       "MovieDescription=A long voyage\n[Options]\nSkin=Ocean\n[Programs]\nProg2Name=DivX codec\n");
  disc.Add("Skin/s.ini", "[MainForm]\nColor=$00F0E0D0\nFontOver=red\n");
  const nlohmann::json j = nlohmann::json::parse(authoring::RenderJson(Check(disc), "disc"));
  EXPECT_EQ(j["description"]["text"], "A long voyage");
  EXPECT_EQ(j["window"]["banner"], nullptr);
  EXPECT_EQ(j["window"]["autoPlay"], nlohmann::json({{"on", true}, {"seconds", 5}}));
  // The value is the number written in the skin: $00F0E0D0 is 15786192. "red" is no number, so
  // given is false, and the value reported beside it is 16711680, or 0xFF0000.
  EXPECT_EQ(j["window"]["skin"]["colours"],
            nlohmann::json::parse(R"([{"key": "Color", "value": 15786192, "given": true},
                                      {"key": "FontOver", "value": 16711680, "given": false}])"));
  const auto& l = j["launch"];
  EXPECT_EQ(l["player"]["onDisc"], false);
  EXPECT_EQ(l["player"]["registryKey"], "HKEY_CURRENT_USER\\Software\\Mirolabs\\mirovex");
  EXPECT_EQ(l["warnings"], true);
  EXPECT_EQ(l["checks"], nlohmann::json({"version", "player-skin", "divx"}));
  EXPECT_EQ(l["afterwards"], "end-of-movie-watch");
  // Just asks for a delay above zero, so its length can be tuned without touching this test.
  EXPECT_GT(l["watchDelayMs"].get<int>(), 0);
  ASSERT_FALSE(l["boxesWithoutThem"].empty());
  EXPECT_EQ(l["boxesWithoutThem"][0], "Please install Mirovex through programs section");
}

TEST(DiscCheckTest, EveryTrapHasAMessageAndTheTableIsInOrder) {
  const auto& table = authoring::TrapTable();
  // The table is read by using the id as an index, so its order must follow the enumeration. A new
  // trap needs its row at the same position as its id. The size check catches a forgotten row, and
  // the loop catches one that is out of place.
  ASSERT_EQ(table.size(), static_cast<size_t>(TrapId::kCount));
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(table[i].id), i);
    EXPECT_NE(std::string(table[i].message), "");
  }
  // The arguments fill the placeholders of the message, here the trailer's number and then the
  // reason.
  EXPECT_EQ(authoring::FormatTrap(TrapId::TrailerHidden, {"2", "why"}), "trailer 2 will not show: why");
}

}  // namespace
