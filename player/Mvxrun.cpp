// A stand-in for the Mirovex media player, for tests and the demo disc. It
// plays nothing. It logs how it was started, shows a top-level window of the
// player's class and answers the launcher's two queries from a small script
// beside it, logging every answer:
//   player-log.txt     appended: "cmdline: ...", "cwd: ...", "length -> n", ...
//   player-script.txt  lines "length=<n>", "position=fixed:<n>",
//                      "position=grow:<units per second>", "window=none",
//                      "quit_after_ms=<n>"
// On a read-only disc nothing can be written beside it: with the environment
// variable MVX_LOG_DIR set, the log goes to that folder instead, named after
// the program (Mvxrun.exe logs to <MVX_LOG_DIR>\Mvxrun-log.txt).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT kQuery = WM_USER + 2;
constexpr WPARAM kLength = 0x10100;
constexpr WPARAM kPosition = 0x10101;
constexpr UINT_PTR kQuitTimer = 1;

struct Script {
  LONG length = 0;
  bool growing = false;
  LONG position = 0;  // fixed value, or units per second when growing
  bool window = true;
  UINT quitAfterMs = 0;
};

std::string g_dir;  // this program's folder, ending in "\"
std::string g_log;  // the log file
Script g_script;
DWORD g_shownAt = 0;

void Log(const std::string& line) {
  if (FILE* f = std::fopen(g_log.c_str(), "ab")) {
    std::fprintf(f, "%s\r\n", line.c_str());
    std::fclose(f);
  }
}

void ReadScript() {
  FILE* f = std::fopen((g_dir + "player-script.txt").c_str(), "rb");
  if (!f) return;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) {
    std::string line(buf);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "length") {
      g_script.length = std::strtol(value.c_str(), nullptr, 10);
    } else if (key == "position" && value.rfind("fixed:", 0) == 0) {
      g_script.growing = false;
      g_script.position = std::strtol(value.c_str() + 6, nullptr, 10);
    } else if (key == "position" && value.rfind("grow:", 0) == 0) {
      g_script.growing = true;
      g_script.position = std::strtol(value.c_str() + 5, nullptr, 10);
    } else if (key == "window") {
      g_script.window = value != "none";
    } else if (key == "quit_after_ms") {
      g_script.quitAfterMs = static_cast<UINT>(std::strtoul(value.c_str(), nullptr, 10));
    }
  }
  std::fclose(f);
}

LONG CurrentPosition() {
  if (!g_script.growing) return g_script.position;
  const LONGLONG elapsed = static_cast<LONGLONG>(GetTickCount() - g_shownAt);
  LONGLONG pos = elapsed * g_script.position / 1000;
  // A real player stops at the end of the movie.
  if (g_script.length > 0 && pos > g_script.length) pos = g_script.length;
  return static_cast<LONG>(pos);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kQuery: {
      LONG answer = 0;
      std::string what = "query " + std::to_string(static_cast<unsigned long>(wParam));
      if (wParam == kLength) {
        answer = g_script.length;
        what = "length";
      } else if (wParam == kPosition) {
        answer = CurrentPosition();
        what = "position";
      }
      Log(what + " -> " + std::to_string(answer));
      return answer;
    }
    case WM_TIMER:
      if (wParam == kQuitTimer) DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      DrawTextA(dc, "Mirovex stand-in: a test peer of the autorun launcher. It plays nothing.", -1, &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      Log("quit");
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int show) {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  g_dir.assign(path, n);
  g_dir.erase(g_dir.find_last_of('\\') + 1);
  g_log = g_dir + "player-log.txt";
  char logDir[MAX_PATH];
  const DWORD l = GetEnvironmentVariableA("MVX_LOG_DIR", logDir, MAX_PATH);
  if (l > 0 && l < MAX_PATH) {
    std::string name(path + g_dir.size(), path + n);
    name.erase(name.rfind('.') == std::string::npos ? name.size() : name.rfind('.'));
    g_log = std::string(logDir, l) + "\\" + name + "-log.txt";
  }
  char cwd[MAX_PATH];
  const DWORD c = GetCurrentDirectoryA(MAX_PATH, cwd);

  Log(std::string("cmdline: ") + cmdLine);
  Log("cwd: " + std::string(cwd, c < MAX_PATH ? c : 0));
  ReadScript();
  if (!g_script.window) {
    Log("window: none");
    return 0;
  }

  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "Mirovex";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowA("Mirovex", "Mirovex stand-in", WS_OVERLAPPEDWINDOW, 40, 40, 480, 120, nullptr, nullptr,
                            instance, nullptr);
  if (!hwnd) {
    Log("window: failed");
    return 1;
  }
  ShowWindow(hwnd, show);
  g_shownAt = GetTickCount();
  if (g_script.quitAfterMs) SetTimer(hwnd, kQuitTimer, g_script.quitAfterMs, nullptr);
  Log("window: shown");

  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}
