// The window as designed: the design table of its place, size and components,
// and the building of the window from it.
#include "shell/AutorunUnit1.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "assets/DesignPictures.h"
#include "pictures/PictureLoader.h"
#include "shell/AutorunUnit1Focus.h"

using namespace vcl;

namespace shell {

namespace {

// By the Windows convention a negative height measures the characters without the leading above
// them: -11 at 96 dots per inch is about 8 points (11 * 72 / 96 = 8.25), and -13 about 10.
TFont MakeFont(const char* face, int height, int charset, TColor color, uint8_t style) {
  TFont f;
  f.Name = face;
  f.Height = height;
  f.Charset = charset;
  f.Color = color;
  f.Style = style;
  return f;
}

// The table's rows keep only the address of a font, so these must be objects that live as long as
// the table; a temporary passed to Row::Font would leave a dangling pointer. kFont1 is in no row:
// the constructor gives it to the window itself.
const TFont kFont1 = MakeFont("MS Sans Serif", -11, kDefaultCharset, clWindowText, 0);
const TFont kFont2 = MakeFont("MS Sans Serif", -11, kDefaultCharset, clWindowText, fsBold);
const TFont kFont3 = MakeFont("Comic Sans MS", -13, kGreekCharset, clWindowText, fsBold);
const TFont kFont4 = MakeFont("Comic Sans MS", -15, kGreekCharset, clRed, fsBold);
const TFont kFont5 = MakeFont("MS Serif", -8, kGreekCharset, clWindowText, 0);
const TFont kFont6 = MakeFont("MS Sans Serif", -11, kGreekCharset, clWindowText, 0);
const TFont kFont7 = MakeFont("MS Sans Serif", -13, kGreekCharset, clWindowText, 0);
const TFont kFont8 = MakeFont("MS Sans Serif", -13, kGreekCharset, clWindowText, fsBold | fsItalic);
const TFont kFont9 = MakeFont("Times New Roman", -11, kGreekCharset, clWindowText, 0);

// Builds one row of the design table with the properties named.
class Row {
 public:
  // The window's own row.
  Row(const char* name, int l, int t, int w, int h) {
    // No field is given, so Slot keeps its first alternative, the monostate, for which the
    // visitors in CreateComponents and ConnectEvents do nothing.
    d_.Name = name;
    d_.Left = l;
    d_.Top = t;
    d_.Width = w;
    d_.Height = h;
  }
  template <class T>
  Row(T* TFrmMain::*field, const char* name, const char* parent) {
    // The type of the member pointer selects the alternative of Slot, and with it the class that
    // CreateComponents builds. A field of a class that the variant does not list fails to compile.
    // Rows made without bounds are for pages, timers and the dialog, whose branches in
    // CreateComponents read none.
    d_.Slot = field;
    d_.Name = name;
    d_.Parent = parent;
  }
  template <class T>
  Row(T* TFrmMain::*field, const char* name, const char* parent, int l, int t, int w, int h)
      : Row(field, name, parent) {
    d_.Left = l;
    d_.Top = t;
    d_.Width = w;
    d_.Height = h;
  }
  // The setters return the row itself, so that a table entry can be written as one chain. Where
  // two calls set the same property the later one holds.
  Row& Hidden() { d_.Visible = false; return *this; }
  Row& Caption(const char* s) { d_.Caption = s; return *this; }
  Row& AutoSize() { d_.AutoSize = true; return *this; }
  Row& Stretch() { d_.Stretch = true; return *this; }
  Row& Transparent() { d_.Transparent = true; return *this; }
  Row& WordWrap() { d_.WordWrap = true; return *this; }
  // Centres across in either case; the argument is the vertical place. Centered() leaves the text
  // at the top, Centered(tlCenter) centres it both ways.
  Row& Centered(TTextLayout layout = tlTop) { d_.Alignment = taCenter; d_.Layout = layout; return *this; }
  Row& Color(TColor c) { d_.Color = c; return *this; }
  Row& ParentColor() { d_.ParentColor = true; return *this; }
  Row& Font(const TFont& f) { d_.Font = &f; return *this; }
  Row& Cursor(TCursor c) { d_.Cursor = c; return *this; }
  // Giving a text also switches the hint on. ShowHint alone is for a component whose text is not
  // in the table, such as ImgClock.
  Row& Hint(const char* s) { d_.Hint = s; d_.ShowHint = true; return *this; }
  Row& ShowHint() { d_.ShowHint = true; return *this; }
  Row& BorderWidth(int w) { d_.BorderWidth = w; return *this; }
  Row& Interval(uint32_t ms) { d_.Interval = ms; return *this; }
  Row& OnClick(TComponentDesign::ClickHandler h) { d_.OnClick = h; return *this; }
  // Timer handlers have the signature of click handlers and share their place in the design.
  // ConnectEvents tells them apart by the class of the component, so a timer's row may use either
  // name, but OnTimer says what is meant.
  Row& OnTimer(TComponentDesign::ClickHandler h) { d_.OnClick = h; return *this; }
  Row& OnMouseDown(TComponentDesign::DownHandler h) { d_.OnMouseDown = h; return *this; }
  Row& OnMouseMove(TComponentDesign::MoveHandler h) { d_.OnMouseMove = h; return *this; }
  // Click and move as a clickable group (a link, a button stack) shares them.
  Row& Link(TComponentDesign::ClickHandler click, TComponentDesign::MoveHandler move) {
    return OnClick(click).OnMouseMove(move);
  }
  // Copies the values out, so the temporary Row may end with its entry. Names, captions, hints and
  // fonts are copied as pointers only; what they point to must outlive the table, as string
  // literals and the kFont constants do.
  operator TComponentDesign() const { return d_; }  // NOLINT: rows convert to the table's type

 private:
  TComponentDesign d_;
};

// A visitor of the design rows' fields: the window's own row has none.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets Overloaded{...} take its types from the lambdas, whose types have no names to write out.
// Both lambdas in a visitor could accept the monostate; the one that names it wins, because a
// plain function is preferred to a template that fits equally well.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Panels are created with the button face colour; a row may give another.
Row PanelRow(vcl::TPanel* TFrmMain::*field, const char* name, const char* parent, int l, int t, int w, int h) {
  // The colour is set first, so a row's own Color call replaces it: PanReadMe ends with clDesign,
  // while PanelBar, which gives none, keeps clBtnFace.
  return Row(field, name, parent, l, t, w, h).Color(clBtnFace);
}

using F = TFrmMain;
// A null parent stands for the window: CreateComponents puts the form itself in its place. The
// timers and the dialog name it too, although they are made without a parent.
constexpr const char* kWindow = nullptr;

// A trailer link on the Extras page.
Row Trailer(vcl::TLabel* TFrmMain::*field, const char* name, int l, int t, int w, int h,
            TComponentDesign::ClickHandler click, TComponentDesign::MoveHandler move) {
  return Row(field, name, "TabSExtras", l, t, w, h).Hidden().Caption(name).Cursor(crHandPoint)
      .Centered(tlCenter).WordWrap().Font(kFont7).Link(click, move);
}

// The order of the rows matters. A parent must stand above its children, because CreateComponents
// looks it up by name while it works down the table, and a later sibling lies over an earlier one,
// as the pressed and lit pictures do over those at rest. Places count from the parent's corner:
// ImgClose at 18, 3 on PanelBar at 390, 0 is at 408, 3 in the window. A new component needs a
// field in TFrmMain as well as a row here.
const std::vector<TComponentDesign> kWindowDesign = {
    // The window: where it opens on the screen, and its size with a banner.
    Row("FrmMain", 294, 297, 425, 335),

    // On the window, bottom first.
    Row(&F::ImgBar, "ImgBar", kWindow, 0, 0, 425, 17)
        .OnMouseDown(&F::ImgBarMouseDown).OnMouseMove(&F::ImgBarOnMouseMove),
    Row(&F::LblName, "LblName", kWindow, 128, 2, 124, 13).Caption(kApplicationTitle).AutoSize().Centered()
        .Transparent().Color(clActiveBorder).Font(kFont2)
        .OnMouseDown(&F::LblNameMouseDown).OnMouseMove(&F::ImgBarOnMouseMove),
    Row(&F::PageControl1, "PageControl1", kWindow, 232, 24, 193, 297).ParentColor(),
    PanelRow(&F::Panel1, "Panel1", kWindow, 6, 24, 217, 313).Caption("Panel1").ParentColor(),
    PanelRow(&F::PanelBar, "PanelBar", kWindow, 390, 0, 33, 17),
    Row(&F::ImgBanner, "ImgBanner", "Panel1", 2, 0, 210, 305).Stretch().Hint("Trelvan Mirovex Autorun v2.0 RC2"),
    Row(&F::ImgClose, "ImgClose", "PanelBar", 18, 3, 13, 13).AutoSize()
        .OnClick(&F::ImgCloseClick).OnMouseMove(&F::ImgCloseMouseMove),
    Row(&F::ImgMin, "ImgMin", "PanelBar", 3, 3, 13, 13).AutoSize()
        .OnClick(&F::ImgMinClick).OnMouseMove(&F::ImgMinMouseMove),
    Row(&F::ImgMinOver, "ImgMinOver", "PanelBar", 3, 3, 13, 13).Hidden().AutoSize()
        .OnClick(&F::ImgMinClick).OnMouseDown(&F::ImgMinOverMouseDown),
    Row(&F::ImgMinCl, "ImgMinCl", "PanelBar", 3, 3, 13, 13).Hidden().AutoSize(),
    Row(&F::ImgCloseOver, "ImgCloseOver", "PanelBar", 18, 3, 13, 13).Hidden().AutoSize()
        .OnClick(&F::ImgCloseClick).OnMouseDown(&F::ImgCloseOverMouseDown),
    Row(&F::ImgCloseCl, "ImgCloseCl", "PanelBar", 18, 3, 13, 13).Hidden().AutoSize(),

    // Page TabSMain.
    Row(&F::TabSMain, "TabSMain", "PageControl1").Caption("Main Menu").BorderWidth(1).OnMouseMove(&F::TabSMainMouseMove),
    Row(&F::ImgDescrLowDown, "ImgDescrLowDown", "TabSMain", 56, 240, 60, 14).Hidden().AutoSize().Transparent()
        .Cursor(crHandPoint).OnClick(&F::ImgDescrLowDownClick),
    Row(&F::ImgDescrLow, "ImgDescrLow", "TabSMain", 56, 96, 60, 13).Hidden().AutoSize().Transparent()
        .Cursor(crHandPoint).OnClick(&F::ImgDescrLowClick),
    Row(&F::MemoDescr, "MemoDescr", "TabSMain", 8, 104, 153, 137).Hidden().Color(clDesign).Font(kFont3)
        .Cursor(crArrow).OnMouseMove(&F::TabSMainMouseMove),
    Row(&F::GrBoxName, "GrBoxName", "TabSMain", 8, 8, 150, 89).Caption("Video Name: "),
    Row(&F::LblVideoName, "LblVideoName", "GrBoxName", 7, 16, 138, 65).Caption("TRELVAN MIROVEX AUTORUN V2")
        .Centered(tlCenter).WordWrap().Font(kFont4).OnMouseMove(&F::TabSMainMouseMove),
    Row(&F::ImgDescrTop, "ImgDescrTop", "GrBoxName", 48, 79, 61, 11).Hidden().AutoSize().Transparent()
        .Cursor(crHandPoint).OnClick(&F::ImgDescrLowClick),
    Row(&F::LblDes, "LblDes", "GrBoxName", 54, 80, 45, 10).Hidden().Caption("Desrcription").AutoSize()
        .Cursor(crHandPoint).Transparent().Font(kFont5).OnClick(&F::ImgDescrLowClick),
    Row(&F::ImgClock, "ImgClock", "GrBoxName", 128, 8, 17, 17).Hidden().Transparent().ShowHint()
        .OnClick(&F::ImgClockClick),

    PanelRow(&F::PanelPlay, "PanelPlay", "TabSMain", 32, 120, 105, 49)
        .OnClick(&F::LblPlayClick).OnMouseMove(&F::PanelPlayMouseMove),
    Row(&F::ImgPlay2, "ImgPlay2", "PanelPlay", 0, 0, 105, 49).Stretch()
        .OnClick(&F::LblPlayClick).OnMouseMove(&F::ImgPlay2MouseMove),
    Row(&F::ImgPlay1, "ImgPlay1", "PanelPlay", 0, 0, 105, 49).Hidden().Stretch()
        .OnClick(&F::LblPlayClick).OnMouseDown(&F::LblPlayMouseDown).OnMouseMove(&F::ImgPlay2MouseMove),
    Row(&F::ImgPlay0, "ImgPlay0", "PanelPlay", 0, 0, 105, 49).Hidden().Stretch().OnClick(&F::LblPlayClick),
    Row(&F::LblPlay, "LblPlay", "PanelPlay", 13, 22, 84, 19).Caption("Launch Movie").AutoSize().Centered()
        .Color(clDesign).Font(kFont3).OnClick(&F::LblPlayClick).OnMouseDown(&F::LblPlayMouseDown),
    Row(&F::ImgPlayIcon0, "ImgPlayIcon0", "PanelPlay", 45, 10, 19, 15).AutoSize().Transparent()
        .OnClick(&F::LblPlayClick).OnMouseMove(&F::ImgPlay2MouseMove),
    Row(&F::ImgPlayIcon1, "ImgPlayIcon1", "PanelPlay", 45, 10, 19, 15).Hidden().AutoSize().Transparent()
        .OnClick(&F::LblPlayClick).OnMouseDown(&F::LblPlayMouseDown).OnMouseMove(&F::ImgPlay2MouseMove),

    PanelRow(&F::PanelBrowse, "PanelBrowse", "TabSMain", 32, 183, 113, 41),
    Row(&F::ImgBrowse2, "ImgBrowse2", "PanelBrowse", 0, 0, 105, 41).Stretch(),
    Row(&F::ImgBrowse1, "ImgBrowse1", "PanelBrowse", 0, 0, 105, 41).Hidden().Stretch()
        .OnClick(&F::LblBrowseClick).OnMouseMove(&F::ImgBrowse0MouseMove),
    Row(&F::ImgBrowse0, "ImgBrowse0", "PanelBrowse", 0, 0, 105, 41).Hidden().Stretch()
        .OnClick(&F::LblBrowseClick).OnMouseDown(&F::LblBrowseMouseDown).OnMouseMove(&F::ImgBrowse0MouseMove),
    Row(&F::LblBrowse, "LblBrowse", "PanelBrowse", 8, 8, 89, 25).Caption("Browse").Centered(tlCenter)
        .Color(clDesign).Font(kFont3)
        .OnClick(&F::LblBrowseClick).OnMouseDown(&F::LblBrowseMouseDown).OnMouseMove(&F::ImgBrowse0MouseMove),

    PanelRow(&F::PanelExit, "PanelExit", "TabSMain", 32, 240, 121, 33),
    Row(&F::ImgExit2, "ImgExit2", "PanelExit", 0, 0, 105, 33).Stretch()
        .OnClick(&F::LblExitClick).OnMouseMove(&F::ImgExit0MouseMove),
    Row(&F::ImgExit0, "ImgExit0", "PanelExit", 0, 0, 105, 33).Hidden().Stretch()
        .OnClick(&F::LblExitClick).OnMouseMove(&F::ImgExit0MouseMove),
    Row(&F::ImgExit1, "ImgExit1", "PanelExit", 0, 0, 105, 33).Hidden().Stretch()
        .OnClick(&F::LblExitClick).OnMouseDown(&F::LblExitMouseDown).OnMouseMove(&F::ImgExit0MouseMove),
    Row(&F::LblExit, "LblExit", "PanelExit", 24, 7, 57, 17).Caption("Exit").Centered(tlCenter).Color(clDesign)
        .Font(kFont3).OnClick(&F::LblExitClick).OnMouseDown(&F::LblExitMouseDown)
        .OnMouseMove(&F::ImgExit0MouseMove),
    Row(&F::ImgExitIcon0, "ImgExitIcon0", "PanelExit", 11, 10, 17, 13).AutoSize().Transparent()
        .OnMouseMove(&F::ImgExit0MouseMove),
    Row(&F::ImgExitIcon1, "ImgExitIcon1", "PanelExit", 11, 10, 17, 14).Hidden().AutoSize().Transparent()
        .OnClick(&F::LblExitClick).OnMouseDown(&F::LblExitMouseDown).OnMouseMove(&F::ImgExit0MouseMove),

    // Page TabSExtras.
    Row(&F::TabSExtras, "TabSExtras", "PageControl1").Caption("Extras").Font(kFont6)
        .OnMouseMove(&F::TabSExtrasMouseMove),
    Trailer(&F::LblTr1, "LblTr1", 8, 56, 137, 57, &F::LblTr1Click, &F::LblTr1MouseMove),
    Row(&F::LblExtras, "LblExtras", "TabSExtras", 8, 8, 153, 33).Caption("Video Extras").Centered(tlTop)
        .WordWrap().Font(kFont8),
    Trailer(&F::LblTr2, "LblTr2", 8, 136, 137, 49, &F::LblTr2Click, &F::LblTr2MouseMove),
    Trailer(&F::LblTr3, "LblTr3", 8, 208, 137, 57, &F::LblTr3Click, &F::LblTr3MouseMove),

    // Page TabSProgs.
    Row(&F::TabSProgs, "TabSProgs", "PageControl1").Caption("Programs").Font(kFont9)
        .OnMouseMove(&F::TabSProgsMouseMove),
    Row(&F::LblProg1Descr, "LblProg1Descr", "TabSProgs", 8, 96, 145, 73).Hidden().Caption("LblProg1Descr")
        .WordWrap().OnMouseMove(&F::TabSProgsMouseMove),
    Row(&F::LblProg2Descr, "LblProg2Descr", "TabSProgs", 8, 200, 145, 81).Hidden().Caption("LblProg2Descr")
        .WordWrap().OnMouseMove(&F::TabSProgsMouseMove),
    PanelRow(&F::PanReadMe, "PanReadMe", "TabSProgs", 8, 16, 145, 25).Hidden().Cursor(crHandPoint)
        .Color(clDesign).Link(&F::LblReadmeClick, &F::LblReadmeMouseMove),
    Row(&F::LblReadme, "LblReadme", "PanReadMe", 24, 4, 97, 14).Caption("View the Readme file").AutoSize()
        .Cursor(crHandPoint).Font(kFont9).Link(&F::LblReadmeClick, &F::LblReadmeMouseMove),
    Row(&F::ImgReadme, "ImgReadme", "PanReadMe", 2, 2, 13, 19).AutoSize().Transparent().Cursor(crHandPoint)
        .Link(&F::LblReadmeClick, &F::LblReadmeMouseMove),
    PanelRow(&F::PanProg1, "PanProg1", "TabSProgs", 8, 72, 145, 25).Hidden().Cursor(crHandPoint).ParentColor()
        .Link(&F::LblProg1NameClick, &F::LblProg1NameMouseMove),
    Row(&F::ImgPr1, "ImgPr1", "PanProg1", 0, 4, 16, 14).AutoSize().Transparent().Cursor(crHandPoint)
        .Link(&F::LblProg1NameClick, &F::LblProg1NameMouseMove),
    Row(&F::LblProg1Name, "LblProg1Name", "PanProg1", 24, 4, 70, 14).Caption("LblProg1Name").AutoSize()
        .Cursor(crHandPoint).Link(&F::LblProg1NameClick, &F::LblProg1NameMouseMove),
    PanelRow(&F::PanProg2, "PanProg2", "TabSProgs", 8, 176, 145, 25).Hidden().Cursor(crHandPoint).ParentColor()
        .Link(&F::LblProg2NameClick, &F::LblProg2NameMouseMove),
    Row(&F::ImgPr2, "ImgPr2", "PanProg2", 0, 8, 22, 7).AutoSize().Transparent().Cursor(crHandPoint)
        .Link(&F::LblProg2NameClick, &F::LblProg2NameMouseMove),
    Row(&F::LblProg2Name, "LblProg2Name", "PanProg2", 32, 4, 70, 14).Caption("LblProg2Name").AutoSize()
        .Cursor(crHandPoint).Link(&F::LblProg2NameClick, &F::LblProg2NameMouseMove),

    // Non-visual.
    Row(&F::Timer1, "Timer1", kWindow).Interval(2000).OnTimer(&F::Timer1Timer),
    Row(&F::Timer2, "Timer2", kWindow).Interval(1500).OnTimer(&F::Timer2Timer),
    Row(&F::Timer3, "Timer3", kWindow).Interval(500).OnTimer(&F::Timer3Timer),
    Row(&F::DlgOpen, "DlgOpen", kWindow),
};

// The properties every visual component has, in the order the designer sets them.
void ApplyCommon(TControl& c, const TComponentDesign& d) {
  if (d.Color) c.SetColor(*d.Color);
  // The rows of Panel1, PanProg1 and PanProg2 have both a colour of their own and ParentColor. The
  // parent's colour is asked for last, so keep this call after SetColor.
  if (d.ParentColor) c.SetParentColor(true);
  if (d.Font) c.SetFont(*d.Font);
  c.Cursor = d.Cursor;
  // A null pointer means that the row gives no text, and the hint stays as the component was
  // created with it.
  if (d.Hint) c.Hint = d.Hint;
  c.ShowHint = d.ShowHint;
}

}  // namespace

// Hands out the table itself, not a copy. It is filled while the program's globals are
// constructed, so a global in another source file must not count on finding it ready.
const std::vector<TComponentDesign>& WindowDesign() { return kWindowDesign; }

// Compares the names exactly, upper and lower case included, and name must not be null. An unknown
// name is a mistake in the program and not a condition of the disc or the user, so it throws and
// callers need no null test.
const TComponentDesign& DesignOf(const char* name) {
  for (const TComponentDesign& d : kWindowDesign)
    if (std::strcmp(d.Name, name) == 0) return d;
  throw std::logic_error(std::string("no designed component ") + name);
}

// Builds the window in an order that the steps depend on: ConnectEvents reads the fields that
// CreateComponents fills, LoadDesignPictures looks the images up by name, and the keyboard object
// is given the window with its components in place. FormCreate does not run here; it is only bound
// to OnCreate, so the disc's settings and the skin are applied after the design.
TFrmMain::TFrmMain() : TForm("FrmMain") {
  SetCaption(kApplicationTitle);
  const TComponentDesign& window = DesignOf("FrmMain");
  // Of the window's row only the bounds are used. Its caption, colour and font are set directly
  // here, so adding them to the row would change nothing.
  SetBounds(window.Left, window.Top, window.Width, window.Height);
  SetColor(clDesign);
  SetFont(kFont1);
  // As in the VCL, the form gets a key before the focused control does, so FormKeyDown hears it
  // wherever the focus is.
  KeyPreview = true;
  CreateComponents();
  ConnectEvents();
  LoadDesignPictures();
  Keyboard = std::make_unique<TWindowKeyboard>(*this);
  // KeyboardAccess only borrows the object that Keyboard owns; if Keyboard is ever replaced, this
  // pointer has to be set again.
  KeyboardAccess = Keyboard.get();
}

// Defined here and not in the header, because destroying the unique_ptr to TWindowKeyboard needs
// the complete class, which the header only declares.
TFrmMain::~TFrmMain() = default;

// Makes one component for each row that has a field. The generic lambda is compiled once for each
// class in the Slot variant, with T as that class, and "if constexpr" keeps only the branch that
// fits, so a branch may call what only its own class has. A class added to the variant without a
// branch of its own falls into the last one and is treated as a visual control.
void TFrmMain::CreateComponents() {
  for (const TComponentDesign& d : kWindowDesign) {
    // Only components from earlier rows can be found here. The cast narrows the one found to a
    // control that can hold others.
    TWinControl* parent = d.Parent ? dynamic_cast<TWinControl*>(FindControl(d.Parent)) : this;
    std::visit(
        Overloaded{[](std::monostate) {}, [&](auto field) {
          using T = std::remove_pointer_t<std::remove_reference_t<decltype(this->*field)>>;
          T* c = nullptr;
          if constexpr (std::is_same_v<T, TTimer>) {
            c = MakeNonVisual<TTimer>(d.Name);
            // Only the interval is set, in milliseconds. When auto-play is on, FormCreate replaces
            // Timer1's 2000 with 5000 and enables it.
            c->SetInterval(d.Interval);
          } else if constexpr (std::is_same_v<T, TOpenDialog>) {
            c = MakeNonVisual<TOpenDialog>(d.Name);
            c->Filter = kDlgOpenFilter;
            // Filters count from 1, so the dialog opens on the ini and mvi files, and 2 would be
            // the video files.
            c->FilterIndex = 1;
          } else if constexpr (std::is_same_v<T, TTabSheet>) {
            // The cast is not checked, so the row of a page must name a page control as its
            // parent; all three name PageControl1.
            c = MakeTabSheet(d.Name, static_cast<TPageControl*>(parent));
            c->SetCaption(d.Caption);
            c->BorderWidth = d.BorderWidth;
            ApplyCommon(*c, d);
          } else {
            c = Make<T>(d.Name, parent);
            // A label is placed before it measures itself: the design's size is
            // the one that an auto-size label starts from.
            if constexpr (std::is_same_v<T, TLabel>) c->SetAutoSize(false);
            c->SetBounds(d.Left, d.Top, d.Width, d.Height);
            c->SetVisible(d.Visible);
            if constexpr (std::is_same_v<T, TLabel>) {
              // The caption is passed on without a null test, here and for pages and group boxes,
              // so their rows must give one.
              c->SetCaption(d.Caption);
              c->Alignment = d.Alignment;
              c->Layout = d.Layout;
              c->WordWrap = d.WordWrap;
              c->Transparent = d.Transparent;
            } else if constexpr (std::is_same_v<T, TImage>) {
              // The picture is set later, by LoadDesignPictures, so both sizing rules are already
              // in force when it arrives.
              c->AutoSize = d.AutoSize;
              c->Stretch = d.Stretch;
              c->SetTransparent(d.Transparent);
            } else if constexpr (std::is_same_v<T, TPanel>) {
              // Panel1 is the only panel with a designed caption, hence the test.
              if (d.Caption) c->Caption = d.Caption;
            } else if constexpr (std::is_same_v<T, TGroupBox>) {
              c->SetCaption(d.Caption);
            }
            ApplyCommon(*c, d);
            // Switched on last, when the caption, word wrap and font are in place, since each of
            // them affects the size that the label measures.
            if constexpr (std::is_same_v<T, TLabel>) c->SetAutoSize(d.AutoSize);
          }
          // The field is filled only when its component is complete. Fields of later rows hold no
          // valid pointer yet, so nothing called from this loop may read them.
          this->*field = c;
        }},
        d.Slot);
  }
  // Has to follow the loop, which fills both of these fields.
  PageControl1->SetActivePage(TabSMain);
}

// Binds the window's own events, then those that the rows name. The bound handlers hold a plain
// pointer to this window and must not be called after it is gone.
void TFrmMain::ConnectEvents() {
  using namespace std::placeholders;
  OnCreate = std::bind(&TFrmMain::FormCreate, this, _1);
  OnDestroy = std::bind(&TFrmMain::FormDestroy, this, _1);
  OnKeyDown = std::bind(&TFrmMain::FormKeyDown, this, _1, _2, _3);
  OnAfterMonitorDpiChanged = std::bind(&TFrmMain::FormAfterMonitorDpiChanged, this, _1);
  // The bare surface of the window shares its handlers with the title: a press is treated as one
  // on LblName, a move as one on ImgBar.
  OnMouseDown = std::bind(&TFrmMain::LblNameMouseDown, this, _1, _2, _3, _4, _5);
  OnMouseMove = std::bind(&TFrmMain::ImgBarOnMouseMove, this, _1, _2, _3, _4);

  for (const TComponentDesign& d : kWindowDesign) {
    std::visit(
        Overloaded{[](std::monostate) {}, [&](auto field) {
          auto* c = this->*field;
          using T = std::remove_pointer_t<decltype(c)>;
          if constexpr (std::is_same_v<T, TTimer>) {
            // Timers are told apart first because their handler goes to OnTimer. A component that
            // is neither a timer nor a TControl gets no handler, whatever its row says.
            if (d.OnClick) c->OnTimer = std::bind(d.OnClick, this, _1);
          } else if constexpr (std::is_base_of_v<TControl, T>) {
            // An event without a handler in the row is left alone: binding a null member pointer
            // would give a handler that looks set and fails when it is called.
            if (d.OnClick) c->OnClick = std::bind(d.OnClick, this, _1);
            if (d.OnMouseDown) c->OnMouseDown = std::bind(d.OnMouseDown, this, _1, _2, _3, _4, _5);
            if (d.OnMouseMove) c->OnMouseMove = std::bind(d.OnMouseMove, this, _1, _2, _3, _4);
          }
        }},
        d.Slot);
  }
}

// Gives the pictures built into the program to the images they name. An entry whose name does not
// lead to a TImage is passed over, so a renamed component loses its picture without an error.
void TFrmMain::LoadDesignPictures() {
  for (const assets::EmbeddedFile& file : assets::DesignPictures()) {
    auto* img = dynamic_cast<TImage*>(FindControl(file.component));
    if (!img) continue;
    const auto* data = file.data;
    // The flag stored with the picture chooses the decoder; neither a file name nor the bytes are
    // consulted, so the flag must agree with the data.
    img->SetPicture(file.isJpeg ? pictures::DecodeJpeg(data, file.size) : pictures::DecodeBitmap(data, file.size));
  }
}

}  // namespace shell
