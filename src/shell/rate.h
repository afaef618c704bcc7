// The content of the rate prompt: a score of one to five stars, then either the store
// page (a high score) or the feedback panel (a low one).
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Context;
class Node;
class Popup;
}  // namespace engine

namespace Corvane {

// Lives on the rate prompt's root. Attach(popup) makes every opening start clean.
class iRate : public engine::Behaviour {
 public:
  explicit iRate(engine::Context& ctx);

  // The star glyphs (nodes with a text), star 1 first.
  std::vector<engine::Node*> StarIcons;
  // The confirm button (a node with a button part).
  engine::Node* rateButton = nullptr;
  engine::Color ACTIVE_COLOR{0, 0, 0, 1};
  engine::Color UNACTIVE_COLOR{0.5f, 0.5f, 0.5f, 1};
  engine::Color RATE_BUTTON_COLOR{0.5f, 0.5f, 0.5f, 1};
  // The panel with the stars, and the feedback panel shown instead for a low score.
  engine::Node* main = nullptr;
  engine::Node* main4Feedback = nullptr;
  engine::Popup* popup = nullptr;
  // Stars chosen, 0 for none.
  int score = 0;

  // Scores above this open the store page; lower ones show the feedback panel.
  static constexpr int kLowestStoreScore = 4;

  // Binds the opening of the prompt and keeps it for closing.
  void Attach(engine::Popup& prompt);
  // Runs on each opening: no star, the main panel shown, the feedback panel hidden.
  void ResetForOpening();
  // Bound to the stars, each passing its number (1 for the first).
  void SelectScore(int s);
  // Bound to the confirm button.
  void Rate();

 private:
  engine::Context& ctx_;
};

}  // namespace Corvane
