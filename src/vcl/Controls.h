// Our small stand-in for the GUI class library: the components the window is
// made of, with place, visibility, texts, colours, fonts, pictures, stacking
// and events. The Windows front end paints them and feeds input back through
// Routing.h; nothing here knows about Windows.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

class TObject {
 public:
  virtual ~TObject() = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = uint8_t;
enum : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;

enum TCursor { crDefault, crArrow, crHandPoint };
enum TAlignment { taLeftJustify, taCenter };
enum TTextLayout { tlTop, tlCenter };

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

class TControl;
class TWinControl;
class TLabel;
class TImage;
class TPanel;
class TGroupBox;
class TMemo;
class TTabSheet;
class TPageControl;
class TForm;
class TKeyboardAccess;

// Work that differs by component class, without casts: each class's Accept
// calls the function for its own class, and one that a visitor leaves out
// falls back to the function of the base class.
class TControlVisitor {
 public:
  virtual ~TControlVisitor() = default;
  virtual void Visit(const TControl&) {}
  virtual void Visit(const TWinControl& c);
  virtual void Visit(const TLabel& c);
  virtual void Visit(const TImage& c);
  virtual void Visit(const TPanel& c);
  virtual void Visit(const TGroupBox& c);
  virtual void Visit(const TMemo& c);
  virtual void Visit(const TTabSheet& c);
  virtual void Visit(const TPageControl& c);
  virtual void Visit(const TForm& c);
};

class TControl : public TObject, public platform::IFocusTarget {
 public:
  TControl(std::string name, TWinControl* parent, bool windowed);
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string Name;
  TWinControl* Parent() const { return parent_; }
  bool IsWindowed() const { return windowed_; }
  TForm* OwnerForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetBounds(int l, int t, int w, int h);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and every parent up to the form, and on the active page.
  virtual bool Showing() const;

  virtual void Accept(TControlVisitor& v) const { v.Visit(*this); }
  // The topmost visible component at the form point (fx, fy), which lies in
  // this control: a child (or a child's child) there, else this control.
  virtual TControl* ControlAt(int /*fx*/, int /*fy*/) { return this; }
  // A left press at the form point (fx, fy) on this very control.
  virtual void PressedAt(int /*fx*/, int /*fy*/) {}
  bool ContainsFormPoint(int fx, int fy) const {
    return fx >= FormLeft() && fx < FormLeft() + Width() && fy >= FormTop() && fy < FormTop() + Height();
  }

  bool Enabled = true;
  TCursor Cursor = crDefault;
  std::string Hint;
  bool ShowHint = false;

  // Colour and font follow the parent while ParentColor/ParentFont is set;
  // giving the control its own ends the following.
  TColor Color() const;
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  const TFont& Font() const;
  void SetFont(const TFont& f);
  void SetFontColor(TColor c);
  void SetFontStyle(uint8_t style);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);

  // Place of the control in the form's client area.
  int FormLeft() const;
  int FormTop() const;

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;

 protected:
  virtual void FontChanged() {}
  void Changed();

 private:
  TWinControl* parent_;
  bool windowed_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TFont font_;
  bool parentFont_ = true;
};

class TWinControl : public TControl {
 public:
  using TControl::TControl;
  // Children, bottom first. Windowed children always cover non-windowed ones.
  const std::vector<TControl*>& Controls() const { return children_; }
  // Width of the inner border that children never enter, on every side.
  int BorderWidth = 0;
  // The part of the control in which children live, in its own coordinates.
  virtual TRect ClientRect() const {
    return TRect{BorderWidth, BorderWidth, Width() - BorderWidth, Height() - BorderWidth};
  }
  // Where the children's (0, 0) lies in the parent's own child coordinates
  // (the form's client area for a control on the form).
  virtual int ChildOriginX() const { return FormLeft() + ClientRect().Left; }
  virtual int ChildOriginY() const { return FormTop() + ClientRect().Top; }
  void AddChild(TControl* c) { children_.push_back(c); }
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  // Windowed children cover non-windowed ones, and later ones cover earlier ones.
  TControl* ControlAt(int fx, int fy) override;

 protected:
  // Fonts followed by children change with this one.
  void FontChanged() override { NotifyFontChildren(); }
  void NotifyFontChildren();

 private:
  std::vector<TControl*> children_;
};

class TLabel : public TControl {
 public:
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  TLabel(std::string name, TWinControl* parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  TAlignment Alignment = taLeftJustify;
  TTextLayout Layout = tlTop;
  bool WordWrap = false;
  bool Transparent = false;
  // Re-measures an auto-size label from its fixed left edge.
  void AdjustBounds();

 protected:
  void FontChanged() override { AdjustBounds(); }

 private:
  std::string caption_;
  bool autoSize_ = true;
};

// "&" marks the next character as accelerator (underlined), "&&" is one "&".
// Returns the text to draw and the index of the underlined character or -1.
std::string StripAccelerators(const std::string& caption, int* underlineIndex);

class TImage : public TControl {
 public:
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  TImage(std::string name, TWinControl* parent);
  const PicturePtr& Picture() const { return picture_; }
  // Takes over a picture (its own copy), or shares one: a picture never
  // changes once made, so the banner's image and the editor's picture cache
  // hold one decoded banner between them. An auto-size image takes its size.
  // Whoever sets a picture from a file names it (SetPictureFile).
  void SetPicture(const TPicture& picture);
  void SetPicture(PicturePtr picture);
  void ClearPicture();
  // The target gets its own copy, and the file it came from; an image
  // without picture gives none.
  void AssignPictureFrom(const TImage& source);
  // The file the picture was decoded from, by a full path that stays valid
  // when the working folder moves; empty for a picture from memory.
  const std::string& PictureFile() const { return pictureFile_; }
  void SetPictureFile(std::string file) { pictureFile_ = std::move(file); }
  bool Stretch = false;
  bool AutoSize = false;
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);

 private:
  PicturePtr picture_;
  std::string pictureFile_;
  bool transparent_ = false;
};

class TPanel : public TWinControl {
 public:
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  TPanel(std::string name, TWinControl* parent);
  std::string Caption;
};

class TGroupBox : public TWinControl {
 public:
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  TGroupBox(std::string name, TWinControl* parent);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
 private:
  std::string caption_;
};

class TMemo : public TWinControl {
 public:
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  TMemo(std::string name, TWinControl* parent);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& s);
  void SetFocus();
  bool ReadOnly = true;
  bool WordWrap = true;
  bool VerticalScrollBar = true;
  bool Border = false;
 private:
  std::string text_;
};

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  TTabSheet(std::string name, TPageControl* pageControl);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  TPageControl* PageControl() const;
  bool Showing() const override;
  int ChildOriginX() const override;
  int ChildOriginY() const override;
 private:
  std::string caption_;
  bool tabVisible_ = true;
};

// Tabs on the right side, several columns of tabs when they do not fit.
class TPageControl : public TWinControl {
 public:
  TPageControl(std::string name, TWinControl* parent);
  const std::vector<TTabSheet*>& Pages() const { return pages_; }
  void AddPage(TTabSheet* page);
  TTabSheet* ActivePage() const { return active_; }
  void SetActivePage(TTabSheet* page);
  // Rectangle of every page (the same for all pages), in the control's coordinates.
  TRect PageRect() const;
  struct Tab { TTabSheet* page; TRect rect; };
  // Visible tabs with their rectangles; hidden tabs take no place.
  std::vector<Tab> TabLayout() const;
  TTabSheet* TabAt(int x, int y) const;
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  // The active page's children where the point lies on the page; the page
  // control itself on its tabs and borders.
  TControl* ControlAt(int fx, int fy) override;
  // A press on a tab brings its page forward.
  void PressedAt(int fx, int fy) override;
  static constexpr int kTabColumnWidth = 20;
  static constexpr int kBorder = 4;
 private:
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
};

class TTimer : public TObject, public platform::ITimerTarget {
 public:
  explicit TTimer(std::string name) : Name(std::move(name)) {}
  ~TTimer() override;
  const std::string Name;
  bool Enabled() const { return enabled_; }
  // Switching on a running timer changes nothing; switching off keeps the interval.
  void SetEnabled(bool v);
  uint32_t Interval() const { return interval_; }
  // A new value restarts a running countdown; the same value changes nothing.
  void SetInterval(uint32_t ms);
  TNotifyEvent OnTimer;
  // Called by the platform's timer service on each tick.
  void Tick() override;
 private:
  bool enabled_ = false;
  uint32_t interval_ = 1000;
};

class TOpenDialog : public TObject {
 public:
  explicit TOpenDialog(std::string name) : Name(std::move(name)) {}
  const std::string Name;
  std::string Filter;
  int FilterIndex = 1;  // 1-based, as the dialog reports it
  std::string FileName;
  bool Execute();
};

class TForm : public TWinControl {
 public:
  void Accept(TControlVisitor& v) const override { v.Visit(*this); }
  explicit TForm(std::string name);
  ~TForm() override;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  bool KeyPreview = true;
  // The keyboard focus and the accessible description; null for a form
  // without them.
  TKeyboardAccess* KeyboardAccess = nullptr;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TKeyEvent OnKeyDown;
  // The window was laid out again at another density (another monitor).
  TNotifyEvent OnAfterMonitorDpiChanged;
  void Close();
  // Owned components, in creation order; found by name.
  template <class T>
  T* Make(std::string name, TWinControl* parent) {
    auto p = std::make_unique<T>(std::move(name), parent);
    T* raw = p.get();
    owned_.push_back(std::move(p));
    return raw;
  }
  TPageControl* MakePageControl(std::string name, TWinControl* parent);
  TTabSheet* MakeTabSheet(std::string name, TPageControl* pc);
  template <class T>
  T* MakeNonVisual(std::string name) {
    auto p = std::make_unique<T>(std::move(name));
    T* raw = p.get();
    nonVisual_.push_back(std::move(p));
    return raw;
  }
  TControl* FindControl(const std::string& name) const;
  size_t ComponentCount() const { return owned_.size() + nonVisual_.size(); }
  // Every control, in creation order.
  std::vector<TControl*> AllControls() const;

 private:
  std::string caption_;
  std::vector<std::unique_ptr<TControl>> owned_;
  std::vector<std::unique_ptr<TObject>> nonVisual_;
};

}  // namespace vcl
