#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class MeshRenderer;
}

namespace Quillmarch {
class SoldierBase;
}

namespace Quillmarch::content {

// A soldier hit: its model flashes white for a moment as it starts to fall, with a small pop.
class HitFeedback final : public engine::Component {
public:
    engine::Handle<SoldierBase> soldier;
    float flashSeconds = 0.12f;

protected:
    void Start() override;
    void Update() override;

private:
    struct Lit {
        engine::Handle<engine::MeshRenderer> renderer;
        engine::Color color;
        float emission = 0;
    };
    void Restore();

    std::vector<Lit> _parts;
    bool _fallen = false;
    float _flashLeft = 0;
};

}  // namespace Quillmarch::content
