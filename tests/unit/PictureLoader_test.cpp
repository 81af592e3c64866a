/*
 * Checks how a picture file becomes a decoded picture: the extension picks the decoder, a failure
 * turns into a message, an image control limits the decoded size, and a cache decides when to
 * decode again. The loader tests go through the fixture's file system and, where a control is
 * involved, create the window before they touch FrmMain. The cache tests run mostly on real host
 * files, because the cache compares a file's size and time to tell whether it changed. Pixels are
 * compared as alpha, red, green, blue, with an opaque alpha of 0xFF.
 */
#include <chrono>
#include <filesystem>
#include <functional>

#include "DiscFolder.h"
#include "PictureFixtures.h"
#include "TestWindow.h"
#include "pictures/PictureLoader.h"
#include "platform/DiscFolderFileSystem.h"
#include "posix/PosixHostFiles.h"
#include "testing/FakeFileSystem.h"
#include "vcl/Application.h"

#include <jerror.h>

using shell::FrmMain;

namespace {

// Gives the tests one string to compare for every outcome of a load. Only vcl::Exception is turned
// into text; an exception of another type leaves ErrorOf and fails the test. A load that succeeds
// yields "(loaded)", so a missing error shows up as a plain mismatch.
class PictureLoader : public TestWindow {
 protected:
  std::string ErrorOf(const std::string& path) {
    try {
      pictures::LoadPictureFile(fs, path);
    } catch (const vcl::Exception& e) {
      return e.what();
    }
    return "(loaded)";
  }
};

}  // namespace

TEST_F(PictureLoader, DecoderFollowsTheExtensionWithoutLetterCase) {
  struct Case {
    const char* name;
    std::string content;
    vcl::PictureKind kind;
  };
  // The content is valid for its extension in each row, so a wrong decoder would throw instead of
  // returning another Kind. In "old.v1.bmp" only the text after the last dot counts.
  const std::vector<Case> cases = {
      {"BAR.BMP", fixtures::MakeBmp24(3, 2, 0x112233u), vcl::PictureKind::Bitmap},
      {"play.Ico", fixtures::MakeIco(), vcl::PictureKind::Icon},
      {"logo.wmf", fixtures::MakeWmf(true), vcl::PictureKind::Metafile},
      {"logo.EMF", fixtures::MakeEmf(), vcl::PictureKind::EnhMetafile},
      {"bar.jpg", fixtures::MakeJpeg(8, 8, 0x808080u), vcl::PictureKind::Jpeg},
      {"bar.JPEG", fixtures::MakeJpeg(8, 8, 0x808080u), vcl::PictureKind::Jpeg},
      {"old.v1.bmp", fixtures::MakeBmp24(1, 1, 0u), vcl::PictureKind::Bitmap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddDiscFile(c.name, c.content);
    EXPECT_EQ(pictures::LoadPictureFile(fs, std::string(kDiscDir) + c.name).Kind, c.kind);
  }
  // A relative name is read from the current directory.
  EXPECT_EQ(pictures::LoadPictureFile(fs, "BAR.BMP").Width, 3);
}

TEST_F(PictureLoader, UnknownExtensionIsNamedAsWrittenBeforeTheFileIsOpened) {
  struct Case {
    const char* path;
    const char* message;
  };
  // The extension starts at the last dot after the last separator, and both "\" and "/" separate.
  // "C:\DISC.JPG\banner" therefore has none, and the message shows a bare dot, just as it does for
  // a name that ends in one.
  const std::vector<Case> cases = {
      {"C:\\DISC\\bar.png", "Unknown picture file extension (.png)"},
      {"C:\\DISC\\Bar.PNG", "Unknown picture file extension (.PNG)"},
      {"C:\\DISC\\banner", "Unknown picture file extension (.)"},
      {"C:\\DISC\\banner.", "Unknown picture file extension (.)"},
      {"C:\\DISC.JPG\\banner", "Unknown picture file extension (.)"},  // the dot of a folder
      {"skins/blue.v2/bar", "Unknown picture file extension (.)"},
      {"C:\\DISC\\bar.jpg.gif", "Unknown picture file extension (.gif)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The file exists and holds a valid bitmap, so the error can come from the name alone.
    fs.AddFile(c.path, fixtures::MakeBmp24(1, 1, 0u));
    EXPECT_EQ(ErrorOf(c.path), c.message);
    EXPECT_EQ(fs.ReadCount(c.path), 0);
  }
}

TEST_F(PictureLoader, FileThatCannotBeOpenedGivesTheSystemMessage) {
  // A folder named like a picture passes the extension check and fails only on opening, with
  // another system message than a missing file.
  fs.AddFolder("C:\\DISC\\folder.bmp");
  EXPECT_EQ(ErrorOf("C:\\DISC\\gone.jpg"),
            "Cannot open file \"C:\\DISC\\gone.jpg\". The system cannot find the file specified");
  EXPECT_EQ(ErrorOf("C:\\DISC\\folder.bmp"), "Cannot open file \"C:\\DISC\\folder.bmp\". Access is denied");
  // The error box adds the full stop that was taken off.
  EXPECT_EQ(vcl::TApplication::ErrorBoxText(ErrorOf("C:\\DISC\\gone.jpg")),
            "Cannot open file \"C:\\DISC\\gone.jpg\". The system cannot find the file specified.");
  // Only the system's message is the system's text; the path stays the launcher's.
  try {
    pictures::LoadPictureFile(fs, "C:\\DISC\\gone.jpg");
    // Without this line a load that succeeds would skip the handler, and the test would pass with
    // nothing checked.
    ADD_FAILURE() << "no error";
  } catch (const vcl::Exception& e) {
    // The system's part begins right after this prefix, at offset 37 here, and its end is one past
    // the last character of the message.
    const std::string prefix = "Cannot open file \"C:\\DISC\\gone.jpg\". ";
    EXPECT_EQ(e.SystemText().begin, prefix.size());
    EXPECT_EQ(e.SystemText().end, std::string(e.what()).size());
  }
}

TEST_F(PictureLoader, DamageInEachFormatGivesItsDecodersMessage) {
  struct Case {
    const char* name;
    std::string content;
    std::string message;
  };
  // The content is never used to pick a decoder: a bitmap named "bmp.jpeg" goes to the JPEG
  // decoder, which misses its start marker. The JPEG numbers are taken from jerror.h because a
  // code's position in that list can differ between builds of the library.
  const std::vector<Case> cases = {
      {"empty.bmp", "", "Bitmap image is not valid"},
      {"empty.ico", "", "Icon image is not valid"},
      {"empty.wmf", "", "Metafile is not valid"},
      {"empty.emf", "", "Metafile is not valid"},
      {"empty.jpg", "", "JPEG error #" + std::to_string(JERR_INPUT_EMPTY)},
      {"bmp.jpeg", fixtures::MakeBmp24(2, 2, 0u), "JPEG error #" + std::to_string(JERR_NO_SOI)},
      {"jpeg.bmp", fixtures::MakeJpeg(8, 8, 0u), "Bitmap image is not valid"},
      {"emf.wmf", fixtures::MakeEmf(), "Metafile is not valid"},
      {"wmf.emf", fixtures::MakeWmf(true), "Metafile is not valid"},
      {"bmp.ico", fixtures::MakeBmp24(2, 2, 0u), "Icon image is not valid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddDiscFile(c.name, c.content);
    EXPECT_EQ(ErrorOf(c.name), c.message);
  }
}

TEST_F(PictureLoader, StretchedImagesDecodeNoLargerThanTheirBox) {
  CreateWindowOnly();
  // Both sources are whole multiples of their boxes, 8 times 210 x 305 and 4 times 105 x 49, so
  // the expected sizes involve no rounding and keep the proportions.
  AddDiscFile("banner.jpg", fixtures::MakeJpeg(1680, 2440, 0x446688u, 50));
  AddDiscFile("face.bmp", fixtures::MakeBmp24(420, 196, 0x446688u));
  pictures::LoadImageFile(*FrmMain->ImgBanner, "banner.jpg");  // 210 x 305, stretched
  pictures::LoadImageFile(*FrmMain->ImgPlay2, "face.bmp");     // 105 x 49, stretched
  const vcl::TPicture& banner = *FrmMain->ImgBanner->Picture();
  EXPECT_EQ(banner.Width, 210);
  EXPECT_EQ(banner.Height, 305);
  const vcl::TPicture& face = *FrmMain->ImgPlay2->Picture();
  EXPECT_EQ(face.Width, 105);
  EXPECT_EQ(face.Height, 49);
  // An auto-size image keeps the natural size.
  pictures::LoadImageFile(*FrmMain->ImgPr1, "face.bmp");
  // The same file came out 105 wide above, so the limit comes from the control and not from the
  // file.
  EXPECT_EQ(FrmMain->ImgPr1->Picture()->Width, 420);
}

TEST_F(PictureLoader, HostileBannerShowsTheErrorBoxAndTheImageKeepsItsPicture) {
  CreateWindowOnly();
  AddDiscFile("good.bmp", fixtures::MakeBmp24(4, 4, 0x00FF00u));
  std::string huge = fixtures::MakeBmp24(4, 4, 0u);
  // Offsets 18 and 22 are the width and height in the bitmap's info header. The header now claims
  // 100000 x 100000, or 10,000,000,000 pixels, which is more than 32 bits can count, while the
  // data still holds 16.
  fixtures::Set32(huge, 18, 100000);
  fixtures::Set32(huge, 22, 100000);
  AddDiscFile("huge.bmp", huge);
  // Dispatch is what turns an exception into an error box; called directly, the second load would
  // throw into the test.
  vcl::Application().Dispatch([] { pictures::LoadImageFile(*FrmMain->ImgBanner, "good.bmp"); });
  vcl::Application().Dispatch([] { pictures::LoadImageFile(*FrmMain->ImgBanner, "huge.bmp"); });
  // One text in the list also proves that the good load showed no box.
  EXPECT_EQ(ErrorBoxTexts(), std::vector<std::string>{"Bitmap image is not valid."});
  ASSERT_TRUE(FrmMain->ImgBanner->Picture());
  // Still the green of good.bmp: a load has to fail before it replaces the control's picture.
  EXPECT_EQ(FrmMain->ImgBanner->Picture()->PixelAt(0, 0), 0xFF00FF00u);
}

TEST_F(PictureLoader, CopiedPictureIsTheTargetsOwn) {
  CreateWindowOnly();
  AddDiscFile("red.bmp", fixtures::MakeBmp24(2, 2, 0xFF0000u));
  AddDiscFile("blue.bmp", fixtures::MakeBmp24(2, 2, 0x0000FFu));
  pictures::LoadImageFile(*FrmMain->ImgPlay0, "red.bmp");
  FrmMain->ImgBrowse0->AssignPictureFrom(*FrmMain->ImgPlay0);
  // The source gets a new picture after the copy was made; if the two controls shared one, the
  // copy would turn blue as well.
  pictures::LoadImageFile(*FrmMain->ImgPlay0, "blue.bmp");
  EXPECT_EQ(FrmMain->ImgBrowse0->Picture()->PixelAt(1, 1), 0xFFFF0000u);
  EXPECT_EQ(FrmMain->ImgPlay0->Picture()->PixelAt(1, 1), 0xFF0000FFu);
}

namespace {

// The disc folder as the launcher sees it, with real files: their stamps
// come from the host's listing.
struct CachedDisc {
  DiscFolder disc;
  platform::PosixHostFiles host;
  pictures::PictureCache cache;
  // Each call builds a new file system object while the cache stays, so a hit cannot depend on the
  // object that was used before. The empty box asks for the natural size, and the mask drops the
  // alpha so that the result compares with a plain 0x112233.
  uint32_t FirstPixel() {
    platform::DiscFolderFileSystem fs(host, disc.Root());
    return cache.Load(fs, "D:\\banner.bmp", {})->PixelAt(0, 0) & 0xFFFFFF;
  }
  // Counts back from now: SetTime(100) gives an older stamp than SetTime(0).
  void SetTime(int64_t seconds) {
    std::filesystem::last_write_time(disc.Host("banner.bmp"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
  }
};

}  // namespace

TEST(PictureCache, DecodesAgainOnlyWhenTheFileChanges) {
  const struct {
    const char* change;
    std::function<void(CachedDisc&)> apply;
    // The total after both loads, so 1 means that the second load came from the cache.
    size_t decodes;
    uint32_t pixel;
  } cases[] = {
      {"none", [](CachedDisc&) {}, 1, 0x112233},
      {"same size and time, other bytes: taken as the same file",
       [](CachedDisc& c) {
         // Writing the file renews its time, so the old one is saved first and put back
         // afterwards.
         const auto time = std::filesystem::last_write_time(c.disc.Host("banner.bmp"));
         c.disc.Add("banner.bmp", fixtures::MakeBmp24(4, 4, 0x445566u));
         std::filesystem::last_write_time(c.disc.Host("banner.bmp"), time);
       },
       1, 0x112233},
      {"same size, newer time",
       [](CachedDisc& c) {
         c.disc.Add("banner.bmp", fixtures::MakeBmp24(4, 4, 0x445566u));
         c.SetTime(0);
       },
       2, 0x445566},
      {"other size, same time",
       [](CachedDisc& c) {
         const auto time = std::filesystem::last_write_time(c.disc.Host("banner.bmp"));
         // Twice the width makes the pixel data grow from 48 to 96 bytes, so the size alone has to
         // give the change away.
         c.disc.Add("banner.bmp", fixtures::MakeBmp24(8, 4, 0x778899u));
         std::filesystem::last_write_time(c.disc.Host("banner.bmp"), time);
       },
       2, 0x778899},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.change);
    CachedDisc c;
    c.disc.Add("banner.bmp", fixtures::MakeBmp24(4, 4, 0x112233u));
    // The first stamp is 100 seconds old, so the "newer time" case differs from it even where file
    // times are coarse.
    c.SetTime(100);
    EXPECT_EQ(c.FirstPixel(), 0x112233u);
    // The change has to fall between the two loads, once the cache holds the first picture.
    k.apply(c);
    EXPECT_EQ(c.FirstPixel(), k.pixel);
    EXPECT_EQ(c.cache.Decodes(), k.decodes);
  }
}

TEST(PictureCache, AFileSystemWithoutStampsDecodesEveryTime) {
  // With no stamp to compare, the cache cannot tell whether the file changed, so it must not reuse
  // the picture.
  fakes::FakeFileSystem fs;
  fs.AddFile("D:\\banner.bmp", fixtures::MakeBmp24(2, 2, 0x112233u));
  pictures::PictureCache cache;
  cache.Load(fs, "D:\\banner.bmp", {});
  cache.Load(fs, "D:\\banner.bmp", {});
  EXPECT_EQ(cache.Decodes(), 2u);
}

TEST(PictureCache, EachBoxIsAPictureOfItsOwn) {
  CachedDisc c;
  c.disc.Add("banner.bmp", fixtures::MakeBmp24(64, 64, 0x112233u));
  platform::DiscFolderFileSystem fs(c.host, c.disc.Root());
  const vcl::PicturePtr small = c.cache.Load(fs, "D:\\banner.bmp", {16, 16});
  EXPECT_EQ(small->Width, 16);
  EXPECT_EQ(c.cache.Load(fs, "D:\\banner.bmp", {})->Width, 64);
  // The same box again is the cache's own picture, not a copy of it.
  EXPECT_EQ(c.cache.Load(fs, "D:\\BANNER.BMP", {16, 16}), small);
  // Three loads but two decodes: the box is part of what identifies an entry, while the letter
  // case of the path is not.
  EXPECT_EQ(c.cache.Decodes(), 2u);
}
