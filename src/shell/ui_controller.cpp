/*
 * Drives the menu from the pack buttons to a running board. A pack button's name is parsed into a
 * number that sets the mode and pack in PlayState and opens as many level buttons as Settings has
 * stored as reached. A level button then completes PlayState, shows the matching board and hands
 * the state to onPlayGame. Navigator events change the views along the way, so Pack has to run
 * before Level, which reads the mode Pack left behind.
 */
#include "shell/ui_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "shell/pagination.h"
#include "shell/popup_hub.h"
#include "shell/theme.h"
#include "state/constant.h"
#include "state/play_state.h"
#include "state/format.h"
#include "state/settings.h"

namespace Corvane {

// ---- LevelItem ----

void LevelItem::Start() {
  // Looked up once and kept, so a theme changed after the first Start does not reach this button.
  if (!connectColor_)
    connectColor_ = ctx_.Get<iTheme>().getColor(ePalette::Primary, eColor::Dark, esColor::Surface, eColorType::Background);
  if (engine::Node& node = GetNode(); node.button) {
    node.button->normal = *connectColor_;
    node.button->pressed = *connectColor_;
  }
  ShowState();
}

void LevelItem::SetActive(bool active) {
  // An unchanged state draws nothing; the initial look comes from Start, which calls ShowState
  // itself.
  if (active == _active) return;
  _active = active;
  ShowState();
}

void LevelItem::ShowState() {
  engine::Node& node = GetNode();
  // A locked item shows the lock in place of its label and cannot be pressed.
  if (node.button) node.button->interactable = _active;
  if (lockIcon) lockIcon->SetActive(!_active);
  if (label) label->SetActive(_active);
}

// ---- UIController ----

std::optional<int> UIController::ParseButtonName(const std::string& name) {
  int value = 0;
  const char* begin = name.data();
  const char* end = begin + name.size();
  auto [rest, error] = std::from_chars(begin, end, value);
  // The whole name must be consumed: "12" gives 12, while "12a", " 12" and a number too large for
  // int give nothing. "-3" does parse, so callers check the range themselves.
  if (name.empty() || error != std::errc() || rest != end) return std::nullopt;
  return value;
}

void UIController::Start() {
  ScaleBackground(ctx_.screen);
  UnlockInfinitive(true);
  StartPulse();
}

void UIController::ScaleBackground(engine::ScreenSize screen) {
  if (!background || screen.height <= 0) return;
  float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  if (ratio >= kWideScreenRatio) {
    background->scale = {1.15f, 1.15f, 1};
    background->position = {-810, 0, background->position.z};
  }
}

// The first pulse starts with Start, once the scene has set the references.
void UIController::OnEnable() {
  if (Started()) StartPulse();
}
void UIController::OnDisable() { StopPulse(); }
void UIController::OnDestroy() { StopPulse(); }

// Rests for one second, then grows the button to 1.15 in half a second, back and forth without end
// until StopPulse.
void UIController::StartPulse() {
  StopPulse();
  if (!playButton) return;
  engine::Node* button = playButton;
  // A killed pulse can leave the button partly grown, and the tween reads its start from the
  // current scale.
  button->scale = {1, 1, 1};
  engine::TweenPtr grow = engine::TweenManager::Make<engine::Vec3>(
      [button] { return button->scale; }, [button](engine::Vec3 s) { button->scale = s; }, {1.15f, 1.15f, 1.15f}, 0.5f);
  grow->SetEase(engine::Ease::InOutSine);
  engine::Sequence& sequence = ctx_.tweens.NewSequence();
  sequence.Append(grow).PrependInterval(1.0f);
  sequence.SetLoops(-1, engine::LoopType::Yoyo).SetTarget(button);
  _sequence = sequence.Shared();
}

void UIController::StopPulse() {
  if (_sequence) _sequence->Kill();
  _sequence.reset();
}

void UIController::Play() { ctx_.Get<engine::Navigator>().Send(MenuEvent::ChoosePack); }

void UIController::UpdatePack() {
  Settings& settings = ctx_.Get<Settings>();
  const PlayState& play = ctx_.Get<PlayState>();
  for (const InfyPack& entry : packLevels) {
    if (!entry.levelText || !entry.levelText->text) continue;
    // The level is read for the mode last chosen, so the same pack can show another number after a
    // switch to or from endless play.
    int level = settings.GET_LEVEL(std::to_string(entry.packNumber), play.IS_INFINITE, 99);
    entry.levelText->text->text = "LEVEL " + GroupedNumber(level) + "/" + std::to_string(kLevelsPerPack);
  }
}

void UIController::Pack(const std::string& buttonName) {
  std::optional<int> number = ParseButtonName(buttonName);
  if (!number) return;
  PlayState& play = ctx_.Get<PlayState>();
  Settings& settings = ctx_.Get<Settings>();
  engine::Navigator& navigator = ctx_.Get<engine::Navigator>();

  if (*number == kEndlessButton) {
    // While locked, this returns before PlayState is touched, so the earlier mode and pack stay in
    // force.
    if (!settings.UNLOCK_INFINITIVE()) {
      ctx_.Get<iPopup>().Show("Complete all level to unlock");
      return;
    }
    play.IS_INFINITE = true;
    navigator.Send(MenuEvent::Infinitive);
    for (const InfyPack& entry : pack8Levels) {
      if (!entry.levelText || !entry.levelText->text) continue;
      entry.levelText->text->text = "LEVEL " + GroupedNumber(settings.GET_LEVEL(std::to_string(entry.packNumber), true, 99));
    }
    return;
  }

  // Only packs that exist: a pack number indexes the pack names and the board sizes.
  if (*number < 1 || *number > static_cast<int>(Constant::pack2String.size())) {
    ctx_.log.Warning("No pack " + std::to_string(*number));
    return;
  }
  play.IS_INFINITE = false;
  play.PACK = *number;
  if (packTxt && packTxt->text) packTxt->text->text = (*packNames)[static_cast<size_t>(*number - 1)];
  if (levels.empty()) CollectLevels();

  int reached = settings.GET_LEVEL(std::to_string(play.PACK), false, 99);
  // A stored level outside the pack (a damaged store) still opens level 1 and never
  // reaches past the last button.
  const int count = static_cast<int>(levels.size());
  // The lower bound is min(1, count) because clamp needs low <= high: without buttons the result
  // is 0. With 100 buttons, a stored 0 becomes 1 and 250 becomes 100.
  int enabled = std::clamp(reached, std::min(1, count), count);
  if (enabled != reached) ctx_.log.Warning("Stored level " + std::to_string(reached) + " lies outside the pack");
  // Exactly the first packLevel buttons are open, so only the difference is switched. Going from
  // 30 to 12 locks indexes 12 to 29; going back opens the same ones.
  for (int i = enabled; i < packLevel; ++i) levels[static_cast<size_t>(i)]->SetActive(false);
  for (int i = packLevel; i < enabled; ++i) levels[static_cast<size_t>(i)]->SetActive(true);
  packLevel = enabled;

  // Rounds up to the page holding the last open level, counted from 0. With 20 per page, level 20
  // gives page 0 and level 21 gives page 1.
  if (pagination) pagination->GoPage((enabled + kLevelsPerPage - 1) / kLevelsPerPage - 1);
  ctx_.log.Info("Level " + std::to_string(reached));
  navigator.Send(MenuEvent::ChooseLevel);
}

void UIController::CollectLevels() {
  ctx_.log.Info("Get level..");
  levels.clear();
  for (engine::Node* page : levelPages) {
    if (!page) continue;
    for (const auto& child : page->Children()) {
      // Leaves only the inner loop, but each later page stops at its first child too, so the cap
      // holds across pages.
      if (static_cast<int>(levels.size()) == kLevelsPerPack) break;
      LevelItem* item = child->GetBehaviour<LevelItem>();
      if (!item) continue;
      // The index is the position in levels, which Pack relies on when it opens the first ones;
      // children without a LevelItem take no number.
      item->SetIndex(static_cast<int>(levels.size()));
      levels.push_back(item);
    }
  }
}

// Follows the rules PlayState reports at the moment of the call, so Level asks only after setting
// pack and level.
engine::Node* UIController::BoardNode() const { return ctx_.Get<PlayState>().Rules().hexBoard ? gameHex : gameRect; }

void UIController::Level(const std::string& buttonName) {
  std::optional<int> number = ParseButtonName(buttonName);
  if (!number) return;
  PlayState& play = ctx_.Get<PlayState>();
  if (*number < 1) return;
  if (play.IS_INFINITE) {
    if (*number > static_cast<int>(Constant::pack2String.size())) return;
    // In endless play the button names a pack, and the level comes from the stored progress.
    play.PACK = *number;
    play.LEVEL = ctx_.Get<Settings>().GET_LEVEL(std::to_string(*number), true, 99);
  } else {
    play.LEVEL = *number;
  }
  ctx_.log.Info("Play game " + FormatArgText(play.IS_INFINITE) + " " + std::to_string(play.PACK) + " " +
                std::to_string(play.LEVEL));
  if (engine::Node* board = BoardNode()) board->SetActive(true);
  if (onPlayGame) onPlayGame(play);
  isPlaying = true;
  ctx_.Get<engine::Navigator>().Send(MenuEvent::PlayGame);
}

void UIController::Back2ChoosePack() {
  isPlaying = false;
  if (engine::Node* board = BoardNode()) board->SetActive(false);
}

void UIController::UnlockInfinitive(bool gameStart) {
  // The first view is shown before the controller's first frame: what is open by then
  // was open when the game started, and is not news.
  if (!Started()) gameStart = true;
  if (!ctx_.Get<Settings>().UNLOCK_INFINITIVE()) return;
  // The icon's own flag remembers whether the unlock was already shown: once hidden, later calls
  // stop here and the popup does not repeat.
  if (!lockInfinitiveIcon || !lockInfinitiveIcon->ActiveSelf()) return;
  lockInfinitiveIcon->SetActive(false);
  if (!gameStart) ctx_.Get<iPopup>().InfyPopup();
}

}  // namespace Corvane
