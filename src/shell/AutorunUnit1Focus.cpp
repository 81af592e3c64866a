#include "shell/AutorunUnit1Focus.h"

#include <algorithm>

#include "config/TextEncoding.h"
#include "platform/Platform.h"
#include "shell/AutorunUnit1.h"
#include "shell/AutorunUnit1Pointer.h"
#include "vcl/Application.h"

using namespace vcl;

namespace shell {

namespace {

// The rows the arrow keys stay in.
enum class TRow { Tabs, Page, TitleStrip, None };

// One thing a viewer meets in the window. Its place and whether it shows come
// from the component that stands for it (Box); a key press runs the events of
// the component that a click lands on (Actor), as the design connects them.
struct TEntry {
  const char* Name;
  TAccessibleRole Role;
  TRow Row;
  bool Focusable;
  // The memo: a system window of its own, with its own description, that
  // keeps its keys while it has the focus.
  bool Windowed;
  TTabSheet* TFrmMain::*Tab;  // page tabs: the page
  TControl* (*Box)(const TFrmMain&);
  TControl* (*Actor)(const TFrmMain&);
  // The name as the window shows it, in Windows-1253.
  std::string (*Caption)(const TFrmMain&);
};

std::string Shown(const std::string& caption) { return StripAccelerators(caption, nullptr); }

// The description toggle is the tab with the arrow: closed it is LblDes on
// ImgDescrTop and ImgDescrLow, open ImgDescrLowDown. It keeps LblDes's word
// as its name both ways; the open picture has neither caption nor hint.
TControl* DescriptionToggle(const TFrmMain& f) {
  if (f.ImgDescrLowDown->Showing()) return f.ImgDescrLowDown;
  return f.LblDes;
}

// The reduced Launch Movie of the description view is its icon alone.
TControl* PlayActor(const TFrmMain& f) {
  if (f.LblPlay->Visible()) return f.LblPlay;
  return f.ImgPlayIcon0;
}

constexpr TAccessibleRole kButton = TAccessibleRole::PushButton;
constexpr TAccessibleRole kTab = TAccessibleRole::PageTab;
constexpr TAccessibleRole kLink = TAccessibleRole::Link;
constexpr TAccessibleRole kText = TAccessibleRole::StaticText;

// The names of the title strip's pictures, as Windows names the buttons of
// its own title bars: the design gives them no caption and no hint.
constexpr const char* kMinimiseName = "Minimize";
constexpr const char* kCloseName = "Close";

#define CONTROL(field) [](const TFrmMain& f) -> TControl* { return f.field; }
#define CAPTION(expr) [](const TFrmMain& f) -> std::string { return Shown(f.expr); }

// Reading order, which is also the focus order.
const TEntry kEntries[] = {
    {"LblName", kText, TRow::None, false, false, nullptr, CONTROL(LblName), nullptr, CAPTION(LblName->Caption())},
    {"TabSMain", kTab, TRow::Tabs, true, false, &TFrmMain::TabSMain, nullptr, nullptr, CAPTION(TabSMain->Caption())},
    {"TabSExtras", kTab, TRow::Tabs, true, false, &TFrmMain::TabSExtras, nullptr, nullptr,
     CAPTION(TabSExtras->Caption())},
    {"TabSProgs", kTab, TRow::Tabs, true, false, &TFrmMain::TabSProgs, nullptr, nullptr,
     CAPTION(TabSProgs->Caption())},
    {"GrBoxName", kText, TRow::None, false, false, nullptr, CONTROL(GrBoxName), nullptr,
     CAPTION(GrBoxName->Caption())},
    {"LblVideoName", kText, TRow::None, false, false, nullptr, CONTROL(LblVideoName), nullptr,
     CAPTION(LblVideoName->Caption())},
    {"Description", kButton, TRow::Page, true, false, nullptr, DescriptionToggle, DescriptionToggle,
     CAPTION(LblDes->Caption())},
    {"ImgClock", kButton, TRow::Page, true, false, nullptr, CONTROL(ImgClock), CONTROL(ImgClock),
     [](const TFrmMain& f) { return f.ImgClock->Hint; }},
    {"MemoDescr", kText, TRow::Page, true, true, nullptr, CONTROL(MemoDescr), nullptr,
     [](const TFrmMain&) { return std::string(); }},
    {"Play", kButton, TRow::Page, true, false, nullptr, CONTROL(PanelPlay), PlayActor, CAPTION(LblPlay->Caption())},
    {"Browse", kButton, TRow::Page, true, false, nullptr, CONTROL(PanelBrowse), CONTROL(LblBrowse),
     CAPTION(LblBrowse->Caption())},
    {"Exit", kButton, TRow::Page, true, false, nullptr, CONTROL(PanelExit), CONTROL(LblExit),
     CAPTION(LblExit->Caption())},
    {"LblExtras", kText, TRow::None, false, false, nullptr, CONTROL(LblExtras), nullptr,
     CAPTION(LblExtras->Caption())},
    {"LblTr1", kLink, TRow::Page, true, false, nullptr, CONTROL(LblTr1), CONTROL(LblTr1), CAPTION(LblTr1->Caption())},
    {"LblTr2", kLink, TRow::Page, true, false, nullptr, CONTROL(LblTr2), CONTROL(LblTr2), CAPTION(LblTr2->Caption())},
    {"LblTr3", kLink, TRow::Page, true, false, nullptr, CONTROL(LblTr3), CONTROL(LblTr3), CAPTION(LblTr3->Caption())},
    {"Readme", kLink, TRow::Page, true, false, nullptr, CONTROL(PanReadMe), CONTROL(LblReadme),
     CAPTION(LblReadme->Caption())},
    {"Prog1", kLink, TRow::Page, true, false, nullptr, CONTROL(PanProg1), CONTROL(LblProg1Name),
     CAPTION(LblProg1Name->Caption())},
    {"LblProg1Descr", kText, TRow::None, false, false, nullptr, CONTROL(LblProg1Descr), nullptr,
     CAPTION(LblProg1Descr->Caption())},
    {"Prog2", kLink, TRow::Page, true, false, nullptr, CONTROL(PanProg2), CONTROL(LblProg2Name),
     CAPTION(LblProg2Name->Caption())},
    {"LblProg2Descr", kText, TRow::None, false, false, nullptr, CONTROL(LblProg2Descr), nullptr,
     CAPTION(LblProg2Descr->Caption())},
    // The pressed pictures show through the hover pictures' press handlers,
    // which a click on the title strip lands on.
    {"Minimize", kButton, TRow::TitleStrip, true, false, nullptr, CONTROL(ImgMin), CONTROL(ImgMinOver),
     [](const TFrmMain&) { return std::string(kMinimiseName); }},
    {"Close", kButton, TRow::TitleStrip, true, false, nullptr, CONTROL(ImgClose), CONTROL(ImgCloseOver),
     [](const TFrmMain&) { return std::string(kCloseName); }},
};

#undef CONTROL
#undef CAPTION

constexpr int kEntryCount = static_cast<int>(sizeof kEntries / sizeof kEntries[0]);

TRect BoxOfControl(const TControl* c) {
  return TRect{c->FormLeft(), c->FormTop(), c->FormLeft() + c->Width(), c->FormTop() + c->Height()};
}

TRect Union(const TRect& a, const TRect& b) {
  if (a.Width() <= 0 || a.Height() <= 0) return b;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

bool Shows(const TFrmMain& f, const TEntry& e) {
  if (e.Tab) return (f.*e.Tab)->TabVisible() && f.PageControl1->Showing();
  return e.Box(f)->Showing();
}

TRect BoxOf(const TFrmMain& f, const TEntry& e) {
  if (e.Tab) {
    const TTabSheet* page = f.*e.Tab;
    for (const TPageControl::Tab& t : f.PageControl1->TabLayout())
      if (t.page == page) {
        const int dx = f.PageControl1->FormLeft(), dy = f.PageControl1->FormTop();
        return TRect{t.rect.Left + dx, t.rect.Top + dy, t.rect.Right + dx, t.rect.Bottom + dy};
      }
    return TRect{};
  }
  const TControl* box = e.Box(f);
  if (box != f.LblDes) return BoxOfControl(box);
  // The closed toggle: the word and both halves of its tab.
  TRect r;
  for (const TControl* part : {static_cast<const TControl*>(f.ImgDescrTop), static_cast<const TControl*>(f.ImgDescrLow),
                               static_cast<const TControl*>(f.LblDes)})
    if (part->Showing()) r = Union(r, BoxOfControl(part));
  return r;
}

std::u16string Unicode(const std::string& cp1253) {
  std::u16string out;
  for (unsigned char b : cp1253) {
    const uint32_t cp = config::CodePointOfCp1253(b);
    out += static_cast<char16_t>(cp == 0 && b != 0 ? config::kReplacementCharacter : cp);
  }
  return out;
}

std::u16string DefaultActionOf(TAccessibleRole role) {
  // The names Windows gives the default actions of its own controls.
  switch (role) {
    case TAccessibleRole::PushButton: return u"Press";
    case TAccessibleRole::PageTab: return u"Switch";
    case TAccessibleRole::Link: return u"Jump";
    case TAccessibleRole::StaticText: break;
  }
  return u"";
}

// Element ids: the entries in order, without the memo, which describes itself.
int IdOf(int entry) {
  if (entry < 0 || kEntries[entry].Windowed) return 0;
  int id = 0;
  for (int i = 0; i <= entry; ++i)
    if (!kEntries[i].Windowed) ++id;
  return id;
}

int EntryOf(int id) {
  int n = 0;
  for (int i = 0; i < kEntryCount; ++i)
    if (!kEntries[i].Windowed && ++n == id) return i;
  return -1;
}

}  // namespace

bool TWindowKeyboard::Focusable(int entry) const {
  if (entry < 0 || entry >= kEntryCount) return false;
  const TEntry& e = kEntries[entry];
  if (!e.Focusable || !Shows(form_, e)) return false;
  if (e.Tab) return (form_.*e.Tab)->Enabled && form_.PageControl1->Enabled;
  const TControl* actor = e.Actor ? e.Actor(form_) : nullptr;
  return e.Box(form_)->Enabled && (!actor || actor->Enabled);
}

int TWindowKeyboard::Step(int from, int direction, bool sameRow) const {
  const int start = from >= 0 ? from : (direction > 0 ? -1 : kEntryCount);
  for (int k = 1; k <= kEntryCount; ++k) {
    const int i = ((start + direction * k) % kEntryCount + kEntryCount) % kEntryCount;
    if (!Focusable(i)) continue;
    if (sameRow && from >= 0 && kEntries[i].Row != kEntries[from].Row) continue;
    return i;
  }
  return -1;
}

void TWindowKeyboard::MoveTo(int entry) {
  if (pressed_ >= 0) {
    // The key that went down on the old one never comes up on it.
    pressed_ = -1;
    ResetHighlights();
  }
  const bool wasWindowed = focus_ >= 0 && kEntries[focus_].Windowed;
  focus_ = entry;
  const bool windowed = focus_ >= 0 && kEntries[focus_].Windowed;
  // The memo's own window takes the keys while it has the focus, the
  // window's otherwise.
  if (windowed) platform::Sys().host->SetFocus(kEntries[focus_].Box(form_));
  else if (wasWindowed) platform::Sys().host->SetFocus(&form_);
}

void TWindowKeyboard::Revalidate() {
  if (focus_ >= 0 && Focusable(focus_)) return;
  const int next = Step(focus_, +1, false);
  if (next != focus_) MoveTo(next);
}

void TWindowKeyboard::SwitchPage(int direction) {
  std::vector<TTabSheet*> pages;
  for (TTabSheet* p : form_.PageControl1->Pages())
    if (p->TabVisible()) pages.push_back(p);
  if (pages.size() < 2 || !form_.PageControl1->Showing()) return;
  const int n = static_cast<int>(pages.size());
  const auto at = std::find(pages.begin(), pages.end(), form_.PageControl1->ActivePage());
  const int index = at == pages.end() ? 0 : static_cast<int>(at - pages.begin());
  TTabSheet* page = pages[((index + direction) % n + n) % n];
  const bool onTab = focus_ >= 0 && kEntries[focus_].Tab;
  form_.PageControl1->SetActivePage(page);
  int tab = -1, first = -1;
  for (int i = 0; i < kEntryCount; ++i) {
    if (kEntries[i].Tab && form_.*kEntries[i].Tab == page) tab = i;
    if (first < 0 && kEntries[i].Row == TRow::Page && Focusable(i)) first = i;
  }
  // As property sheets do: the focus stays on the tabs when it was there,
  // else goes to the new page's first component.
  MoveTo(onTab || first < 0 ? tab : first);
}

void TWindowKeyboard::Press(int entry) {
  const TEntry& e = kEntries[entry];
  if (e.Tab) {
    // A tab's page comes forward as the button goes down, as with the mouse.
    form_.PageControl1->SetActivePage(form_.*e.Tab);
    return;
  }
  TControl* actor = e.Actor(form_);
  pressed_ = entry;
  if (actor->OnMouseDown)
    Application().Dispatch([&] { actor->OnMouseDown(actor, mbLeft, 0, actor->Width() / 2, actor->Height() / 2); });
}

void TWindowKeyboard::Click(int entry) {
  TControl* actor = kEntries[entry].Actor(form_);
  // The pressed picture goes as the key comes up: no pointer will move over
  // it to put it back.
  ResetHighlights();
  if (actor->OnClick) Application().Dispatch([&] { actor->OnClick(actor); });
}

bool TWindowKeyboard::KeyDown(uint16_t key, TShiftState shift, const TControl* keyWindow) {
  Revalidate();
  for (int i = 0; i < kEntryCount; ++i)
    if (keyWindow && kEntries[i].Windowed && kEntries[i].Box(form_) == keyWindow) focus_ = i;
  const bool ctrl = shift & ssCtrl, back = shift & ssShift;
  if (shift & ssAlt) return false;
  if (ctrl && (key == kKeyTab || key == kKeyPageDown || key == kKeyPageUp)) {
    SwitchPage(key == kKeyPageUp || (key == kKeyTab && back) ? -1 : +1);
    return true;
  }
  if (key == kKeyTab) {
    MoveTo(Step(focus_, back ? -1 : +1, false));
    return true;
  }
  if (ctrl || focus_ < 0 || kEntries[focus_].Windowed) return false;
  if (key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown) {
    const int next = Step(focus_, key == kKeyLeft || key == kKeyUp ? -1 : +1, true);
    if (next >= 0) MoveTo(next);
    return true;
  }
  if (key == kKeyReturn || key == kKeySpace) {
    // The key repeats while held; the press was its first coming down.
    if (pressed_ < 0) {
      pressKey_ = key;
      Press(focus_);
    }
    Revalidate();
    return true;
  }
  return false;
}

bool TWindowKeyboard::KeyUp(uint16_t key, TShiftState) {
  if (pressed_ < 0 || key != pressKey_) return false;
  const int entry = pressed_;
  pressed_ = -1;
  if (Focusable(entry)) Click(entry);
  else ResetHighlights();
  Revalidate();
  return true;
}

bool TWindowKeyboard::DoDefaultAction(int id) {
  const int entry = EntryOf(id);
  if (!Focusable(entry)) return false;
  const TEntry& e = kEntries[entry];
  Press(entry);
  if (!e.Tab) {
    pressed_ = -1;
    Click(entry);
  }
  Revalidate();
  return true;
}

bool TWindowKeyboard::Focus(int id) {
  const int entry = EntryOf(id);
  if (!Focusable(entry)) return false;
  MoveTo(entry);
  return true;
}

void TWindowKeyboard::ControlFocused(const TControl* control) {
  for (int i = 0; i < kEntryCount; ++i)
    if (kEntries[i].Windowed && kEntries[i].Box(form_) == control) focus_ = i;
}

int TWindowKeyboard::FocusedId() const { return IdOf(focus_); }

TRect TWindowKeyboard::FocusCue() const {
  if (focus_ < 0 || kEntries[focus_].Windowed) return TRect{};
  TRect r = BoxOf(form_, kEntries[focus_]);
  // Inside a button's face as Windows draws it; around a small picture,
  // which would have no room inside.
  const int d = r.Width() >= 20 && r.Height() >= 20 ? 2 : -1;
  return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

std::vector<TAccessibleElement> TWindowKeyboard::Elements() const {
  std::vector<TAccessibleElement> out;
  for (int i = 0; i < kEntryCount; ++i) {
    const TEntry& e = kEntries[i];
    if (e.Windowed) continue;
    TAccessibleElement el;
    el.Id = IdOf(i);
    el.Role = e.Role;
    el.Name = Unicode(e.Caption(form_));
    const bool shows = Shows(form_, e);
    el.Box = shows ? BoxOf(form_, e) : TRect{};
    if (!shows) el.State |= asInvisible;
    if (Focusable(i)) el.State |= asFocusable;
    if (i == focus_) el.State |= asFocused;
    if (e.Tab && form_.PageControl1->ActivePage() == form_.*e.Tab) el.State |= asSelected;
    el.DefaultAction = DefaultActionOf(e.Role);
    out.push_back(std::move(el));
  }
  return out;
}

std::string TWindowKeyboard::FocusedName() const { return focus_ >= 0 ? kEntries[focus_].Name : ""; }

std::vector<std::string> TWindowKeyboard::FocusOrder() const {
  std::vector<std::string> names;
  for (int i = 0; i < kEntryCount; ++i)
    if (Focusable(i)) names.push_back(kEntries[i].Name);
  return names;
}

std::vector<std::string> TWindowKeyboard::Nameless() const {
  std::vector<std::string> names;
  for (int i = 0; i < kEntryCount; ++i)
    if (Focusable(i) && !kEntries[i].Windowed &&
        kEntries[i].Caption(form_).find_first_not_of(' ') == std::string::npos)
      names.push_back(kEntries[i].Name);
  return names;
}

}  // namespace shell
