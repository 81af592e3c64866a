// The memos of the main window as real edit windows:
//  [X] edit windows  read-only multi-line EDIT children (CreateWindowExW) kept
//                    in step with their components: place (SetWindowPos), font
//                    (WM_SETFONT), colours (WM_CTLCOLOR*, CreateSolidBrush),
//                    text (SetWindowTextW), showing (ShowWindow); made the
//                    first time their memo shows
//  [X] subclassing   SetWindowSubclass/RemoveWindowSubclass/DefSubclassProc
//                    (comctl32, by ordinal): key preview, pointer moves and the
//                    cursor go through the main window's input; the record
//                    comes with the subclass's reference data
//  [X] holes         where the design stacks a component above a memo, its
//                    window region leaves it out (SetWindowRgn) and the last
//                    painted frame is drawn there again (BitBlt)
//  [X] focus         SetFocus to a memo's window, given back on reactivation
//  [X] density       place, holes and font at the main window's density
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/DisplayScale.h"
#include "vcl/Controls.h"
#include "win32/Win32Api.h"

namespace win32 {

class MainWindow;

// The read-only multi-line EDIT window of a memo, made hidden and empty as a
// child of parent.
HWND CreateMemoEdit(HWND parent, const vcl::TMemo& memo);

// The windowed components that the design stacks above c (later siblings of
// c and of each of its parents) and that show where c lies, as rectangles of
// the form's client area clipped to c, in device pixels at the scale.
std::vector<RECT> CoveringRects(const vcl::TControl& c,
                                const platform::DisplayScale& scale = platform::DisplayScale());

class MemoWindows {
 public:
  explicit MemoWindows(MainWindow& window) : window_(window) {}

  // The form's memos; their edit windows are made when they first show.
  void Collect(vcl::TForm& form);
  // Brings each edit window in line with its memo.
  void Sync();
  // Gives the focus to the memo's edit window if it shows; false when
  // target is no memo.
  bool Focus(const platform::IFocusTarget* target);
  // WM_ACTIVATE: the memo with the focus is remembered on deactivation and
  // gets it back on activation (true then), as dialogs do.
  void RememberFocus();
  bool RestoreFocus();
  // WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC: the colours of a memo's edit window;
  // null for any other window.
  HBRUSH Colors(HWND edit, HDC dc);
  // WM_NCDESTROY of the main window: the edit windows went with it.
  void WindowGone();
  // The main window's density changed: place, font and holes are set anew
  // at the next Sync.
  void Rescaled();

 private:
  // A memo's record, reached from its edit window through the subclass's
  // reference data.
  struct Record {
    MemoWindows* owner = nullptr;
    vcl::TMemo* memo = nullptr;
    HWND hwnd = nullptr;
    bool placed = false;
    RECT rect{};
    bool shown = false;
    std::string text;
    bool textSet = false;
    HFONT font = nullptr;
    vcl::TColor color = 0;
    HBRUSH brush = nullptr;
    // Places of the components stacked above the memo that overlap it, in
    // the main window's device pixels: left out of the edit window's region.
    std::vector<RECT> holes;
    // Set anew at the next Sync even when the places look the same.
    bool holesStale = false;
  };
  static LRESULT CALLBACK MemoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
  bool MakeWindow(Record& m);
  void SyncOne(Record& m);
  // Draws the last painted frame into the holes of a memo's edit window.
  void PaintHoles(const Record& m);

  MainWindow& window_;
  // A deque: adding a memo moves no record that an edit window points at.
  std::deque<Record> memos_;
  // The memo that had the keyboard focus when the window was deactivated.
  HWND focusBeforeDeactivation_ = nullptr;
};

}  // namespace win32
