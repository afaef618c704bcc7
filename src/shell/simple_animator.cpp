#include "shell/simple_animator.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/node.h"

namespace Corvane {

namespace {

using Setter = std::function<void(float)>;

// The turn from `from` to `to` that is at most half a circle, in degrees.
float ShortTurn(float from, float to) {
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  return turn;
}

std::string Describe(engine::Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

void SimpleAnimator::OnEnable() {
  if (_prepared) {
    RunAction();
    return;
  }
  Prepare();
}

void SimpleAnimator::Prepare() {
  engine::Node& node = GetNode();
  if (!node.ActiveInHierarchy() || !node.GetScene()) return;
  _prepared = true;
  // Kept local: the Move entries' start values are local positions too, so the element
  // comes back exactly where it was designed, whatever its parents do.
  _entryPosition = node.position;
  _entryScale = node.scale;
  _entryRotation = node.rotation;
  _entrySize = node.sprite ? node.sprite->size : engine::Vec2{};
  ctx_.log.Info("Entry position  " + Describe(_entryPosition));
}

void SimpleAnimator::Stop() {
  if (_sequence) _sequence->Kill();
  _sequence.reset();
}

void SimpleAnimator::RunAction() {
  engine::Node& node = GetNode();
  if (!node.ActiveInHierarchy() || !node.GetScene()) return;
  Stop();
  if (animators.empty()) return;  // nothing to play, and no first entry to read a delay from
  engine::Sequence& sequence = ctx_.tweens.NewSequence();
  for (const Animator& entry : animators)
    if (engine::TweenPtr tween = MakeTween(entry)) sequence.Join(tween);
  sequence.PrependInterval(animators.front().delay);
  // Targeted at the element, so whoever kills the element's tweens stops this as well.
  sequence.SetTarget(&node);
  _sequence = sequence.Shared();
}

// One tween of the entry's progress; the setter puts the element between the entry's
// start value and the recorded one. The start value is applied at once, so a delayed
// element waits in its start state instead of showing its designed one first.
engine::TweenPtr SimpleAnimator::MakeTween(const Animator& entry) {
  engine::Node* node = &GetNode();
  Setter set;
  switch (entry.action) {
    case SAction::Move: {
      engine::Vec3 from = entry.position, to = _entryPosition;
      set = [node, from, to](float p) { node->position = p == 1 ? to : engine::Lerp(from, to, p); };
      break;
    }
    case SAction::Fade: {
      if (!_canvasGroup) {
        if (!node->canvasGroup) node->canvasGroup.emplace();
        _canvasGroup = &*node->canvasGroup;
        _entryAlpha = _canvasGroup->alpha;
      }
      float from = entry.alpha, to = _entryAlpha;
      set = [node, from, to](float p) {
        if (node->canvasGroup) node->canvasGroup->alpha = p == 1 ? to : engine::Lerp(from, to, p);
      };
      break;
    }
    case SAction::Rotate: {
      engine::Vec3 from = entry.angle, to = _entryRotation;
      engine::Vec3 turn{ShortTurn(from.x, to.x), ShortTurn(from.y, to.y), ShortTurn(from.z, to.z)};
      set = [node, from, to, turn](float p) { node->rotation = p == 1 ? to : from + turn * p; };
      break;
    }
    case SAction::Scale: {
      engine::Vec3 from = entry.scale, to = _entryScale;
      set = [node, from, to](float p) { node->scale = p == 1 ? to : engine::Lerp(from, to, p); };
      break;
    }
    case SAction::Fill: {
      if (!node->sprite) return nullptr;
      if (_entryFill == -1) _entryFill = node->sprite->fillAmount;
      float from = entry.fill, to = _entryFill;
      set = [node, from, to](float p) {
        if (node->sprite) node->sprite->fillAmount = p == 1 ? to : engine::Lerp(from, to, p);
      };
      break;
    }
    case SAction::Resize: {
      if (!node->sprite) return nullptr;
      engine::Vec2 from = entry.size, to = _entrySize;
      set = [node, from, to](float p) {
        if (node->sprite) node->sprite->size = p == 1 ? to : engine::Lerp(from, to, p);
      };
      break;
    }
    default: return nullptr;  // an action value this build does not know
  }
  set(0);
  auto tween = std::make_shared<engine::ValueTween<float>>(0.0f, set, 1.0f, entry.duration);
  tween->SetEase(entry.ease);
  return tween;
}

}  // namespace Corvane
