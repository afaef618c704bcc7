/*
 * Checks that the front end without a window still keeps the frame loop going: pumping resets the
 * one-frame input, copies its own size into the context and returns false once closed. Rendering
 * only raises a counter, and a refused screenshot logs an error.
 */
#include "engine/front_end.h"

#include <gtest/gtest.h>

#include "engine/context.h"

namespace {

TEST(NullFrontEndTest, PumpsOnlyTheFrameResetAndTheScreenSize) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  engine::NullFrontEnd frontEnd(ctx.log, {200, 100});
  ctx.input.PointerDown({5, 5});
  ctx.input.backPressed = true;
  EXPECT_TRUE(frontEnd.PumpEvents(ctx));
  EXPECT_FALSE(ctx.input.wentDown);
  EXPECT_FALSE(ctx.input.backPressed);
  EXPECT_TRUE(ctx.input.held);  // no event released it
  EXPECT_EQ(ctx.screen.width, 200);
  EXPECT_EQ(ctx.screen.height, 100);

  // The new size reaches the context only with the next PumpEvents.
  frontEnd.Resize({50, 60});
  EXPECT_TRUE(frontEnd.PumpEvents(ctx));
  EXPECT_EQ(ctx.screen.width, 50);
  frontEnd.Close();
  EXPECT_FALSE(frontEnd.PumpEvents(ctx));
}

TEST(NullFrontEndTest, DrawsNothingAndRefusesScreenshots) {
  engine::Log log;
  log.toStderr = false;
  int errors = 0;
  // The comparison adds 1 for an error and 0 for other kinds, so ordinary log lines don't count.
  log.Subscribe([&](engine::LogKind kind, const std::string&) { errors += kind == engine::LogKind::Error; });
  engine::NullFrontEnd frontEnd(log);
  engine::Context ctx;
  frontEnd.Render(ctx);
  EXPECT_EQ(frontEnd.FramesRendered(), 1);
  EXPECT_FALSE(frontEnd.SaveScreenshot("/tmp/null-front-end.png"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/null-front-end.png"));
  EXPECT_EQ(errors, 1);
  frontEnd.SetClipboard("shared");
  EXPECT_EQ(frontEnd.Clipboard(), "shared");
  EXPECT_NE(frontEnd.MakeSoundPlayer(log), nullptr);
}

}  // namespace
