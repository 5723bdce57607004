#pragma once

// The axes a screen pin or a parallax layer follows.
enum class MoveBy : int { X = 0, Y = 1, XY = 2 };
