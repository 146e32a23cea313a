#pragma once

#include "core/BusLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace Quillmarch {

// Shows the pause screen while game time stands still (Escape, or the pause key of a device),
// and resumes the game from its button the way Escape does. A level being played pauses when
// the screen goes out of view (a hidden browser tab, a minimised window), so that the player
// comes back to the pause screen rather than to a level that went on without them.
class PauseOverlay final : public engine::Component {
public:
    engine::Handle<engine::GameObject> overlay;

    bool Paused() const;
    void Resume();

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    int _seenHides = 0;
    BusLink _bus;
};

}  // namespace Quillmarch
