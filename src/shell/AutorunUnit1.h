// The launcher's one window: the class TFrmMain with its 61 named components
// and the event handlers that its design connects to them.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "launch/FileRunner.h"
#include "platform/LauncherContext.h"
#include "vcl/Controls.h"

using vcl::TObject;

namespace shell {

class TWindowKeyboard;

class TFrmMain : public vcl::TForm {
 public:
  TFrmMain();
  ~TFrmMain() override;

  // On the window, bottom first.
  vcl::TImage* ImgBar;
  vcl::TLabel* LblName;
  vcl::TPageControl* PageControl1;
  vcl::TPanel* Panel1;
  vcl::TPanel* PanelBar;
  // On Panel1.
  vcl::TImage* ImgBanner;
  // On PanelBar.
  // Minimise and close: the picture at rest, Over under the pointer, Cl pressed.
  vcl::TImage* ImgClose;
  vcl::TImage* ImgMin;
  vcl::TImage* ImgMinOver;
  vcl::TImage* ImgMinCl;
  vcl::TImage* ImgCloseOver;
  vcl::TImage* ImgCloseCl;
  // Page TabSMain.
  vcl::TTabSheet* TabSMain;
  vcl::TImage* ImgDescrLowDown;
  vcl::TImage* ImgDescrLow;
  vcl::TMemo* MemoDescr;
  vcl::TGroupBox* GrBoxName;
  vcl::TLabel* LblVideoName;
  vcl::TImage* ImgDescrTop;
  vcl::TLabel* LblDes;
  vcl::TImage* ImgClock;
  // The menu buttons are picture stacks: 2 at rest, 1 under the pointer,
  // 0 pressed; the Icon pictures 0 at rest and 1 under the pointer.
  vcl::TPanel* PanelPlay;
  vcl::TImage* ImgPlay2;
  vcl::TImage* ImgPlay1;
  vcl::TImage* ImgPlay0;
  vcl::TLabel* LblPlay;
  vcl::TImage* ImgPlayIcon0;
  vcl::TImage* ImgPlayIcon1;
  vcl::TPanel* PanelBrowse;
  vcl::TImage* ImgBrowse2;
  vcl::TImage* ImgBrowse1;
  vcl::TImage* ImgBrowse0;
  vcl::TLabel* LblBrowse;
  vcl::TPanel* PanelExit;
  vcl::TImage* ImgExit2;
  vcl::TImage* ImgExit0;
  vcl::TImage* ImgExit1;
  vcl::TLabel* LblExit;
  vcl::TImage* ImgExitIcon0;
  vcl::TImage* ImgExitIcon1;
  // Page TabSExtras.
  vcl::TTabSheet* TabSExtras;
  vcl::TLabel* LblTr1;
  vcl::TLabel* LblExtras;
  vcl::TLabel* LblTr2;
  vcl::TLabel* LblTr3;
  // Page TabSProgs.
  vcl::TTabSheet* TabSProgs;
  vcl::TLabel* LblProg1Descr;
  vcl::TLabel* LblProg2Descr;
  vcl::TPanel* PanReadMe;
  vcl::TLabel* LblReadme;
  vcl::TImage* ImgReadme;
  vcl::TPanel* PanProg1;
  vcl::TImage* ImgPr1;
  vcl::TLabel* LblProg1Name;
  vcl::TPanel* PanProg2;
  vcl::TImage* ImgPr2;
  vcl::TLabel* LblProg2Name;
  // Non-visual.
  vcl::TTimer* Timer1;  // closes the launcher, or counts down the auto-play
  vcl::TTimer* Timer2;  // the wait before the end-of-movie watch starts
  vcl::TTimer* Timer3;  // polls the player's position for the power-off
  vcl::TOpenDialog* DlgOpen;

  // Start-up and end.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
  void FormAfterMonitorDpiChanged(TObject* Sender);

  // Window chrome and pointer feedback.
  void LblNameMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void ImgBarMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void ImgBarOnMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void ImgMinMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void ImgMinOverMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void ImgMinClick(TObject* Sender);
  void ImgCloseMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void ImgCloseOverMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void ImgCloseClick(TObject* Sender);
  void LblExitClick(TObject* Sender);
  void ImgPlay2MouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void PanelPlayMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblPlayMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void ImgBrowse0MouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblBrowseMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void ImgExit0MouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblExitMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void TabSMainMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblReadmeMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblProg1NameMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblProg2NameMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void TabSProgsMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblTr1MouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblTr2MouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void LblTr3MouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void TabSExtrasMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void ImgDescrLowClick(TObject* Sender);
  void ImgDescrLowDownClick(TObject* Sender);

  // Launches.
  void LblPlayClick(TObject* Sender);
  void LblBrowseClick(TObject* Sender);
  void LblProg1NameClick(TObject* Sender);
  void LblProg2NameClick(TObject* Sender);
  void LblReadmeClick(TObject* Sender);
  void LblTr1Click(TObject* Sender);
  void LblTr2Click(TObject* Sender);
  void LblTr3Click(TObject* Sender);

  // Timers.
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);
  void ImgClockClick(TObject* Sender);
  // The end-of-movie watch after Timer2's wait: Timer3 polls when the
  // player tells a length, else Timer1 closes.
  void BeginEndWatch();
  // "Termination: Enabled" on the title, painted, then the system's power-off.
  void PowerOffComputer();

  // The shell "open" action for documents and programs: created in
  // FormCreate, released in FormDestroy.
  std::unique_ptr<launch::TFileRunner> FileRunner;

  // The keyboard focus and the window's accessible description.
  std::unique_ptr<TWindowKeyboard> Keyboard;

 private:
  void LoadAnotherFile();
  void CreateComponents();
  void ConnectEvents();
  void LoadDesignPictures();
};

// The running launcher's window, null without one: a read of the current
// launcher context (platform/LauncherContext.h) that stands where a pointer
// would.
struct TFrmMainRef {
  TFrmMain* Get() const { return platform::CurrentContext().form; }
  operator TFrmMain*() const { return Get(); }
  TFrmMain* operator->() const { return Get(); }
  TFrmMain& operator*() const { return *Get(); }
};
inline constexpr TFrmMainRef FrmMain{};

// The designed values of one component of TFrmMain. The field of TFrmMain
// that receives the component also gives its class; the first row, with no
// field, is the window itself (its place on the screen and its size).
struct TComponentDesign {
  using Field = std::variant<std::monostate, vcl::TImage* TFrmMain::*, vcl::TLabel* TFrmMain::*, vcl::TPanel* TFrmMain::*,
                             vcl::TPageControl* TFrmMain::*, vcl::TTabSheet* TFrmMain::*,
                             vcl::TMemo* TFrmMain::*, vcl::TGroupBox* TFrmMain::*, vcl::TTimer* TFrmMain::*,
                             vcl::TOpenDialog* TFrmMain::*>;
  using ClickHandler = void (TFrmMain::*)(TObject*);
  using DownHandler = void (TFrmMain::*)(TObject*, vcl::TMouseButton, vcl::TShiftState, int, int);
  using MoveHandler = void (TFrmMain::*)(TObject*, vcl::TShiftState, int, int);

  Field Slot;
  const char* Name;
  const char* Parent;  // nullptr: the window itself
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  const char* Caption = nullptr;
  bool AutoSize = false;
  bool Stretch = false;
  bool Transparent = false;
  bool WordWrap = false;
  vcl::TAlignment Alignment = vcl::taLeftJustify;
  vcl::TTextLayout Layout = vcl::tlTop;
  std::optional<vcl::TColor> Color;
  bool ParentColor = false;
  const vcl::TFont* Font = nullptr;
  vcl::TCursor Cursor = vcl::crDefault;
  const char* Hint = nullptr;
  bool ShowHint = false;
  int BorderWidth = 0;    // the inner border of a page
  uint32_t Interval = 0;  // timers
  ClickHandler OnClick = nullptr;  // OnTimer for timers
  DownHandler OnMouseDown = nullptr;
  MoveHandler OnMouseMove = nullptr;
};

// The window, then its 61 components in creation order (among siblings,
// bottom first).
const std::vector<TComponentDesign>& WindowDesign();
// The design of the window ("FrmMain") or of the component of that name.
const TComponentDesign& DesignOf(const char* name);

constexpr const char* kApplicationTitle = "Trelvan Mirovex Autorun";
constexpr const char* kDlgOpenFilter =
    "Mirovex Ini/Mvi Files (*.ini/*.mvi)|*.ini;*.mvi|Video Files|*.divx;*.avi;*.asf;*.asx;*.dat;"
    "*.m2v;*.mpg;*.mpeg;*.ogm;*.wma;*.wmv;*.vob;*.rm;*.ram;*.rmvb;*.rpx;*.smi;*.smil;*.mov;*.qt";

}  // namespace shell
