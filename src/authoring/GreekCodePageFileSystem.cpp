#include "authoring/GreekCodePageFileSystem.h"

#include <map>

#include "authoring/DiscCheck.h"

namespace authoring {

namespace {

// The code point of the well-formed UTF-8 sequence at s[i] and its length;
// length 0 when there is none.
uint32_t DecodeUtf8At(const std::string& s, size_t i, size_t& length) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  length = 0;
  const size_t more = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
  if (!more || i + more >= s.size()) return 0;
  uint32_t u = b & (0x3F >> more);
  for (size_t k = 1; k <= more; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    u = (u << 6) | (c & 0x3F);
  }
  length = more + 1;
  return u;
}

}  // namespace

std::string Cp1253FromUtf8(const std::string& text) {
  // Every character of Windows-1253 above ASCII, read from the one table the
  // checker has, the other way round.
  static const std::map<uint32_t, char> bytes = [] {
    std::map<uint32_t, char> m;
    for (int c = 0x80; c <= 0xFF; ++c) {
      const std::string utf8 = Utf8FromCp1253(std::string(1, static_cast<char>(c)));
      size_t length = 0;
      const uint32_t u = DecodeUtf8At(utf8, 0, length);
      if (length == utf8.size() && u != 0xFFFD) m.emplace(u, static_cast<char>(c));
    }
    return m;
  }();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += text[i++];
      continue;
    }
    size_t length = 0;
    const uint32_t u = DecodeUtf8At(text, i, length);
    const auto it = length ? bytes.find(u) : bytes.end();
    out += it == bytes.end() ? '?' : it->second;
    i += length ? length : 1;
  }
  return out;
}

bool GreekCodePageFileSystem::FileExists(const std::string& path) {
  return inner_.FileExists(Utf8FromCp1253(path));
}

std::vector<std::string> GreekCodePageFileSystem::FindAll(const std::string& pattern) {
  std::vector<std::string> names = inner_.FindAll(Utf8FromCp1253(pattern));
  for (std::string& n : names) n = Cp1253FromUtf8(n);
  return names;
}

std::string GreekCodePageFileSystem::GetCurrentDir() { return Cp1253FromUtf8(inner_.GetCurrentDir()); }

bool GreekCodePageFileSystem::ReadWholeFile(const std::string& path, std::string& data, int& errorCode) {
  return inner_.ReadWholeFile(Utf8FromCp1253(path), data, errorCode);
}

std::unique_ptr<platform::IFileReader> GreekCodePageFileSystem::OpenFile(const std::string& path, int& errorCode) {
  return inner_.OpenFile(Utf8FromCp1253(path), errorCode);
}

}  // namespace authoring
