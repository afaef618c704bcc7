/*
 * Polls the state of the pack behind the shown grid or board, which also requests it the first
 * time.
 */
#include "platform/web/pack_loader.h"

#include "app/views/menus.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "platform/web/web_bridge.h"
#include "state/play_state.h"

namespace platform_web {

bool PackLoader::Waiting(engine::Context& ctx) {
  const std::string& view = ctx.Get<engine::Navigator>().Current();
  if (view != app::views::kLevelViewName && view != app::views::kBoardViewName) return false;
  const Corvane::PlayState& play = ctx.Get<Corvane::PlayState>();
  if (play.IS_INFINITE || play.PACK < 1) return false;
  // A failed pack (3) gives false as well, so input is not held forever.
  return tangle_pack_state(play.GAME_MODE, play.PACK) == 1;
}

}  // namespace platform_web
