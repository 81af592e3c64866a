// The paths and links: the trailers, programs and readme, why a path finds
// nothing, shortcuts, the names Windows cannot open and the disc's size.
#include "authoring/TrapFinderChecks.h"

namespace authoring::traps {

// Sets what the simulated start-up in sim_ showed against what fs_ finds on the disc, and explains
// the links that stay hidden or need care. CheckLinks leaves a LinkFact in report_.links for each
// trailer, program and the readme, shown or not. For a path that finds nothing it asks
// WhyNotFound, which tries the causes in turn and ends with NearMissOf; shown trailers and
// programs go through CheckShortcut instead. CheckNames and CheckDiscSize use neither: they work
// on the listing in contents_ and do nothing without one.
void TrapFinder::CheckLinks(const TIniFile* ini, const std::string& file) {
  // Neither language's table came up, so start-up stopped early. The hidden links then carry that
  // cause and get no finding of their own, since their keys may be in order.
  const bool stopped = !sim_.englishTable && !sim_.greekTable;
  for (int n = 0; n < 3; ++n) {
    const auto& t = sim_.trailers[n];
    const std::string num = std::to_string(n + 1);
    LinkFact link{LinkKind::Trailer, n + 1, vcl::StripAccelerators(t.caption, nullptr), t.path, t.shown, {}};
    const PathUser trailer{PathUse::Trailer, n + 1};
    const bool named = ini && Has(*ini, "Extras", "Descr" + num);
    // A trailer with neither a description nor a path was never meant, so it leaves only its
    // LinkFact.
    if (!t.shown && (named || !t.path.empty())) {
      const std::string pathKey = "Path" + num;
      // Where the trailer is written down: its path, else its description.
      const std::string descrKey = "Descr" + num;
      const bool hasPath = ini && Has(*ini, "Extras", pathKey);
      const std::string key = hasPath ? pathKey : descrKey;
      const int line = ini ? LineOf(*ini, "Extras", key) : 0;
      // The order matters, because the last branch works by elimination: the path is given and its
      // file exists, so only the missing description can be what hides the trailer.
      if (stopped) link.hidden = {HiddenCause::StartupStopped, "", {}};
      else if (t.path.empty()) link.hidden = {HiddenCause::KeyMissing, pathKey, {}};
      else if (!fs_.FileExists(t.path)) link.hidden = {HiddenCause::NotFound, "", WhyNotFound(pathKey, t.path)};
      else link.hidden = {HiddenCause::KeyMissing, descrKey, {}};
      if (!stopped) Add(TrapId::TrailerHidden, file, line, "Extras", key, {num}, link.hidden);
    }
    if (t.shown)
      CheckShortcut(t.path, file, ini ? LineOf(*ini, "Extras", "Path" + num) : 0, "Extras", "Path" + num, trailer);
    if (t.shown && t.caption.empty())
      Add(TrapId::EmptyCaption, file, ini ? LineOf(*ini, "Extras", "Descr" + num) : 0, "Extras", "Descr" + num,
          {"Descr" + num}, trailer);
    if (t.shown && BeyondAscii(t.path))
      Add(TrapId::GreekPath, file, ini ? LineOf(*ini, "Extras", "Path" + num) : 0, "Extras", "Path" + num, {t.path},
          trailer);
    report_.links.push_back(link);
  }
  for (int n = 0; n < 2; ++n) {
    const auto& p = sim_.programs[n];
    const std::string num = std::to_string(n + 1);
    LinkFact link{LinkKind::Program, n + 1, vcl::StripAccelerators(p.caption, nullptr), p.path, p.shown, {}};
    const PathUser program{PathUse::Program, n + 1};
    const bool named = ini && Has(*ini, "Programs", "Prog" + num + "Name");
    const std::string pathKey = "Prog" + num + "Path";
    if (!p.shown && (named || !p.path.empty())) {
      // Unlike a trailer, a program without a name is still shown, so a given path leaves only
      // NotFound as the cause.
      if (stopped) link.hidden = {HiddenCause::StartupStopped, "", {}};
      else if (p.path.empty()) link.hidden = {HiddenCause::KeyMissing, pathKey, {}};
      else link.hidden = {HiddenCause::NotFound, "", WhyNotFound(pathKey, p.path)};
      // Where the program is written down: its path, else its name.
      const std::string nameKey = "Prog" + num + "Name";
      const std::string key = ini && Has(*ini, "Programs", pathKey) ? pathKey : nameKey;
      if (!stopped)
        Add(TrapId::ProgramHidden, file, ini ? LineOf(*ini, "Programs", key) : 0, "Programs", key, {num},
            link.hidden);
    }
    if (p.shown)
      CheckShortcut(p.path, file, ini ? LineOf(*ini, "Programs", pathKey) : 0, "Programs", pathKey, program);
    // The caption counts as empty only where the name key exists; a shown program without that key
    // gets ProgramNoName below instead.
    if (ini && p.shown && named && p.caption.empty())
      Add(TrapId::EmptyCaption, file, LineOf(*ini, "Programs", "Prog" + num + "Name"), "Programs",
          "Prog" + num + "Name", {"Prog" + num + "Name"}, program);
    if (ini && p.shown && !named)
      Add(TrapId::ProgramNoName, file, LineOf(*ini, "Programs", pathKey), "Programs", pathKey, {num});
    // nameless holds entries such as "Prog1". The finding points to the name key if it is written,
    // else to the path key.
    if (ini && std::find(sim_.nameless.begin(), sim_.nameless.end(), "Prog" + num) != sim_.nameless.end()) {
      const std::string key = named ? "Prog" + num + "Name" : pathKey;
      Add(TrapId::UnnamedForScreenReaders, file, LineOf(*ini, "Programs", key), "Programs", key, {num});
    }
    if (p.shown && BeyondAscii(p.path))
      Add(TrapId::GreekPath, file, ini ? LineOf(*ini, "Programs", pathKey) : 0, "Programs", pathKey, {p.path},
          program);
    report_.links.push_back(link);
  }
  LinkFact readme{LinkKind::Readme, 0, sim_.readmeCaption, sim_.readme, sim_.readmeShown, {}};
  if (!sim_.readme.empty() && !fs_.FileExists(sim_.readme)) {
    // A name that Windows could not give in its code page comes with "?" for
    // the letters it lacks; no file or folder is named so.
    if (sim_.readme.find_first_of("?*") != std::string::npos)
      Add(TrapId::ReadmeNameUnusable, sim_.readme, 0, "", "", {sim_.readme});
    else Add(TrapId::ReadmeIsFolder, sim_.readme, 0, "", "", {sim_.readme});
  } else if (BeyondAscii(sim_.readme)) {
    Add(TrapId::GreekReadmeName, sim_.readme, 0, "", "", {sim_.readme});
  }
  // Each further text file gets its own finding; folders that end in .txt are passed over.
  if (!sim_.readme.empty())
    for (const std::string& other : fs_.FindAll("*.txt"))
      if (other != sim_.readme && fs_.FileExists(other))
        Add(TrapId::SeveralReadmes, other, 0, "", "", {other, sim_.readme});
  // After a stopped start-up an empty readme proves nothing, so no other document is suggested.
  if (sim_.readme.empty() && !stopped) {
    for (const char* pattern : {"*.pdf", "*.rtf", "*.doc", "*.docx", "*.odt", "*.htm", "*.html", "*.md", "*.wri"}) {
      const std::vector<std::string> found = fs_.FindAll(pattern);
      // Only the front entry of a pattern is tried, and the first one that is a file ends the
      // search, so at most one document is told.
      if (found.empty() || !fs_.FileExists(found.front())) continue;
      Add(TrapId::ReadmeNotText, found.front(), 0, "", "", {found.front()});
      break;
    }
  }
  // A stopped start-up has two causes, which differ in whether the readme had been found by then.
  if (!readme.shown)
    readme.hidden.cause = !stopped               ? HiddenCause::NoTextFile
                          : sim_.readme.empty() ? HiddenCause::StartupStoppedBeforeReadme
                                                : HiddenCause::StartupStopped;
  report_.links.push_back(readme);
}

// Walks the path part by part for as long as the disc has each part, then looks for a like name in
// the folder where it breaks off. CheckSkin uses it too, for the skin folder and its pictures.
NearMiss TrapFinder::NearMissOf(const std::string& path) {
  // A path with a colon is not looked up below the disc's root, so nothing near is offered. The
  // test for an empty path also guards path[0] below.
  if (path.empty() || path.find(':') != std::string::npos) return {};
  std::string prefix;
  size_t start = path[0] == '\\' ? 1 : 0;
  if (start) prefix = "\\";
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty() && !fs_.FindAll(prefix + part).empty()) {
      prefix += part + "\\";
      // After the last part, end is the size of the path, so start passes it and the loop ends.
      start = end + 1;
      continue;
    }
    // Windows drops the blanks and dots at the end of a name it is given,
    // never those of a name on the disc.
    auto trimmed = [](std::string s) {
      while (!s.empty() && (s.back() == ' ' || s.back() == '.')) s.pop_back();
      // A name of blanks and dots alone is empty by now; substr with npos would throw.
      const size_t first = s.find_first_not_of(' ');
      return first == std::string::npos ? std::string() : base::LowerCase(s.substr(first));
    };
    const std::vector<std::string> names = fs_.FindAll(prefix + "*");
    std::string near;
    for (const std::string& n : names)
      if (n != "." && n != ".." && trimmed(n) == trimmed(part)) near = n;
    NearMissKind how = NearMissKind::Similar;
    if (!near.empty()) {
      // The test is on the disc's name, not on the one asked for. With "Films " on the disc and
      // "\Films\a.avi" asked for, both trim to "films", and the result is BlankAtEnd with "\Films
      // ".
      if (near.back() == ' ') how = NearMissKind::BlankAtEnd;
      else if (near.back() == '.') how = NearMissKind::DotAtEnd;
      else if (near.front() == ' ') how = NearMissKind::BlankAtStart;
    } else {
      std::vector<std::string> candidates;
      for (const std::string& n : names)
        if (n != "." && n != "..") candidates.push_back(n);
      // Only when no name matches after trimming is one sought that is spelled alike.
      near = NearestName(part, candidates);
    }
    if (near.empty()) return {};
    // The result ends at the part that failed; what follows it in the path has not been looked up.
    return {how, prefix + near};
  }
  // The disc has every part of the path, so there is no near miss to name.
  return {};
}

// The causes are tried from the most certain to the least, and the first four return at once. The
// callers ask only about a path that was given but whose link stayed hidden.
NotFound TrapFinder::WhyNotFound(const std::string& key, const std::string& path) {
  NotFound why;
  why.key = key;
  why.path = path;
  if (SplitArgument(path, why.program, why.argument)) {
    why.cause = NotFoundCause::Argument;
    return why;
  }
  // The disc lists the name, yet it does not open as a file: it is a folder.
  if (!fs_.FindAll(path).empty() && !fs_.FileExists(path)) {
    why.cause = NotFoundCause::Folder;
    return why;
  }
  // A name with a character no Windows name holds opens nothing, whatever the disc holds.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const platform::NameVerdict v = platform::WindowsNameProblem(path.substr(start, end - start));
    // Only these two problems settle the matter. Others, such as a dot at the end, go on to the
    // search for a near name.
    if (v.problem == platform::NameProblem::Character) {
      why.cause = NotFoundCause::Character;
      why.character = v.character;
      return why;
    }
    if (v.problem == platform::NameProblem::ControlCharacter) {
      why.cause = NotFoundCause::ControlCharacter;
      return why;
    }
    start = end + 1;
  }
  // On a Windows of another code page the path's letters beyond ASCII name another file.
  if (namesCodePage_ != 1253 && BeyondAscii(path)) {
    // No return here: another code page is only a likely cause, so a near name is still sought and
    // given along with it.
    why.cause = NotFoundCause::OtherCodePage;
    why.codePage = namesCodePage_;
  }
  why.nearMiss = NearMissOf(path);
  return why;
}

// A shortcut keeps the path of its target on the computer it was made on:
// a .lnk always, a .url unless it leads to the web.
void TrapFinder::CheckShortcut(const std::string& path, const std::string& file, int line, const std::string& section,
                               const std::string& key, PathUser user) {
  // The ending alone decides; the file is not opened, so the target is left empty.
  if (EndsWithNoCase(path, ".lnk")) {
    Add(TrapId::Shortcut, file, line, section, key, {path, "", key}, user);
    return;
  }
  if (!EndsWithNoCase(path, ".url")) return;
  // A .url file is INI text. Without a URL key the target is empty, which is no web address, so
  // the shortcut is told.
  TIniFile url(fs_, path);
  const std::string target = url.IniReadText("InternetShortcut", "URL", "");
  const bool web = StartsWithNoCase(target, "http:") || StartsWithNoCase(target, "https:") ||
                   StartsWithNoCase(target, "ftp:") || StartsWithNoCase(target, "mailto:");
  if (!web) Add(TrapId::Shortcut, file, line, section, key, {path, target, key}, user);
}

// Names that the disc lists and Windows cannot open, each told at the file itself.
void TrapFinder::CheckNames() {
  if (!contents_) return;
  std::map<std::string, std::vector<std::string>> folders;  // folder -> names, in listing order
  for (const platform::DiscEntry& e : *contents_) {
    // Paths start with a backslash. "\Films\a.avi" splits into the folder "\Films" and the name
    // "a.avi", and is shown as "Films\a.avi"; a file of the root has the folder "".
    const size_t slash = e.path.rfind('\\');
    const std::string name = e.path.substr(slash + 1);
    folders[e.path.substr(0, slash)].push_back(name);
    const std::string shown = config::Cp1253FromUtf8(e.path.substr(1));
    // The verdict is taken on the listed name, before its conversion to code page 1253; only the
    // texts of the findings are converted.
    const platform::NameVerdict v = platform::WindowsNameProblem(name);
    switch (v.problem) {
      case platform::NameProblem::Character:
        Add(TrapId::NameCharacter, shown, 0, "", "", {std::string(1, v.character)});
        break;
      case platform::NameProblem::ControlCharacter:
        // A control character cannot be shown, so its number is told instead.
        Add(TrapId::NameControlCharacter, shown, 0, "", "", {std::to_string(v.codePoint)});
        break;
      case platform::NameProblem::DotOrBlankAtEnd: {
        std::string trimmed = name;
        while (!trimmed.empty() && (trimmed.back() == '.' || trimmed.back() == ' ')) trimmed.pop_back();
        // The verdict's character picks the finding, but dots and blanks are both trimmed, so "a.
        // ." is told with "a".
        Add(v.character == '.' ? TrapId::NameDotAtEnd : TrapId::NameBlankAtEnd, shown, 0, "", "",
            {config::Cp1253FromUtf8(trimmed)});
        break;
      }
      case platform::NameProblem::DeviceName:
        Add(TrapId::NameDevice, shown, 0, "", "", {config::Cp1253FromUtf8(name), v.device});
        break;
      case platform::NameProblem::None: break;
    }
  }
  // The pairs are positions in names, so the list must stay as it was passed. The finding is
  // placed at the later name.
  for (const auto& [folder, names] : folders)
    for (const auto& [first, later] : platform::NamesDifferingOnlyInCase(names)) {
      // The root's folder is empty, and substr(1) would throw on it.
      const std::string in = folder.empty() ? "" : folder.substr(1) + "\\";
      Add(TrapId::NamesDifferInCase, config::Cp1253FromUtf8(in + names[later]), 0, "", "",
          {config::Cp1253FromUtf8(in + names[first]), config::Cp1253FromUtf8(in + names[later])});
    }
}

// The files in whole sectors: what the image takes but for its few sectors
// of folders and tables.
void TrapFinder::CheckDiscSize() {
  if (!contents_) return;
  uint64_t sectors = 0;
  // Each file is rounded up on its own, so many small files take more than the sum of their sizes.
  for (const platform::DiscEntry& e : *contents_)
    if (!e.folder) sectors += SectorsOf(e.size);
  const uint64_t bytes = sectors * kSectorBytes;
  // Kept even when the files fit on a CD and no finding follows.
  report_.discBytes = static_cast<long long>(bytes);
  switch (SmallestMedium(bytes)) {
    case DiscMedium::Cd: break;
    case DiscMedium::Dvd: Add(TrapId::DiscOverCd, "", 0, "", "", {std::to_string(bytes)}); break;
    case DiscMedium::None: Add(TrapId::DiscOverDvd, "", 0, "", "", {std::to_string(bytes)}); break;
  }
}

}  // namespace authoring::traps
