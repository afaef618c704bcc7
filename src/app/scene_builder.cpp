#include "app/scene_builder.h"

#include "app/canvas_fit.h"
#include "app/loop_control.h"
#include "app/title_view.h"
#include "engine/context.h"

namespace app {

void BuildScene(engine::Context& ctx, const Options& /*options*/) {
  LoopControl& loop = ctx.Get<LoopControl>();
  loop.AddFrameHook("fit canvas", FitCanvasToScreen);
  FitCanvasToScreen(ctx);

  engine::Context* context = &ctx;
  BuildTitleView(ctx, TitleCallbacks{
                          // The menus take over here once they exist.
                          [context] { context->log.Info("play pressed"); },
                          // Until the menus handle Back, Back on the title ends the game.
                          [&loop] { loop.RequestQuit(); },
                      });
}

}  // namespace app
