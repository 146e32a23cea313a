#pragma once

#include "engine/scene/Component.h"

namespace Quillmarch {

// The pulsing arrows of a sticky tile.
class StickyTileScript : public engine::Component {};

}  // namespace Quillmarch
