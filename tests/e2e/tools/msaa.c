/* msaa: reads a window from another process as a screen reader does
 * (Microsoft Active Accessibility: AccessibleObjectFromWindow on the
 * window's client area, its children by id).
 *
 *   msaa TITLE [--all]
 *   msaa TITLE --do NAME
 *   msaa TITLE --focus
 *
 * Prints one line per child that shows (with --all every child): its id,
 * role, name, state (hexadecimal) and default action, separated by tabs;
 * names are written as UTF-8. The role is "push button", "page tab", "link",
 * "static text" or the role's number.
 * --do     runs the default action of the first child that shows and is
 *          named NAME (UTF-8); exit code 3 when there is none or it refuses.
 * --focus  prints the line of the child that has the focus; exit code 3
 *          when none has it.
 * Exit code 1 when there is no top-level window titled TITLE, 2 when it
 * gives no accessible object.
 */
#define COBJMACROS
#include <windows.h>
#include <oleacc.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

/* Our own copy: oleacc.dll exports IID_IAccessible as data, which the
 * import library links as a code thunk. */
static const GUID iid_accessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

static const char *role_text(long role) {
  switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON: return "push button";
    case ROLE_SYSTEM_PAGETAB: return "page tab";
    case ROLE_SYSTEM_LINK: return "link";
    case ROLE_SYSTEM_STATICTEXT: return "static text";
  }
  return NULL;
}

static void utf8(const wchar_t *w, char *out, int size) {
  out[0] = 0;
  if (w) WideCharToMultiByte(CP_UTF8, 0, w, -1, out, size, NULL, NULL);
}

struct child {
  long id, role, state;
  char name[512], action[128];
};

static int read_child(IAccessible *acc, long id, struct child *c) {
  VARIANT v, out;
  BSTR s = NULL;
  v.vt = VT_I4;
  v.lVal = id;
  memset(c, 0, sizeof *c);
  c->id = id;
  if (IAccessible_get_accName(acc, v, &s) == S_OK) utf8(s, c->name, sizeof c->name);
  SysFreeString(s);
  s = NULL;
  VariantInit(&out);
  if (IAccessible_get_accRole(acc, v, &out) == S_OK && out.vt == VT_I4) c->role = out.lVal;
  VariantInit(&out);
  if (IAccessible_get_accState(acc, v, &out) == S_OK && out.vt == VT_I4) c->state = out.lVal;
  if (IAccessible_get_accDefaultAction(acc, v, &s) == S_OK) utf8(s, c->action, sizeof c->action);
  SysFreeString(s);
  return 1;
}

static void print_child(const struct child *c) {
  const char *role = role_text(c->role);
  char number[16];
  if (!role) {
    snprintf(number, sizeof number, "%ld", c->role);
    role = number;
  }
  printf("%ld\t%s\t%s\t%lx\t%s\n", c->id, role, c->name, (unsigned long)c->state, c->action);
}

int main(int argc, char **argv) {
  const char *title, *doName = NULL;
  int all = 0, focus = 0, code = 0;
  HWND hwnd;
  IAccessible *acc = NULL;
  long count = 0, id;
  wchar_t wtitle[256];
  if (argc < 2) {
    fprintf(stderr, "usage: msaa TITLE [--all | --do NAME | --focus]\n");
    return 2;
  }
  title = argv[1];
  if (argc >= 3 && strcmp(argv[2], "--all") == 0) all = 1;
  if (argc >= 4 && strcmp(argv[2], "--do") == 0) doName = argv[3];
  if (argc >= 3 && strcmp(argv[2], "--focus") == 0) focus = 1;
  _setmode(_fileno(stdout), _O_BINARY);
  MultiByteToWideChar(CP_UTF8, 0, title, -1, wtitle, 256);
  hwnd = FindWindowW(NULL, wtitle);
  if (!hwnd) {
    fprintf(stderr, "msaa: no window titled %s\n", title);
    return 1;
  }
  CoInitialize(NULL);
  if (AccessibleObjectFromWindow(hwnd, (DWORD)OBJID_CLIENT, &iid_accessible, (void **)&acc) != S_OK || !acc) {
    fprintf(stderr, "msaa: no accessible object\n");
    CoUninitialize();
    return 2;
  }
  IAccessible_get_accChildCount(acc, &count);
  if (focus) {
    VARIANT f;
    VariantInit(&f);
    code = 3;
    if (IAccessible_get_accFocus(acc, &f) == S_OK && f.vt == VT_I4 && f.lVal > 0) {
      struct child c;
      read_child(acc, f.lVal, &c);
      print_child(&c);
      code = 0;
    }
  } else if (doName) {
    code = 3;
    for (id = 1; id <= count; ++id) {
      struct child c;
      read_child(acc, id, &c);
      if ((c.state & STATE_SYSTEM_INVISIBLE) || strcmp(c.name, doName) != 0) continue;
      VARIANT v;
      v.vt = VT_I4;
      v.lVal = id;
      code = IAccessible_accDoDefaultAction(acc, v) == S_OK ? 0 : 3;
      break;
    }
  } else {
    for (id = 1; id <= count; ++id) {
      struct child c;
      read_child(acc, id, &c);
      if (all || !(c.state & STATE_SYSTEM_INVISIBLE)) print_child(&c);
    }
  }
  IAccessible_Release(acc);
  CoUninitialize();
  fflush(stdout);
  return code;
}
