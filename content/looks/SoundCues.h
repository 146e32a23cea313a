#pragma once

#include "core/BusLink.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace Quillmarch {
class PlayerObject;
class PowerUpObject;
class TileBase;
class TileObjectBase;
}  // namespace Quillmarch

namespace Quillmarch::content {

enum class GameSound;

// Plays the sounds of what the bus tells: a swipe, armies setting off and arriving, merges,
// power-ups, and the end of a level won or lost.
class SoundCues final : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Swipe(engine::Vec2 dir);
    void Slide(engine::Vec2 dir, PlayerObject* army);
    void Arrival(TileObjectBase* object, TileBase* tile);
    void Merge(PlayerObject* one, PlayerObject* two);
    void PowerUp(PowerUpObject* powerUp, PlayerObject* army);
    void Win();
    void Loss();

    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();

    BusLink _bus;
};

// Plays `sound` each time `effect` starts emitting: a rifle's muzzle flash, a blade's sparks.
class SoundOnEffect final : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> effect;
    GameSound sound{};

protected:
    void Update() override;

private:
    bool _wasEmitting = false;
    engine::Handle<engine::ParticleSystem> _watched;
};

}  // namespace Quillmarch::content
