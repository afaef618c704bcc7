// One cell of the hex board. It is the square board's cell model used with one layer:
// the hex board has no bridge, so the bridge layer stays empty, and with it empty the
// two boards' rules for placing, removing and committing a line's piece coincide. What
// differs is what a connect code means: 10 x kind + r, the piece (0 half, 1 straight,
// 2 sharp bend, 3 wide bend, 5 nothing) turned clockwise by r x 60 degrees, which the
// hex tile view draws.
#pragma once

#include <string>
#include <unordered_map>

#include "lines/shape/hex_geometry.h"

namespace Corvane::Pipeway {


// Connect-code table keyed by "in.out" directions ("-1.0", "3.1", ... 43 keys), the
// text form of HexConnectCode.
const std::unordered_map<std::string, int>& HexConnectCodes();

}  // namespace Corvane::Pipeway
