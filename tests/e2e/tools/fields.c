/* The disc editor's form read and driven from outside, as a screen reader
 * finds it: each field by its accessible name, which Windows' proxy for a
 * standard control gives as the text of the nearest static control before
 * it in z-order (a check box or button: its own text; an owner-drawn
 * picture, as a field: the static before it), "&" and a trailing ":" left
 * out. Wine's oleacc names no standard control, so the probe
 * applies that rule itself to the editor's child windows.
 *   fields.exe list TITLE                 every named field: NAME<TAB>CLASS<TAB>TEXT
 *   fields.exe get TITLE NAME             the field's text
 *   fields.exe set TITLE NAME TEXT        WM_SETTEXT, as typing ends (EN_CHANGE follows)
 *   fields.exe press TITLE NAME           BM_CLICK on the button of that name
 *   fields.exe browse TITLE NAME          BM_CLICK on the "..." button after the field (posted:
 *                                          the file dialog it opens would hold the probe)
 *   fields.exe rect TITLE NAME            the field's place on the screen: X Y W H
 *   fields.exe focus TITLE NAME           prints 1 when the field has the keyboard focus
 * TITLE: a part of the editor window's title (UTF-8). Exit 1 when the
 * window or the field is not there. */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static const wchar_t* want_title;
static HWND found_window;

static BOOL CALLBACK find_top(HWND hwnd, LPARAM lp) {
  wchar_t title[512];
  (void)lp;
  if (!IsWindowVisible(hwnd) || !GetWindowTextW(hwnd, title, 512)) return TRUE;
  if (wcsstr(title, want_title) && wcsstr(title, L"trelvan-disc")) {
    found_window = hwnd;
    return FALSE;
  }
  return TRUE;
}

static int is_class(HWND hwnd, const wchar_t* name) {
  wchar_t cls[64];
  return GetClassNameW(hwnd, cls, 64) && _wcsicmp(cls, name) == 0;
}

/* The accessible name: a button's own text, else the static before it. */
static void name_of(HWND hwnd, wchar_t* out, int size) {
  wchar_t text[512];
  HWND label = hwnd;
  int i, j = 0;
  out[0] = 0;
  if (is_class(hwnd, L"Button")) {
    LONG style = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    if (style == BS_GROUPBOX) return;
  } else {
    if (is_class(hwnd, L"Static") && (GetWindowLongW(hwnd, GWL_STYLE) & SS_TYPEMASK) != SS_OWNERDRAW) return;
    do label = GetWindow(label, GW_HWNDPREV);
    while (label && !is_class(label, L"Static"));
    if (!label) return;
  }
  GetWindowTextW(label, text, 512);
  for (i = 0; text[i] && j < size - 1; ++i)
    if (text[i] != L'&') out[j++] = text[i];
  while (j > 0 && (out[j - 1] == L':' || out[j - 1] == L' ')) --j;
  out[j] = 0;
}

struct search {
  const wchar_t* name;
  HWND found;
  int list;
};

static void print_utf8(const wchar_t* text) {
  char buffer[4096];
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, NULL, NULL);
  if (n > 0) fwrite(buffer, 1, (size_t)n - 1, stdout);
}

static BOOL CALLBACK each_child(HWND hwnd, LPARAM lp) {
  struct search* s = (struct search*)lp;
  wchar_t name[512], cls[64], text[4096];
  if (GetParent(hwnd) != found_window) return TRUE;
  name_of(hwnd, name, 512);
  if (!name[0]) return TRUE;
  if (s->list) {
    GetClassNameW(hwnd, cls, 64);
    /* GetWindowText reads another process's control's creation text, not an edit's. */
    text[0] = 0;
    SendMessageW(hwnd, WM_GETTEXT, 4096, (LPARAM)text);
    print_utf8(name);
    printf("\t");
    print_utf8(cls);
    printf("\t%s\t", IsWindowVisible(hwnd) ? "shown" : "hidden");
    print_utf8(text);
    printf("\n");
    return TRUE;
  }
  if (wcscmp(name, s->name) == 0 && IsWindowVisible(hwnd)) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

int main(void) {
  int argc, ok = 1;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  struct search s = {0};
  const wchar_t* cmd;
  if (argc < 3) {
    fprintf(stderr, "usage: fields.exe list|get|set|press|browse|rect|focus TITLE [NAME [TEXT]]\n");
    return 2;
  }
  cmd = argv[1];
  want_title = argv[2];
  EnumWindows(find_top, 0);
  if (!found_window) {
    fprintf(stderr, "fields: no editor window titled *%ls*\n", want_title);
    return 1;
  }
  if (wcscmp(cmd, L"list") == 0) {
    s.list = 1;
    EnumChildWindows(found_window, each_child, (LPARAM)&s);
    return 0;
  }
  if (argc < 4) return 2;
  s.name = argv[3];
  EnumChildWindows(found_window, each_child, (LPARAM)&s);
  if (!s.found) {
    fprintf(stderr, "fields: no field named \"%ls\"\n", s.name);
    return 1;
  }
  if (wcscmp(cmd, L"get") == 0) {
    wchar_t text[8192];
    SendMessageW(s.found, WM_GETTEXT, 8192, (LPARAM)text);
    print_utf8(text);
    printf("\n");
  } else if (wcscmp(cmd, L"set") == 0 && argc >= 5) {
    ok = SendMessageW(s.found, WM_SETTEXT, 0, (LPARAM)argv[4]) != 0;
  } else if (wcscmp(cmd, L"press") == 0) {
    PostMessageW(s.found, BM_CLICK, 0, 0);
  } else if (wcscmp(cmd, L"browse") == 0) {
    HWND button = GetWindow(s.found, GW_HWNDNEXT);
    if (!button || !is_class(button, L"Button")) {
      fprintf(stderr, "fields: no button after \"%ls\"\n", s.name);
      return 1;
    }
    PostMessageW(button, BM_CLICK, 0, 0);
  } else if (wcscmp(cmd, L"rect") == 0) {
    RECT r;
    GetWindowRect(s.found, &r);
    printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  } else if (wcscmp(cmd, L"focus") == 0) {
    GUITHREADINFO info = {sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(found_window, NULL), &info);
    printf("%d\n", info.hwndFocus == s.found);
  } else {
    return 2;
  }
  return ok ? 0 : 1;
}
