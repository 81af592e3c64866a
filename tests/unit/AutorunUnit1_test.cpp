#include "TestWindow.h"

using AutorunUnit1Test = TestWindow;

TEST_F(AutorunUnit1Test, WindowHasAllSixtyOneComponents) {
  CreateWindowOnly();
  EXPECT_EQ(FrmMain->ComponentCount(), 61u);
}
