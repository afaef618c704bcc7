// The generator sees the square board through the board's own geometry.
#pragma once

#include "board_square/square_geometry.h"
