/*
 * Drives the launcher's window with pointer moves, presses and releases and checks what comes of
 * them: which hover and pressed pictures show, how captions and links look, where the window
 * stands and which requests reach the host and the shell. The fixture puts its own host in place
 * before it creates the window, so repaints can be watched and minimise and close requests
 * counted. The table-driven tests tear the window down and set it up again for each case, so
 * highlights and counters start afresh. Control pointers taken before such a rebuild must be
 * fetched again through FrmMain.
 */
#include "shell/AutorunUnit1Pointer.h"

#include <functional>
#include <initializer_list>
#include <set>

#include "TestWindow.h"
#include "shell/BannerLayout.h"

using namespace vcl;
using config::LauncherState;
using config::TWindowLayout;
using shell::ApplyBannerLayout;
using shell::FrmMain;
using shell::ResetHighlights;
using shell::TFrmMain;

namespace {

// Calls back on every repaint request, so a test can see the order in which
// a handler changes things.
class WatchingHost : public fakes::FakeHost {
 public:
  // The check is needed because calling an empty std::function throws, and many tests set no
  // callback.
  void Invalidate() override {
    if (onInvalidate) onInvalidate();
  }
  std::function<void()> onInvalidate;
};

// Stands in for the hover colour of the captions; it must differ from clWindowText, or a coloured
// caption could not be told from a plain one.
constexpr TColor kGreen = RgbColor(0, 128, 0);
constexpr TColor kLinkBlue = RgbColor(0, 0, 255);

}  // namespace

// Works in form coordinates throughout. The helpers that name a place compute it from the current
// window when called, so they stay right after a layout change or a rebuild.
class AutorunUnit1PointerTest : public TestWindow {
 protected:
  // Assigning a fresh WatchingHost clears the counters and drops a callback left by an earlier
  // window. The executable's path is copied from the base fixture's host, and the new host is
  // installed before the window is created. From here on, tests must read watching, not host, for
  // counts and focus.
  void SetUp() override {
    TestWindow::SetUp();
    watching = WatchingHost{};
    watching.exePath = host.exePath;
    platform::Sys().host = &watching;
    CreateWindowOnly();
  }

  // A point of a control, relative to its top-left corner, in form coordinates.
  static std::pair<int, int> At(const TControl* c, int x, int y) { return {c->FormLeft() + x, c->FormTop() + y}; }
  void MoveAt(std::pair<int, int> p, TShiftState s = 0) { MoveTo(p.first, p.second, s); }
  void PressAt(std::pair<int, int> p, TMouseButton b = mbLeft) { Press(p.first, p.second, b); }
  void ReleaseAt(std::pair<int, int> p) { Release(p.first, p.second); }
  // Asks the router which control would get the pointer at this point, without sending any event,
  // so highlights stay as they are.
  TControl* TopmostAt(std::pair<int, int> p) { return TPointerRouter(FrmMain).ControlAt(p.first, p.second); }

  // Parts of the menu buttons covered only by their pictures.
  std::pair<int, int> PlayRim() { return At(FrmMain->PanelPlay, 2, 2); }
  std::pair<int, int> BrowseRim() { return At(FrmMain->PanelBrowse, 2, 2); }
  std::pair<int, int> ExitRim() { return At(FrmMain->PanelExit, 2, 2); }
  std::pair<int, int> TitleStrip() { return {50, 5}; }
  // A point of the active page (pages themselves carry no place of their own).
  static std::pair<int, int> PagePoint(int x, int y) {
    // Adds up the page control's place on the form, the page area's offset inside it and the given
    // point, because a page's own position cannot be used.
    const TPageControl* pc = FrmMain->PageControl1;
    return {pc->FormLeft() + pc->PageRect().Left + x, pc->FormTop() + pc->PageRect().Top + y};
  }
  std::pair<int, int> MainPageBackground() { return PagePoint(2, 150); }

  WatchingHost watching;
};

// Everything is put into its highlighted state first, so a picture or colour that
// ResetHighlights() forgets shows up as a failure.
TEST_F(AutorunUnit1PointerTest, ResetHighlightsHidesHoverAndPressedPicturesOnly) {
  TFrmMain* f = FrmMain;
  const std::vector<TImage*> feedback = {f->ImgPlay0, f->ImgPlay1, f->ImgExit0, f->ImgExit1,
                                         f->ImgBrowse0, f->ImgBrowse1, f->ImgPlayIcon1, f->ImgExitIcon1,
                                         f->ImgMinOver, f->ImgMinCl, f->ImgCloseCl, f->ImgCloseOver};
  for (TImage* img : feedback) img->Show();
  for (TLabel* l : {f->LblPlay, f->LblBrowse, f->LblExit}) l->SetFontColor(kGreen);
  // A link label is given its hovered look as a counter-example: ResetHighlights() must leave it
  // alone, since links return to plain by another way.
  f->LblTr1->SetFontStyle(fsUnderline);
  f->LblTr1->SetFontColor(kLinkBlue);

  ResetHighlights();

  for (TImage* img : feedback) EXPECT_FALSE(img->Visible()) << img->Name;
  for (TLabel* l : {f->LblPlay, f->LblBrowse, f->LblExit}) EXPECT_EQ(l->Font().Color, clWindowText) << l->Name;
  // The rest pictures lie under the feedback ones and must survive the reset, or the buttons would
  // vanish.
  for (TImage* rest : {f->ImgPlay2, f->ImgBrowse2, f->ImgExit2, f->ImgPlayIcon0, f->ImgExitIcon0, f->ImgMin, f->ImgClose})
    EXPECT_TRUE(rest->Visible()) << rest->Name;
  EXPECT_EQ(f->LblTr1->Font().Style, fsUnderline);
  EXPECT_EQ(f->LblTr1->Font().Color, kLinkBlue);
  EXPECT_EQ(f->LblPlay->Font().Style, fsBold) << "only the colour of the captions returns";
}

// The window follows the pointer: the test moves a pointer on the screen and
// feeds it to the window in the window's current coordinates.
TEST_F(AutorunUnit1PointerTest, DragMovesTheWindowOnlyWithTheLeftButton) {
  // One press followed by three moves. The press records its point relative to the component hit,
  // while the window's new place depends on the button held during the moves.
  struct Case {
    const char* name;
    bool compact;
    std::pair<int, int> press;  // form coordinates
    TMouseButton button;
    TShiftState held;
    int dragX, dragY;  // recorded, relative to the pressed component
    bool moves;
  };
  // The title label shows why the recorded point is relative: a press at form (140, 6) gives (12,
  // 4), so the label starts at (128, 2). On the bare window the two are equal. The last two rows
  // still record the point but must not move the window.
  const std::vector<Case> cases = {
      {"title strip", false, {50, 5}, mbLeft, ssLeft, 50, 5, true},
      {"title label", false, {140, 6}, mbLeft, ssLeft, 12, 4, true},
      {"bare window beside the banner", false, {226, 100}, mbLeft, ssLeft, 226, 100, true},
      {"bare top strip of the compact layout", true, {5, 5}, mbLeft, ssLeft, 5, 5, true},
      {"right button on the title strip", false, {50, 5}, mbRight, ssRight, 50, 5, false},
      {"left press, moves without a held button", false, {50, 5}, mbLeft, 0, 50, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Switches to the compact layout, which hides the title bar picture; the assertion below makes
    // sure the case really runs in the layout it names.
    if (c.compact) ApplyBannerLayout();
    ASSERT_EQ(FrmMain->ImgBar->Visible(), !c.compact);
    const int left0 = FrmMain->Left(), top0 = FrmMain->Top();
    // The pointer's place on the screen stays the reference for all moves, because form
    // coordinates shift as soon as the window moves.
    const int screenX = left0 + c.press.first, screenY = top0 + c.press.second;
    PressAt(c.press, c.button);
    EXPECT_EQ(LauncherState().DragX, c.dragX);
    EXPECT_EQ(LauncherState().DragY, c.dragY);
    // Shown by hand, as a marker: the moves below must hide it again, even those that do not drag.
    FrmMain->ImgPlay1->Show();
    // Offsets count from the press, not from the previous move, so the last pair alone decides
    // where the window ends.
    for (auto [dx, dy] : {std::pair{10, 3}, std::pair{15, -4}, std::pair{-7, 6}}) {
      // Example with the window at left 294 and a press at x 50, so screen 344: the offset 10
      // arrives as 60 and moves the window to 304; then 15 arrives as 344 + 15 - 304 = 55 and
      // moves it to 309, which is 294 + 15.
      MoveTo(screenX + dx - FrmMain->Left(), screenY + dy - FrmMain->Top(), c.held);
      EXPECT_FALSE(FrmMain->ImgPlay1->Visible()) << "every move there resets the highlights";
      FrmMain->ImgPlay1->Show();
    }
    Release(screenX - 7 - FrmMain->Left(), screenY + 6 - FrmMain->Top(), c.button);
    EXPECT_EQ(FrmMain->Left(), c.moves ? left0 - 7 : left0);
    EXPECT_EQ(FrmMain->Top(), c.moves ? top0 + 6 : top0);
  }
}

// Looks at the window's place at each repaint request, which tells the order of the two steps that
// the final place would hide.
TEST_F(AutorunUnit1PointerTest, DragMovesVerticallyFirst) {
  std::vector<std::pair<int, int>> places;
  watching.onInvalidate = [&] {
    std::pair<int, int> now{FrmMain->Left(), FrmMain->Top()};
    // Repaints that come without a move would repeat the last place, so equal neighbours are
    // dropped.
    if (places.empty() || places.back() != now) places.push_back(now);
  };
  PressAt(TitleStrip());
  // Discards what the press itself recorded, leaving just the steps of the one move.
  places.clear();
  MoveTo(60, 8, ssLeft);
  // From a press at (50, 5), the move to (60, 8) means 10 right and 3 down. The top changes first,
  // from 297 to 300, then the left from 294 to 304; the other order would record (304, 297) first.
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{294, 300}, {304, 300}}));
}

// Covers the two buttons of the title strip, whose pressed pictures behave differently: after a
// full click the minimise one is hidden again, while the close one stays.
TEST_F(AutorunUnit1PointerTest, MinimiseAndCloseButtons) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::set<std::string> shown;  // among the four hover and pressed pictures
    int minimized, closed;
  };
  TFrmMain* f = FrmMain;
  // Takes the control as an argument and computes its centre when called, so the cases can use it
  // on the window of their own run.
  auto centre = [](const TControl* c) { return std::pair{CenterX(c), CenterY(c)}; };
  // The actions name FrmMain instead of a saved pointer because they run after the rebuild. In the
  // first two, the other button's hover picture is forced on, so hiding it is really tested.
  const std::vector<Case> cases = {
      {"move over minimise hides the close hover",
       [&] { FrmMain->ImgCloseOver->Show(); MoveOver(FrmMain->ImgMin); }, {"ImgMinOver"}, 0, 0},
      {"move over close hides the minimise hover",
       [&] { FrmMain->ImgMinOver->Show(); MoveOver(FrmMain->ImgClose); }, {"ImgCloseOver"}, 0, 0},
      {"click minimise keeps its hover picture",
       [&] { MoveOver(FrmMain->ImgMin); ClickOn(FrmMain->ImgMinOver); }, {"ImgMinOver"}, 1, 0},
      {"click on the rest picture minimises too", [&] { ClickOn(FrmMain->ImgMin); }, {}, 1, 0},
      {"right press on the minimise hover shows it pressed",
       [&] { MoveOver(FrmMain->ImgMin); PressAt(centre(FrmMain->ImgMinOver), mbRight); },
       {"ImgMinOver", "ImgMinCl"}, 0, 0},
      {"minimise press released outside stays pressed",
       [&] { MoveOver(FrmMain->ImgMin); PressAt(centre(FrmMain->ImgMinOver)); ReleaseAt({100, 100}); },
       {"ImgMinOver", "ImgMinCl"}, 0, 0},
      {"click close", [&] { MoveOver(FrmMain->ImgClose); ClickOn(FrmMain->ImgCloseOver); },
       {"ImgCloseOver", "ImgCloseCl"}, 0, 1},
      {"close press released outside, then the title strip",
       [&] {
         MoveOver(FrmMain->ImgClose);
         PressAt(centre(FrmMain->ImgCloseOver));
         // A release away from the button makes no click, so nothing closes, yet the pressed
         // picture remains until a move resets it.
         ReleaseAt({100, 100});
         // A failed ASSERT inside a lambda leaves the lambda alone; the checks in the loop below
         // still run.
         ASSERT_TRUE(FrmMain->ImgCloseCl->Visible());
         MoveAt(TitleStrip());
       },
       {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The rebuild replaced the window, so the pointer taken before the loop must be renewed.
    f = FrmMain;
    c.act();
    // All four pictures are compared with the set, so one that shows unexpectedly fails just as a
    // missing one does.
    for (TImage* img : {f->ImgMinOver, f->ImgMinCl, f->ImgCloseOver, f->ImgCloseCl})
      EXPECT_EQ(img->Visible(), c.shown.count(img->Name) == 1) << img->Name;
    EXPECT_EQ(watching.minimized, c.minimized);
    EXPECT_EQ(watching.closed, c.closed);
  }
}

// Checks the hover and pressed pictures of Play, Browse and Exit, alone and in sequence. Moving
// from one button to another hides the old hover face but leaves its icon and caption colour; a
// full reset comes from the page background, the video title or the title strip.
TEST_F(AutorunUnit1PointerTest, MenuButtonsShowHoverAndPressedPictures) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::set<std::string> shown;     // among the hover and pressed pictures
    std::set<std::string> coloured;  // captions in FontOverColor, the others in window text
    // Visibility alone does not say what the user sees, since several faces may show at once.
    // Where the stacking matters, probe gives a point and topmost the picture expected there; a
    // null probe skips the check.
    std::function<std::pair<int, int>()> probe = nullptr;  // where the topmost picture is asked
    const char* topmost = nullptr;
  };
  // Going from Play over Browse to Exit shows the leftovers add up: Exit's face and icon show,
  // Play's hover icon remains, and all three captions are coloured. The stacking also differs: the
  // pressed face covers the hover face on Play and Browse, but lies beneath it on Exit.
  const std::vector<Case> cases = {
      {"Play rest picture", [&] { MoveAt(PlayRim()); }, {"ImgPlay1", "ImgPlayIcon1"}, {"LblPlay"}},
      {"Play rest icon", [&] { MoveOver(FrmMain->ImgPlayIcon0); }, {"ImgPlay1", "ImgPlayIcon1"}, {"LblPlay"}},
      {"Play caption has no move handler", [&] { MoveOver(FrmMain->LblPlay); }, {}, {}},
      {"Play hover leaves the Exit icon and caption",
       [&] { MoveOver(FrmMain->LblExit); MoveAt(PlayRim()); },
       {"ImgPlay1", "ImgPlayIcon1", "ImgExitIcon1"}, {"LblPlay", "LblExit"}},
      {"Play pressed covers its hover picture",
       [&] { MoveAt(PlayRim()); PressAt(At(FrmMain->LblPlay, 2, 2)); },
       {"ImgPlay0", "ImgPlay1", "ImgPlayIcon1"}, {"LblPlay"}, [&] { return PlayRim(); }, "ImgPlay0"},
      {"Play pressed by the right button on its hover icon",
       [&] { MoveAt(PlayRim()); PressAt({CenterX(FrmMain->ImgPlayIcon1), CenterY(FrmMain->ImgPlayIcon1)}, mbRight); },
       {"ImgPlay0", "ImgPlay1", "ImgPlayIcon1"}, {"LblPlay"}},
      {"Browse rim at rest reacts to nothing", [&] { MoveAt(BrowseRim()); PressAt(BrowseRim()); }, {}, {},
       [&] { return BrowseRim(); }, "ImgBrowse2"},
      {"Browse caption", [&] { MoveOver(FrmMain->LblBrowse); }, {"ImgBrowse1"}, {"LblBrowse"},
       [&] { return BrowseRim(); }, "ImgBrowse1"},
      {"Browse rim after hover: no pressed picture",
       [&] { MoveOver(FrmMain->LblBrowse); MoveAt(BrowseRim()); PressAt(BrowseRim()); }, {"ImgBrowse1"},
       {"LblBrowse"}},
      {"Browse caption pressed", [&] { MoveOver(FrmMain->LblBrowse); PressAt(At(FrmMain->LblBrowse, 40, 12)); },
       {"ImgBrowse1", "ImgBrowse0"}, {"LblBrowse"}, [&] { return BrowseRim(); }, "ImgBrowse0"},
      {"Browse hover leaves the Play icon and caption",
       [&] { MoveAt(PlayRim()); MoveOver(FrmMain->LblBrowse); }, {"ImgPlayIcon1", "ImgBrowse1"},
       {"LblPlay", "LblBrowse"}},
      {"Exit rest picture", [&] { MoveAt(ExitRim()); }, {"ImgExit1", "ImgExitIcon1"}, {"LblExit"}},
      {"Exit rest icon", [&] { MoveOver(FrmMain->ImgExitIcon0); }, {"ImgExit1", "ImgExitIcon1"}, {"LblExit"}},
      {"Exit hover hides Play and Browse hover",
       [&] { MoveAt(PlayRim()); MoveOver(FrmMain->LblBrowse); MoveAt(ExitRim()); },
       {"ImgExit1", "ImgExitIcon1", "ImgPlayIcon1"}, {"LblPlay", "LblBrowse", "LblExit"}},
      {"Exit pressed stays under its hover picture",
       [&] { MoveOver(FrmMain->LblExit); PressAt(At(FrmMain->LblExit, 30, 8)); },
       {"ImgExit1", "ImgExitIcon1", "ImgExit0"}, {"LblExit"}, [&] { return ExitRim(); }, "ImgExit1"},
      {"main page background resets",
       [&] { MoveAt(PlayRim()); MoveOver(FrmMain->LblExit); MoveAt(MainPageBackground()); }, {}, {}},
      {"video title resets", [&] { MoveOver(FrmMain->LblBrowse); MoveOver(FrmMain->LblVideoName); }, {}, {}},
      {"title strip resets", [&] { MoveAt(ExitRim()); MoveAt(TitleStrip()); }, {}, {}},
      {"title label resets", [&] { MoveAt(ExitRim()); MoveOver(FrmMain->LblName); }, {}, {}},
      {"Play panel shows the hover icon",
       [&] { FrmMain->PanelPlayMouseMove(FrmMain->PanelPlay, 0, 1, 1); }, {"ImgPlayIcon1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Must precede the action, because the handlers take the captions' colour from here when the
    // pointer moves.
    LauncherState().FontOverColor = kGreen;
    c.act();
    TFrmMain* f = FrmMain;
    for (TImage* img : {f->ImgPlay0, f->ImgPlay1, f->ImgPlayIcon1, f->ImgBrowse0, f->ImgBrowse1, f->ImgExit0,
                        f->ImgExit1, f->ImgExitIcon1})
      EXPECT_EQ(img->Visible(), c.shown.count(img->Name) == 1) << img->Name;
    for (TLabel* l : {f->LblPlay, f->LblBrowse, f->LblExit})
      EXPECT_EQ(l->Font().Color, c.coloured.count(l->Name) ? kGreen : clWindowText) << l->Name;
    if (c.probe) EXPECT_EQ(TopmostAt(c.probe())->Name, c.topmost);
    // The cases press without releasing, so neither the shell nor the host may have been asked for
    // anything.
    EXPECT_TRUE(shell.calls.empty()) << "no click happened";
    EXPECT_EQ(watching.closed, 0);
  }
}

// Leaves FontOverColor as the set-up gives it, where the test above chose green, and expects plain
// black.
TEST_F(AutorunUnit1PointerTest, HoveredCaptionIsBlackWithoutSkin) {
  MoveOver(FrmMain->LblExit);
  EXPECT_EQ(FrmMain->LblExit->Font().Color, clBlack);
}

// Runs on one window without a rebuild, so the close count adds up from 0 to 1 to 2.
TEST_F(AutorunUnit1PointerTest, MenuButtonClicksReachTheirActions) {
  // The Exit icon at rest has no click of its own...
  ClickOn(FrmMain->ImgExitIcon0);
  EXPECT_EQ(watching.closed, 0);
  // ...but the move that precedes any real click puts its hover icon on top.
  MoveOver(FrmMain->ImgExitIcon0);
  // Aims at the same icon as the first click, but the pointer now meets the hover icon above it,
  // which does have a click.
  ClickOn(FrmMain->ImgExitIcon0);
  EXPECT_EQ(watching.closed, 1);

  ClickOn(FrmMain->LblExit);
  EXPECT_EQ(watching.closed, 2);

  // The Browse rim browses only once the hover picture covers it.
  ClickAt(BrowseRim().first, BrowseRim().second);
  EXPECT_TRUE(shell.calls.empty());
  // The hover picture comes from the caption, not from the rim, and stays when the pointer moves
  // on to the rim; that is why both moves are needed before the click.
  MoveOver(FrmMain->LblBrowse);
  MoveAt(BrowseRim());
  ClickAt(BrowseRim().first, BrowseRim().second);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].verb, "explore");
}

// A link lights up from its panel, its icon or its own caption, and nothing but that link may
// change.
TEST_F(AutorunUnit1PointerTest, LinkLabelsUnderlineUnderThePointer) {
  struct Case {
    const char* name;
    bool programsPage;  // else Extras
    std::function<std::pair<int, int>()> where;
    const char* link;
  };
  auto centre = [](const TControl* c) { return std::pair{CenterX(c), CenterY(c)}; };
  const std::vector<Case> cases = {
      {"readme panel", true, [&] { return At(FrmMain->PanReadMe, 135, 12); }, "LblReadme"},
      {"readme icon", true, [&] { return centre(FrmMain->ImgReadme); }, "LblReadme"},
      {"readme caption", true, [&] { return centre(FrmMain->LblReadme); }, "LblReadme"},
      {"program 1 panel", true, [&] { return At(FrmMain->PanProg1, 135, 12); }, "LblProg1Name"},
      {"program 1 icon", true, [&] { return centre(FrmMain->ImgPr1); }, "LblProg1Name"},
      {"program 1 caption", true, [&] { return centre(FrmMain->LblProg1Name); }, "LblProg1Name"},
      {"program 2 panel", true, [&] { return At(FrmMain->PanProg2, 135, 12); }, "LblProg2Name"},
      {"program 2 icon", true, [&] { return centre(FrmMain->ImgPr2); }, "LblProg2Name"},
      {"program 2 caption", true, [&] { return centre(FrmMain->LblProg2Name); }, "LblProg2Name"},
      {"trailer 1", false, [&] { return centre(FrmMain->LblTr1); }, "LblTr1"},
      {"trailer 2", false, [&] { return centre(FrmMain->LblTr2); }, "LblTr2"},
      {"trailer 3", false, [&] { return centre(FrmMain->LblTr3); }, "LblTr3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TFrmMain* f = FrmMain;
    // Gathered anew for each case, because the labels belong to the window just built.
    const std::vector<TLabel*> links = {f->LblReadme, f->LblProg1Name, f->LblProg2Name, f->LblTr1, f->LblTr2, f->LblTr3};
    // Shown by hand so that the pointer can reach them without a disc that fills them. The list
    // type is spelled out because panels and labels are different types, from which a bare braced
    // list could not deduce one.
    for (TControl* hidden : std::initializer_list<TControl*>{f->PanReadMe, f->PanProg1, f->PanProg2, f->LblProg1Descr, f->LblProg2Descr,
                             f->LblTr1, f->LblTr2, f->LblTr3})
      hidden->Show();
    f->PageControl1->SetActivePage(c.programsPage ? f->TabSProgs : f->TabSExtras);

    MoveAt(c.where());
    // Checks the other five links too, so a handler that lights the wrong label or several at once
    // is caught.
    for (TLabel* l : links) {
      const bool hot = l->Name == c.link;
      EXPECT_EQ(l->Font().Style, hot ? fsUnderline : 0) << l->Name;
      EXPECT_EQ(l->Font().Color, hot ? kLinkBlue : clWindowText) << l->Name;
    }
    // Back to plain over the page itself (and, on Programs, over a description).
    std::vector<std::pair<int, int>> resets = {PagePoint(150, 2)};
    // This description belongs to the Programs page, so the point is of use just there.
    if (c.programsPage) resets.push_back(centre(f->LblProg2Descr));
    for (auto p : resets) {
      // Lights the link again before each reset point; otherwise the second one would find it
      // plain already and prove nothing.
      MoveAt(c.where());
      MoveAt(p);
      for (TLabel* l : links) {
        EXPECT_EQ(l->Font().Style, 0) << l->Name;
        EXPECT_EQ(l->Font().Color, clWindowText) << l->Name;
      }
    }
  }
}

// Follows one label through a hover and a reset by noting its font at each repaint request. The
// label is shown and its page opened before the callback is set, so those repaints are not
// recorded.
TEST_F(AutorunUnit1PointerTest, LinkStyleChangesBeforeColour) {
  FrmMain->LblTr1->Show();
  FrmMain->PageControl1->SetActivePage(FrmMain->TabSExtras);
  std::vector<std::pair<uint8_t, TColor>> looks;
  watching.onInvalidate = [&] {
    const TFont& font = FrmMain->LblTr1->Font();
    std::pair<uint8_t, TColor> now{font.Style, font.Color};
    // Keeps a look only when it differs from the one before, as repaints of other controls would
    // repeat it.
    if (looks.empty() || looks.back() != now) looks.push_back(now);
  };
  MoveOver(FrmMain->LblTr1);
  MoveAt(PagePoint(150, 2));
  // Both ways the underline changes first: the label is underlined in the old colour, then blue;
  // on leaving it is plain but still blue, then back to window text. A repaint before the first
  // change would put a plain entry in front.
  const std::vector<std::pair<uint8_t, TColor>> expected = {
      {fsUnderline, clWindowText}, {fsUnderline, kLinkBlue}, {0, kLinkBlue}, {0, clWindowText}};
  EXPECT_EQ(looks, expected);
}

// The description view, opened and closed by clicks, at the three page
// control heights the layouts give.
TEST_F(AutorunUnit1PointerTest, DescriptionViewOpensAndClosesAtTheLayoutsPlaces) {
  // The value v is the top shared by the reduced Play button and the tab that closes the view. The
  // memo ends 9 pixels above it: 104 + 147 = 251 = 260 - 9, and in the compact layout 104 + 127 =
  // 231 = 240 - 9.
  struct Case {
    TWindowLayout layout;
    int pagesHeight;
    int v, memoHeight, closedPlayTop;
  };
  // Heights 297 and 285 lead to the same places, so the pages' height alone does not shift them;
  // the compact row differs in all three.
  for (const Case& c : std::vector<Case>{{TWindowLayout::Full, 297, 260, 147, 120},
                                         {TWindowLayout::Compact, 270, 240, 127, 114},
                                         {TWindowLayout::LightAfterF3, 285, 260, 147, 120}}) {
    SCOPED_TRACE(c.pagesHeight);
    TearDown();
    SetUp();
    TFrmMain* f = FrmMain;
    LauncherState().FontOverColor = kGreen;
    // Height and layout are set directly, without running a layout, so they must be kept in step
    // with each other here.
    f->PageControl1->SetHeight(c.pagesHeight);
    LauncherState().Layout = c.layout;
    f->MemoDescr->SetText("The story of the movie.");
    // Makes the description's tab clickable, whatever the set-up left hidden.
    for (TControl* tab : std::initializer_list<TControl*>{f->ImgDescrTop, f->ImgDescrLow, f->LblDes}) tab->Show();

    ClickOn(f->LblDes);
    // Play shrinks from 105 by 49 to 19 by 15 and moves below the memo, just large enough for its
    // icon.
    EXPECT_EQ(f->PanelPlay->Left(), 140);
    EXPECT_EQ(f->PanelPlay->Top(), c.v);
    EXPECT_EQ(f->PanelPlay->Width(), 19);
    EXPECT_EQ(f->PanelPlay->Height(), 15);
    EXPECT_EQ(f->ImgDescrLowDown->Top(), c.v);
    EXPECT_EQ(f->ImgDescrLowDown->Left(), 56);
    EXPECT_TRUE(f->MemoDescr->Visible());
    EXPECT_EQ(f->MemoDescr->Left(), 8);
    EXPECT_EQ(f->MemoDescr->Top(), 104);
    EXPECT_EQ(f->MemoDescr->Width(), 153);
    EXPECT_EQ(f->MemoDescr->Height(), c.memoHeight);
    EXPECT_EQ(watching.focused, f->MemoDescr);
    // The rest and hover icons must move together to the panel's corner, or the icon would jump
    // when the pointer comes over it.
    for (TImage* icon : {f->ImgPlayIcon0, f->ImgPlayIcon1}) {
      EXPECT_EQ(icon->Left(), 0);
      EXPECT_EQ(icon->Top(), 0);
      EXPECT_TRUE(icon->Transparent());
    }
    for (TControl* gone : std::initializer_list<TControl*>{f->ImgPlay0, f->ImgPlay1, f->ImgPlay2, f->PanelBrowse, f->PanelExit, f->LblPlay,
                           f->ImgDescrLow, f->ImgDescrTop, f->LblDes})
      EXPECT_FALSE(gone->Visible()) << gone->Name;
    EXPECT_TRUE(f->ImgDescrLowDown->Visible());

    // The reduced Launch Movie button: hover icon, but no hover or pressed face.
    MoveOver(f->PanelPlay);
    EXPECT_TRUE(f->ImgPlayIcon1->Visible());
    EXPECT_FALSE(f->ImgPlay1->Visible());
    EXPECT_EQ(f->LblPlay->Font().Color, kGreen);
    Press(CenterX(f->PanelPlay), CenterY(f->PanelPlay));
    EXPECT_FALSE(f->ImgPlay0->Visible());
    // Lets go away from the button, so the press above does not become a click that launches the
    // movie.
    Release(0, 200);
    MoveOver(f->MemoDescr);
    EXPECT_FALSE(f->ImgPlayIcon1->Visible()) << "a move over the memo resets";

    ClickOn(f->ImgDescrLowDown);
    // Closing must undo every change of size and place made on opening; the top is the one value
    // that depends on the layout.
    EXPECT_EQ(f->PanelPlay->Left(), 32);
    EXPECT_EQ(f->PanelPlay->Top(), c.closedPlayTop);
    EXPECT_EQ(f->PanelPlay->Width(), 105);
    EXPECT_EQ(f->PanelPlay->Height(), 49);
    for (TImage* icon : {f->ImgPlayIcon0, f->ImgPlayIcon1}) {
      EXPECT_EQ(icon->Left(), 45);
      EXPECT_EQ(icon->Top(), 10);
    }
    EXPECT_FALSE(f->MemoDescr->Visible());
    EXPECT_FALSE(f->ImgDescrLowDown->Visible());
    for (TControl* back : std::initializer_list<TControl*>{f->ImgPlay2, f->PanelBrowse, f->PanelExit, f->LblPlay, f->ImgDescrLow,
                           f->ImgDescrTop, f->LblDes})
      EXPECT_TRUE(back->Visible()) << back->Name;
    // The hover face is left out of what returns, so the full-size button comes back at rest.
    EXPECT_FALSE(f->ImgPlay1->Visible());
  }
}
