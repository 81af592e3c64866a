#include <gtest/gtest.h>

#include "platform/LauncherContext.h"
#include "platform/Platform.h"
#include "testing/Fakes.h"
#include "vcl/Application.h"
#include "vcl/Controls.h"

namespace {

using namespace vcl;

TEST(Accelerators, Marks) {
  struct Case { const char* caption; const char* drawn; int underline; };
  const Case cases[] = {
      {"Launch Movie", "Launch Movie", -1},
      {"&Play", "Play", 0},
      {"Tom && Jerry", "Tom & Jerry", -1},
      {"Save &As", "Save As", 5},
      {"A&&&B", "A&B", 2},
      {"End&", "End", -1},
      {"", "", -1},
  };
  for (const Case& c : cases) {
    int u = 99;
    EXPECT_EQ(StripAccelerators(c.caption, &u), c.drawn) << c.caption;
    EXPECT_EQ(u, c.underline) << c.caption;
  }
}

TEST(ErrorBox, FullStopRule) {
  struct Case { const char* message; const char* text; };
  const Case cases[] = {
      {"Unknown picture file extension (.png)", "Unknown picture file extension (.png)"},  // ')' sorts before '.' 
      {"'1, 0, 0, 805' is not a valid integer value", "'1, 0, 0, 805' is not a valid integer value."},
      {"Ends with a dot.", "Ends with a dot."},
      {"Ends with a comma,", "Ends with a comma,"},  // ',' sorts before '.'
      {"Ends with a blank ", "Ends with a blank "},
      {"Greek \xe1", "Greek \xe1."},                  // bytes compare unsigned
      {"JPEG error #42", "JPEG error #42."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TApplication::ErrorBoxText(c.message), c.text) << c.message;
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Sys().timers = &clock; platform::Sys().boxes = &boxes; }
  void TearDown() override { platform::Sys() = platform::Services{}; }
  fakes::VirtualClock clock;
  fakes::ScriptedBoxes boxes;
};

TEST_F(TimerTest, Rules) {
  // Each step: an action at a time, then when the next tick is due (0: not running).
  struct Step { uint64_t at; const char* action; uint32_t value; uint64_t nextTick; };
  const Step steps[] = {
      {0, "interval", 1000, 0},      // off: nothing runs
      {100, "on", 0, 1100},          // on: a fresh countdown
      {600, "on", 0, 1100},          // on again: the countdown goes on
      {700, "interval", 1000, 1100}, // the same interval changes nothing
      {800, "interval", 500, 1300},  // a new interval restarts it
      {900, "off", 0, 0},
      {1000, "on", 0, 1500},         // off kept the interval 500
  };
  TTimer t("T");
  int ticks = 0;
  t.OnTimer = [&](TObject*) { ++ticks; };
  for (const Step& s : steps) {
    clock.Advance(s.at - clock.Now());
    std::string a = s.action;
    if (a == "interval") t.SetInterval(s.value);
    if (a == "on") t.SetEnabled(true);
    if (a == "off") t.SetEnabled(false);
    EXPECT_EQ(clock.Running(&t) ? clock.NextTick(&t) : 0u, s.nextTick) << a << " at " << s.at;
  }
  EXPECT_EQ(t.Interval(), 500u);
  EXPECT_EQ(ticks, 0);
  clock.Advance(1600);  // periodic: ticks at 1500, 2000 and 2500
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, ErrorInATickLeavesTheTimerOn) {
  Application().Title = "Title";
  TTimer t("T");
  t.SetInterval(100);
  int ticks = 0;
  t.OnTimer = [&](TObject*) {
    ++ticks;
    throw Exception("broken");
  };
  t.SetEnabled(true);
  clock.Advance(250);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(t.Enabled());
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "broken.");
}

// An error whose message ends with the system's own text reaches the box
// with that part marked; the box's full stop lies outside it.
TEST_F(TimerTest, ErrorBoxKnowsWhichPartIsTheSystems) {
  Application().Title = "Title";
  Application().Dispatch([] { throw Exception("Cannot open file \"\xE1.jpg\". ", "Acc\xC3\xA8s refus\xC3\xA9"); });
  Application().Dispatch([] { throw Exception("JPEG error #42"); });
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Cannot open file \"\xE1.jpg\". Acc\xC3\xA8s refus\xC3\xA9.");
  EXPECT_EQ(boxes.shown[0].systemText.begin, 26u);
  EXPECT_EQ(boxes.shown[0].systemText.end, 26u + 14u);
  EXPECT_EQ(boxes.shown[1].systemText.begin, boxes.shown[1].systemText.end);  // none
}

// An auto-size label is as large as the host measures its caption in the
// label's own font: face, height, charset and style reach the host as they are.
TEST(Labels, AutoSizeMeasuresInTheLabelsOwnFont) {
  struct MeasuringHost : platform::NullWindowHost {
    platform::TextSize MeasureText(const platform::FontDescription& font, const std::string& text) override {
      fonts.push_back(font);
      texts.push_back(text);
      return platform::TextSize{41, 17};
    }
    std::vector<platform::FontDescription> fonts;
    std::vector<std::string> texts;
  } host;
  platform::TLauncherContext context;
  context.services.host = &host;
  const platform::ContextScope scope(context);
  TForm form("Form");
  TLabel* label = form.Make<TLabel>("Label", &form);
  TFont font;
  font.Name = "Comic Sans MS";
  font.Height = -13;
  font.Charset = kGreekCharset;
  font.Style = fsBold | fsUnderline;
  font.Color = clRed;
  label->SetFont(font);
  label->SetCaption("&Play");
  ASSERT_FALSE(host.fonts.empty());
  const platform::FontDescription& measured = host.fonts.back();
  EXPECT_EQ(measured.name, "Comic Sans MS");
  EXPECT_EQ(measured.height, -13);
  EXPECT_EQ(measured.charset, kGreekCharset);
  EXPECT_EQ(measured.style, fsBold | fsUnderline);
  EXPECT_EQ(host.texts.back(), "Play") << "measured without its accelerator mark";
  EXPECT_EQ(label->Width(), 41);
  EXPECT_EQ(label->Height(), 17);
}

TEST(Images, AutoSizeAndOwnCopies) {
  TForm form("Form");
  TImage* a = form.Make<TImage>("A", &form);
  a->AutoSize = true;
  a->SetBounds(0, 0, 13, 13);
  TPicture pic;
  pic.Kind = PictureKind::Bitmap;
  pic.Width = 3;
  pic.Height = 2;
  pic.Pixels.assign(6, 0xFF00FF00u);
  a->SetPicture(pic);
  EXPECT_EQ(a->Width(), 3);
  EXPECT_EQ(a->Height(), 2);

  TImage* b = form.Make<TImage>("B", &form);
  b->SetBounds(0, 0, 105, 41);
  b->AssignPictureFrom(*a);
  EXPECT_EQ(b->Width(), 105);  // not auto-size: keeps its box
  ASSERT_TRUE(b->Picture());
  EXPECT_NE(b->Picture().get(), a->Picture().get());
  a->ClearPicture();
  EXPECT_TRUE(b->Picture());
  b->AssignPictureFrom(*a);  // an image without picture gives none
  EXPECT_FALSE(b->Picture());
}

}  // namespace
