/*
 * Hands out decoded pictures by host path, loader and size box, and decodes again once the file's
 * stamp has changed.
 */
#include "pictures/PictureLoader.h"

namespace pictures {

vcl::PicturePtr PictureCache::Load(platform::IFileSystem& fs, const std::string& path, SizeHint hint,
                                   PictureFileLoader loader) {
  platform::FileStamp stamp;
  if (!fs.StampOf(path, stamp)) {
    ++decodes_;
    return std::make_shared<const vcl::TPicture>(loader(fs, path, hint));
  }
  auto same = [&](const Entry& e) {
    return e.loader == loader && e.hint.maxWidth == hint.maxWidth && e.hint.maxHeight == hint.maxHeight;
  };
  for (Entry& e : entries_)
    if (e.stamp.hostPath == stamp.hostPath && same(e)) {
      if (e.stamp == stamp) return e.picture;
      // The file changed: its old picture goes.
      e = std::move(entries_.back());
      entries_.pop_back();
      break;
    }
  ++decodes_;
  // Stored under the stamp taken before decoding; a throwing loader stores nothing.
  auto picture = std::make_shared<const vcl::TPicture>(loader(fs, path, hint));
  entries_.push_back(Entry{stamp, hint, loader, picture});
  return picture;
}

}  // namespace pictures
