// TFrmMain for a viewer without a mouse: the keyboard focus over the
// clickable components of the page that shows, in reading order (the page
// tabs, the description toggle, the auto-play clock, the description, Launch
// Movie, Browse, Exit; the trailers; the readme and the programs; then the
// title strip's minimise and close), and the window described for assistive
// technology. The menu buttons are stacks of pictures and a caption: each is
// one element here, named by its caption, and a key press runs the handlers
// that a click on its caption runs.
#pragma once
#include <string>
#include <vector>

#include "vcl/KeyboardAccess.h"

namespace shell {

class TFrmMain;

class TWindowKeyboard : public vcl::TKeyboardAccess {
 public:
  explicit TWindowKeyboard(TFrmMain& form) : form_(form) {}

  // Tab and Shift+Tab: the next or previous component; Ctrl+Tab,
  // Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp: the next or previous page;
  // the arrow keys: the next or previous one of the same row (the tabs, the
  // page, the title strip); Enter and Space: the click, the pressed picture
  // on the key's way down and the click on its way up. While the description
  // has the focus it keeps every key but those that leave it.
  bool KeyDown(uint16_t key, vcl::TShiftState shift, const vcl::TControl* keyWindow) override;
  bool KeyUp(uint16_t key, vcl::TShiftState shift) override;
  void Revalidate() override;
  std::vector<vcl::TAccessibleElement> Elements() const override;
  int FocusedId() const override;
  vcl::TRect FocusCue() const override;
  bool DoDefaultAction(int id) override;
  bool Focus(int id) override;
  void ControlFocused(const vcl::TControl* control) override;

  // The name of the entry with the focus ("Play", "TabSExtras", "MemoDescr",
  // ...; see the table in the unit), empty when none has it.
  std::string FocusedName() const;
  // The names of the entries that can take the focus now, in focus order.
  std::vector<std::string> FocusOrder() const;
  // The entries that can take the focus now but have no name to be read
  // out: no caption and no hint (the disc checker warns of them).
  std::vector<std::string> Nameless() const;

 private:
  bool Focusable(int entry) const;
  void MoveTo(int entry);
  int Step(int from, int direction, bool sameRow) const;
  void SwitchPage(int direction);
  void Press(int entry);
  void Click(int entry);

  TFrmMain& form_;
  int focus_ = -1;    // entry of the table, -1: none
  int pressed_ = -1;  // the entry whose key went down
  uint16_t pressKey_ = 0;
};

}  // namespace shell
