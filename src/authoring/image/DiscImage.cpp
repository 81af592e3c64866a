/*
 * Runs the image command from its arguments to the finished file. The arguments and the folder's
 * root are checked and the label is settled first; then a recursive walk builds a tree of nodes
 * and gathers everything that stops the image, so that one run reports it all. Only a tree that
 * passes goes to IsoImage, which pulls file contents through one small adapter and pushes the
 * image out through another. The output goes to a new file that takes its final name last. The
 * label and size helpers stand apart from the command and touch no files.
 */
#include "authoring/image/DiscImage.h"

#include <algorithm>
#include <memory>

#include "authoring/DiscSize.h"
#include "authoring/image/IsoImage.h"
#include "base/LetterCase.h"
#include "config/TextEncoding.h"
#include "platform/DiscFolderFileSystem.h"
#include "platform/WindowsNames.h"

using config::AppendUtf8;
using config::DetectTextEncoding;
using config::TextEncoding;
using config::UnicodeCodePoints;
using config::Utf8Character;
using config::Utf8CharacterAt;
using config::Utf8FromCp1253;

namespace authoring::image {

namespace {

const char kLauncher[] = "Trelvan_Mirovex_Autorun.exe";
const char kPrefix[] = "trelvan-disc: ";
constexpr size_t kMaxAutorunBytes = 64 * 1024;
// What Windows opens on a disc: "D:" and the path ("\A\B") with its end in MAX_PATH (260).
constexpr size_t kMaxDiscPathChars = 257;

bool IsUtf8(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const Utf8Character ch = Utf8CharacterAt(text, at);
    if (!ch.wellFormed) return false;
    at += ch.length;
  }
  return true;
}

// Takes off spaces and tabs only; a text of nothing but blanks becomes empty.
std::string TrimBlanks(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") + 1 - b);
}

// Counts characters, not bytes: a Greek letter takes two bytes in UTF-8 and counts once.
size_t CharCount(const std::string& utf8) {
  size_t n = 0;
  for (size_t at = 0; at < utf8.size(); ++n) at += Utf8CharacterAt(utf8, at).length;
  return n;
}

// Why Windows cannot open a name, for the list of refusals.
std::string NameProblemWords(const platform::NameVerdict& v) {
  switch (v.problem) {
    case platform::NameProblem::Character: return std::string("the character \"") + v.character + "\"";
    case platform::NameProblem::ControlCharacter: return "a control character";
    case platform::NameProblem::DotOrBlankAtEnd:
      return v.character == '.' ? "a dot at its end" : "a blank at its end";
    case platform::NameProblem::DeviceName: return "the name of the device " + v.device;
    case platform::NameProblem::None: break;
  }
  return "";
}

// What the walk found that stops the image, each kind one list of disc paths.
struct Refusals {
  std::vector<std::string> broken, linkLoops, outside, loops, strange, windowsNames, names, tooLong;
  // True also when only outside holds something, which under --follow-outside does not stop the
  // image; Run therefore tests the lists again one by one.
  bool Any() const {
    return !broken.empty() || !linkLoops.empty() || !outside.empty() || !loops.empty() || !strange.empty() ||
           !windowsNames.empty() || !names.empty() || !tooLong.empty();
  }
};

// One walk over the whole disc folder. The refusals pile up across all levels, while error is set
// only when a folder cannot be listed, which ends the walk at once. Run fills the members by
// position, so their order matters.
struct Walk {
  platform::IHostFiles& host;
  bool followOutside;
  std::string rootReal;
  Refusals refusals;
  std::string error;

  // Fills folder with the entries of hostFolder (real: its path with links
  // resolved); discPath is "" for the root, else "/A/B".
  bool Fill(ImageNode& folder, const std::string& hostFolder, const std::string& real, const std::string& discPath) {
    std::vector<platform::HostEntry> entries;
    if (!host.List(hostFolder, entries, error)) return false;
    // The order a disc lists them in, so that of two names that differ only
    // in letter case the one Windows opens comes first.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // Stays in step with the sorted entries, because the pairs of names that differ only in case
    // come back as indexes into both.
    std::vector<std::string> names;
    for (const platform::HostEntry& e : entries) names.push_back(e.name);
    std::vector<bool> twin(entries.size(), false);
    for (const auto& [first, later] : platform::NamesDifferingOnlyInCase(names)) {
      twin[later] = true;
      refusals.windowsNames.push_back(discPath + "/" + names[later] + "  (Windows takes it for " + discPath + "/" +
                                      names[first] + ": the names differ only in letter case)");
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      platform::HostEntry& e = entries[i];
      const std::string path = discPath + "/" + e.name;
      const std::string hostPath = host.Join(hostFolder, e.name);
      // Such a name is neither read nor walked: the Windows host cannot open
      // it either, and both commands refuse it alike.
      const platform::NameVerdict verdict = platform::WindowsNameProblem(e.name);
      if (verdict.problem != platform::NameProblem::None) {
        refusals.windowsNames.push_back(path + "  (" + NameProblemWords(verdict) + ")");
        continue;
      }
      // The later of two such names is already reported; walking it would only add complaints
      // about a name that has to go anyway.
      if (twin[i]) continue;
      const std::string problem = JolietProblem(e.name);
      // No continue here: a folder with such a name is still walked, so that the troubles below it
      // show up in the same run.
      if (!problem.empty()) refusals.names.push_back(path + "  (" + problem + ")");
      // Also what stops a walk that a link the system does not show as one
      // (a Unix link under Wine) would lead round in a circle.
      if (CharCount(path) > kMaxDiscPathChars) {
        refusals.tooLong.push_back(path);
        continue;
      }
      if (e.kind == platform::HostEntry::Kind::Broken) {
        // Links that lead to each other never reach a file: the author mends the loop, not a missing target.
        if (e.error == platform::DiscFolderFileSystem::kCantResolveName) refusals.linkLoops.push_back(path + " -> " + e.linkText);
        else refusals.broken.push_back(path);
        continue;
      }
      if (e.kind == platform::HostEntry::Kind::Other) {
        refusals.strange.push_back(path);
        continue;
      }
      // The parent's path is already resolved, so joining the name is enough for an entry that is
      // no link; only a link needs its own target.
      std::string childReal = host.Join(real, e.name);
      if (e.link) {
        childReal = e.realPath;
        if (childReal.empty() || !host.IsWithin(childReal, rootReal)) {
          // Noted even when such links are followed; without the option the entry is left out of
          // the tree as well.
          refusals.outside.push_back(path + " -> " + e.linkText);
          if (!followOutside) continue;
        }
        // The link's target holds the folder being walked: in /d/A, a link to /d would bring A
        // back inside itself. The test uses resolved paths, since the disc path only grows and
        // would never show the return.
        if (e.kind == platform::HostEntry::Kind::Folder && !childReal.empty() && host.IsWithin(real, childReal)) {
          refusals.loops.push_back(path + " -> " + e.linkText);
          continue;
        }
      }
      auto node = std::make_unique<ImageNode>();
      node->name = e.name;
      node->folder = e.kind == platform::HostEntry::Kind::Folder;
      node->size = node->folder ? 0 : e.size;
      node->modified = e.modified;
      node->mode = e.mode;
      if (node->folder) {
        // The resolved path goes down beside the host path, so that links met deeper are judged by
        // where the folder really lies.
        if (!Fill(*node, hostPath, childReal, path)) return false;
      } else {
        // The walk opens no file; the path is kept for HostFileSource, which opens it when the
        // image is written.
        node->source = hostPath;
      }
      folder.children.push_back(std::move(node));
    }
    return true;
  }
};

// Hands IsoImage the contents of one file at a time. Read needs an Open that succeeded before it,
// as the reader exists only between Open and Close.
class HostFileSource : public ImageFileSource {
 public:
  explicit HostFileSource(platform::IHostFiles& host) : host_(host) {}
  bool Open(const ImageNode& file, std::string& error) override {
    uint64_t size = 0;
    platform::HostError why;
    reader_ = host_.OpenRead(file.source, size, why);
    if (!reader_) error = why.text;
    return reader_ != nullptr;
  }
  bool Read(uint8_t* buffer, size_t size, size_t& got, std::string& error) override {
    platform::HostError why;
    if (reader_->Read(buffer, size, got, why)) return true;
    error = why.text;
    return false;
  }
  void Close() override { reader_.reset(); }

 private:
  platform::IHostFiles& host_;
  std::unique_ptr<platform::IHostReader> reader_;
};

// Borrows the writer and never closes it: Run does that, because the result of closing decides
// whether the image is good.
class HostSink : public ImageSink {
 public:
  explicit HostSink(platform::IHostWriter& writer) : writer_(writer) {}
  bool Write(const uint8_t* data, size_t size, std::string& error) override { return writer_.Write(data, size, error); }

 private:
  platform::IHostWriter& writer_;
};

// Holds the host and the two output streams for one run. Usage and Refuse print the message and
// return the exit code, so that Run can leave with a single return.
class Command {
 public:
  Command(platform::IHostFiles& host, std::FILE* out, std::FILE* err) : host_(host), out_(out), err_(err) {}

  int Usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(err_, "%s%s\n", kPrefix, problem.c_str());
    std::fputs(kImageUsage, err_);
    return 2;
  }
  int Refuse(const std::string& message) {
    std::fprintf(err_, "%s%s\n", kPrefix, message.c_str());
    return 1;
  }
  void Warn(const std::string& message) { std::fprintf(err_, "%swarning: %s\n", kPrefix, message.c_str()); }

  int Run(const std::vector<std::string>& args, int64_t now) {
    std::string disc, out, label;
    bool haveLabel = false, followOutside = false;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (a == "--label") {
        if (i + 1 >= args.size()) return Usage("--label needs the disc's name");
        // The next argument is taken whatever it looks like, so a label may begin with "-" in this
        // form.
        label = args[++i];
        haveLabel = true;
      } else if (a.rfind("--label=", 0) == 0) {
        // "--label=" is eight characters long, so "--label=Blue" leaves "Blue".
        label = a.substr(8);
        haveLabel = true;
      } else if (a == "--follow-outside") {
        followOutside = true;
      } else if (a == "-h" || a == "--help") {
        std::fputs(kImageUsage, out_);
        std::fputs(kImageHelp, out_);
        return 0;
      } else if (!a.empty() && a[0] == '-') {
        return Usage("unknown option " + a);
      } else if (disc.empty()) {
        disc = a;
      } else if (out.empty()) {
        out = a;
      } else {
        return Usage("one disc folder and one image only");
      }
    }
    if (disc.empty()) return Usage("no disc folder");
    if (out.empty()) return Usage("no image file");
    // An empty name is more likely an empty variable in a script than a wish:
    // Windows would show the drive with no name while ISO 9660 needs one.
    if (haveLabel && TrimBlanks(label).empty())
      return Usage("--label \"" + label + "\" gives the disc no name; give its name, or leave --label out to take "
                   "autorun.inf's label= or the folder's name");

    switch (host_.KindOf(disc)) {
      case platform::IHostFiles::Kind::Missing: return Refuse("the disc folder " + disc + " does not exist");
      case platform::IHostFiles::Kind::Folder: break;
      default: return Refuse(disc + " is not a folder");
    }
    std::vector<platform::HostEntry> top;
    std::string error;
    if (!host_.List(disc, top, error)) return Refuse("cannot read the disc folder " + disc + ": " + error);
    if (top.empty()) return Refuse("the disc folder " + disc + " is empty");
    // Sorted as in the walk, so that of "AUTORUN.INF" and "autorun.inf" the first in byte order is
    // the one read.
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // Windows finds the launcher and autorun.inf whatever the case of their names.
    auto rootFile = [&](const char* name) -> const platform::HostEntry* {
      for (const platform::HostEntry& e : top)
        if (e.kind == platform::HostEntry::Kind::File && base::EqualsNoCase(e.name, name)) return &e;
      return nullptr;
    };
    if (rootFile(kLauncher) == nullptr)
      return Refuse("the disc folder " + disc + " holds no launcher: " + kLauncher + " must be at its root");

    const std::string rootReal = host_.RealPath(disc);
    if (!haveLabel) {
      if (const platform::HostEntry* inf = rootFile("autorun.inf")) label = AutorunLabel(ReadSmallFile(host_.Join(disc, inf->name)));
      // Also the way out when autorun.inf cannot be opened or has no label line, as both give "".
      // The name comes from the resolved path, so that "." yields the folder's real name.
      if (label.empty()) label = host_.LastPart(rootReal);
    }
    std::u16string ucsLabel;
    const std::string shown = CutLabel(label);
    // Only the part that is kept has to be writable in Joliet; a character beyond the cut does no
    // harm.
    if (!Ucs2FromUtf8(shown, ucsLabel))
      return Refuse("the label \"" + label + "\" cannot be written as a disc's name (Joliet); choose another");
    if (shown != label)
      Warn("the label \"" + label + "\" has " + std::to_string(CharCount(label)) + " characters; a disc's name holds " +
           std::to_string(kJolietLabelChars) + ", so Windows shows \"" + shown + "\"");
    // Made from the whole label, not from the one cut for Joliet.
    const std::string volumeId = VolumeId(label);

    Walk walk{host_, followOutside, rootReal, {}, {}};
    auto root = std::make_unique<ImageNode>();
    // The root has no entry in any listing, so its values are set by hand: mode 0555 lets everyone
    // read and enter it and no one write, and its time is that of the image.
    root->folder = true;
    root->mode = 0555;
    root->modified = now;
    if (!walk.Fill(*root, disc, rootReal, "")) return Refuse("cannot read the disc folder: " + walk.error);
    if (walk.refusals.Any()) {
      const Refusals& r = walk.refusals;
      // Each list is printed before the return below, so the author sees every kind of trouble at
      // once; List says nothing for an empty one.
      List(r.broken, "these links lead to nothing; remove them or mend them:");
      List(r.linkLoops, "these links lead round in a loop, each to another link and never to a file or folder; "
                        "remove them or mend them:");
      if (!followOutside)
        List(r.outside,
             "these links lead outside the disc folder; copy what they lead to into the folder, or give "
             "--follow-outside to put it on the image:");
      List(r.loops, "these links lead to a folder they lie in, which would put the disc on itself without end; "
                    "remove them:");
      List(r.strange, "these are neither files nor folders (devices, pipes, sockets); remove them:");
      List(r.windowsNames, "Windows cannot open these names; rename them:");
      List(r.names, "these names cannot be kept on a disc (Joliet); rename them:");
      List(r.tooLong, "these paths are longer than Windows opens on a disc (" + std::to_string(kMaxDiscPathChars) +
                          " characters after D:); shorten their names:");
      // The same lists as in Any, except that links leading outside count only when they are not
      // to be followed.
      if (!r.broken.empty() || !r.linkLoops.empty() || (!followOutside && !r.outside.empty()) || !r.loops.empty() ||
          !r.strange.empty() || !r.windowsNames.empty() || !r.names.empty() || !r.tooLong.empty())
        return 1;
    }

    // The image may not lie in the folder it is made of: it would hold itself half-written.
    std::string existing = host_.Parent(out);
    // Neither the image nor its folder need exist yet, so the nearest existing folder above is
    // tested: for /d/new/x.iso with no /d/new, that is /d. The second condition ends the climb at
    // the top, where a folder is its own parent.
    while (host_.KindOf(existing) == platform::IHostFiles::Kind::Missing && host_.Parent(existing) != existing)
      existing = host_.Parent(existing);
    const std::string outReal = host_.RealPath(existing);
    if (!outReal.empty() && host_.IsWithin(outReal, rootReal))
      return Refuse("the image cannot be written inside the disc folder it is made of");
    // Only now is anything made on the disk, so a run refused above leaves no new folders behind.
    if (!host_.MakeFolders(host_.Parent(out))) return Refuse("cannot make the folder " + host_.Parent(out));

    ImageOptions options;
    options.volumeId = volumeId;
    options.jolietLabel = ucsLabel;
    options.created = now;
    // The image takes over the tree; root is empty from here on.
    IsoImage image(std::move(root), options);
    // Said before the first byte: a run of many minutes may be stopped now.
    const std::string warning = SizeWarning(image.Bytes());
    if (!warning.empty()) Warn(warning);

    std::string temp;
    std::unique_ptr<platform::IHostWriter> writer = host_.CreateBeside(out, temp, error);
    if (!writer) return Refuse("cannot write the image " + out + ": " + error);
    HostSink sink(*writer);
    HostFileSource files(host_);
    const bool written = image.Write(sink, files, error);
    std::string closeError;
    // Closed even after a failed write, so that the file can be removed. A failed close spoils the
    // image too, since the last bytes may reach the disk only then.
    const bool closed = writer->Close(closeError);
    writer.reset();
    if (!written || !closed) {
      host_.Remove(temp);
      // After a failed write, error holds the first cause; closeError matters only when the
      // writing itself went well.
      return Refuse("the image was not made: " + (written ? closeError : error));
    }
    // The image gets its name only after the writer is closed and gone, as Windows does not
    // normally rename a file that is still open.
    if (!host_.Rename(temp, out, error)) {
      host_.Remove(temp);
      return Refuse("cannot name the image " + out + ": " + error);
    }
    std::fprintf(out_, "%s%s (\"%s\", ISO 9660 %s, %u sectors)\n", kPrefix, out.c_str(), shown.c_str(),
                 volumeId.c_str(), unsigned(image.Sectors()));
    return 0;
  }

 private:
  void List(const std::vector<std::string>& paths, const std::string& headline) {
    if (paths.empty()) return;
    std::fprintf(err_, "%s%s\n", kPrefix, headline.c_str());
    for (const std::string& p : paths) std::fprintf(err_, "  %s\n", p.c_str());
  }

  // A file that cannot be opened gives "", and a read that fails half way gives what came before
  // it: a poor autorun.inf costs the label, not the image.
  std::string ReadSmallFile(const std::string& path) {
    std::string bytes;
    uint64_t size = 0;
    platform::HostError error;
    std::unique_ptr<platform::IHostReader> reader = host_.OpenRead(path, size, error);
    if (!reader) return "";
    uint8_t buffer[4096];
    size_t got = 0;
    // The limit is tested before each read, so the last piece is kept whole: full reads of 4096
    // bytes stop after 16, at 65536.
    while (bytes.size() < kMaxAutorunBytes && reader->Read(buffer, sizeof buffer, got, error) && got > 0)
      bytes.append(reinterpret_cast<const char*>(buffer), got);
    return bytes;
  }

  platform::IHostFiles& host_;
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace

std::string AutorunLabel(const std::string& fileBytes) {
  std::string text;
  const TextEncoding encoding = DetectTextEncoding(fileBytes);
  if (encoding != TextEncoding::Ansi) {
    for (uint32_t c : UnicodeCodePoints(fileBytes, encoding)) AppendUtf8(c, text);
  } else {
    // Without a mark, the bytes are tried as UTF-8 first: Windows-1253 gives a meaning to nearly
    // any byte and so could not rule itself out. Plain ASCII reads the same either way.
    text = IsUtf8(fileBytes) ? fileBytes : Utf8FromCp1253(fileBytes);
  }
  bool inAutorun = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // After a last line with no line break this lies past the end of the text, which ends the
    // loop.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = TrimBlanks(line);
    if (!trimmed.empty() && trimmed[0] == '[') {
      std::string section;
      for (char c : trimmed)
        if (c != ' ' && c != '\t') section += c;
      inAutorun = base::EqualsNoCase(section, "[autorun]");
      continue;
    }
    const size_t eq = trimmed.find('=');
    if (inAutorun && eq != std::string::npos && base::EqualsNoCase(TrimBlanks(trimmed.substr(0, eq)), "label"))
      return TrimBlanks(trimmed.substr(eq + 1));
  }
  return "";
}

std::string CutLabel(const std::string& label) {
  size_t at = 0;
  // Steps by whole characters, so a letter of several bytes is never cut in two. A label that is
  // short enough comes back unchanged, which is how Run knows whether to warn.
  for (size_t n = 0; n < kJolietLabelChars && at < label.size(); ++n) at += Utf8CharacterAt(label, at).length;
  return label.substr(0, at);
}

std::string SizeWarning(uint64_t bytes) {
  // Goes by the smallest medium that holds the image, so an image too large for a DVD gets one
  // warning, not two.
  switch (SmallestMedium(bytes)) {
    case DiscMedium::Cd: return "";
    case DiscMedium::Dvd:
      return "the image is " + SizeWords(bytes) + ": more than a CD holds (" + CapacityWords(DiscMedium::Cd) + "); it needs a DVD";
    case DiscMedium::None:
      return "the image is " + SizeWords(bytes) + ": more than a single-layer DVD holds (" + CapacityWords(DiscMedium::Dvd) + ")";
  }
  return "";
}

int RunImageCommand(const std::vector<std::string>& args, platform::IHostFiles& host, int64_t now, std::FILE* out,
                    std::FILE* err) {
  return Command(host, out, err).Run(args, now);
}

}  // namespace authoring::image
