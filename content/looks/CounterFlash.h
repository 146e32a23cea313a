#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class TextLabel3D;
}

namespace Quillmarch::content {

// Flashes an army's counter red for a moment each time its number drops, on top of its pulse,
// so that every soldier lost in a battle is seen.
class CounterFlash final : public engine::Component {
public:
    engine::Handle<engine::TextLabel3D> label;
    engine::Color lossColor{1.0f, 0.25f, 0.2f, 1};
    float flashSeconds = 0.34f;
    static constexpr float kShortestFlashSeconds = 1.0f / 3.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Color _color;
    int _last = -1;
    float _left = 0;
};

}  // namespace Quillmarch::content
