#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
}

namespace Quillmarch {

// The arrows of a sticky tile, growing and shrinking for as long as the tile exists.
class StickyTileScript final : public engine::Component {
public:
    static constexpr float PULSE_HALF_DURATION = 0.5f;

    engine::Handle<engine::GameObject> arrowsTransform;
    engine::Vec3 arrowsStartScale{0.8f, 1.0f, 0.8f};
    engine::Vec3 arrowsEndScale{1.7f, 1.0f, 1.7f};

    const engine::TweenHandle& ArrowsSequence() const { return _arrowsSequence; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::TweenHandle _arrowsSequence;
};

}  // namespace Quillmarch
