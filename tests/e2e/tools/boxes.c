/* boxes: reads and answers the dialog boxes (class "#32770") that are on screen.
 *
 *   boxes [--wait MS] [--click ID] [--text SUBSTRING]
 *   boxes --focus TITLE
 *
 * Prints one line per box: caption, the text of its Static children and its
 * buttons as id=text, separated by tabs (line breaks inside a text become \n).
 * --wait  keeps looking for up to MS milliseconds until a box is on screen.
 * --text  looks only at boxes whose caption or text contains SUBSTRING.
 * --click presses the button with that id (IDOK 1, IDCANCEL 2, IDYES 6,
 *         IDNO 7) in the first matching box and exits 3 when it has none.
 * Exit code 1 when no matching box was found.
 *
 * --focus prints the class of the window that has the keyboard focus in the
 * thread of the top-level window titled TITLE (not a box); exit code 1 when
 * there is no such window or nothing has the focus.
 *
 * --state prints "minimised" or "normal" for the top-level window titled
 * TITLE (not a box); exit code 1 when there is no such window. Without a
 * window manager a minimised window stays mapped on the X display, so only
 * Windows itself can tell.
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_BOXES 32

static HWND found[MAX_BOXES];
static int nfound;
static const char* wanted_text;

static void put_utf8(const WCHAR* w) {
  char buf[4096];
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, buf, sizeof buf, NULL, NULL);
  if (n <= 0) return;
  for (const char* p = buf; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n') fputs("\\n", stdout);
    else if (*p == '\t') fputc(' ', stdout);
    else fputc(*p, stdout);
  }
}

static int class_is(HWND h, const WCHAR* name) {
  WCHAR cls[64];
  if (!GetClassNameW(h, cls, 64)) return 0;
  return lstrcmpiW(cls, name) == 0;
}

/* Caption and static texts of a box, concatenated, for --text matching. */
struct gather { char all[8192]; };

static BOOL CALLBACK gather_child(HWND h, LPARAM lp) {
  struct gather* g = (struct gather*)lp;
  if (class_is(h, L"Static")) {
    char t[2048];
    GetWindowTextA(h, t, sizeof t);
    strncat(g->all, t, sizeof g->all - strlen(g->all) - 2);
    strcat(g->all, "\t");
  }
  return TRUE;
}

static BOOL CALLBACK find_box(HWND h, LPARAM lp) {
  (void)lp;
  if (nfound >= MAX_BOXES || !IsWindowVisible(h) || !class_is(h, L"#32770")) return TRUE;
  if (wanted_text) {
    struct gather g;
    GetWindowTextA(h, g.all, sizeof g.all);
    strcat(g.all, "\t");
    EnumChildWindows(h, gather_child, (LPARAM)&g);
    if (!strstr(g.all, wanted_text)) return TRUE;
  }
  found[nfound++] = h;
  return TRUE;
}

static BOOL CALLBACK print_static(HWND h, LPARAM lp) {
  (void)lp;
  WCHAR t[2048];
  /* The icon of a message box is a Static without text. */
  if (class_is(h, L"Static") && GetWindowTextW(h, t, 2048) > 0) {
    fputc('\t', stdout);
    put_utf8(t);
  }
  return TRUE;
}

static BOOL CALLBACK print_button(HWND h, LPARAM lp) {
  (void)lp;
  WCHAR t[256];
  if (class_is(h, L"Button") && IsWindowVisible(h)) {
    GetWindowTextW(h, t, 256);
    printf("\t%d=", GetDlgCtrlID(h));
    put_utf8(t);
  }
  return TRUE;
}

static void print_box(HWND box) {
  WCHAR caption[512];
  GetWindowTextW(box, caption, 512);
  put_utf8(caption);
  EnumChildWindows(box, print_static, 0);
  EnumChildWindows(box, print_button, 0);
  fputc('\n', stdout);
}

static HWND find_top(const char* title) {
  HWND top = NULL;
  while ((top = FindWindowExA(NULL, top, NULL, title)) != NULL)
    if (!class_is(top, L"#32770")) break;
  return top;
}

static int print_state(const char* title) {
  HWND top = find_top(title);
  if (!top) return 1;
  puts(IsIconic(top) ? "minimised" : "normal");
  return 0;
}

static int print_focus(const char* title) {
  HWND top = find_top(title);
  if (!top) return 1;
  GUITHREADINFO info;
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, NULL), &info) || !info.hwndFocus) return 1;
  WCHAR cls[64];
  GetClassNameW(info.hwndFocus, cls, 64);
  put_utf8(cls);
  fputc('\n', stdout);
  return 0;
}

int main(int argc, char** argv) {
  int wait_ms = 0, click = -1;
  if (argc == 3 && !strcmp(argv[1], "--focus")) return print_focus(argv[2]);
  if (argc == 3 && !strcmp(argv[1], "--state")) return print_state(argv[2]);
  for (int i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--wait") && i + 1 < argc) wait_ms = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--click") && i + 1 < argc) click = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--text") && i + 1 < argc) wanted_text = argv[++i];
    else {
      fprintf(stderr, "usage: boxes [--wait MS] [--click ID] [--text SUBSTRING]\n");
      return 2;
    }
  }
  DWORD deadline = GetTickCount() + (DWORD)wait_ms;
  for (;;) {
    nfound = 0;
    EnumWindows(find_box, 0);
    if (nfound > 0 || (LONG)(GetTickCount() - deadline) >= 0) break;
    Sleep(100);
  }
  if (nfound == 0) return 1;
  for (int i = 0; i < nfound; ++i) print_box(found[i]);
  fflush(stdout);
  if (click >= 0) {
    HWND button = GetDlgItem(found[0], click);
    if (!button) return 3;
    /* WM_COMMAND is what the button itself would send; it does not depend on
       which window has the focus, which nothing controls without a window manager. */
    PostMessageW(found[0], WM_COMMAND, MAKEWPARAM(click, BN_CLICKED), (LPARAM)button);
  }
  return 0;
}
