// autorun.inf: whether Windows starts the launcher, and what it shows for the disc.
#include "authoring/TrapFinderChecks.h"

namespace authoring::traps {

// Works with the file name as FindAll returns it, so findings show the disc's own spelling.
// Without an autorun.inf only the launcher check at the end still applies.
void TrapFinder::CheckDiscRoot() {
  const std::vector<std::string> autorun = fs_.FindAll("autorun.inf");
  if (autorun.empty() || !fs_.FileExists(autorun.front())) {
    Add(TrapId::AutorunMissing, "autorun.inf", 0, "", "");
  } else {
    TIniFile inf(fs_, dir_ + autorun.front());
    // The raw bytes are read besides the INI reader, for line ends and encoding. If this read
    // fails, the checks of the keys still run.
    std::string bytes;
    int err = 0;
    if (fs_.ReadWholeFile(dir_ + autorun.front(), bytes, err)) {
      // Line ends in the file's own units: a UTF-16 file's CR LF is four bytes.
      const TextEncoding encoding = DetectTextEncoding(bytes);
      // The big-endian mark is tested by hand and goes before the detected encoding. Its text is
      // joined from byte pairs after the mark: 00 0D 00 0A becomes CR LF, and an odd last byte is
      // dropped.
      const bool utf16Be = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
      std::u32string text;
      if (encoding == TextEncoding::Ansi && !utf16Be)
        for (unsigned char b : bytes) text += static_cast<char32_t>(b);
      else if (utf16Be)
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
          text += static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) << 8 | static_cast<unsigned char>(bytes[i + 1]));
      else
        for (uint32_t u : UnicodeCodePoints(bytes, encoding)) text += static_cast<char32_t>(u);
      // Only the first line end is judged. In "[autorun]", LF, the LF is at 9 and position 8 holds
      // "]", so it is reported; the test for 0 avoids looking before the text.
      const size_t lf = text.find(U'\n');
      if (lf != std::u32string::npos && (lf == 0 || text[lf - 1] != U'\r'))
        Add(TrapId::AutorunLineEnds, autorun.front(), 0, "", "");
      if (utf16Be) Add(TrapId::AutorunUnicode, autorun.front(), 0, "", "", {}, TextKind::Utf16BeBom);
      else if (encoding == TextEncoding::Utf16LeBom)
        Add(TrapId::AutorunUnicode, autorun.front(), 0, "", "", {}, TextKind::Utf16LeBom);
      else if (encoding == TextEncoding::Utf8Bom)
        Add(TrapId::AutorunUnicode, autorun.front(), 0, "", "", {}, TextKind::Utf8Bom);
    }
    std::string open = inf.IniReadText("autorun", "open", "");
    const int line = LineOf(inf, "autorun", "open");
    if (!line) {
      Add(TrapId::AutorunNoOpen, autorun.front(), 0, "autorun", "open", {kLauncherExe});
      open = kLauncherExe;  // told
    }
    // Folder and arguments are dropped for the comparison: "Setup\start.exe /a" leaves
    // "start.exe".
    std::string program = open.substr(0, open.find(' '));
    const size_t slash = program.find_last_of("\\/");
    if (slash != std::string::npos) program = program.substr(slash + 1);
    // What Windows runs: the text up to the first blank, or a quoted path.
    std::string runs = open.substr(0, open.find(' '));
    // For "My Disc\run.exe" in quotes, the closing quote is at 16 and 15 characters are taken.
    // Without a closing quote the rest of the text is taken.
    if (!open.empty() && open[0] == '"') runs = open.substr(1, open.find('"', 1) - 1);
    if (!base::EqualsNoCase(program, kLauncherExe)) {
      if (!runs.empty() && !fs_.FileExists(dir_ + runs))
        Add(TrapId::AutorunOpenMissing, autorun.front(), line, "autorun", "open", {open, runs});
      else Add(TrapId::AutorunOpen, autorun.front(), line, "autorun", "open", {open, kLauncherExe});
    }
    // icon=FILE[,INDEX]; the launcher's own icon is told with the launcher.
    if (Has(inf, "autorun", "icon")) {
      const std::string icon = inf.IniReadText("autorun", "icon", "");
      // Cut at the last comma, so "a,b.ico,0" gives "a,b.ico".
      std::string iconFile = icon.substr(0, icon.rfind(','));
      while (!iconFile.empty() && iconFile.back() == ' ') iconFile.pop_back();
      if (!iconFile.empty() && !base::EqualsNoCase(iconFile, kLauncherExe) && !fs_.FileExists(dir_ + iconFile))
        Add(TrapId::AutorunIconMissing, autorun.front(), LineOf(inf, "autorun", "icon"), "autorun", "icon",
            {icon, iconFile});
    }
    if (!LineOf(inf, "autorun", "action")) {
      std::string title = inf.IniReadText("autorun", "label", "");
      // Without a label the suggestion uses the window's title, minus its accelerator marks.
      if (title.empty()) title = vcl::StripAccelerators(sim_.title, nullptr);
      Add(TrapId::AutorunNoAction, autorun.front(), 0, "autorun", "action", {program.empty() ? kLauncherExe : program, title});
    }
  }
  if (!fs_.FileExists(dir_ + kLauncherExe)) Add(TrapId::LauncherMissing, kLauncherExe, 0, "", "", {kLauncherExe});
}

}  // namespace authoring::traps
