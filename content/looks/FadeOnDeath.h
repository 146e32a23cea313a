#pragma once

#include "engine/scene/Component.h"

namespace Quillmarch::content {

// Fades an army's counter out while its animator plays the death state, so that an army that
// has lost its last soldier does not leave its "0" hanging over the grid.
class FadeOnDeath final : public engine::Component {
protected:
    void Update() override;
};

}  // namespace Quillmarch::content
