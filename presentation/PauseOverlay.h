#pragma once

#include "core/BusLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace Quillmarch {

// Shows the pause screen while game time stands still (Escape, or the pause key of a device),
// and resumes the game from its button the way Escape does.
class PauseOverlay final : public engine::Component {
public:
    engine::Handle<engine::GameObject> overlay;

    bool Paused() const;
    void Resume();

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    void Refresh();

    BusLink _bus;
};

}  // namespace Quillmarch
