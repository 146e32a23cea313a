#pragma once

#include "core/BusLink.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "tilemap/TileParts.h"
#include "tilemap/Tiles.h"

namespace engine {
class GameObject;
class Light;
class ParticleSystem;
}  // namespace engine

namespace Quillmarch {

// The mine on a minefield tile, on the root of the minefield template next to its trigger volume.
// While armed it blinks its red light; the first army whose centre runs onto it sets it off once:
// it kills up to the tile's Damage soldiers from the front of the army's list, shakes the camera
// and gives a short pulse. A spent mine ignores everything.
class MinefieldScript final : public engine::Component, public MinefieldPart {
public:
    static constexpr float BEEP_STEP = 0.1f;
    static constexpr int EXPLOSION_VIBRATION_MS = 50;

    BusLink eventManager;
    // Replaced before the first frame by the first particle effect on this object or below.
    engine::Handle<engine::ParticleSystem> explosionParticles;
    // The model, hidden when the mine goes off.
    engine::Handle<engine::GameObject> mineGameObject;
    engine::Handle<engine::Light> redLight;
    // Seconds between the starts of two blink bursts.
    float beepInterval = 1.0f;
    // Layers whose colliders set the mine off: the army centre's layer, whose parent is the army root.
    engine::LayerMask collisionMask = 0;

    // Called by the tile map right after it creates the mine.
    void Init(MinefieldTile* tile) override { _minefieldTile = tile; }
    MinefieldTile* Tile() const { return _minefieldTile.Get(); }
    bool HasExploded() const { return _hasExploded; }
    // A mine that went off before a position taken back: spent and gone, without a blast.
    void MarkSpent();
    engine::Collider* LastColliderEntered() const { return _lastColliderEntered.Get(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // Takes the bus and the explosion as soon as the template is complete, so that an army
    // standing on the mine from the first physics step still sets it off.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Qualifies(const engine::Collider& collider) const;
    void Activate(engine::Collider& collider);
    // The light on for one step and off for one step, twice.
    engine::Routine Beep();

    engine::Handle<MinefieldTile> _minefieldTile;
    engine::Handle<engine::Collider> _lastColliderEntered;
    engine::WaitSeconds _beepWaitFor{BEEP_STEP};
    float _lastBeepTime = 0.0f;
    bool _hasExploded = false;
};

}  // namespace Quillmarch
