// The two built-in text tables: the captions they give the window and the
// message texts. Texts are Windows-1253 bytes.
#pragma once
#include <string>

namespace config {

struct TLanguageTexts {
  std::string MsgOldVersion;
  std::string MsgCaution;
  std::string MsgClosing;
  std::string MsgPlayerNotFound;
  std::string MsgInstallPlayer;
  std::string MsgSkinMissing;
  std::string MsgDivXMissing;
  std::string MsgXviDMissing;
  std::string MsgLoadAnother;
  std::string MsgChangePath;
  std::string MsgTermination;
  // The table these texts came from ("English" or "Greek"); empty until
  // start-up applies one, so whoever looks afterwards knows whether it did.
  std::string Language;
};

// The running launcher's texts, reached as LauncherState() is
// (config/LauncherState.h).
TLanguageTexts& LanguageTexts();

// One table. A caption that is null keeps what the design gave the
// component; the window applies a table (shell/WindowSettings.h).
struct TLanguageTable {
  const char* GrBoxName = nullptr;
  const char* LblPlay = nullptr;
  const char* LblBrowse = nullptr;
  const char* LblExit = nullptr;
  const char* LblReadme = nullptr;
  const char* LblDes = nullptr;
  const char* TabSMain = nullptr;
  const char* TabSProgs = nullptr;
  const char* TabSExtras = nullptr;
  const char* ImgClockHint = nullptr;
  TLanguageTexts Texts;
};

const TLanguageTable& EnglishTable();
const TLanguageTable& GreekTable();

}  // namespace config
