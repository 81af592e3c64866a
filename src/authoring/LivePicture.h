// The editor's live picture: the launcher's window for a disc description as
// it stands in the editor, before it is saved. The launcher starts on the
// disc folder with the unsaved bytes in place of the description's file
// (OverlayHostFiles), is brought to one page as the preview brings it, and is
// drawn by the preview's renderer; the places of the components that a
// description key sets come with the picture, so that a click on one finds
// its key.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "authoring/WindowRenderer.h"
#include "platform/HostFiles.h"

namespace pictures { class PictureCache; }

namespace authoring {

// The host's files with some files' bytes replaced by text held in memory
// (the disc description and autorun.inf as they stand in the editor); the
// rest is the inner host's. Reads only: what writes goes to the inner host.
class OverlayHostFiles : public platform::IHostFiles {
 public:
  explicit OverlayHostFiles(platform::IHostFiles& inner) : inner_(inner) {}
  // hostPath as Join gives it for the file's folder and name (letter case aside).
  void Replace(const std::string& hostPath, std::string bytes);

  Kind KindOf(const std::string& path) override;
  bool List(const std::string& folder, std::vector<platform::HostEntry>& entries, std::string& error) override;
  std::unique_ptr<platform::IHostReader> OpenRead(const std::string& path, uint64_t& size,
                                                  platform::HostError& error) override;
  std::unique_ptr<platform::IHostWriter> CreateBeside(const std::string& finalPath, std::string& tempPath,
                                                      std::string& error) override {
    return inner_.CreateBeside(finalPath, tempPath, error);
  }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    return inner_.Rename(from, to, error);
  }
  void Remove(const std::string& path) override { inner_.Remove(path); }
  bool MakeFolders(const std::string& path) override { return inner_.MakeFolders(path); }
  std::string RealPath(const std::string& path) override { return inner_.RealPath(path); }
  bool IsWithin(const std::string& inner, const std::string& outer) override { return inner_.IsWithin(inner, outer); }
  std::string Join(const std::string& folder, const std::string& name) override { return inner_.Join(folder, name); }
  std::string Parent(const std::string& path) override { return inner_.Parent(path); }
  std::string LastPart(const std::string& path) override { return inner_.LastPart(path); }

 private:
  const std::string* Replaced(const std::string& path) const;
  platform::IHostFiles& inner_;
  std::vector<std::pair<std::string, std::string>> files_;  // host path, bytes
};

// The host's files with each folder listed once and the listing kept until
// Forget: the launcher's drive resolves every path through its folders'
// listings, and a start of the launcher asks for the same few folders about
// a hundred times, each a system call through every entry. What goes through
// it to change a file forgets every listing.
class ListingCache : public platform::IHostFiles {
 public:
  explicit ListingCache(platform::IHostFiles& inner) : inner_(inner) {}
  // The next List of every folder asks the inner host again.
  void Forget() { listings_.clear(); }
  size_t Listed() const { return listed_; }

  Kind KindOf(const std::string& path) override { return inner_.KindOf(path); }
  bool List(const std::string& folder, std::vector<platform::HostEntry>& entries, std::string& error) override;
  std::unique_ptr<platform::IHostReader> OpenRead(const std::string& path, uint64_t& size,
                                                  platform::HostError& error) override {
    return inner_.OpenRead(path, size, error);
  }
  std::unique_ptr<platform::IHostWriter> CreateBeside(const std::string& finalPath, std::string& tempPath,
                                                      std::string& error) override {
    Forget();
    return inner_.CreateBeside(finalPath, tempPath, error);
  }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    Forget();
    return inner_.Rename(from, to, error);
  }
  void Remove(const std::string& path) override {
    Forget();
    inner_.Remove(path);
  }
  bool MakeFolders(const std::string& path) override {
    Forget();
    return inner_.MakeFolders(path);
  }
  std::string RealPath(const std::string& path) override { return inner_.RealPath(path); }
  bool IsWithin(const std::string& inner, const std::string& outer) override { return inner_.IsWithin(inner, outer); }
  std::string Join(const std::string& folder, const std::string& name) override { return inner_.Join(folder, name); }
  std::string Parent(const std::string& path) override { return inner_.Parent(path); }
  std::string LastPart(const std::string& path) override { return inner_.LastPart(path); }

 private:
  struct Listing {
    std::string folder;
    bool ok = false;
    std::vector<platform::HostEntry> entries;
    std::string error;
  };
  platform::IHostFiles& inner_;
  std::vector<Listing> listings_;
  size_t listed_ = 0;  // listings asked of the inner host
};

// The pages the picture shows, in the order of the preview's first four states.
enum class PicturePage { MainMenu, Description, Extras, Programs };

// A component of the picture that a description key sets, and where it shows.
struct PictureSpot {
  std::string component;     // the design's name: "LblVideoName"
  std::string section, key;  // the key that sets it: "Movie", "Title"
  int left = 0, top = 0, width = 0, height = 0;
};

struct LivePicture {
  WindowPicture picture;
  // False when the disc leaves the page out (no description, no Extras...):
  // the picture is then the Main Menu.
  bool pageShown = false;
  std::vector<PictureSpot> spots;  // topmost first
  std::string title;               // the title label's caption (Windows-1253)
};

// The launcher started on fs (the disc folder seen as its drive, the launcher
// in launcherDir), brought to page and drawn.
// The pictures come from cache while their files stay the same: the editor
// draws at every keystroke.
LivePicture DrawLivePicture(platform::IFileSystem& fs, const std::string& launcherDir, PicturePage page,
                            WindowRenderer& renderer, pictures::PictureCache* pictures = nullptr);

// The spot under x, y of the picture; null where no key sets what shows there.
const PictureSpot* SpotAt(const LivePicture& picture, int x, int y);

}  // namespace authoring
