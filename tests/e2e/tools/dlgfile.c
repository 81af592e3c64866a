/* dlgfile: fills the file name of the open dialog that is on screen and presses Open.
 *
 *   dlgfile [--wait MS] PATH
 *
 * The dialog is the visible top-level "#32770" window that holds the file name
 * control (id 0x47c; an Edit, or a combo box with an Edit inside). Exit code 1
 * when no such dialog appeared within MS milliseconds (default 5000).
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FILE_NAME_ID 0x47c

static HWND dialog;

static BOOL CALLBACK find_dialog(HWND h, LPARAM lp) {
  (void)lp;
  WCHAR cls[64];
  if (!IsWindowVisible(h) || !GetClassNameW(h, cls, 64) || lstrcmpW(cls, L"#32770")) return TRUE;
  if (!GetDlgItem(h, FILE_NAME_ID)) return TRUE;
  dialog = h;
  return FALSE;
}

int main(int argc, char** argv) {
  int wait_ms = 5000;
  const char* path = NULL;
  for (int i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--wait") && i + 1 < argc) wait_ms = atoi(argv[++i]);
    else path = argv[i];
  }
  if (!path) {
    fprintf(stderr, "usage: dlgfile [--wait MS] PATH\n");
    return 2;
  }
  DWORD deadline = GetTickCount() + (DWORD)wait_ms;
  while (EnumWindows(find_dialog, 0), !dialog) {
    if ((LONG)(GetTickCount() - deadline) >= 0) return 1;
    Sleep(100);
  }
  HWND name = GetDlgItem(dialog, FILE_NAME_ID);
  HWND edit = FindWindowExW(name, NULL, L"Edit", NULL);
  if (!edit) edit = name;
  SendMessageA(edit, WM_SETTEXT, 0, (LPARAM)path);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
  printf("%s\n", path);
  return 0;
}
