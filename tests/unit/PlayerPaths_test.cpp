/*
 * Checks how ReadPlayerAppPath turns the registry's AppPath value into a path.
 * LauncherState.TargetVersion picks the key, then the value's type and raw bytes decide between a
 * text, an empty string and an exception. The tests write to the fake registry, call the function
 * and, for the choice of key, also look at the list of keys it opened.
 */
#include "TestWindow.h"
#include "config/Settings.h"
#include "vcl/Application.h"

using platform::RegType;

namespace {

constexpr const char* kOldKey = "\\Software\\Mirolabs\\mirovex";
constexpr const char* kNewKey = "\\Software\\Mirolabs\\mirovexv1";

// The bytes of a literal as written, embedded NULs included, without the terminator.
template <size_t N>
std::vector<uint8_t> Bytes(const char (&s)[N]) {
  // N counts the terminator the compiler adds: "C:\\a.exe\0" has N = 10 and gives 9 bytes, the
  // last being the written NUL.
  return std::vector<uint8_t>(s, s + N - 1);
}

}  // namespace

class PlayerPathsTest : public TestWindow {};

TEST_F(PlayerPathsTest, ReadPlayerAppPathPicksTheKeyByExactTargetVersion) {
  struct Case {
    std::string target;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"1.00", kNewKey}, {"1.0", kOldKey}, {"1.00 ", kOldKey}, {"0.86", kOldKey}, {"", kOldKey},
  };
  // Both keys hold a value, and the two differ, so reading the wrong key shows in the result as
  // well as in keysOpened.
  registry.SetString(kOldKey, "AppPath", "C:\\Old\\Mvxrun.exe");
  registry.SetString(kNewKey, "AppPath", "C:\\New\\Mvxrun.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE("TargetVersion '" + c.target + "'");
    // The list grows with each call. Emptied here, it must then hold exactly one key, which also
    // proves that the other key is not tried as a fallback.
    registry.keysOpened.clear();
    LauncherState.TargetVersion = c.target;
    const std::string path = ReadPlayerAppPath();
    EXPECT_EQ(registry.keysOpened, std::vector<std::string>{c.key});
    EXPECT_EQ(path, c.key == kNewKey ? "C:\\New\\Mvxrun.exe" : "C:\\Old\\Mvxrun.exe");
  }
}

TEST_F(PlayerPathsTest, ReadPlayerAppPathValueForms) {
  struct Case {
    const char* name;
    RegType type;
    std::vector<uint8_t> data;
    std::string expected;
  };
  // The last row matters beside the rejected types below: a Dword without data gives an empty
  // string, while a Dword with data throws.
  const std::vector<Case> cases = {
      {"string", RegType::Sz, Bytes("C:\\Program Files\\Mirovex\\Mvxrun.exe\0"),
       "C:\\Program Files\\Mirovex\\Mvxrun.exe"},
      {"expandable string stays unexpanded", RegType::ExpandSz,
       Bytes("%ProgramFiles%\\Mirovex\\Mvxrun.exe\0"), "%ProgramFiles%\\Mirovex\\Mvxrun.exe"},
      {"text ends at the first NUL", RegType::Sz, Bytes("C:\\a.exe\0C:\\b.exe\0"), "C:\\a.exe"},
      {"string stored without NUL", RegType::Sz, Bytes("C:\\a.exe"), "C:\\a.exe"},
      {"just a NUL", RegType::Sz, {0}, ""},
      {"string of size 0", RegType::Sz, {}, ""},
      {"number of size 0", RegType::Dword, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry.SetRaw(kOldKey, "AppPath", c.type, c.data);
    EXPECT_EQ(ReadPlayerAppPath(), c.expected);
  }
}

TEST_F(PlayerPathsTest, ReadPlayerAppPathIsEmptyWithoutKeyOrValue) {
  EXPECT_EQ(ReadPlayerAppPath(), "");
  // Now the key exists but holds only another value, a different way to end up with no path.
  registry.SetString(kOldKey, "InstallDir", "C:\\Mirovex");
  EXPECT_EQ(ReadPlayerAppPath(), "");
}

TEST_F(PlayerPathsTest, ReadPlayerAppPathRejectsOtherTypes) {
  for (RegType type : {RegType::Dword, RegType::Binary, RegType::MultiSz, RegType::None}) {
    SCOPED_TRACE(static_cast<int>(type));
    registry.SetRaw(kOldKey, "AppPath", type, Bytes("C:\\a.exe\0"));
    try {
      ReadPlayerAppPath();
      // Reached only when nothing was thrown. The failure is recorded without leaving the loop, so
      // the remaining types are still tried.
      ADD_FAILURE() << "no error";
    } catch (const vcl::Exception& e) {
      EXPECT_STREQ(e.what(), "Invalid data type for 'AppPath'");
    }
  }
}
