/*
 * Holds the state of the window's controls and works out their inherited looks, their layout and
 * which one lies under a point. Setters store a value and call Changed, which asks the host to
 * redraw. Colours and fonts come from the parent until a control is given its own. Hit testing
 * starts at a container and passes the same form coordinates down to the innermost control. The
 * form owns the pages it makes, while parents and page controls refer to them by plain pointers.
 */
#include "vcl/Controls.h"

#include <algorithm>

#include "vcl/Application.h"
#include "vcl/KeyboardAccess.h"
#include "platform/Platform.h"

namespace vcl {

namespace {
void InvalidateHost() { platform::Sys().host->Invalidate(); }
}  // namespace

// ---- TControl --------------------------------------------------------------

TControl::TControl(std::string name, TWinControl* parent, bool windowed)
    : Name(std::move(name)), parent_(parent), windowed_(windowed) {
  if (parent_) parent_->AddChild(this);
}

TControl::~TControl() = default;

// Climbs to the topmost ancestor; the result is null when that is not a form.
TForm* TControl::OwnerForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::Changed() { InvalidateHost(); }

void TControl::SetLeft(int v) { if (left_ != v) { left_ = v; Changed(); } }
void TControl::SetTop(int v) { if (top_ != v) { top_ = v; Changed(); } }
void TControl::SetWidth(int v) { if (width_ != v) { width_ = v; Changed(); } }
void TControl::SetHeight(int v) { if (height_ != v) { height_ = v; Changed(); } }
// Reports one change for all four values, and does so even when none differs.
void TControl::SetBounds(int l, int t, int w, int h) {
  left_ = l; top_ = t; width_ = w; height_ = h;
  Changed();
}

void TControl::SetVisible(bool v) { if (visible_ != v) { visible_ = v; Changed(); } }

// A control shows only if it and its ancestors are visible; TTabSheet adds its own rule.
bool TControl::Showing() const {
  if (!visible_) return false;
  return parent_ ? parent_->Showing() : true;
}

// Asked of the parent at each call, so a parent's new colour needs no passing down. Fonts do,
// because label sizes depend on them (NotifyFontChildren).
TColor TControl::Color() const {
  if (parentColor_ && parent_) return parent_->Color();
  return color_;
}

void TControl::SetColor(TColor c) {
  color_ = c;
  parentColor_ = false;
  Changed();
}

void TControl::SetParentColor(bool v) { parentColor_ = v; Changed(); }

const TFont& TControl::Font() const {
  if (parentFont_ && parent_) return parent_->Font();
  return font_;
}

void TControl::SetFont(const TFont& f) {
  font_ = f;
  parentFont_ = false;
  FontChanged();
  Changed();
}

// Starts from the font in effect, so an inherited face and size survive the change. SetFont then
// makes it the control's own, and it no longer follows the parent's font.
void TControl::SetFontColor(TColor c) {
  TFont f = Font();
  f.Color = c;
  SetFont(f);
}

void TControl::SetFontStyle(uint8_t style) {
  TFont f = Font();
  f.Style = style;
  SetFont(f);
}

// Must act even when the flag already has this value: NotifyFontChildren calls it with true on
// children that inherit, just to make them react to the new font.
void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  FontChanged();
  Changed();
}

int TControl::FormLeft() const {
  // The form's own origin is left out, since the results are relative to the form: a direct child
  // of the form returns its plain Left.
  return left_ + (parent_ && parent_->Parent() ? parent_->ChildOriginX() : 0);
}

int TControl::FormTop() const {
  return top_ + (parent_ && parent_->Parent() ? parent_->ChildOriginY() : 0);
}

// ---- TControlVisitor --------------------------------------------------------

void TControlVisitor::Visit(const TWinControl& c) { Visit(static_cast<const TControl&>(c)); }
// Each default passes the control on as its base type, so a visitor overrides only the levels it
// cares about. The cast selects the other overload; without it the function would call itself
// without end.
void TControlVisitor::Visit(const TLabel& c) { Visit(static_cast<const TControl&>(c)); }
void TControlVisitor::Visit(const TImage& c) { Visit(static_cast<const TControl&>(c)); }
void TControlVisitor::Visit(const TPanel& c) { Visit(static_cast<const TWinControl&>(c)); }
void TControlVisitor::Visit(const TGroupBox& c) { Visit(static_cast<const TWinControl&>(c)); }
void TControlVisitor::Visit(const TMemo& c) { Visit(static_cast<const TWinControl&>(c)); }
void TControlVisitor::Visit(const TTabSheet& c) { Visit(static_cast<const TWinControl&>(c)); }
void TControlVisitor::Visit(const TPageControl& c) { Visit(static_cast<const TWinControl&>(c)); }
void TControlVisitor::Visit(const TForm& c) { Visit(static_cast<const TWinControl&>(c)); }

// ---- TWinControl -----------------------------------------------------------

TControl* TWinControl::ControlAt(int fx, int fy) {
  // Windowed children lie above windowless ones, whatever their order, so they are tried first.
  // Within each pass the list is read backwards, as later children cover earlier ones.
  for (int pass = 0; pass < 2; ++pass) {
    const bool windowedPass = pass == 0;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      TControl* c = *it;
      if (c->IsWindowed() != windowedPass || !c->Visible() || !c->ContainsFormPoint(fx, fy)) continue;
      return c->ControlAt(fx, fy);
    }
  }
  return this;
}

void TWinControl::NotifyFontChildren() {
  for (TControl* c : children_) {
    // A child with its own font is skipped together with everything below it, since nothing
    // changes there.
    if (!c->ParentFont()) continue;
    c->SetParentFont(true);  // re-measure and pass on down
  }
}

// ---- TLabel ----------------------------------------------------------------

TLabel::TLabel(std::string name, TWinControl* parent) : TControl(std::move(name), parent, false) {
  SetParentColor(true);
}

void TLabel::SetCaption(const std::string& s) {
  if (caption_ == s) return;
  caption_ = s;
  AdjustBounds();
  Changed();
}

void TLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // A wrapping label keeps its given bounds, as a one-line measurement would not fit it.
  if (!autoSize_ || WordWrap) return;
  platform::TextSize sz =
      platform::Sys().host->MeasureText(Font().Description(), StripAccelerators(caption_, nullptr));
  SetWidth(sz.cx);
  SetHeight(sz.cy);
}

// Removes the "&" marks and reports which character is underlined: "&File && E&xit" gives "File &
// Exit" with index 8, because the last mark wins. Without a mark the index is -1. underlineIndex
// may be null.
std::string StripAccelerators(const std::string& caption, int* underlineIndex) {
  std::string out;
  int underline = -1;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
        continue;
      }
      if (i + 1 < caption.size()) {
        // The position counts in the stripped text, where the marked character is about to be
        // added.
        underline = static_cast<int>(out.size());
        continue;
      }
      continue;  // a lone "&" at the end draws nothing
    }
    out += caption[i];
  }
  if (underlineIndex) *underlineIndex = underline;
  return out;
}

// ---- TImage ----------------------------------------------------------------

TImage::TImage(std::string name, TWinControl* parent) : TControl(std::move(name), parent, false) {}

void TImage::SetPicture(const TPicture& picture) {
  // The picture is copied into shared storage; an empty one becomes null and so clears the image
  // in the other overload.
  SetPicture(picture.Empty() ? nullptr : std::make_shared<const TPicture>(picture));
}

void TImage::SetPicture(PicturePtr picture) {
  if (!picture || picture->Empty()) {
    ClearPicture();
    return;
  }
  picture_ = std::move(picture);
  if (AutoSize) {
    // Read through picture_, because the parameter was moved from above.
    SetWidth(picture_->Width);
    SetHeight(picture_->Height);
  }
  Changed();
}

void TImage::ClearPicture() {
  picture_.reset();
  pictureFile_.clear();
  Changed();
}

void TImage::AssignPictureFrom(const TImage& source) {
  if (!source.picture_) {
    ClearPicture();
    return;
  }
  // Passing the picture itself, not the pointer, selects the copying overload, so the two images
  // share nothing.
  SetPicture(*source.picture_);
  // SetPicture does not touch the file name, so it has to be carried over separately.
  pictureFile_ = source.pictureFile_;
}

void TImage::SetTransparent(bool v) {
  if (transparent_ != v) {
    transparent_ = v;
    Changed();
  }
}

// ---- TPanel, TGroupBox, TMemo ------------------------------------------------

TPanel::TPanel(std::string name, TWinControl* parent) : TWinControl(std::move(name), parent, true) {}

TGroupBox::TGroupBox(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent, true) {
  SetParentColor(true);
}

void TGroupBox::SetCaption(const std::string& s) { caption_ = s; Changed(); }

TMemo::TMemo(std::string name, TWinControl* parent) : TWinControl(std::move(name), parent, true) {
  // SetColor also ends the inheritance, so a memo does not follow its parent's colour.
  SetColor(clDesign);
}

void TMemo::SetText(const std::string& s) { text_ = s; Changed(); }

void TMemo::SetFocus() {
  // The form's keyboard handling, if there is one, hears of the focus before the host moves it.
  if (TForm* form = OwnerForm(); form && form->KeyboardAccess) form->KeyboardAccess->ControlFocused(this);
  platform::Sys().host->SetFocus(this);
}

// ---- TTabSheet, TPageControl --------------------------------------------------

TTabSheet::TTabSheet(std::string name, TPageControl* pageControl)
    : TWinControl(std::move(name), pageControl, true) {
  SetParentColor(true);
}

void TTabSheet::SetCaption(const std::string& s) { caption_ = s; Changed(); }

void TTabSheet::SetTabVisible(bool v) {
  if (tabVisible_ == v) return;
  tabVisible_ = v;
  TPageControl* pc = PageControl();
  // tabVisible_ is already false here, so the search passes over this page. If no page has a tab
  // left, this one stays active but Showing answers false.
  if (!v && pc->ActivePage() == this) {
    // The page control moves on to the next page that still has a tab.
    for (TTabSheet* p : pc->Pages())
      if (p->TabVisible()) { pc->SetActivePage(p); break; }
  }
  Changed();
}

// A page has no bounds of its own: it fills the page control's page rectangle.
int TTabSheet::ChildOriginX() const {
  return PageControl()->ChildOriginX() + PageControl()->PageRect().Left + BorderWidth;
}

int TTabSheet::ChildOriginY() const {
  return PageControl()->ChildOriginY() + PageControl()->PageRect().Top + BorderWidth;
}

// The cast holds because the constructor takes only a page control as parent.
TPageControl* TTabSheet::PageControl() const { return static_cast<TPageControl*>(Parent()); }

bool TTabSheet::Showing() const {
  // Being shown depends on the tab and the active page; the page's own Visible flag plays no part.
  return TabVisible() && PageControl()->ActivePage() == this && PageControl()->Showing();
}

TPageControl::TPageControl(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent, true) {
  SetParentColor(true);
}

void TPageControl::AddPage(TTabSheet* page) {
  pages_.push_back(page);
  // The first page added becomes the active one.
  if (!active_) active_ = page;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (active_ != page) {
    active_ = page;
    Changed();
  }
}

// Tabs run down the right edge in columns, the first column outermost. With 200 usable pixels and
// three tabs of 90, two fill 180 and the third, which would reach 270, starts a new column further
// left. Hidden tabs take no room.
std::vector<TPageControl::Tab> TPageControl::TabLayout() const {
  std::vector<Tab> tabs;
  auto& host = *platform::Sys().host;
  const int usable = Height() - 2 * kBorder;
  int column = 0;
  int y = kBorder;
  for (TTabSheet* p : pages_) {
    if (!p->TabVisible()) continue;
    // The caption's text width becomes the tab's height, since tabs are stacked vertically.
    const int len = host.MeasureText(Font().Description(), p->Caption()).cx + 12;
    // The second condition keeps a tab that is longer than a whole column at the top of the
    // current one, instead of leaving an empty column behind.
    if (y + len > kBorder + usable && y > kBorder) {
      ++column;
      y = kBorder;
    }
    int right = Width() - column * kTabColumnWidth;
    tabs.push_back(Tab{p, TRect{right - kTabColumnWidth, y, right, y + len}});
    y += len;
  }
  return tabs;
}

// The left edge of column n, counted from 0, lies n + 1 column widths from the right side, so the
// division gives the number of columns used.
TRect TPageControl::PageRect() const {
  int columns = 0;
  for (const Tab& t : TabLayout())
    columns = std::max(columns, (Width() - t.rect.Left) / kTabColumnWidth);
  // Room for one column stays reserved even when no tab is visible.
  if (columns == 0) columns = 1;
  return TRect{kBorder, kBorder, Width() - columns * kTabColumnWidth - kBorder, Height() - kBorder};
}

TControl* TPageControl::ControlAt(int fx, int fy) {
  TTabSheet* page = ActivePage();
  if (!page || !page->TabVisible()) return this;
  const TRect r = PageRect();
  const int lx = fx - FormLeft(), ly = fy - FormTop();
  // Points on the tabs or the frame belong to the page control itself, whose PressedAt then looks
  // for a tab.
  if (!r.Contains(lx, ly)) return this;
  // The page's own border belongs to the page, not to its children.
  const int b = page->BorderWidth;
  if (!TRect{r.Left + b, r.Top + b, r.Right - b, r.Bottom - b}.Contains(lx, ly)) return page;
  return page->ControlAt(fx, fy);
}

void TPageControl::PressedAt(int fx, int fy) {
  if (TTabSheet* tab = TabAt(fx - FormLeft(), fy - FormTop())) SetActivePage(tab);
}

TTabSheet* TPageControl::TabAt(int x, int y) const {
  for (const Tab& t : TabLayout())
    if (t.rect.Contains(x, y)) return t.page;
  return nullptr;
}

// ---- TTimer, TOpenDialog -----------------------------------------------------

TTimer::~TTimer() {
  // The platform holds this timer's pointer while it runs, so it must be withdrawn before the
  // object goes.
  if (enabled_) platform::Sys().timers->Stop(this);
}

void TTimer::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  if (v) platform::Sys().timers->Start(this, interval_);
  else platform::Sys().timers->Stop(this);
}

void TTimer::SetInterval(uint32_t ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  // A running timer is started again so that the new interval takes effect; a stopped one picks it
  // up when enabled.
  if (enabled_) platform::Sys().timers->Start(this, interval_);
}

void TTimer::Tick() {
  // A tick that still arrives after the timer was disabled is dropped.
  if (!enabled_ || !OnTimer) return;
  Application().Dispatch([this] { OnTimer(this); });
}

bool TOpenDialog::Execute() {
  // The dialog works on copies, so a cancel leaves FilterIndex and FileName as they were.
  int index = FilterIndex;
  std::string name = FileName;
  if (!platform::Sys().dialog->Execute(Filter, index, name)) return false;
  FilterIndex = index;
  FileName = name;
  return true;
}

// ---- TForm -------------------------------------------------------------------

TForm::TForm(std::string name) : TWinControl(std::move(name), nullptr, true) {}

// Empties the lists from the back, so a child made after its parent is destroyed before it; a
// vector's own destructor promises no such order.
TForm::~TForm() {
  while (!nonVisual_.empty()) nonVisual_.pop_back();
  while (!owned_.empty()) owned_.pop_back();
}

void TForm::SetCaption(const std::string& s) { caption_ = s; Changed(); }

void TForm::Close() {
  platform::Sys().host->CloseMainWindow();
}

TPageControl* TForm::MakePageControl(std::string name, TWinControl* parent) {
  return Make<TPageControl>(std::move(name), parent);
}

TTabSheet* TForm::MakeTabSheet(std::string name, TPageControl* pc) {
  auto p = std::make_unique<TTabSheet>(std::move(name), pc);
  TTabSheet* raw = p.get();
  // Ownership moves to the form here; the page control and the caller hold plain pointers, valid
  // only as long as the form keeps the page.
  owned_.push_back(std::move(p));
  pc->AddPage(raw);
  return raw;
}

// Compares names exactly, letter case included, and returns the first match in creation order or
// null. The form itself is not among the controls searched.
TControl* TForm::FindControl(const std::string& name) const {
  for (const auto& c : owned_)
    if (c->Name == name) return c.get();
  return nullptr;
}

// The pointers still belong to the form, so callers must not delete them.
std::vector<TControl*> TForm::AllControls() const {
  std::vector<TControl*> all;
  for (const auto& c : owned_) all.push_back(c.get());
  return all;
}

}  // namespace vcl
