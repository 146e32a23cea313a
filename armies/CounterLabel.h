#pragma once

#include "engine/graphics/TextLabel3D.h"

namespace Quillmarch {

// The floating number over an army or a power-up: the text it reads, drawn in the world above
// its object. Its transform's scale is what the counter pulse animates.
class CounterLabel final : public engine::TextLabel3D {};

}  // namespace Quillmarch
