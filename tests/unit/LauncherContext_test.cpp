/*
 * Checks that the accessors for state, texts, application and services follow whichever launcher
 * context is current. Contexts are made current through nested scopes, each of which puts the
 * previous one back when it ends. A record that a context does not own comes from a shared
 * fallback.
 */
#include <gtest/gtest.h>

#include "config/Languages.h"
#include "config/LauncherState.h"
#include "platform/LauncherContext.h"
#include "shell/AutorunUnit1.h"
#include "testing/FakeFileSystem.h"
#include "vcl/Application.h"

using config::LanguageTexts;
using config::LauncherState;
using config::TLanguageTexts;
using config::TLauncherState;
using shell::FrmMain;

namespace {

// The records a launcher would own, made current by hand.
struct OwnedRecords {
  TLauncherState state;
  TLanguageTexts texts;
  vcl::TApplication application;
  fakes::FakeFileSystem fs;
  platform::TLauncherContext context;
  // The context points into this very object, so a copy would still refer to the original's
  // records. The lang text marks each record, so a test can tell whose it reached.
  explicit OwnedRecords(const char* lang) {
    state.Lang = lang;
    texts.Language = lang;
    application.Title = lang;
    context.services.fs = &fs;
    context.state = &state;
    context.texts = &texts;
    context.application = &application;
  }
};

TEST(LauncherContextTest, EveryAccessorReadsTheCurrentContextAndScopesNest) {
  // Taken before any scope opens, these addresses are the fallback records that the bare context
  // must reach later.
  TLauncherState* const unownedState = &LauncherState();
  TLanguageTexts* const unownedTexts = &LanguageTexts();
  vcl::TApplication* const unownedApplication = &vcl::Application();
  platform::TLauncherContext* const process = &platform::CurrentContext();
  {
    OwnedRecords outer("outer");
    const platform::ContextScope outerScope(outer.context);
    EXPECT_EQ(&LauncherState(), &outer.state);
    EXPECT_EQ(&LanguageTexts(), &outer.texts);
    EXPECT_EQ(&vcl::Application(), &outer.application);
    EXPECT_EQ(&*platform::Sys().fs, &outer.fs);
    EXPECT_EQ(FrmMain, nullptr);
    {
      // A context that owns no records reaches the ones nobody owns, not the
      // outer context's.
      platform::TLauncherContext bare;
      const platform::ContextScope bareScope(bare);
      EXPECT_EQ(&LauncherState(), unownedState);
      EXPECT_EQ(&LanguageTexts(), unownedTexts);
      EXPECT_EQ(&vcl::Application(), unownedApplication);
      EXPECT_FALSE(platform::Sys().fs.Provided());
      {
        // Declared before its scope and so destroyed after it: the previous context is back before
        // these records go away.
        OwnedRecords inner("inner");
        const platform::ContextScope innerScope(inner.context);
        EXPECT_EQ(LauncherState().Lang, "inner");
        EXPECT_EQ(vcl::Application().Title, "inner");
      }
      EXPECT_EQ(&platform::CurrentContext(), &bare);
    }
    EXPECT_EQ(LauncherState().Lang, "outer");
    EXPECT_EQ(LanguageTexts().Language, "outer");
    EXPECT_EQ(vcl::Application().Title, "outer");
    EXPECT_EQ(&*platform::Sys().fs, &outer.fs);
  }
  EXPECT_EQ(&platform::CurrentContext(), process);
  EXPECT_EQ(&LauncherState(), unownedState);
}

TEST(LauncherContextTest, NothingMakesTheProcessContextCurrent) {
  platform::TLauncherContext* const process = &platform::CurrentContext();
  platform::TLauncherContext other;
  // The call returns the context that was current until then, which lets each step check the one
  // before it.
  EXPECT_EQ(platform::SetCurrentContext(&other), process);
  EXPECT_EQ(platform::SetCurrentContext(nullptr), &other);
  EXPECT_EQ(&platform::CurrentContext(), process);
}

}  // namespace
