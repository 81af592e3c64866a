// The English and Greek text tables. The Greek texts are Windows-1253 bytes,
// written as octal escapes so that the source stays plain ASCII.
#include "config/Languages.h"

#include "platform/LauncherContext.h"

namespace config {

// The context is asked on every call, so a reference kept from an earlier call goes on naming the
// old object after the context's pointer changes. Call again instead of keeping it.
TLanguageTexts& LanguageTexts() {
  // Made on first use, as the launcher's state is.
  static TLanguageTexts unowned;
  TLanguageTexts* owned = platform::CurrentContext().texts;
  // Without an owned record, every caller shares the one static object, so a text written there is
  // still there on the next call.
  return owned ? *owned : unowned;
}

namespace {

// The eleven message texts in the order of TLanguageTexts.
TLanguageTexts Texts(const char* const (&texts)[11]) {
  TLanguageTexts t;
  std::string* fields[11] = {&t.MsgOldVersion,   &t.MsgCaution,       &t.MsgClosing,     &t.MsgPlayerNotFound,
                             &t.MsgInstallPlayer, &t.MsgSkinMissing,  &t.MsgDivXMissing, &t.MsgXviDMissing,
                             &t.MsgLoadAnother,   &t.MsgChangePath,   &t.MsgTermination};
  for (int i = 0; i < 11; ++i) *fields[i] = texts[i];
  return t;
}

}  // namespace

const TLanguageTable& EnglishTable() {
  // The lambda runs once, on the first call; later calls get the same constant object, so callers
  // may keep the reference.
  static const TLanguageTable table = [] {
    TLanguageTable t;
    // Only three captions are set here; the other seven stay null.
    t.GrBoxName = "Video Title: ";
    t.LblReadme = "View the Readme file";
    t.ImgClockHint = "Stop the clock!";
    t.Texts = Texts({
        "You have an old version of Mirovex",
        "Caution!",
        "Closing in 60 sec...",
        "Cannot find Mirovex path",
        "Please install Mirovex through programs section",
        "You don't have installed the required skin. Continue?",
        "DivX codec isn't installed. Install it through programs section",
        "XviD codec isn't installed. Install it through programs section",
        "Do you want to load another ini/video file;",
        "Changing ini/video path",
        "Termination: Enabled",
    });
    // Texts() leaves Language empty and the assignment above replaces the whole struct, so the
    // name has to be set after it.
    t.Texts.Language = "English";
    return t;
  }();
  return table;
}

const TLanguageTable& GreekTable() {
  static const TLanguageTable table = [] {
    TLanguageTable t;
    // Each escape has three octal digits, the most that C++ reads into one, so a digit or letter
    // that follows stays a character of its own. For example \301 is 0xC1, the capital alpha.
    t.GrBoxName = "\324\337\364\353\357\362 \302\337\355\364\345\357: ";
    t.LblPlay = "\301\355\341\360\341\361\341\343\371\343\336";
    t.LblBrowse = "\305\356\345\361\345\375\355\347\363\347";
    t.LblExit = " \270\356\357\344\357\362";
    t.LblReadme = "\304\345\362 \364\357 \341\361\367\345\337\357 \352\345\351\354\335\355\357\365";
    t.LblDes = "\320\345\361\351\343\361\341\366\336";
    t.TabSMain = "\312\365\361\337\371\362 \354\345\355\357\375";
    t.TabSProgs = "\320\361\357\343\361\334\354\354\341\364\341";
    t.TabSExtras = "\270\356\364\361\341";
    t.ImgClockHint = "\323\364\341\354\334\364\341 \364\357 \361\357\353\374\351!";
    // Same order as the English list, because Texts() cannot notice two messages that changed
    // places.
    t.Texts = Texts({
        "\270\367\345\364\345 \360\341\353\341\351\334 \335\352\344\357\363\347 \364\357\365 Mirovex",
        "\320\361\357\363\357\367\336!",
        "\312\353\345\337\363\351\354\357 \363\345 60 \344\345\365\364...",
        "\304\345\355 \342\361\335\350\347\352\345 \357 Mirovex",
        "\305\343\352\341\364\341\363\364\336\363\364\345 \364\357\355 Mirovex \341\360\374 \364\347\355 \360\345\361\351\357\367\336 \"\320\361\357\343\361\334\354\354\341\364\341\"",
        "\304\345\355 \335\367\345\364\345 \345\343\352\341\364\345\363\364\347\354\335\355\357 \364\357 \341\360\341\361\341\337\364\347\364\357 skin. \323\365\355\335\367\345\351\341;",
        "\324\357 DivX codec \344\345\355 \345\337\355\341\351 \345\343\352\341\364\345\363\364\347\354\335\355\357. \305\343\352\341\364\341\363\364\336\363\364\345 \364\357 \341\360\374 \364\347\355 \360\345\361\351\357\367\336 \"\320\361\357\343\361\334\354\354\341\364\341\"",
        "\324\357 XviD codec \344\345\355 \345\337\355\341\351 \345\343\352\341\364\345\363\364\347\354\335\355\357. \305\343\352\341\364\341\363\364\336\363\364\345 \364\357 \341\360\374 \364\347\355 \360\345\361\351\357\367\336 \"\320\361\357\343\361\334\354\354\341\364\341\"",
        "\310\335\353\345\364\345 \355\341 \366\357\361\364\376\363\345\364\345 \334\353\353\357 \341\361\367\345\337\357 ini/video;",
        "\301\353\353\341\343\336 ini/video \341\361\367\345\337\357\365",
        "\324\345\361\354\341\364\351\363\354\374\362: \305\355\345\361\343\374\362",
    });
    t.Texts.Language = "Greek";
    return t;
  }();
  return table;
}

}  // namespace config
