// One drawing call of the scene renderer, worked out in full before anything is drawn:
// the same call on the same target always gives the same pixels, so two frames whose
// calls are equal up to some point have equal pictures up to that point.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/math.h"
#include "engine/node.h"
#include "platform/common/scene_layout.h"
#include "platform/sdl/text_renderer.h"

namespace platform_sdl {

// Where a sprite lands: the rectangle SDL_RenderCopyEx draws (shared placement maths).
using platform_common::ScreenQuad;

enum class CallKind {
  None,     // nothing to draw (transparent, empty or too small)
  Upright,  // a plain copy to whole target pixels (of an upright, turned or mirrored picture)
  Turned,   // a copy turned by SDL (not a whole number of quarter turns, or a cut picture)
  Placed,   // a turned picture worked out where it lands (software renderer), else as Turned
  Sliced,   // nine slices as triangles
  Radial,   // a clockwise share of the picture as a fan of triangles
  Text,
};

struct DrawCall {
  CallKind kind = CallKind::None;
  // Sprites.
  SDL_Texture* texture = nullptr;
  const std::string* shape = nullptr;  // the sprite's shape name (lives in the node)
  SDL_Color colour{};
  SDL_Rect source{};
  SDL_Rect target{};    // Upright
  SDL_FRect targetF{};  // Turned
  ScreenQuad quad;      // Turned (angle, flip), Placed, Sliced, Radial
  float border = 0;     // Sliced
  float fill = 1;       // Radial
  // The screen pixels the call may touch, when they can be told; not part of what
  // makes two calls the same (it follows from the rest).
  SDL_Rect box{};
  bool boxKnown = false;
  // Texts.
  TextDraw textDraw;    // its source points into `text`
  std::string text;
};

// Equal calls draw equal pixels.
inline bool SameCall(const DrawCall& a, const DrawCall& b) {
  if (a.kind != b.kind) return false;
  auto sameQuad = [](const ScreenQuad& p, const ScreenQuad& q) {
    return p.center == q.center && p.width == q.width && p.height == q.height && p.angle == q.angle &&
           p.flipHorizontal == q.flipHorizontal && p.right == q.right && p.up == q.up;
  };
  auto sameRect = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
  auto sameColour = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
  switch (a.kind) {
    case CallKind::None: return true;
    case CallKind::Upright:
      return a.texture == b.texture && sameColour(a.colour, b.colour) && sameRect(a.source, b.source) &&
             sameRect(a.target, b.target);
    case CallKind::Turned:
      return a.texture == b.texture && sameColour(a.colour, b.colour) && sameRect(a.source, b.source) &&
             a.targetF.x == b.targetF.x && a.targetF.y == b.targetF.y && a.targetF.w == b.targetF.w &&
             a.targetF.h == b.targetF.h && a.quad.angle == b.quad.angle && a.quad.flipHorizontal == b.quad.flipHorizontal;
    // The upright texture tells the shape apart (the atlas keeps it for its whole life).
    case CallKind::Placed:
      return a.texture == b.texture && sameColour(a.colour, b.colour) && sameQuad(a.quad, b.quad);
    case CallKind::Sliced:
    case CallKind::Radial:
      return a.texture == b.texture && sameColour(a.colour, b.colour) && sameQuad(a.quad, b.quad) &&
             a.border == b.border && a.fill == b.fill;
    case CallKind::Text: {
      const TextDraw& p = a.textDraw;
      const TextDraw& q = b.textDraw;
      return a.text == b.text && p.anchor == q.anchor && p.unitPixels == q.unitPixels && p.fontSize == q.fontSize &&
             p.color == q.color &&
             p.align == q.align && p.face == q.face && p.angle == q.angle;
    }
  }
  return false;
}

}  // namespace platform_sdl
