// The editor's live picture: the unsaved text in place of the file on the
// disc, the page brought up as the preview brings it, and each place of the
// picture tied to the key that sets it.
#include "authoring/LivePicture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DiscFolder.h"
#include "PictureFixtures.h"
#include "authoring/DiscFolderCheck.h"
#include "pictures/PictureLoader.h"
#include "posix/PosixHostFiles.h"
#include "shell/AutorunUnit1.h"

namespace {

using authoring::LivePicture;
using authoring::OverlayHostFiles;
using authoring::PicturePage;

class FixedRenderer : public authoring::WindowRenderer {
 public:
  platform::TextSize MeasureText(const platform::FontDescription&, const std::string& text) override {
    return platform::TextSize{static_cast<int>(text.size()) * 7, 14};
  }
  authoring::WindowPicture Render(const vcl::TForm& form, std::vector<authoring::TextCut>&) override {
    page = static_cast<const shell::TFrmMain&>(form).PageControl1->ActivePage()->Name;
    return {form.Width(), form.Height(), std::vector<uint32_t>(size_t(form.Width()) * form.Height())};
  }
  void DrawLine(authoring::WindowPicture&, int, int, const vcl::TFont&, const std::string&) override {}
  std::string page;
};

std::string ReadAll(platform::IHostFiles& host, const std::string& path) {
  uint64_t size = 0;
  platform::HostError error;
  auto reader = host.OpenRead(path, size, error);
  if (!reader) return "<none>";
  std::string bytes;
  uint8_t buffer[7];  // smaller than the texts: reads in pieces
  size_t got = 0;
  while (reader->Read(buffer, sizeof buffer, got, error) && got > 0) bytes.append(reinterpret_cast<char*>(buffer), got);
  EXPECT_EQ(bytes.size(), size) << path;
  return bytes;
}

TEST(OverlayHostFiles, HeldTextInPlaceOfTheFileTheRestAsOnDisk) {
  DiscFolder disc;
  disc.Add("disc.ini", "[Movie]\r\nTitle=On disk\r\n");
  disc.Add("readme.txt", "read me");
  platform::PosixHostFiles posix;
  OverlayHostFiles overlay(posix);
  const std::string unsaved = "[Movie]\r\nTitle=Typed, not saved\r\n";
  // Named in another letter case, as Windows names the same file.
  overlay.Replace(disc.Host("DISC.INI"), "first");
  overlay.Replace(disc.Host("Disc.ini"), unsaved);
  overlay.Replace(disc.Host("autorun.inf"), "[autorun]\r\n");

  EXPECT_EQ(ReadAll(overlay, disc.Host("disc.ini")), unsaved);
  EXPECT_EQ(ReadAll(overlay, disc.Host("readme.txt")), "read me");
  // A file the editor makes is there before it is saved.
  EXPECT_EQ(overlay.KindOf(disc.Host("autorun.inf")), platform::IHostFiles::Kind::File);
  EXPECT_EQ(ReadAll(overlay, disc.Host("autorun.inf")), "[autorun]\r\n");
  std::vector<platform::HostEntry> entries;
  std::string error;
  ASSERT_TRUE(overlay.List(disc.Root(), entries, error)) << error;
  // The file held only in memory is listed too, or the drive's lookups,
  // which go by the listing, would not find it.
  std::vector<std::string> names;
  for (const platform::HostEntry& e : entries) {
    names.push_back(e.name);
    const uint64_t size = e.name == "disc.ini" ? unsaved.size() : e.name == "autorun.inf" ? 11u : 7u;
    EXPECT_EQ(e.size, size) << e.name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"autorun.inf", "disc.ini", "readme.txt"}));
  // A folder other than the held file's lists nothing of it.
  disc.Add("Sub/x.txt", "x");
  entries.clear();
  ASSERT_TRUE(overlay.List(disc.Host("Sub"), entries, error)) << error;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "x.txt");
  // The disc itself is untouched.
  EXPECT_EQ(ReadAll(posix, disc.Host("disc.ini")), "[Movie]\r\nTitle=On disk\r\n");
}

std::vector<std::string> Names(platform::IHostFiles& host, const std::string& folder, bool* ok = nullptr) {
  std::vector<platform::HostEntry> entries;
  std::string error;
  const bool listed = host.List(folder, entries, error);
  if (ok) *ok = listed;
  std::vector<std::string> names;
  for (const platform::HostEntry& e : entries)
    names.push_back(e.kind == platform::HostEntry::Kind::Folder ? e.name + "/" : e.name + ":" + std::to_string(e.size));
  std::sort(names.begin(), names.end());
  return names;
}

// A folder is listed once until Forget or a write through the cache; what
// changes on disk meanwhile is not seen, which is why the editor forgets
// when its watch on the folder sees a change.
TEST(ListingCache, ListsEachFolderOnceUntilForgottenOrWrittenThrough) {
  DiscFolder disc;
  disc.Add("disc.ini", "[Movie]\r\n");
  disc.Add("Sub/a.txt", "a");
  platform::PosixHostFiles posix;
  authoring::ListingCache cache(posix);
  const std::vector<std::string> root = {"Sub/", "disc.ini:9"};
  const std::vector<std::string> sub = {"a.txt:1"};
  // Each folder is listed apart, and a second look costs nothing.
  EXPECT_EQ(Names(cache, disc.Root()), root);
  EXPECT_EQ(Names(cache, disc.Host("Sub")), sub);
  EXPECT_EQ(Names(cache, disc.Root()), root);
  EXPECT_EQ(cache.Listed(), 2u);

  disc.Add("banner.bmp", "bm");
  EXPECT_EQ(Names(cache, disc.Root()), root) << "kept until forgotten";
  cache.Forget();
  EXPECT_EQ(Names(cache, disc.Root()), (std::vector<std::string>{"Sub/", "banner.bmp:2", "disc.ini:9"}));
  EXPECT_EQ(cache.Listed(), 3u);

  // A file saved through the cache (a file beside, renamed over it) is seen at once.
  std::string temp, error;
  auto writer = cache.CreateBeside(disc.Host("disc.ini"), temp, error);
  ASSERT_TRUE(writer) << error;
  ASSERT_TRUE(writer->Write(reinterpret_cast<const uint8_t*>("[Movie]\r\nTitle=A\r\n"), 18, error)) << error;
  ASSERT_TRUE(writer->Close(error)) << error;
  ASSERT_TRUE(cache.Rename(temp, disc.Host("disc.ini"), error)) << error;
  EXPECT_EQ(Names(cache, disc.Root()), (std::vector<std::string>{"Sub/", "banner.bmp:2", "disc.ini:18"}));

  // A folder that cannot be listed fails again from what was kept.
  bool ok = true;
  Names(cache, disc.Host("missing"), &ok);
  EXPECT_FALSE(ok);
  const size_t listed = cache.Listed();
  Names(cache, disc.Host("missing"), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(cache.Listed(), listed);
}

struct Drawn {
  LivePicture picture;
  std::string page;  // the page the renderer drew
};

Drawn Draw(const DiscFolder& disc, const std::string& unsaved, PicturePage page,
           pictures::PictureCache* cache = nullptr) {
  platform::PosixHostFiles posix;
  OverlayHostFiles overlay(posix);
  overlay.Replace(disc.Host("disc.ini"), unsaved);
  authoring::DiscFolder folder(overlay, disc.Root());
  FixedRenderer renderer;
  Drawn d{authoring::DrawLivePicture(folder.Files(), folder.Files().GetCurrentDir() + "\\", page, renderer, cache), ""};
  d.page = renderer.page;
  return d;
}

const char* kWithTrailers =
    "[Movie]\r\nTitle=Unsaved Voyage\r\n[Autorun]\r\nWithExtras=1\r\nMovieDescription=A voyage.\r\n"
    "[Extras]\r\nExtrasDescription=Trailers\r\nDescr1=Teaser\r\nPath1=t.avi\r\n";

TEST(DrawLivePicture, TheUnsavedTextOnThePageChosen) {
  DiscFolder disc;
  disc.Add("disc.ini", "[Movie]\r\nTitle=Saved Voyage\r\n");
  disc.Add("t.avi", "x");
  const struct {
    PicturePage page;
    const char* ini;
    bool shown;
    const char* drawn;
  } cases[] = {
      {PicturePage::MainMenu, kWithTrailers, true, "TabSMain"},
      {PicturePage::Extras, kWithTrailers, true, "TabSExtras"},
      // A disc without trailers has no Extras page: the Main Menu stands in.
      {PicturePage::Extras, "[Movie]\r\nTitle=Unsaved Voyage\r\n", false, "TabSMain"},
  };
  for (const auto& c : cases) {
    const Drawn d = Draw(disc, c.ini, c.page);
    SCOPED_TRACE(static_cast<int>(c.page));
    EXPECT_EQ(d.picture.title, "Unsaved Voyage");
    EXPECT_EQ(d.picture.pageShown, c.shown);
    EXPECT_EQ(d.page, c.drawn);
    EXPECT_GT(d.picture.picture.width, 0);
  }
}

TEST(SpotAt, APlaceOfThePictureFindsTheKeyThatSetsIt) {
  DiscFolder disc;
  disc.Add("t.avi", "x");
  const Drawn main = Draw(disc, kWithTrailers, PicturePage::MainMenu);
  const Drawn extras = Draw(disc, kWithTrailers, PicturePage::Extras);
  auto centre = [](const LivePicture& p, const char* component, int& x, int& y) {
    for (const authoring::PictureSpot& s : p.spots)
      if (s.component == component) {
        x = s.left + s.width / 2;
        y = s.top + s.height / 2;
        return true;
      }
    return false;
  };
  const struct {
    const Drawn* drawn;
    const char* component;
    const char* section;
    const char* key;
  } cases[] = {
      {&main, "LblVideoName", "Movie", "Title"},
      {&extras, "LblExtras", "Extras", "ExtrasDescription"},
      {&extras, "LblTr1", "Extras", "Descr1"},
  };
  for (const auto& c : cases) {
    int x = 0, y = 0;
    ASSERT_TRUE(centre(c.drawn->picture, c.component, x, y)) << c.component << " has no spot";
    const authoring::PictureSpot* spot = authoring::SpotAt(c.drawn->picture, x, y);
    ASSERT_NE(spot, nullptr) << c.component;
    EXPECT_EQ(spot->section, c.section) << c.component;
    EXPECT_EQ(spot->key, c.key) << c.component;
  }
  // The Extras heading is not on the Main Menu.
  int x = 0, y = 0;
  EXPECT_FALSE(centre(main.picture, "LblExtras", x, y));
  // The window's corner and a place past its edge belong to no key.
  EXPECT_EQ(authoring::SpotAt(main.picture, 0, 0), nullptr);
  EXPECT_EQ(authoring::SpotAt(main.picture, main.picture.picture.width + 5, 5), nullptr);
  // Spots run smallest first: of two that overlap, the one on top wins.
  for (size_t i = 1; i < extras.picture.spots.size(); ++i)
    EXPECT_LE(int64_t(extras.picture.spots[i - 1].width) * extras.picture.spots[i - 1].height,
              int64_t(extras.picture.spots[i].width) * extras.picture.spots[i].height);
}

// The disc holds no description yet: the editor's text alone, in memory,
// gives the trailers that make the Extras page.
TEST(SpotAt, TheExtrasPageTiesItsCaptionsToTheirKeys) {
  DiscFolder disc;
  disc.Add("t.avi", "x");
  const Drawn extras = Draw(disc, kWithTrailers, PicturePage::Extras);
  for (const char* key : {"ExtrasDescription", "Descr1"}) {
    bool found = false;
    for (const authoring::PictureSpot& s : extras.picture.spots)
      if (s.key == key) found = authoring::SpotAt(extras.picture, s.left + s.width / 2, s.top + s.height / 2) == &s;
    EXPECT_TRUE(found) << key;
  }
}

// A keystroke draws the picture again: the banner, the same file, is not
// decoded again; a new banner file is.
TEST(DrawLivePicture, TheBannerIsDecodedOncePerFileChange) {
  DiscFolder disc;
  disc.Add("t.avi", "x");
  disc.Add("banner.bmp", fixtures::MakeBmp24(40, 20, 0x112233u));
  pictures::PictureCache cache;
  Draw(disc, kWithTrailers, PicturePage::MainMenu, &cache);
  const size_t first = cache.Decodes();
  ASSERT_GT(first, 0u) << "no picture decoded: the fixture shows no banner";
  Draw(disc, std::string(kWithTrailers) + "Descr2=Typed\r\n", PicturePage::MainMenu, &cache);
  Draw(disc, kWithTrailers, PicturePage::Extras, &cache);
  EXPECT_EQ(cache.Decodes(), first);
  disc.Add("banner.bmp", fixtures::MakeBmp24(40, 21, 0x112233u));
  Draw(disc, kWithTrailers, PicturePage::MainMenu, &cache);
  EXPECT_EQ(cache.Decodes(), first + 1);
}

}  // namespace
