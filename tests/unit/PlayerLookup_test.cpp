/*
 * Checks where launch::LocatePlayer finds the player: a file on the disc wins, otherwise the
 * registry's AppPath is taken. The path lands in LauncherState().PlayerExe, and the call returns
 * true when it did not come from the disc. The fixture starts the launcher first, then each test
 * fills the fake disc and registry before calling.
 */
#include "TestWindow.h"
#include "launch/PlayerLookup.h"

using config::LauncherState;

namespace {

constexpr const char* kMvxrun = "C:\\DISC\\Mirovex\\Mvxrun.exe";
constexpr const char* kMvrun = "C:\\DISC\\Mirovex\\Mvrun.exe";
constexpr const char* kInstalled = "C:\\Program Files\\Mirovex\\Mvxrun.exe";
constexpr const char* kOldKey = "\\Software\\Mirolabs\\mirovex";

class PlayerLookupTest : public TestWindow {
 protected:
  void SetUp() override {
    TestWindow::SetUp();
    StartLauncher();
    // Only the exact version "1.00" selects another key, so this one keeps the lookup on kOldKey,
    // where InstallInRegistry writes.
    LauncherState().TargetVersion = "0.86";
  }
  void InstallInRegistry(const std::string& path) { registry.SetString(kOldKey, "AppPath", path); }
};

TEST_F(PlayerLookupTest, LocatePlayerPrefersTheDiscAndSkipsFolders) {
  struct Case {
    const char* name;
    std::vector<const char*> files, folders;
    bool registryEntry;
    std::string exe;
    bool fromRegistry;
  };
  const std::vector<Case> cases = {
      {"both on the disc", {kMvxrun, kMvrun}, {}, true, kMvxrun, false},
      {"only the older name", {kMvrun}, {}, true, kMvrun, false},
      {"a folder named Mvxrun.exe", {kMvrun}, {kMvxrun}, true, kMvrun, false},
      {"folders for both names", {}, {kMvxrun, kMvrun}, true, kInstalled, true},
      {"nothing on the disc", {}, {}, true, kInstalled, true},
      {"nothing anywhere", {}, {}, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both fakes last through the loop, so without these resets the first case's Mvxrun.exe would
    // also win the second.
    fs.Remove("C:\\DISC\\Mirovex");
    registry = fakes::FakeRegistry{};
    for (const char* f : c.files) fs.AddFile(f);
    for (const char* f : c.folders) fs.AddFolder(f);
    if (c.registryEntry) InstallInRegistry(kInstalled);
    // No case expects this value, so the empty result of the last case must have been written by
    // the call itself.
    LauncherState().PlayerExe = "stale";
    EXPECT_EQ(launch::LocatePlayer(), c.fromRegistry);
    EXPECT_EQ(LauncherState().PlayerExe, c.exe);
  }
}

TEST_F(PlayerLookupTest, LocatePlayerDoesNotTestTheRegistryPath) {
  // No file is added at this path, yet it comes back exactly as stored.
  InstallInRegistry("C:\\Nowhere\\Mvxrun.exe");
  EXPECT_TRUE(launch::LocatePlayer());
  EXPECT_EQ(LauncherState().PlayerExe, "C:\\Nowhere\\Mvxrun.exe");
}

}  // namespace
