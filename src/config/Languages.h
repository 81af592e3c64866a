// The two built-in text tables and the message texts they fill.
// Texts are Windows-1253 bytes.
#pragma once
#include <string>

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
};

extern TLanguageTexts LanguageTexts;

void ApplyEnglishTexts();
void ApplyGreekTexts();
