#include "authoring/LivePicture.h"

#include <algorithm>
#include <cstring>

#include "authoring/Preview.h"
#include "authoring/Simulation.h"
#include "base/LetterCase.h"
#include "shell/AutorunUnit1.h"
#include "vcl/Routing.h"

namespace authoring {

namespace {

class MemoryReader : public platform::IHostReader {
 public:
  explicit MemoryReader(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Read(uint8_t* buffer, size_t size, size_t& got, platform::HostError&) override {
    got = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, got);
    at_ += got;
    return true;
  }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

// The components whose text a key of the description gives, as the window
// puts them there.
struct KeyedComponent {
  const char* component;
  const char* section;
  const char* key;
};
const KeyedComponent kKeyed[] = {
    {"LblVideoName", "Movie", "Title"},
    {"MemoDescr", "Autorun", "MovieDescription"},
    {"LblExtras", "Extras", "ExtrasDescription"},
    {"LblTr1", "Extras", "Descr1"},
    {"LblTr2", "Extras", "Descr2"},
    {"LblTr3", "Extras", "Descr3"},
    {"LblProg1Name", "Programs", "Prog1Name"},
    {"LblProg1Descr", "Programs", "Prog1Descr"},
    {"LblProg2Name", "Programs", "Prog2Name"},
    {"LblProg2Descr", "Programs", "Prog2Descr"},
};

}  // namespace

void OverlayHostFiles::Replace(const std::string& hostPath, std::string bytes) {
  for (auto& f : files_)
    if (base::EqualsNoCase(f.first, hostPath)) {
      f.second = std::move(bytes);
      return;
    }
  files_.emplace_back(hostPath, std::move(bytes));
}

const std::string* OverlayHostFiles::Replaced(const std::string& path) const {
  for (const auto& f : files_)
    if (base::EqualsNoCase(f.first, path)) return &f.second;
  return nullptr;
}

platform::IHostFiles::Kind OverlayHostFiles::KindOf(const std::string& path) {
  return Replaced(path) ? Kind::File : inner_.KindOf(path);
}

bool OverlayHostFiles::List(const std::string& folder, std::vector<platform::HostEntry>& entries,
                            std::string& error) {
  if (!inner_.List(folder, entries, error)) return false;
  for (platform::HostEntry& e : entries)
    if (const std::string* bytes = Replaced(inner_.Join(folder, e.name))) e.size = bytes->size();
  // A file the editor makes (a folder without a description or autorun.inf
  // yet) must be found by the drive's lookups, which go by the listing.
  for (const auto& f : files_) {
    const std::string name = inner_.LastPart(f.first);
    if (!base::EqualsNoCase(inner_.Join(folder, name), f.first)) continue;
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [&](const platform::HostEntry& e) { return base::EqualsNoCase(e.name, name); });
    if (listed) continue;
    platform::HostEntry made;
    made.name = name;
    made.kind = platform::HostEntry::Kind::File;
    made.size = f.second.size();
    made.mode = 0644;
    entries.push_back(made);
  }
  return true;
}

bool ListingCache::List(const std::string& folder, std::vector<platform::HostEntry>& entries, std::string& error) {
  // The same folder as the host names it: a path of another letter case may
  // be another folder on the host (a Linux one).
  auto kept = std::find_if(listings_.begin(), listings_.end(), [&](const Listing& l) { return l.folder == folder; });
  if (kept == listings_.end()) {
    Listing l;
    l.folder = folder;
    l.ok = inner_.List(folder, l.entries, l.error);
    ++listed_;
    kept = listings_.insert(listings_.end(), std::move(l));
  }
  if (!kept->ok) {
    error = kept->error;
    return false;
  }
  entries.insert(entries.end(), kept->entries.begin(), kept->entries.end());
  return true;
}

std::unique_ptr<platform::IHostReader> OverlayHostFiles::OpenRead(const std::string& path, uint64_t& size,
                                                                  platform::HostError& error) {
  const std::string* bytes = Replaced(path);
  if (!bytes) return inner_.OpenRead(path, size, error);
  size = bytes->size();
  return std::make_unique<MemoryReader>(*bytes);
}

LivePicture DrawLivePicture(platform::IFileSystem& fs, const std::string& launcherDir, PicturePage page,
                            WindowRenderer& renderer, pictures::PictureCache* pictures) {
  LivePicture out;
  StartedLauncher started(fs, launcherDir, &renderer, pictures);
  shell::TFrmMain& form = started.Form();
  vcl::TPointerRouter pointer(&form);
  // The preview's states start with these pages, in this order.
  out.title = form.LblVideoName->Caption();
  out.pageShown = page == PicturePage::MainMenu || ReachPreviewState(form, pointer, static_cast<size_t>(page));
  if (!out.pageShown) {
    // What a page's tab leaves behind is undone by a fresh start.
    StartedLauncher again(fs, launcherDir, &renderer, pictures);
    std::vector<TextCut> cuts;
    out.picture = renderer.Render(again.Form(), cuts);
    return out;
  }
  std::vector<TextCut> cuts;
  out.picture = renderer.Render(form, cuts);
  for (const KeyedComponent& k : kKeyed) {
    const vcl::TControl* c = form.FindControl(k.component);
    if (!c || !c->Showing()) continue;
    out.spots.push_back(PictureSpot{k.component, k.section, k.key, c->FormLeft(), c->FormTop(), c->Width(), c->Height()});
  }
  // A label lies inside a larger panel: the smaller spot is the one on top.
  std::stable_sort(out.spots.begin(), out.spots.end(), [](const PictureSpot& a, const PictureSpot& b) {
    return int64_t(a.width) * a.height < int64_t(b.width) * b.height;
  });
  return out;
}

const PictureSpot* SpotAt(const LivePicture& picture, int x, int y) {
  for (const PictureSpot& s : picture.spots)
    if (x >= s.left && x < s.left + s.width && y >= s.top && y < s.top + s.height) return &s;
  return nullptr;
}

}  // namespace authoring
