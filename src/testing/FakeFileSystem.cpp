/*
 * Keeps files and folders in one flat map keyed by the upper-cased absolute path, so lookups
 * ignore letter case while each entry keeps the name it was created with. Paths are resolved
 * against the current folder before they reach the map. Folders hold their children's keys, not
 * pointers, and creating an entry also creates its missing parents. Listings follow those key
 * lists, hence their creation order.
 */
#include "testing/FakeFileSystem.h"

#include <algorithm>
#include <cctype>

#include "base/LetterCase.h"
#include "platform/Wildcard.h"

namespace fakes {

namespace {

}  // namespace

FakeFileSystem::FakeFileSystem() {
  Entry root;
  root.name = "C:";
  root.folder = true;
  entries_["C:"] = root;
}

// Works on a stack of path parts: with "C:\DISC" current, "..\a\.\b.txt" starts from DISC, pops
// it, skips "." and gives "C:\a\b.txt". With no parts left the result is the bare "C:", the key
// the constructor enters.
std::string FakeFileSystem::Absolute(const std::string& path) const {
  std::string drive = cwd_.substr(0, 2);
  std::string rest = path;
  std::vector<std::string> parts;
  if (path.size() >= 2 && path[1] == ':') {
    drive = path.substr(0, 2);
    rest = path.substr(2);
    if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
      // "D:name" is relative to the current folder of that drive; ours only knows one.
      if (base::UpperCase(drive) == base::UpperCase(cwd_.substr(0, 2))) parts = platform::SplitPathParts(cwd_.substr(2));
    }
  } else if (!path.empty() && (path[0] == '\\' || path[0] == '/')) {
    rest = path;  // root of the current drive
  } else {
    parts = platform::SplitPathParts(cwd_.substr(2));
  }
  for (const std::string& p : platform::SplitPathParts(rest)) {
    if (p == ".") continue;
    if (p == "..") {
      // A ".." at the root is dropped, so a path cannot climb above its drive.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(p);
  }
  std::string out = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])))) + ":";
  for (const std::string& p : parts) out += "\\" + p;
  return out;
}

std::string FakeFileSystem::Key(const std::string& absolute) { return base::UpperCase(absolute); }

FakeFileSystem::Entry* FakeFileSystem::Find(const std::string& path) {
  // An empty path must find nothing, whereas Absolute would start from the current folder's parts.
  if (path.empty()) return nullptr;
  auto it = entries_.find(Key(Absolute(path)));
  return it == entries_.end() ? nullptr : &it->second;
}

const FakeFileSystem::Entry* FakeFileSystem::Find(const std::string& path) const {
  if (path.empty()) return nullptr;
  auto it = entries_.find(Key(Absolute(path)));
  return it == entries_.end() ? nullptr : &it->second;
}

// An existing entry comes back unchanged whatever folder says, so callers set the flag themselves
// afterwards.
FakeFileSystem::Entry& FakeFileSystem::Ensure(const std::string& absolute, bool folder) {
  std::string key = Key(absolute);
  auto it = entries_.find(key);
  if (it != entries_.end()) return it->second;
  size_t slash = absolute.rfind('\\');
  std::string parentAbs = slash == std::string::npos ? absolute.substr(0, 2) : absolute.substr(0, slash);
  if (parentAbs.size() < 2) parentAbs = absolute.substr(0, 2);
  // A bare drive such as "D:" is its own parent here; this test ends the recursion.
  if (Key(parentAbs) != key) {
    Entry& parent = Ensure(parentAbs, true);
    // Reached only for a new entry, so a key stands in its parent's list once.
    parent.children.push_back(key);
  }
  Entry e;
  e.name = slash == std::string::npos ? absolute : absolute.substr(slash + 1);
  e.folder = folder;
  return entries_[key] = e;
}

void FakeFileSystem::AddFile(const std::string& path, const std::string& content) {
  Entry& e = Ensure(Absolute(path), false);
  e.folder = false;
  e.content = content;
}

void FakeFileSystem::AddFolder(const std::string& path) { Ensure(Absolute(path), true).folder = true; }

void FakeFileSystem::Remove(const std::string& path) {
  std::string abs = Absolute(path);
  std::string key = Key(abs);
  if (!entries_.count(key)) return;
  // Drop the entry and everything below it.
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The added "\" spares siblings with the same beginning: removing "C:\A" leaves "C:\AB" alone.
    if (it->first == key || it->first.rfind(key + "\\", 0) == 0) it = entries_.erase(it);
    else ++it;
  }
  // The parent's list must lose the key too, because FindAll looks children up with at(), which
  // throws on a missing key.
  for (auto& kv : entries_) {
    auto& ch = kv.second.children;
    ch.erase(std::remove(ch.begin(), ch.end(), key), ch.end());
  }
}

void FakeFileSystem::SetCurrentDir(const std::string& path) { cwd_ = Absolute(path); }

bool FakeFileSystem::FileExists(const std::string& path) {
  const Entry* e = Find(path);
  // A folder answers false; LoadSkin counts on that for a folder named like an INI file.
  return e && !e->folder;
}

std::vector<std::string> FakeFileSystem::FindAll(const std::string& pattern) {
  std::string folder, mask;
  platform::SplitPattern(pattern, folder, mask);
  std::vector<std::string> names;
  // A pattern without a folder searches the current one.
  std::string dirAbs = Absolute(folder.empty() ? std::string(".") : folder);
  auto it = entries_.find(Key(dirAbs));
  if (it == entries_.end() || !it->second.folder || mask.empty()) return names;
  for (const std::string& childKey : it->second.children) {
    const Entry& child = entries_.at(childKey);
    if (platform::WildcardMatch(mask, child.name)) names.push_back(child.name);
  }
  return names;
}

bool FakeFileSystem::ReadWholeFile(const std::string& path, std::string& data, int& errorCode) {
  const Entry* e = Find(path);
  // Counted before the outcome is known, so failed reads count as well.
  reads_[Key(Absolute(path))]++;
  if (!e) {
    errorCode = 2;  // ERROR_FILE_NOT_FOUND
    return false;
  }
  if (e->folder) {
    errorCode = 5;  // ERROR_ACCESS_DENIED, as Windows answers for a folder
    return false;
  }
  data = e->content;
  errorCode = 0;
  return true;
}

int FakeFileSystem::ReadCount(const std::string& path) const {
  auto it = reads_.find(Key(Absolute(path)));
  return it == reads_.end() ? 0 : it->second;
}

}  // namespace fakes
