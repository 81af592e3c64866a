// The pictures: the banner, the skin and its pictures, and why a picture
// gives its error box.
#include "authoring/TrapFinderChecks.h"

namespace authoring::traps {

namespace {

// A picture's kind by its first bytes, whatever its name says; "" when none
// is known.
std::string KindBySignature(const std::string& head) {
  auto starts = [&](const char* sig, size_t n, size_t at = 0) {
    return head.size() >= at + n && head.compare(at, n, sig, n) == 0;
  };
  if (starts("\x89PNG", 4)) return "PNG";
  if (starts("GIF8", 4)) return "GIF";
  if (starts("\xFF\xD8\xFF", 3)) return "JPEG";
  if (starts("BM", 2)) return "BMP";
  if (starts("RIFF", 4) && starts("WEBP", 4, 8)) return "WebP";
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return "TIFF";
  if (starts("\0\0\1\0", 4)) return "ICO";
  if (starts("%PDF", 4)) return "PDF";
  if (starts("\xD7\xCD\xC6\x9A", 4) || starts("\1\0\x09\0", 4)) return "WMF";
  if (starts("\1\0\0\0", 4) && starts(" EMF", 4, 40)) return "EMF";
  return "";
}

// The kind a picture's name gives it, as the launcher's loader takes it.
std::string KindByName(const std::string& path) {
  for (const auto& [ext, kind] : std::vector<std::pair<const char*, const char*>>{
           {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".bmp", "BMP"}, {".ico", "ICO"}, {".wmf", "WMF"}, {".emf", "EMF"}})
    if (EndsWithNoCase(path, ext)) return kind;
  return "";
}

}  // namespace

// The banner's traps: a folder that hides it, how its place shows it, its
// cost at start-up, and a picture meant as the banner in a kind never looked for.
void TrapFinder::CheckBanner() {
  // The banner: the first "*.jpg" or "*.bmp" entry; a folder hides it.
  for (const char* pattern : {"*.jpg", "*.bmp"}) {
    const std::vector<std::string> found = fs_.FindAll(pattern);
    if (!found.empty() && !fs_.FileExists(found.front()))
      Add(TrapId::BannerHiddenByFolder, found.front(), 0, "", "", {pattern, found.front()});
  }
  if (!report_.bannerFile.empty()) {
    pictures::PixelSize size;
    // No banner in the narrow layouts' window.
    if (report_.layout == WindowLayout::Full && pictures::ReadPictureSize(fs_, report_.bannerFile, size))
      for (const FitFinding& f : PictureFit("ImgBanner", size))
        Add(f.id, report_.bannerFile, 0, "", "", {report_.bannerFile}, f.fit);
    CheckBannerSize();
  }
  if (report_.bannerFile.empty() && fs_.FindAll("*.jpg").empty() && fs_.FindAll("*.bmp").empty()) {
    for (const char* pattern : {"*.jpeg", "*.png", "*.gif", "*.tif", "*.tiff", "*.webp", "*.ico"}) {
      const std::vector<std::string> found = fs_.FindAll(pattern);
      if (!found.empty() && fs_.FileExists(found.front())) {
        Add(TrapId::BannerIgnored, found.front(), 0, "", "", {found.front()});
        break;
      }
    }
  }
}

// Decoding a JPEG banner costs about 11 ms a megabyte of file, and the
// launcher's window alone shows about 70 ms after its start (the trap's
// words in Traps.cpp): from a megabyte on, the banner adds a tenth of that or
// more, and a bitmap costs its reading off the disc.
void TrapFinder::CheckBannerSize() {
  constexpr long long kMegabyte = 1024 * 1024;
  const long long bytes = report_.bannerBytes;
  if (bytes < kMegabyte) return;
  Add(TrapId::BannerLarge, report_.bannerFile, 0, "", "", {std::to_string(bytes), report_.bannerKind});
}

// A loaded skin picture whose size differs from its place: what the window
// makes of it. The size comes from the file's header, so a picture too large
// to decode here is measured too.
void TrapFinder::CheckPictureFit(PictureFact& p, const std::string& skinPath) {
  pictures::PixelSize size;
  if (!pictures::ReadPictureSize(fs_, p.file, size)) return;
  if (p.width == 0 && p.height == 0) {
    p.width = size.width;
    p.height = size.height;
  }
  if (p.note == PictureNote::NoTitleStrip) return;
  for (const skin::TSkinPictureKey& k : skin::SkinPictureKeys())
    if (p.section == k.Section && p.key == k.Key)
      for (const FitFinding& f : PictureFit(k.Component, size))
        Add(f.id, skinPath, p.line, p.section, p.key, {p.file}, f.fit);
}

// A see-through picture loses the colour of its bottom-left pixel (an icon
// with its own mask keeps the mask). A background painted in another colour
// stays, as a box around the picture.
void TrapFinder::CheckCorner(const vcl::TPicture& pic, const PictureFact& p, const std::string& skinPath) {
  if (pic.Kind == vcl::PictureKind::Icon && pic.HasAlphaMask) return;
  if (pic.Width < 3 || pic.Height < 3 || pic.Pixels.size() < static_cast<size_t>(pic.Width) * pic.Height) return;
  bool transparent = false;
  for (const skin::TSkinPictureKey& k : skin::SkinPictureKeys())
    if (p.section == k.Section && p.key == k.Key) transparent = DesignOf(k.Component).Transparent;
  if (!transparent) return;
  std::map<uint32_t, int> edge;
  int total = 0;
  for (int x = 0; x < pic.Width; ++x)
    for (int y = 0; y < pic.Height; ++y)
      if (x == 0 || y == 0 || x == pic.Width - 1 || y == pic.Height - 1) {
        ++edge[pic.PixelAt(x, y) & 0xFFFFFF];
        ++total;
      }
  const uint32_t key = pic.PixelAt(0, pic.Height - 1) & 0xFFFFFF;
  auto most = std::max_element(edge.begin(), edge.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  // The background: one colour around more than half of the edge, which the
  // corner's colour hardly shares.
  if (most->first == key || most->second * 2 <= total || edge[key] * 4 >= total) return;
  Add(TrapId::CornerNotBackground, skinPath, p.line, p.section, p.key, {p.file}, CornerColours{key, most->first});
}

void TrapFinder::CheckSkin() {
  const std::string& dir = sim_.skinDir;
  if (dir.empty()) return;
  const std::string& skinPath = sim_.skinFile;
  const std::string descFile = report_.description;
  const int skinsPathLine = [&] {
    if (descriptionPath_.empty()) return 0;
    TIniFile d(fs_, descriptionPath_);
    return LineOf(d, "Autorun", "SkinsPath");
  }();
  const std::vector<std::string> skinFiles = fs_.FindAll(dir + "*.ini");
  if (skinPath.empty()) {
    if (dir == "\\") return;  // no SkinsPath: told already
    const std::string folder = dir.substr(0, dir.size() - 1);
    // An error box before the skin (the banner's) leaves it unread, not missing.
    if (!sim_.boxes.empty() && !skinFiles.empty() && fs_.FileExists(dir + skinFiles.front())) {
      report_.skinFile = dir + skinFiles.front();
      report_.skinFileNote = DiscReport::SkinFileNote::NotRead;
      return;
    }
    if (fs_.FindAll(dir + "*").empty())
      Add(TrapId::SkinFolderMissing, descFile, skinsPathLine, "Autorun", "SkinsPath", {folder}, NearMissOf(folder));
    else Add(TrapId::SkinFileMissing, descFile, skinsPathLine, "Autorun", "SkinsPath", {folder});
    return;
  }
  report_.skinFile = skinPath;
  if (BeyondAscii(dir))
    Add(TrapId::GreekPath, descFile, skinsPathLine, "Autorun", "SkinsPath", {dir.substr(0, dir.size() - 1)},
        PathUser{PathUse::SkinFolder, 0});
  // Without SkinsPath the first INI file of the root is the skin file, most
  // often the description itself: no skin keys, nothing more to tell.
  if (dir == "\\" && base::EqualsNoCase(skinPath.substr(1), report_.description))
    report_.skinFileNote = DiscReport::SkinFileNote::IsDescription;
  for (const std::string& other : skinFiles)
    if (!base::EqualsNoCase(dir + other, skinPath) && fs_.FileExists(dir + other))
      Add(TrapId::SeveralSkinFiles, dir + other, 0, "", "", {other, skinPath.substr(dir.size())});

  // Without SkinsPath the skin file may be the description, told already.
  const bool isDescription = dir == "\\" && base::EqualsNoCase(skinPath.substr(1), report_.description);
  report_.skinEncoding = isDescription ? report_.descriptionEncoding : CheckText(skinPath, skinPath);
  TIniFile ini(fs_, skinPath);
  // Every INI file of the root is a disc description too: its sections are
  // no skin author's slips.
  if (dir != "\\") CheckEntries(ini, skinPath, SkinKeys());

  for (const KnownKey& k : SkinKeys()) {
    if (k.kind != KeyKind::Colour || !Has(ini, k.section, k.key)) continue;
    const std::string value = ini.IniReadText(k.section, k.key, "");
    DiscReport::Colour c;
    c.key = k.key;
    c.given = ParseIniNumber(value, c.value);
    if (!c.given) c.value = DefaultColour(k.key);
    report_.colours.push_back(c);
  }

  bool stopped = false;
  for (const KnownKey& k : SkinKeys()) {
    if (k.kind != KeyKind::Picture || !Has(ini, k.section, k.key)) continue;
    PictureFact p;
    p.section = k.section;
    p.key = k.key;
    p.value = ini.IniReadText(k.section, k.key, "");
    p.line = LineOf(ini, k.section, k.key);
    p.file = dir + p.value;
    size_t readAt = sim_.reads.size();
    for (size_t i = 0; i < sim_.reads.size(); ++i)
      if (sim_.reads[i] == p.file) {
        readAt = i;
        break;
      }
    const bool descriptionPicture = StartsWithNoCase(k.key, "MovDescr");
    if (!fs_.FileExists(p.file)) {
      if (p.value.empty()) continue;  // an empty value keeps the design picture on purpose
      const bool folder = !fs_.FindAll(p.file).empty();
      p.state = folder ? PictureState::Folder : PictureState::Missing;
      Add(folder ? TrapId::PictureIsFolder : TrapId::PictureMissing, skinPath, p.line, k.section, k.key, {p.file},
          folder ? FindingDetail() : NearMissOf(p.file));
      report_.pictures.push_back(p);
      continue;
    }
    // The error box that showed right after this file was read is its own.
    for (size_t b = 0; b < sim_.boxes.size(); ++b)
      if (sim_.boxes[b].what == "error" && sim_.boxes[b].lastTouched == p.file) {
        p.state = PictureState::Error;
        p.errorBox = sim_.boxes[b].text;
        boxesTold_.push_back(b);
        Add(TrapId::PictureError, skinPath, p.line, k.section, k.key, {p.file, sim_.boxes[b].text},
            PictureCauseOf(p.file));
        stopped = true;
      }
    if (p.state == PictureState::Error) {
      report_.pictures.push_back(p);
      continue;
    }
    const bool loaded = readAt < sim_.reads.size();
    p.state = loaded ? PictureState::Loaded : PictureState::NotLoaded;
    // The narrow layouts have no title strip: its picture loads and never shows.
    if (loaded && base::EqualsNoCase(k.key, "MainBar") && !sim_.titleStripShown)
      p.note = PictureNote::NoTitleStrip;
    try {
      const vcl::TPicture pic = pictures::LoadPictureFile(fs_, p.file);
      p.kind = KindName(pic.Kind);
      p.width = pic.Width;
      p.height = pic.Height;
      if (loaded) CheckCorner(pic, p, skinPath);
    } catch (const std::exception& e) {
      // The launcher decodes a stretched picture reduced to its box; at full
      // size a huge one may be beyond the decoders' limit. What the launcher
      // loaded is loaded.
      if (!loaded) {
        p.state = PictureState::Error;
        p.errorBox = vcl::TApplication::ErrorBoxText(e.what());
      } else {
        p.note = PictureNote::TooLargeToMeasure;
      }
    }
    if (p.state == PictureState::Loaded) CheckPictureFit(p, skinPath);
    if (p.state != PictureState::Loaded) {
      if (descriptionPicture && !sim_.descriptionShown) {
        p.note = PictureNote::NoMovieDescription;
        Add(TrapId::DescriptionPictureUnused, skinPath, p.line, k.section, k.key);
      } else if (p.state == PictureState::Error) {
        // Not reached this time: the skin run ends at the first box. It shows
        // its own once the earlier error is mended.
        p.state = PictureState::NotReached;
        Add(TrapId::PictureErrorLater, skinPath, p.line, k.section, k.key, {p.file, p.errorBox},
            PictureCauseOf(p.file));
      } else if (stopped || !sim_.boxes.empty()) {
        p.note = PictureNote::StartupStopped;
        Add(TrapId::PictureNotLoaded, skinPath, p.line, k.section, k.key);
      }
    }
    report_.pictures.push_back(p);
  }
}

PictureCause TrapFinder::PictureCauseOf(const std::string& path) {
  int err = 0;
  std::unique_ptr<platform::IFileReader> reader = fs_.OpenFile(path, err);
  if (!reader) return {};
  std::string head(64, '\0');
  size_t have = 0, got = 0;
  while (have < head.size() && reader->Read(reinterpret_cast<uint8_t*>(&head[have]), head.size() - have, got, err) &&
         got)
    have += got;
  head.resize(have);
  if (head.empty()) return {PictureFault::Empty, "", ""};
  const std::string kind = KindBySignature(head);
  const std::string named = KindByName(path);
  if (kind.empty() || named.empty() || kind == named) return {};
  const bool known = kind == "JPEG" || kind == "BMP" || kind == "ICO" || kind == "WMF" || kind == "EMF";
  const size_t dot = path.find_last_of('.');
  return {known ? PictureFault::OtherEnding : PictureFault::Undecodable, kind,
          dot == std::string::npos ? std::string() : path.substr(dot)};
}

}  // namespace authoring::traps
