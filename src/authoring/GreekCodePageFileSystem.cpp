/*
 * Wraps a file system whose names are UTF-8 for callers that speak Windows-1253: paths and
 * patterns are converted on the way in, names on the way out, while contents, stamps and error
 * codes pass through untouched. It holds the inner file system by reference, which must therefore
 * outlive it.
 */
#include "authoring/GreekCodePageFileSystem.h"

#include "config/TextEncoding.h"

using config::Cp1253FromUtf8;
using config::Utf8FromCp1253;

namespace authoring {

bool GreekCodePageFileSystem::FileExists(const std::string& path) {
  return inner_.FileExists(Utf8FromCp1253(path));
}

bool GreekCodePageFileSystem::StampOf(const std::string& path, platform::FileStamp& stamp) {
  return inner_.StampOf(Utf8FromCp1253(path), stamp);
}

std::vector<std::string> GreekCodePageFileSystem::FindAll(const std::string& pattern) {
  std::vector<std::string> names = inner_.FindAll(Utf8FromCp1253(pattern));
  // Converted in place, so the inner listing's order stays.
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
