// What a form offers a viewer who does not use the mouse: a keyboard focus
// that moves over its clickable components, and a description of every
// component for assistive technology (role, name, place, state, the default
// action). The form owns both as data; a front end maps the keys in and the
// description out (on Windows: the focus rectangle and IAccessible).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

// Key codes as the system's virtual keys give them.
constexpr uint16_t kKeyTab = 0x09;
constexpr uint16_t kKeyReturn = 0x0D;
constexpr uint16_t kKeySpace = 0x20;
constexpr uint16_t kKeyPageUp = 0x21;
constexpr uint16_t kKeyPageDown = 0x22;
constexpr uint16_t kKeyLeft = 0x25;
constexpr uint16_t kKeyUp = 0x26;
constexpr uint16_t kKeyRight = 0x27;
constexpr uint16_t kKeyDown = 0x28;

enum class TAccessibleRole { PushButton, PageTab, Link, StaticText };

enum : uint8_t {
  asFocusable = 1,
  asFocused = 2,
  asSelected = 4,   // the tab of the page that shows
  asInvisible = 8,
};

struct TAccessibleElement {
  int Id = 0;  // 1, 2, ... in reading order, the same for the life of the form
  TAccessibleRole Role = TAccessibleRole::StaticText;
  std::u16string Name;  // the caption as it shows, without accelerator marks
  TRect Box;            // in the form's client area, in the design's pixels
  uint8_t State = 0;
  std::u16string DefaultAction;  // empty where there is none
};

class TKeyboardAccess {
 public:
  virtual ~TKeyboardAccess() = default;
  // A key the form's own key handler has seen (key preview). keyWindow is the
  // windowed component whose system window got the key (a memo), or null for
  // the form. True when the key was the focus's: it goes no further.
  virtual bool KeyDown(uint16_t key, TShiftState shift, const TControl* keyWindow) = 0;
  virtual bool KeyUp(uint16_t key, TShiftState shift) = 0;
  // Moves the focus on when the component that has it no longer shows or is
  // disabled, and gives a form without focus its first component. The front
  // end calls it whenever the form may have changed.
  virtual void Revalidate() = 0;
  // Every component a viewer may meet, shown or not, in reading order.
  virtual std::vector<TAccessibleElement> Elements() const = 0;
  // The element with the focus; 0 when none has it (or a memo's own window).
  virtual int FocusedId() const = 0;
  // Where the focus rectangle goes, in the design's pixels of the client
  // area; empty when the focus shows no rectangle of ours.
  virtual TRect FocusCue() const = 0;
  // Does what a click on the element does; false when it cannot be clicked now.
  virtual bool DoDefaultAction(int id) = 0;
  // Gives the element the focus; false when it cannot take it.
  virtual bool Focus(int id) = 0;
  // A windowed component took the system's focus on a handler's word (the
  // description's memo as it opens): the focus is there now.
  virtual void ControlFocused(const TControl* control) = 0;
};

}  // namespace vcl
