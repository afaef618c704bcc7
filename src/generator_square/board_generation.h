// How the square board obtains a generated level until the board does it on its own
// side: generate with CreateMap, show and store the result; when no attempt passes, a
// shipped level of the same mode and size, and failing that the plain board.
#pragma once

#include "board_square/game_controller.h"
#include "generator_square/generation_driver.h"

namespace Corvane::Pipeway {

// Fills board.generatorStats. GameController::CreateMap calls it with the default policy.
void ShowGeneratedBoard(GameController& board, const GenerationPolicy& policy = {});

}  // namespace Corvane::Pipeway
