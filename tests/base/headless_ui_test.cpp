/*
 * Checks the headless message sink. With echo off, AskWarning returns the answer given at
 * construction, and both warning and info texts are kept with their counts. With echo on, each
 * message goes to stderr on one line, with every CR or LF turned into " | ", nothing is kept but
 * the counts, and the command text is stored without being echoed.
 */
#include "base/headless_ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace varnek {
namespace {

TEST(HeadlessUi, KeepsTheTextsWhenNotEchoing) {
  HeadlessUi ui(WarningAnswer::Cancel);
  EXPECT_EQ(ui.AskWarning("Arc Error\r\nG2"), WarningAnswer::Cancel);
  ui.Inform("Breakpoint");
  ASSERT_EQ(ui.warnings().size(), 1u);
  EXPECT_EQ(ui.warnings()[0], "Arc Error\r\nG2");
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Breakpoint");
  EXPECT_EQ(ui.warningCount(), 1);
  EXPECT_EQ(ui.infoCount(), 1);
}

TEST(HeadlessUi, EchoingStreamsEachMessageAndKeepsOnlyCounts) {
  HeadlessUi ui;
  ui.SetEcho(true);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) ui.AskWarning("Bad Character in Value\r\nG1 X1+");
  ui.Inform("two\rlines\n");
  ui.SetCommand("Load NC: a.nc");
  // Flushes so the capture holds every line before it is read.
  std::fflush(stderr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "warning: Bad Character in Value | G1 X1+\n"
            "warning: Bad Character in Value | G1 X1+\n"
            "warning: Bad Character in Value | G1 X1+\n"
            "message: two | lines | \n");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ui.warningCount(), 3);
  EXPECT_EQ(ui.infoCount(), 1);
  EXPECT_EQ(ui.command(), "Load NC: a.nc");
}

}  // namespace
}  // namespace varnek
