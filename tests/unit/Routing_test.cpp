// Pointer routing on a small form of our own, so that the rules are tested
// apart from the launcher's handlers.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "testing/Fakes.h"
#include "vcl/Application.h"
#include "vcl/Routing.h"

namespace {

using namespace vcl;

// Turns each handler call into a line of text, so that a test can compare who got an event, with
// which coordinates and in what order.
struct Log {
  std::vector<std::string> events;
  // The handlers keep pointers to this log and to the control, so neither may move or be destroyed
  // while events can still arrive.
  void Wire(TControl* c) {
    c->OnMouseMove = [this, c](TObject*, TShiftState, int x, int y) {
      events.push_back("move " + c->Name + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseDown = [this, c](TObject*, TMouseButton b, TShiftState, int x, int y) {
      events.push_back("down" + std::to_string(b) + " " + c->Name + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnClick = [this, c](TObject*) { events.push_back("click " + c->Name); };
  }
};

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Errors thrown by handlers end up in this scripted box, where a test can read them.
    platform::Sys().boxes = &boxes;
    form = std::make_unique<TForm>("Form");
    form->SetBounds(0, 0, 300, 200);
    panel = form->Make<TPanel>("Panel", form.get());
    panel->SetBounds(10, 10, 100, 50);
    under = form->Make<TImage>("Under", panel);
    under->SetBounds(0, 0, 100, 50);
    over = form->Make<TImage>("Over", panel);
    // Covers exactly the same area as Under and starts hidden, so a test can change what is on top
    // with a single Show.
    over->SetBounds(0, 0, 100, 50);
    over->Hide();
    label = form->Make<TLabel>("Label", panel);
    // With automatic sizing off the label keeps its 30 by 10 size, which the coordinates in the
    // tests rely on. On the form it covers x 30 to 60 and y 30 to 40.
    label->SetAutoSize(false);
    label->SetBounds(20, 20, 30, 10);
    // A non-windowed image on the form listed after the panel still lies below it.
    image = form->Make<TImage>("Image", form.get());
    image->SetBounds(0, 0, 60, 30);
    // The casts give the braced list a single element type, which the loop needs.
    for (TControl* c : {static_cast<TControl*>(form.get()), static_cast<TControl*>(panel), static_cast<TControl*>(under),
                        static_cast<TControl*>(over), static_cast<TControl*>(label), static_cast<TControl*>(image)})
      log.Wire(c);
    router = std::make_unique<TPointerRouter>(form.get());
  }
  // Drops the global pointer to boxes, which dies with the fixture.
  void TearDown() override { platform::Sys() = platform::Services{}; }

  fakes::ScriptedBoxes boxes;
  std::unique_ptr<TForm> form;
  TPanel* panel;
  TImage *under, *over, *image;
  TLabel* label;
  Log log;
  // Declared after form, so it is destroyed first and its form pointer stays valid throughout.
  std::unique_ptr<TPointerRouter> router;
};

TEST_F(RoutingTest, TopmostVisibleComponentGetsTheEvent) {
  struct Case { int x, y; const char* target; };
  const Case cases[] = {
      {5, 5, "Image"},     // only the image lies there
      {15, 15, "Under"},   // the windowed panel covers the image listed after it
      {35, 35, "Label"},   // later covers earlier
      {150, 150, "Form"},  // the bare window
  };
  for (const Case& c : cases) EXPECT_EQ(router->ControlAt(c.x, c.y)->Name, c.target) << c.x << "," << c.y;
  over->Show();
  EXPECT_EQ(router->ControlAt(15, 15)->Name, "Over");  // a shown picture takes the events of its area
  // Hiding the panel takes its children out of play as well, even though Over itself is still
  // shown. That leaves the image underneath.
  panel->Hide();
  EXPECT_EQ(router->ControlAt(15, 15)->Name, "Image");
}

TEST_F(RoutingTest, MoveCoordinatesAreRelativeToTheTarget) {
  // The label's origin on the form is the panel's 10 plus its own 20, so 35 becomes 5 on both
  // axes.
  router->MouseMove(0, 35, 35);
  router->MouseMove(0, 150, 150);
  EXPECT_EQ(log.events, (std::vector<std::string>{"move Label 5,5", "move Form 150,150"}));
}

TEST_F(RoutingTest, LeftPressCapturesMovesUntilRelease) {
  // The press ties the following moves to the label, with coordinates still counted from its
  // origin: 200 - 30 = 170 and 100 - 30 = 70. The release ends this, so the last move goes to the
  // form, and no click is logged because the pointer was outside the label.
  router->MouseDown(mbLeft, ssLeft, 35, 35);
  router->MouseMove(ssLeft, 200, 100);  // far outside the label
  router->MouseUp(mbLeft, 0, 200, 100);
  router->MouseMove(0, 200, 100);
  EXPECT_EQ(log.events, (std::vector<std::string>{"down0 Label 5,5", "move Label 170,70", "move Form 200,100"}));
}

TEST_F(RoutingTest, ClickIsLeftPressAndReleaseInsideTheSameComponent) {
  struct Case { TMouseButton button; int downX, downY, upX, upY; bool click; };
  const Case cases[] = {
      {mbLeft, 35, 35, 36, 36, true},
      {mbLeft, 35, 35, 200, 100, false},  // released outside
      {mbRight, 35, 35, 35, 35, false},   // right button: no click
      {mbMiddle, 35, 35, 35, 35, false},
  };
  for (const Case& c : cases) {
    // The log is shared by all cases; an earlier "click Label" would otherwise count for the later
    // ones.
    log.events.clear();
    router->MouseDown(c.button, 0, c.downX, c.downY);
    router->MouseUp(c.button, 0, c.upX, c.upY);
    bool clicked = std::find(log.events.begin(), log.events.end(), "click Label") != log.events.end();
    EXPECT_EQ(clicked, c.click) << c.button << " " << c.upX;
    // Mouse-down handlers fire for any button.
    EXPECT_EQ(log.events.front(), "down" + std::to_string(c.button) + " Label 5,5");
  }
}

TEST_F(RoutingTest, ClickReachesThePressedComponentEvenWhenCoveredMeanwhile) {
  router->MouseDown(mbLeft, 0, 15, 15);  // on Under
  // A launcher button may show its pressed picture during the press, so the release lands on
  // another component. The click must still go to the one that was pressed.
  over->Show();                          // a pressed picture appears on top
  router->MouseUp(mbLeft, 0, 15, 15);
  EXPECT_EQ(log.events.back(), "click Under");
}

TEST_F(RoutingTest, ComponentWithoutHandlerSwallowsTheEvent) {
  label->OnMouseMove = nullptr;
  router->MouseMove(0, 35, 35);
  EXPECT_TRUE(log.events.empty());  // no fall-through to the panel or the form
}

TEST_F(RoutingTest, ErrorInAHandlerGoesToTheErrorBox) {
  // The title is expected as the box's caption below.
  Application().Title = "Title";
  label->OnClick = [](TObject*) { throw Exception("Bitmap image is not valid"); };
  router->MouseDown(mbLeft, 0, 35, 35);
  router->MouseUp(mbLeft, 0, 35, 35);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The message was thrown without a full stop, and the box shows it with one.
  EXPECT_EQ(boxes.shown[0].text, "Bitmap image is not valid.");
  EXPECT_EQ(boxes.shown[0].caption, "Title");
  EXPECT_EQ(boxes.shown[0].flags, 0x10u);
  router->MouseMove(0, 150, 150);  // and events go on
  EXPECT_EQ(log.events.back(), "move Form 150,150");
}

TEST(PageControlRouting, TabPressShowsItsPageAndHiddenTabsTakeNoPlace) {
  fakes::FakeHost host;
  // A global pointer to a local object, which is why the services are reset at the end of the
  // test.
  platform::Sys().host = &host;
  TForm form("Form");
  form.SetBounds(0, 0, 300, 300);
  TPageControl* pc = form.MakePageControl("PC", &form);
  pc->SetBounds(100, 0, 193, 297);
  TTabSheet* a = form.MakeTabSheet("A", pc);
  a->SetCaption("Main Menu");
  TTabSheet* b = form.MakeTabSheet("B", pc);
  b->SetCaption("Extras");
  TTabSheet* c = form.MakeTabSheet("C", pc);
  c->SetCaption("Programs");
  TLabel* onB = form.Make<TLabel>("OnB", b);
  onB->SetBounds(8, 8, 50, 20);
  TPointerRouter router(&form);

  // Hidden before the first layout, so the list holds A and C only, and C's tab begins where A's
  // ends.
  b->SetTabVisible(false);
  auto tabs = pc->TabLayout();
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].page, a);
  EXPECT_EQ(tabs[1].page, c);
  EXPECT_EQ(tabs[1].rect.Top, tabs[0].rect.Bottom);  // the hidden tab leaves no gap
  EXPECT_GE(tabs[0].rect.Left, pc->PageRect().Right);  // tabs on the right side

  b->SetTabVisible(true);
  // The layout is asked for again because B, now visible, takes index 1, where C was before.
  TRect tabB = pc->TabLayout()[1].rect;
  // Tab rectangles count from the page control's corner, while the router expects form
  // coordinates, so Left and Top are added. The 2 pixels place the pointer inside the tab's edge.
  router.MouseDown(mbLeft, 0, pc->Left() + tabB.Left + 2, pc->Top() + tabB.Top + 2);
  // The page changes on the press alone; no release has been sent.
  EXPECT_EQ(pc->ActivePage(), b);
  EXPECT_FALSE(a->Showing());
  EXPECT_TRUE(onB->Showing());
  // Once B is active, its label can be hit as well. FormLeft and FormTop give its corner in the
  // form's coordinates, through all its parents.
  EXPECT_EQ(router.ControlAt(onB->FormLeft() + 1, onB->FormTop() + 1), onB);
  platform::Sys() = platform::Services{};
}

}  // namespace
