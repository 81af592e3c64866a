// The INI reader over arbitrary file content (marked Unicode files included),
// and the number parser over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/IniFile.h"
#include "config/TextEncoding.h"
#include "platform/Platform.h"

using config::DecodeProfileText;
using config::DetectTextEncoding;
using config::ParseIniNumber;
using config::TIniFile;
using config::TextEncoding;

namespace {

// One file, whatever its name.
class OneFile : public platform::IFileSystem {
 public:
  std::string content;
  bool FileExists(const std::string&) override { return true; }
  bool FindFirst(const std::string&, std::string&) override { return false; }
  std::vector<std::string> FindAll(const std::string&) override { return {}; }
  std::string GetCurrentDir() override { return "C:\\"; }
  bool ReadWholeFile(const std::string&, std::string& data, int& errorCode) override {
    data = content;
    errorCode = 0;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static OneFile fs;
  fs.content.assign(reinterpret_cast<const char*>(data), size);

  int32_t n = 0;
  ParseIniNumber(fs.content, n);

  // Conversion never grows a marked file: each character takes at least one
  // byte (UTF-8) or two (UTF-16) of the file and gives at most one back.
  const std::string converted = DecodeProfileText(fs.content);
  switch (DetectTextEncoding(fs.content)) {
    case TextEncoding::Utf16LeBom: if (converted.size() > (size - 2) / 2) __builtin_trap(); break;
    case TextEncoding::Utf8Bom: if (converted.size() > size - 3) __builtin_trap(); break;
    case TextEncoding::Ansi: if (converted != fs.content) __builtin_trap(); break;
  }

  TIniFile ini(fs, "C:\\fuzz.ini");
  // The keys the launcher reads, plus one made from the input's first line
  // so that the lookup meets names the reader kept.
  const std::string firstLine = fs.content.substr(0, fs.content.find_first_of("\r\n="));
  for (const char* section : {"Autorun", "MainForm", "Icons", "Movie"}) {
    const std::string text = ini.IniReadText(section, "Lang", "");
    if (text.size() > 2047) __builtin_trap();  // the profile buffer's limit
    ini.IniReadNumber(section, "Color", 14999520);
    ini.IniReadFlag(section, "HideBanner", false);
    ini.IniReadText(section, firstLine, "");
  }
  return 0;
}
