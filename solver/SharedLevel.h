#pragma once

#include <string_view>

#include "tilemap/LevelShareCode.h"

namespace Quillmarch::solver {

// A level code from a stranger, read and put through every check `levels check` makes of a
// catalogue's records (fields, counts, extents and the traps of FindTraps) before it is played.
// A level that breaks any of them is Damaged, with the problem as the detail.
LevelCodeReading ReadSharedLevel(std::string_view code);

}  // namespace Quillmarch::solver
