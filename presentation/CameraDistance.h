#pragma once

#include <cstdint>

namespace Quillmarch {

// How far the camera stands from the grid, chosen by the level's width.
enum class CameraDistance : std::int32_t { Default = 0, Close = 1, Far = 2 };

}  // namespace Quillmarch
