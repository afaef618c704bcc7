// Scripted input for unattended runs: lines of "at SECONDS ACTION", replayed by game
// time. Parsing is pure (no SDL) so it can be tested.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace app {

enum class ScriptAction { Down, Move, Up, Key, Screenshot, Quit };

struct ScriptEvent {
  double at = 0;            // game seconds
  ScriptAction action = ScriptAction::Quit;
  engine::Vec2 point{};     // window pixels for Down, Move, Up
  std::string argument;     // key name for Key, file path for Screenshot
  int line = 0;             // line in the script file, for messages
};

struct ParsedScript {
  std::vector<ScriptEvent> events;  // in file order
  std::string error;                // "script FILE:LINE: what is wrong"; empty when fine
  bool Ok() const { return error.empty(); }
};

ParsedScript ParseScript(std::string_view text, const std::string& fileName);
ParsedScript LoadScript(const std::filesystem::path& file);

// Hands out the events of a script as game time passes: every event not yet handed
// out whose time has come, in file order.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events);
  std::vector<ScriptEvent> TakeDue(double time);
  bool Finished() const { return remaining_ == 0; }

 private:
  std::vector<ScriptEvent> events_;
  std::vector<bool> taken_;
  size_t remaining_;
  size_t firstPending_ = 0;
};

}  // namespace app
