// The software renderer's frame drawn where it changed, over the backdrop layer
// (backdrop_layer.h) where the layer holds the place.
#include <SDL.h>

#include "platform/sdl/renderer.h"

namespace platform_sdl {

void SceneRenderer::DrawChanges(SDL_Texture* target, SDL_Rect screen) {
  const size_t held = backdrop_.Next(plan_.same, used_, screen, renderer_, target);
  if (held > 0) KeepBackdrop(held, target, screen);
  const bool overBackdrop = held > 0;
  if (plan_.whole) {
    if (overBackdrop && backdrop_.Complete()) {
      Redraw(screen, held, used_, true);
    } else {
      Clear();
      for (size_t i = 0; i < used_; ++i) Execute(calls_[i]);
    }
    return;
  }
  for (const SDL_Rect& place : plan_.dirty) {
    if (overBackdrop && backdrop_.Holds(place))
      Redraw(place, held, used_, true);
    else
      Redraw(place, 0, used_);
  }
}

// Brings the layer's picture to this frame's first `held` calls: again where they
// changed (the frame's changed places cover every changed call, old and new), all of it
// after a whole change, and one more band while it is not made all over yet.
void SceneRenderer::KeepBackdrop(size_t held, SDL_Texture* target, SDL_Rect screen) {
  const bool changed = plan_.same < held;
  if (changed && plan_.whole) backdrop_.Restart();
  const bool patch = changed && !plan_.whole && backdrop_.BuiltRows() > 0;
  const bool grow = !backdrop_.Complete();
  if (!patch && !grow) return;
  SDL_SetRenderTarget(renderer_, backdrop_.Texture());
  if (patch) {
    const SDL_Rect made{0, 0, screen.w, backdrop_.BuiltRows()};
    for (const SDL_Rect& place : plan_.dirty) {
      SDL_Rect part;
      if (SDL_IntersectRect(&place, &made, &part)) Redraw(part, 0, held);
    }
  }
  if (grow) {
    Redraw(backdrop_.NextBand(), 0, held);
    backdrop_.BandMade();
  }
  SDL_SetRenderTarget(renderer_, target);
}

}  // namespace platform_sdl
