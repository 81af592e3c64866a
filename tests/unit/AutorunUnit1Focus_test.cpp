#include "shell/AutorunUnit1Focus.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "TestWindow.h"
#include "playback/KeyCommands.h"

using namespace vcl;
using config::LauncherState;
using shell::FrmMain;
using shell::TWindowKeyboard;

namespace {

// A disc with everything a viewer can reach: a description, two trailers,
// the readme and two programs.
const std::map<std::string, std::string> kFullDisc = {
    {"movie.ini",
     "[Autorun]\nMovieDescription=A story\nWithExtras=1\n"
     "[Movie]\nTitle=The Long Voyage\n"
     "[Programs]\nProg1Name=Player\nProg1Descr=Installs it\nProg1Path=p1.exe\n"
     "Prog2Name=Codec\nProg2Descr=Needed\nProg2Path=p2.exe\n"
     "[Extras]\nDescr1=Trailer\nPath1=t1.avi\nDescr2=Teaser\nPath2=t2.avi\n"},
    {"p1.exe", ""}, {"p2.exe", ""}, {"t1.avi", ""}, {"t2.avi", ""}, {"readme.txt", ""}};

using Names = std::vector<std::string>;

}  // namespace

class AutorunUnit1FocusTest : public TestWindow {
 protected:
  void Start(const std::map<std::string, std::string>& files) {
    for (const auto& [name, content] : files) AddDiscFile(name, content);
    StartLauncher();
    Keys().Revalidate();
  }
  TWindowKeyboard& Keys() { return *FrmMain->Keyboard; }
  // A key as the window gets it: the form's own handler first.
  bool Down(uint16_t key, TShiftState shift = 0, const TControl* keyWindow = nullptr) {
    PressKey(key, shift);
    return Keys().KeyDown(key, shift, keyWindow);
  }
  bool Tap(uint16_t key, TShiftState shift = 0) {
    const bool down = Down(key, shift);
    const bool up = Keys().KeyUp(key, shift);
    return down || up;
  }
  void TabTo(const std::string& name) {
    for (int i = 0; i < 30 && Keys().FocusedName() != name; ++i) Tap(kKeyTab);
    ASSERT_EQ(Keys().FocusedName(), name);
  }
  const TAccessibleElement* Element(const std::u16string& name) {
    elements_ = Keys().Elements();
    for (const auto& e : elements_)
      if (e.Name == name) return &e;
    return nullptr;
  }
  std::vector<TAccessibleElement> elements_;
};

TEST_F(AutorunUnit1FocusTest, FocusOrderPerPageAndLayout) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    const char* page;
    bool descriptionOpen;
    Names order;
  };
  std::map<std::string, std::string> withBanner = kFullDisc;
  withBanner["banner.bmp"] = fixtures::MakeBmp24(6, 9, 0x00FF00);
  std::map<std::string, std::string> light = withBanner;
  light["movie.ini"] = "[Autorun]\nHideBanner=1\nAutoPlay=1\n";
  const Names kTabs = {"TabSMain", "TabSExtras", "TabSProgs"};
  auto with = [&](Names middle) {
    Names all = kTabs;
    all.insert(all.end(), middle.begin(), middle.end());
    all.insert(all.end(), {"Minimize", "Close"});
    return all;
  };
  const Case cases[] = {
      {"no disc description: compact", {}, "TabSMain", false, {"TabSMain", "Play", "Browse", "Exit", "Minimize", "Close"}},
      {"full disc, compact: Main Menu", kFullDisc, "TabSMain", false, with({"Description", "Play", "Browse", "Exit"})},
      {"full disc, compact: Extras", kFullDisc, "TabSExtras", false, with({"LblTr1", "LblTr2"})},
      {"full disc, compact: Programs", kFullDisc, "TabSProgs", false, with({"Readme", "Prog1", "Prog2"})},
      {"full disc, compact: description open", kFullDisc, "TabSMain", true,
       with({"Description", "MemoDescr", "Play"})},
      {"full layout: Main Menu", withBanner, "TabSMain", false, with({"Description", "Play", "Browse", "Exit"})},
      {"full layout: Programs", withBanner, "TabSProgs", false, with({"Readme", "Prog1", "Prog2"})},
      {"light layout with auto-play: the clock", light, "TabSMain", false,
       {"TabSMain", "TabSProgs", "ImgClock", "Play", "Browse", "Exit", "Minimize", "Close"}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Start(c.files);
    FrmMain->PageControl1->SetActivePage(dynamic_cast<TTabSheet*>(FrmMain->FindControl(c.page)));
    if (c.descriptionOpen) FrmMain->ImgDescrLowClick(FrmMain->LblDes);
    EXPECT_EQ(Keys().FocusOrder(), c.order) << c.name;
    // Tab visits them in that order from where the focus is and comes round
    // again; Shift+Tab goes back.
    const auto at = std::find(c.order.begin(), c.order.end(), Keys().FocusedName());
    ASSERT_NE(at, c.order.end()) << c.name;
    const size_t start = at - c.order.begin(), n = c.order.size();
    Names visited, expected;
    for (size_t i = 1; i <= n; ++i) {
      Tap(kKeyTab);
      visited.push_back(Keys().FocusedName());
      expected.push_back(c.order[(start + i) % n]);
    }
    EXPECT_EQ(visited, expected) << c.name;
    Keys().Focus(Keys().Elements().front().Id);  // not focusable: nothing changes
    EXPECT_EQ(Keys().FocusedName(), c.order[start]) << c.name;
    Tap(kKeyTab, ssShift);
    EXPECT_EQ(Keys().FocusedName(), c.order[(start + n - 1) % n]) << c.name;
  }
}

TEST_F(AutorunUnit1FocusTest, ElementsOfEachPage) {
  Start(kFullDisc);
  struct Row {
    std::u16string name;
    TAccessibleRole role;
    uint8_t state;
    const char* action;
  };
  const uint8_t F = asFocusable, S = asSelected, I = asInvisible;
  using R = TAccessibleRole;
  const Row main[] = {
      {u"Trelvan Mirovex Autorun V2", R::StaticText, 0, ""},
      {u"Main Menu", R::PageTab, F | S | asFocused, "Switch"},
      {u"Extras", R::PageTab, F, "Switch"},
      {u"Programs", R::PageTab, F, "Switch"},
      {u"Video Title: ", R::StaticText, 0, ""},
      {u"The Long Voyage", R::StaticText, 0, ""},
      {u"Desrcription", R::PushButton, F, "Press"},
      {u"Stop the clock!", R::PushButton, I, "Press"},  // the clock, by its hint; off
      {u"Launch Movie", R::PushButton, F, "Press"},
      {u"Browse", R::PushButton, F, "Press"},
      {u"Exit", R::PushButton, F, "Press"},
      {u"Video Extras", R::StaticText, I, ""},
      {u"Trailer", R::Link, I, "Jump"},
      {u"Teaser", R::Link, I, "Jump"},
      {u"???", R::Link, I, "Jump"},  // the description's default for a missing Descr3
      {u"View the Readme file", R::Link, I, "Jump"},
      {u"Player", R::Link, I, "Jump"},
      {u"Installs it", R::StaticText, I, ""},
      {u"Codec", R::Link, I, "Jump"},
      {u"Needed", R::StaticText, I, ""},
      {u"Minimize", R::PushButton, F, "Press"},
      {u"Close", R::PushButton, F, "Press"},
  };
  const auto elements = Keys().Elements();
  ASSERT_EQ(elements.size(), std::size(main));
  for (size_t i = 0; i < elements.size(); ++i) {
    const auto& e = elements[i];
    EXPECT_EQ(e.Id, static_cast<int>(i + 1));
    EXPECT_TRUE(e.Name == main[i].name) << i;
    EXPECT_EQ(e.Role, main[i].role) << i;
    EXPECT_EQ(e.State, main[i].state) << i;
    std::string action(e.DefaultAction.begin(), e.DefaultAction.end());
    EXPECT_EQ(action, main[i].action) << i;
    EXPECT_EQ(e.Box.Width() > 0, !(e.State & asInvisible)) << i;
  }
  EXPECT_EQ(Keys().FocusedId(), 2);

  // On Programs the page's links show and the Main Menu's components hide.
  FrmMain->PageControl1->SetActivePage(FrmMain->TabSProgs);
  const std::vector<std::pair<std::u16string, uint8_t>> programs = {
      {u"Main Menu", F | asFocused}, {u"Programs", F | S}, {u"Launch Movie", I}, {u"View the Readme file", F},
      {u"Player", F}, {u"Installs it", 0}, {u"Trailer", I}};
  for (const auto& [name, state] : programs) {
    const TAccessibleElement* e = Element(name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->State, state) << std::string(name.begin(), name.end());
  }
}

TEST_F(AutorunUnit1FocusTest, PlacesAndFocusCuePerLayout) {
  // Form pixels at 96 dpi: the compact layout moves the pages to the left
  // edge and the menu up; the full one keeps the design's places. A tab is
  // as long as its caption (the test host: 6 pixels a character) and 12.
  struct Case {
    const char* name;
    bool banner;
    TRect play, close, mainTab;
  };
  const Case cases[] = {
      {"compact", false, {45, 143, 150, 192}, {185, 3, 198, 16}, {181, 28, 201, 94}},
      {"full", true, {269, 149, 374, 198}, {408, 3, 421, 16}, {405, 28, 425, 94}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    auto files = kFullDisc;
    if (c.banner) files["banner.bmp"] = fixtures::MakeBmp24(6, 9, 0x00FF00);
    Start(files);
    auto box = [&](const std::u16string& name) { return Element(name)->Box; };
    auto same = [](const TRect& a, const TRect& b) {
      return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    };
    EXPECT_TRUE(same(box(u"Launch Movie"), c.play)) << c.name;
    EXPECT_TRUE(same(box(u"Close"), c.close)) << c.name;
    EXPECT_TRUE(same(box(u"Main Menu"), c.mainTab)) << c.name;
    // The cue lies inside a button's face, around a small picture.
    TabTo("Play");
    const TRect cue = Keys().FocusCue();
    EXPECT_TRUE(same(cue, TRect{c.play.Left + 2, c.play.Top + 2, c.play.Right - 2, c.play.Bottom - 2})) << c.name;
    TabTo("Close");
    const TRect cueClose = Keys().FocusCue();
    EXPECT_TRUE(same(cueClose, TRect{c.close.Left - 1, c.close.Top - 1, c.close.Right + 1, c.close.Bottom + 1}))
        << c.name;
  }
}

TEST_F(AutorunUnit1FocusTest, GreekCaptionsAreReadAsGreek) {
  // "Ταινία" in Windows-1253.
  Start({{"movie.ini", "[Options]\nLang=Greek\n[Movie]\nTitle=\xD4\xE1\xE9\xED\xDF\xE1\n"}});
  EXPECT_NE(Element(u"\u03A4\u03B1\u03B9\u03BD\u03AF\u03B1"), nullptr);
  // The buttons' Greek captions come from the Greek text table.
  const auto elements = Keys().Elements();
  for (const char* greek : {"Play", "Browse", "Exit"}) {
    TabTo(greek);
    const TAccessibleElement& e = elements[Keys().FocusedId() - 1];
    // Exit's Greek caption begins with a blank.
    const size_t first = e.Name.find_first_not_of(u' ');
    ASSERT_NE(first, std::u16string::npos) << greek;
    EXPECT_TRUE(e.Name[first] >= 0x0370 && e.Name[first] <= 0x03FF) << greek;
  }
}

TEST_F(AutorunUnit1FocusTest, EnterAndSpaceDoWhatAClickDoes) {
  // Each button pressed with the mouse in one launcher and with a key in
  // another: the same calls to the system, the same boxes, the same page.
  struct Case {
    const char* entry;
    const char* clicked;  // where the mouse goes down and up
    uint16_t key;
  };
  const Case cases[] = {
      {"Play", "LblPlay", kKeyReturn},      {"Browse", "LblBrowse", kKeySpace}, {"Exit", "LblExit", kKeyReturn},
      {"Description", "LblDes", kKeySpace}, {"Minimize", "ImgMinOver", kKeyReturn},
      {"Close", "ImgCloseOver", kKeySpace}, {"TabSProgs", "", kKeySpace},
  };
  auto outcome = [&] {
    std::string s;
    for (const auto& call : shell.calls) s += call.verb + " " + call.file + "|";
    for (const auto& b : boxes.shown) s += "box " + b.text + "|";
    for (const auto& l : host.log) s += l + "|";
    s += FrmMain->PageControl1->ActivePage()->Name + (FrmMain->MemoDescr->Visible() ? " memo" : "");
    return s;
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Start(kFullDisc);
    if (*c.clicked) {
      TControl* target = FrmMain->FindControl(c.clicked);
      // The mouse reaches the hover pictures of the title strip by moving there first.
      if (!target->Visible()) target = FrmMain->FindControl(std::string(c.clicked) == "ImgMinOver" ? "ImgMin" : "ImgClose");
      MoveOver(target);
      ClickOn(target);
    } else {
      const TRect tab = Element(u"Programs")->Box;
      ClickAt(tab.Left + 2, tab.Top + 2);
    }
    const std::string byMouse = outcome();

    TearDown();
    SetUp();
    Start(kFullDisc);
    TabTo(c.entry);
    const size_t before = shell.calls.size() + boxes.shown.size() + host.log.size();
    EXPECT_TRUE(Down(c.key)) << c.entry;
    if (*c.clicked) {
      // Nothing runs until the key comes up: only the pressed picture.
      EXPECT_EQ(shell.calls.size() + boxes.shown.size() + host.log.size(), before) << c.entry;
      EXPECT_TRUE(Down(c.key)) << c.entry;  // the key repeats while held
    }
    Keys().KeyUp(c.key, 0);
    EXPECT_EQ(outcome(), byMouse) << c.entry;
  }
}

TEST_F(AutorunUnit1FocusTest, TheKeyShowsThePressedPictureUntilItComesUp) {
  Start(kFullDisc);
  TabTo("Play");
  Down(kKeySpace);
  EXPECT_TRUE(FrmMain->ImgPlay0->Visible());
  Keys().KeyUp(kKeySpace, 0);
  EXPECT_FALSE(FrmMain->ImgPlay0->Visible());
  TabTo("Minimize");
  Down(kKeyReturn);
  EXPECT_TRUE(FrmMain->ImgMinCl->Visible());
  // Moving on while the key is down cancels the press.
  Tap(kKeyTab);
  EXPECT_FALSE(FrmMain->ImgMinCl->Visible());
  EXPECT_FALSE(Keys().KeyUp(kKeyReturn, 0));
  EXPECT_EQ(host.minimized, 0);
}

TEST_F(AutorunUnit1FocusTest, PagesAndRows) {
  Start(kFullDisc);
  struct Step {
    uint16_t key;
    TShiftState shift;
    const char* page;
    const char* focus;
  };
  const Step steps[] = {
      {kKeyRight, 0, "TabSMain", "TabSExtras"},     // the tabs are a row of their own
      {kKeyDown, 0, "TabSMain", "TabSProgs"},
      {kKeyRight, 0, "TabSMain", "TabSMain"},        // round within the row
      {kKeyLeft, 0, "TabSMain", "TabSProgs"},
      {kKeyTab, ssCtrl, "TabSExtras", "TabSExtras"}, // on a tab the focus follows the page
      {kKeyTab, ssCtrl, "TabSProgs", "TabSProgs"},
      {kKeyTab, ssCtrl, "TabSMain", "TabSMain"},     // round
      {kKeyTab, ssCtrl | ssShift, "TabSProgs", "TabSProgs"},
      {kKeyTab, 0, "TabSProgs", "Readme"},
      {kKeyDown, 0, "TabSProgs", "Prog1"},
      {kKeyDown, 0, "TabSProgs", "Prog2"},
      {kKeyDown, 0, "TabSProgs", "Readme"},          // the page's row, not the title strip
      {kKeyUp, 0, "TabSProgs", "Prog2"},
      {kKeyPageDown, ssCtrl, "TabSMain", "Description"},  // elsewhere: the new page's first
      {kKeyPageUp, ssCtrl, "TabSProgs", "Readme"},
      {kKeyPageDown, 0, "TabSProgs", "Readme"},      // without Ctrl nothing
  };
  for (const Step& s : steps) {
    Tap(s.key, s.shift);
    EXPECT_EQ(FrmMain->PageControl1->ActivePage()->Name, s.page) << s.key << " " << int(s.shift);
    EXPECT_EQ(Keys().FocusedName(), s.focus) << s.key << " " << int(s.shift);
  }
}

TEST_F(AutorunUnit1FocusTest, TheWindowStillSeesItsKeysAndTheMemoKeepsItsOwn) {
  Start(kFullDisc);
  // F3 and Esc are the window's, never the focus's.
  boxes.answers.clear();
  dialog.answers.push_back({false, 1, ""});
  EXPECT_FALSE(Down(playback::kKeyEscape));
  EXPECT_TRUE(LauncherState().EscPressed);
  EXPECT_FALSE(Down(playback::kKeyF3));
  EXPECT_EQ(dialog.opened.size(), 1u);
  EXPECT_FALSE(Down(kKeyTab, ssAlt));

  // Opening the description gives the memo the focus.
  TabTo("Description");
  Tap(kKeyReturn);
  EXPECT_TRUE(FrmMain->MemoDescr->Visible());
  EXPECT_EQ(Keys().FocusedName(), "MemoDescr");
  EXPECT_EQ(host.focused, FrmMain->MemoDescr);
  EXPECT_EQ(Keys().FocusedId(), 0);  // it describes itself
  for (uint16_t key : {kKeyDown, kKeyUp, kKeyReturn, kKeySpace, kKeyPageDown})
    EXPECT_FALSE(Keys().KeyDown(key, 0, FrmMain->MemoDescr)) << key;
  // Tab leaves it, and the window takes the keys again.
  EXPECT_TRUE(Keys().KeyDown(kKeyTab, 0, FrmMain->MemoDescr));
  EXPECT_EQ(Keys().FocusedName(), "Play");
  EXPECT_EQ(host.focused, FrmMain);
  Tap(kKeyTab, ssShift);
  EXPECT_EQ(host.focused, FrmMain->MemoDescr);
}

TEST_F(AutorunUnit1FocusTest, TheFocusMovesOnWhenItsComponentHides) {
  Start(kFullDisc);
  TabTo("Exit");
  FrmMain->PanelExit->Hide();
  Keys().Revalidate();
  EXPECT_EQ(Keys().FocusedName(), "Minimize");
  // The description view hides Browse and Exit and gives its memo the focus.
  TabTo("Browse");
  FrmMain->ImgDescrLowClick(FrmMain->LblDes);
  Keys().Revalidate();
  EXPECT_EQ(Keys().FocusedName(), "MemoDescr");
  // A trailer that F3's description lacks.
  TabTo("TabSExtras");
  Tap(kKeySpace);
  TabTo("LblTr2");
  FrmMain->LblTr2->Hide();
  Keys().Revalidate();
  EXPECT_EQ(Keys().FocusedName(), "Minimize");
  // A hidden or disabled component is never focused.
  FrmMain->PanelBar->Hide();
  FrmMain->TabSProgs->SetTabVisible(false);
  FrmMain->LblTr1->Enabled = false;
  Keys().Revalidate();
  for (int i = 0; i < 10; ++i) {
    Tap(kKeyTab);
    EXPECT_NE(Keys().FocusedName(), "Minimize");
    EXPECT_NE(Keys().FocusedName(), "TabSProgs");
    EXPECT_NE(Keys().FocusedName(), "LblTr1");
  }
  EXPECT_FALSE(Keys().Focus(Element(u"Trailer")->Id));
  EXPECT_FALSE(Keys().DoDefaultAction(Element(u"Trailer")->Id));
}

TEST_F(AutorunUnit1FocusTest, DefaultActionIsTheClick) {
  Start(kFullDisc);
  ASSERT_TRUE(Keys().DoDefaultAction(Element(u"Extras")->Id));
  EXPECT_EQ(FrmMain->PageControl1->ActivePage(), FrmMain->TabSExtras);
  ASSERT_TRUE(Keys().DoDefaultAction(Element(u"Trailer")->Id));
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].file, "t1.avi");
  // Launch Movie lies on the page behind.
  EXPECT_FALSE(Keys().DoDefaultAction(Element(u"Launch Movie")->Id));
  ASSERT_TRUE(Keys().DoDefaultAction(Element(u"Exit")->Id) == false);
  ASSERT_TRUE(Keys().DoDefaultAction(Element(u"Close")->Id));
  EXPECT_EQ(host.closed, 1);
  EXPECT_TRUE(Keys().Focus(Element(u"Teaser")->Id));
  EXPECT_EQ(Keys().FocusedName(), "LblTr2");
}
