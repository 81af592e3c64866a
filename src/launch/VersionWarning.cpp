// The checks before a movie launch: the player's version and skin (only for
// a player found through the registry) and the codec the disc offers.
#include "launch/VersionWarning.h"

#include <cstdint>

#include "config/IniFile.h"
#include "config/Languages.h"
#include "config/Settings.h"
#include "platform/Platform.h"
#include "config/LauncherState.h"
#include "vcl/Application.h"

using config::GetWindowsDir;
using config::LanguageTexts;
using config::LauncherState;
using config::ParseDecimal;
using config::TCodec;

namespace launch {

namespace {

constexpr const char* kFileVersionEntry = "StringFileInfo\\040904E4\\FileVersion";

int Box(const std::string& text, const std::string& caption, uint32_t flags) {
  return platform::Sys().boxes->ShowMessageBox(text, caption, flags);
}

bool Exists(const std::string& path) { return platform::Sys().fs->FileExists(path); }

}  // namespace

std::string GetPlayerFileVersion() {
  auto& version = *platform::Sys().version;
  const std::string& exe = LauncherState().PlayerExe;
  if (version.VersionInfoSize(exe) == 0) return "";
  std::string value;
  // A resource with string blocks only for other languages counts as no version.
  if (!version.QueryStringValue(exe, kFileVersionEntry, value)) return "";
  std::string digits;
  for (char c : value) {
    if (c == '\0') break;
    if (c != '.') digits += c;
  }
  return digits;
}

std::string PlayerFolder() {
  const std::string& exe = LauncherState().PlayerExe;
  // An installer may write forward slashes, and "D:Mvxrun.exe" lies in D:'s
  // current folder.
  const size_t cut = exe.find_last_of("\\/:");
  return cut == std::string::npos ? "" : exe.substr(0, cut + 1);
}

bool RequiredSkinMissing() {
  std::string found;
  // A folder of that name counts as present too.
  return !platform::Sys().fs->FindFirst(PlayerFolder() + "Skins\\" + LauncherState().Skin + ".mvz", found);
}

bool CheckPlayerInstall() {
  const auto& s = LauncherState();
  const auto& t = LanguageTexts();
  const std::string v = GetPlayerFileVersion();
  if (v.empty()) {
    Box(t.MsgInstallPlayer, t.MsgPlayerNotFound, vcl::kBoxIconError);
    return false;
  }
  int32_t n = 0;
  if (!ParseDecimal(v, n)) throw vcl::Exception("'" + v + "' is not a valid integer value");
  // The dot-free texts are compared as whole numbers, not part by part, so
  // a version "2.0" (20) counts as old.
  const int32_t lowest = s.TargetVersion == "1.00" ? 100805 : 86501;
  if (n < lowest) Box(t.MsgOldVersion, t.MsgCaution, vcl::kBoxIconError);
  if (!s.Skin.empty() && RequiredSkinMissing() &&
      Box(t.MsgSkinMissing, t.MsgCaution, vcl::kBoxYesNo | vcl::kBoxIconQuestion) == vcl::kIdNo)
    return false;
  return true;
}

TCodec CodecOffered(const std::string& prog2Name) {
  const std::string prefix = prog2Name.substr(0, 4);
  if (prefix == "DivX") return TCodec::DivX;
  if (prefix == "XviD") return TCodec::XviD;
  return TCodec::None;
}

bool CheckCodecs() {
  const auto& t = LanguageTexts();
  const std::string w = GetWindowsDir();
  const TCodec codec = LauncherState().OfferedCodec;
  if (codec == TCodec::DivX && !Exists(w + "\\system\\divx.dll") && !Exists(w + "\\system32\\divx.dll")) {
    Box(t.MsgDivXMissing, t.MsgCaution, vcl::kBoxIconError);
    return false;
  }
  if (codec == TCodec::XviD && !Exists(w + "\\system\\xvid.dll") && !Exists(w + "\\system32\\xvid.dll")) {
    Box(t.MsgXviDMissing, t.MsgCaution, vcl::kBoxIconError);
    return false;
  }
  return true;
}

}  // namespace launch
