// The menu controller: turns presses on the menu's buttons into the play state (pack,
// level, endless or not), shows each pack's progress, enables the level buttons up to
// the level reached, pages the level grid there, starts and leaves the board, and
// moves between the views by the navigation events below.
#pragma once

#include <array>
#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/tween.h"
#include "state/constant.h"
#include "state/play_state.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {

class iPagination;

namespace MenuEvent {
inline constexpr const char* ChoosePack = "CHOOSE_PACK";
inline constexpr const char* Infinitive = "INFINITIVE";
inline constexpr const char* ChooseLevel = "CHOOSE_LEVEL";
inline constexpr const char* PlayGame = "PLAY_GAME";
}  // namespace MenuEvent

// One entry of a pack list: the text that shows the pack's progress.
struct InfyPack {
  engine::Node* levelText = nullptr;
  int packNumber = 1;
};

// One button of the level grid. It starts not interactable.
class LevelItem : public engine::Behaviour {
 public:
  explicit LevelItem(engine::Context& ctx) : ctx_(ctx) {}

  int _index = 0;
  bool _active = false;
  // Optional parts the grid shows for a locked level.
  engine::Node* lockIcon = nullptr;
  engine::Node* label = nullptr;

  void SetIndex(int index) { _index = index; }
  void SetActive(bool active);
  // First shown: the button takes the theme's connect colour.
  void Start() override;

 private:
  void ShowState();

  engine::Context& ctx_;
  std::optional<engine::Color> connectColor_;
};

class UIController : public engine::Behaviour {
 public:
  explicit UIController(engine::Context& ctx) : ctx_(ctx) {}

  static constexpr int kLevelsPerPage = 40;
  static constexpr int kEndlessButton = 99;
  static constexpr float kWideScreenRatio = 0.6666667f;

  std::vector<InfyPack> packLevels;
  std::vector<InfyPack> pack8Levels;
  std::vector<engine::Node*> levelPages;
  iPagination* pagination = nullptr;
  engine::Node* packTxt = nullptr;
  engine::Node* playButton = nullptr;
  engine::Node* gameRect = nullptr;
  engine::Node* gameHex = nullptr;
  // Starts the shown board with the play state chosen (the board's node is already
  // active); may be left empty.
  std::function<void(const PlayState&)> onPlayGame;
  engine::Node* background = nullptr;
  // The names the menus show for the packs (another game may name them its own way).
  const std::array<std::string, 15>* packNames = &Constant::pack2String;
  engine::Node* lockInfinitiveIcon = nullptr;
  bool isPlaying = false;
  std::vector<LevelItem*> levels;
  int packLevel = 0;
  engine::TweenPtr _sequence;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Play();
  void UpdatePack();
  // Handlers of the menu's buttons; the argument is the pressed button's name.
  void Pack(const std::string& buttonName);
  void Level(const std::string& buttonName);
  void Back2ChoosePack();
  void UnlockInfinitive(bool gameStart);

  // The first-frame background rule for a screen.
  void ScaleBackground(engine::ScreenSize screen);
  // A button name as a decimal number; nothing for any other text.
  static std::optional<int> ParseButtonName(const std::string& name);

 private:
  void CollectLevels();
  void StartPulse();
  void StopPulse();
  engine::Node* BoardNode() const;

  engine::Context& ctx_;
};

}  // namespace Corvane
