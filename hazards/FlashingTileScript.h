#pragma once

#include "engine/scene/Component.h"

namespace Quillmarch {

// The outline under an army's start cell.
class FlashingTileScript : public engine::Component {
public:
    // True on the player outline template.
    bool isPlayer = false;
};

}  // namespace Quillmarch
