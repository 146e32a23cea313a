#pragma once

#include <vector>

#include "core/BusLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Quillmarch {

class TileBase;
class TileObjectBase;

// Part of every player army: when the level has been won, the army that comes to rest
// celebrates where it stands with fireworks and its soldiers hopping in place, one after
// another, until the level is torn down.
class CelebrationScript final : public engine::Component {
public:
    BusLink eventManager;
    engine::Handle<engine::ParticleSystem> fireworksParticles;
    // The soldier container of the army this component celebrates for.
    engine::Handle<engine::GameObject> playerSoldiers;
    float jumpInterval = 0.07f;
    bool isLevelFinished = false;

    void LevelFinished() { isLevelFinished = true; }
    void PlayerMovedToTile(TileObjectBase* movedObject, TileBase* tile);
    void DoCelebration();
    void DoJump(engine::Transform* soldierModel);

    // Every sequence started here, kept for the clean-up.
    const std::vector<engine::TweenHandle>& Sequences() const { return _sequences; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::TweenHandle> _sequences;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
