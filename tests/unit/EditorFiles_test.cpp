// The editor's files: the save through a file beside and a rename (with a
// host that fails at each step), a picked file's path on the disc, the skin
// folders.
#include "authoring/editor/EditorFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "DiscFolder.h"
#include "posix/PosixHostFiles.h"

namespace {

using namespace authoring::editor;

// Binary mode keeps CR LF as it is on disk, so line ends can be compared. A file that cannot be
// opened reads as "".
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The host's files in memory, failing at the step it is told to.
class FlakyHost : public platform::PosixHostFiles {
 public:
  enum class Fail { Nothing, Create, Write, Close, Rename };
  Fail fail = Fail::Nothing;
  // Temporary files are entries here too, so comparing the whole map also finds one left behind.
  std::map<std::string, std::string> files;
  // Counts attempts, the failed ones included.
  int creates = 0;

  // This host knows no folders: a path is a file in the map or it is missing.
  Kind KindOf(const std::string& path) override { return files.count(path) ? Kind::File : Kind::Missing; }
  std::unique_ptr<platform::IHostReader> OpenRead(const std::string& path, uint64_t& size,
                                                  platform::HostError&) override {
    // at() throws for a path not in the map, so a test puts the file there before opening it.
    size = files.at(path).size();
    return std::make_unique<Reader>(files.at(path));
  }
  std::unique_ptr<platform::IHostWriter> CreateBeside(const std::string& finalPath, std::string& tempPath,
                                                      std::string& error) override {
    ++creates;
    if (fail == Fail::Create) {
      error = "Access is denied.";
      return nullptr;
    }
    tempPath = finalPath + ".tmp";
    // The temporary file exists from here on, before any byte is written, so a save that fails
    // later has something to remove.
    files[tempPath] = "";
    return std::make_unique<Writer>(*this, tempPath);
  }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    // A failed rename changes nothing: the old file and the temporary one both stay, and clearing
    // the latter is left to the caller.
    if (fail == Fail::Rename) {
      error = "The file is in use.";
      return false;
    }
    // Takes the place of a file already at the target, as a save over an old file needs.
    files[to] = files[from];
    files.erase(from);
    return true;
  }
  void Remove(const std::string& path) override { files.erase(path); }

 private:
  class Reader : public platform::IHostReader {
   public:
    explicit Reader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool Read(uint8_t* buffer, size_t size, size_t& got, platform::HostError&) override {
      // At the end copy() gives 0, so the reader reports the end as success with got at 0.
      got = bytes_.copy(reinterpret_cast<char*>(buffer), size, at_);
      at_ += got;
      return true;
    }

   private:
    std::string bytes_;
    size_t at_ = 0;
  };
  class Writer : public platform::IHostWriter {
   public:
    // Keeps a reference to the host, which must outlive the writer.
    Writer(FlakyHost& host, std::string path) : host_(host), path_(std::move(path)) {}
    bool Write(const uint8_t* data, size_t size, std::string& error) override {
      // A full disk takes half of it.
      const size_t taken = host_.fail == Fail::Write ? size / 2 : size;
      // Bytes go straight into the host's map, so a half-written file can be seen there before
      // Close.
      host_.files[path_].append(reinterpret_cast<const char*>(data), taken);
      if (taken < size) error = "There is not enough space on the disk.";
      return taken == size;
    }
    bool Close(std::string& error) override {
      // By now all the bytes are in the map, so Close's result is the only sign of this failure; a
      // save that ignored it would go on to rename.
      if (host_.fail != Fail::Close) return true;
      error = "The disk is full.";
      return false;
    }

   private:
    FlakyHost& host_;
    std::string path_;
  };
};

TEST(EditorFilesSave, AFailingStepLeavesTheOldFileWhole) {
  const std::string old = "[Movie]\r\nTitle=Old\r\n";
  for (FlakyHost::Fail fail :
       {FlakyHost::Fail::Create, FlakyHost::Fail::Write, FlakyHost::Fail::Close, FlakyHost::Fail::Rename}) {
    SCOPED_TRACE(static_cast<int>(fail));
    // A fresh host for each step, so nothing carries over from the failure before.
    FlakyHost host;
    host.fail = fail;
    host.files["/d/disc.ini"] = old;
    DiscDocument doc(old);
    // The document has to be changed first: an unmodified one is not written, and the failing step
    // would never be reached.
    ASSERT_TRUE(doc.SetText(FieldId::Title, "A new and much longer title").changed);
    const SaveResult r = SaveDocument(host, "/d/disc.ini", doc);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.written);
    EXPECT_NE(r.error.find("cannot save /d/disc.ini: "), std::string::npos) << r.error;
    // One comparison covers both promises: the old bytes are untouched and nothing else is in the
    // folder.
    EXPECT_EQ(host.files, (std::map<std::string, std::string>{{"/d/disc.ini", old}}));  // no temporary file left
    // The edit still counts as unsaved. Were the flag cleared, the next save would find nothing to
    // write and the change would be lost.
    EXPECT_TRUE(doc.Modified());
  }
}

TEST(EditorFilesSave, WritesOnlyWhatChanged) {
  FlakyHost host;
  // LF line ends on purpose: the save below must keep them and change the title's value alone.
  host.files["/d/disc.ini"] = "[Movie]\nTitle=Old\n";
  DiscDocument doc;
  std::string error;
  ASSERT_TRUE(OpenDocument(host, "/d/disc.ini", DocumentFile::DiscDescription, doc, error));
  EXPECT_EQ(doc.DiscName(), "disc.ini");
  SaveResult r = SaveDocument(host, "/d/disc.ini", doc);
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.written);
  // The map would look the same if equal bytes were written again; the count shows that no
  // temporary file was even begun.
  EXPECT_EQ(host.creates, 0);

  doc.SetText(FieldId::Title, "New");
  r = SaveDocument(host, "/d/disc.ini", doc);
  EXPECT_TRUE(r.ok && r.written) << r.error;
  EXPECT_EQ(host.files, (std::map<std::string, std::string>{{"/d/disc.ini", "[Movie]\nTitle=New\n"}}));
  EXPECT_FALSE(doc.Modified());
}

TEST(EditorFilesSave, RealFolder) {
  DiscFolder disc;
  // The comment line has to come through the save unchanged.
  disc.Add("disc.ini", "; keep\n[Movie]\nTitle=Old\n");
  platform::PosixHostFiles host;
  DiscDocument doc;
  std::string error;
  ASSERT_TRUE(OpenDocument(host, disc.Host("disc.ini"), DocumentFile::DiscDescription, doc, error)) << error;
  doc.SetText(FieldId::Title, "New");
  ASSERT_TRUE(SaveDocument(host, disc.Host("disc.ini"), doc).written);
  EXPECT_EQ(Contents(disc.Host("disc.ini")), "; keep\n[Movie]\nTitle=New\n");
  // One entry in the folder means the real host left no temporary file either. This has to be
  // counted before autorun.inf is made below.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disc.Root()), {}), 1);

  // A missing autorun.inf opens empty and is made by the first save.
  DiscDocument inf;
  ASSERT_TRUE(OpenDocument(host, disc.Host("autorun.inf"), DocumentFile::AutorunInf, inf, error));
  EXPECT_EQ(inf.Bytes(), "");
  inf.SetText(FieldId::AutorunOpen, "Trelvan_Mirovex_Autorun.exe");
  ASSERT_TRUE(SaveDocument(host, disc.Host("autorun.inf"), inf).written);
  // With no file to take a style from, the section line is added and the lines end in CR LF,
  // unlike the LF file above, which kept its own ends.
  EXPECT_EQ(Contents(disc.Host("autorun.inf")), "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\n");
}

TEST(EditorFilesPaths, PickedFilesAsTheLauncherFindsThem) {
  DiscFolder disc;
  disc.Add("Extras/trailer1.avi");
  disc.Add("Extras/Long Voyage Teaser.avi");
  disc.Add("\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi");  // Τρέιλερ.avi
  disc.Add("setup.exe");
  // This file and the next two do exist on the POSIX host, so they are refused for names Windows
  // cannot open, not for being missing.
  disc.Add("CON.avi");
  disc.Add("what?.avi");
  disc.Add("x.avi.");
  disc.Add("\xD0\x96.avi");  // Ж.avi
  disc.AddFolder("Skins/Blue");
  DiscFolder outside;
  outside.Add("movie.avi");
  // The link's own path is inside the disc folder but its target is not, and the target decides.
  disc.AddLink("Extras/link.avi", outside.Host("movie.avi"));
  platform::PosixHostFiles host;
  struct Case {
    // An empty reasonHas means the pick is accepted; otherwise it is a part of the reason
    // expected.
    std::string picked, path, reasonHas;
  } cases[] = {
      {disc.Host("Extras/trailer1.avi"), "Extras\\trailer1.avi", ""},
      {disc.Host("Extras/../Extras/Long Voyage Teaser.avi"), "Extras\\Long Voyage Teaser.avi", ""},
      {disc.Host("\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi"),
       "\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi", ""},
      {disc.Host("setup.exe"), "setup.exe", ""},
      {outside.Host("movie.avi"), "", "lies outside the disc folder " + disc.Root()},
      {disc.Host("Extras/link.avi"), "", "lies outside the disc folder"},
      {disc.Host("Skins/Blue"), "", "is no file"},
      {disc.Host("missing.avi"), "", "is not there"},
      {disc.Host("CON.avi"), "", "the name CON.avi cannot be opened on Windows: Windows takes CON for a device"},
      {disc.Host("what?.avi"), "", "holds \"?\""},
      {disc.Host("x.avi."), "", "ends in \".\""},
      {disc.Host("\xD0\x96.avi"), "", "\"\xD0\x96\" has no place in Windows-1253"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picked);
    const DiscPath p = DiscPathOf(host, disc.Root(), c.picked);
    EXPECT_EQ(p.ok, c.reasonHas.empty()) << p.reason;
    // Checked for refused picks as well, which must give an empty path.
    EXPECT_EQ(p.path, c.path);
    if (!c.reasonHas.empty()) EXPECT_NE(p.reason.find(c.reasonHas), std::string::npos) << p.reason;
  }
  // The folder picker is the mirror image: it takes the folder that DiscPathOf refused above and
  // refuses the file that it took.
  const DiscPath folder = DiscFolderPathOf(host, disc.Root(), disc.Host("Skins/Blue"));
  EXPECT_TRUE(folder.ok) << folder.reason;
  EXPECT_EQ(folder.path, "Skins\\Blue");
  EXPECT_FALSE(DiscFolderPathOf(host, disc.Root(), disc.Host("setup.exe")).ok);
}

TEST(EditorFilesPaths, SkinFoldersAsTheLauncherFindsTheirFiles) {
  DiscFolder disc;
  disc.Add("Skins/Blue/blue.ini");
  disc.Add("Skins/Blue/bar.bmp");
  // The extension counts in any letter case.
  disc.Add("Skins/Red/RED.INI");
  // Red is a skin itself, yet the search still goes below it, so Red\Old is listed as well.
  disc.Add("Skins/Red/Old/old.ini");
  disc.AddFolder("Skins/Empty");
  disc.Add("Skins/Odd/a.ini/inner.txt");  // the first "*.ini" entry is a folder: no skin
  // Does not rescue Odd: the first match, a.ini, has already decided.
  disc.Add("Skins/Odd/b.ini");
  disc.Add("Skins/Pictures/bar.bmp");
  disc.Add("disc.ini");  // the root's own INI file is the description, not a skin
  platform::PosixDiscFileSystem fs(disc.Root());
  // The order is compared too, with a folder ahead of those inside it. Empty and Pictures are
  // absent because they hold no INI file.
  EXPECT_EQ(SkinFolders(fs), (std::vector<std::string>{"Skins\\Blue", "Skins\\Red", "Skins\\Red\\Old"}));
}

}  // namespace
