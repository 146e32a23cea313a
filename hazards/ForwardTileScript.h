#pragma once

#include "engine/scene/Component.h"

namespace Quillmarch {

// The arrows of a booster tile, scrolling in its direction.
class ForwardTileScript : public engine::Component {};

}  // namespace Quillmarch
