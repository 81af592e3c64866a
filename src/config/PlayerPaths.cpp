// The player's program path as its installer stored it, and the Windows
// folder. Both read the system only for the duration of one call.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "config/Settings.h"
#include "platform/Platform.h"
#include "shell/LauncherState.h"
#include "vcl/Application.h"

std::string ReadPlayerAppPath() {
  // Only the exact generation text selects the newer player's key: "1.0" does not.
  const char* key = LauncherState.TargetVersion == "1.00" ? "\\Software\\Mirolabs\\mirovexv1"
                                                          : "\\Software\\Mirolabs\\mirovex";
  platform::RegType type = platform::RegType::None;
  std::vector<uint8_t> data;
  if (!platform::Sys().registry->ReadCurrentUserValue(key, "AppPath", type, data)) return "";
  if (data.empty()) return "";
  if (type != platform::RegType::Sz && type != platform::RegType::ExpandSz)
    throw vcl::Exception("Invalid data type for 'AppPath'");
  // Taken as stored: an expandable text keeps its %VARIABLES%.
  auto nul = std::find(data.begin(), data.end(), uint8_t{0});
  return std::string(data.begin(), nul);
}

std::string GetWindowsDir() { return platform::Sys().shell->GetWindowsDirectory(); }
