/*
 * Turns game events and particle effects into sounds, in two ways. SoundCues hooks its handlers to
 * the event bus when it wakes, and a handler then plays its sound whenever its event is raised.
 * SoundOnEffect has no event to wait for, so it polls a particle system in Update and rests while
 * that system is quiet.
 */
#include "content/looks/SoundCues.h"

#include <typeinfo>

#include "armies/PlayerObject.h"
#include "content/looks/GameSounds.h"
#include "core/EventManager.h"
#include "engine/particles/ParticleSystem.h"

namespace Quillmarch::content {

void SoundCues::Awake() {
    _bus.Take(*this);
    SubscribeToEvents();
}

void SoundCues::OnDestroy() { _bus.EndSubscriptions(); }

void SoundCues::SubscribeToEvents() {
    _bus.On(&EventManager::OnMoveAllInDirection, this, &SoundCues::Swipe);
    _bus.On(&EventManager::OnMovePlayer, this, &SoundCues::Slide);
    _bus.On(&EventManager::OnMoveObjectToTile, this, &SoundCues::Arrival);
    _bus.On(&EventManager::OnJoinPlayers, this, &SoundCues::Merge);
    _bus.On(&EventManager::OnPickUpPowerUp, this, &SoundCues::PowerUp);
    _bus.On(&EventManager::OnLevelFinished, this, &SoundCues::Win);
    _bus.On(&EventManager::OnLevelFailed, this, &SoundCues::Loss);
}

void SoundCues::Swipe(engine::Vec2) { PlaySound(context(), GameSound::Swipe); }
void SoundCues::Slide(engine::Vec2, PlayerObject*) { PlaySound(context(), GameSound::Slide); }
void SoundCues::Arrival(TileObjectBase* object, TileBase*) {
    // The event carries a TileObjectBase, so the exact type check keeps other kinds of object
    // silent when they reach a tile.
    if (engine::IsExactly<PlayerObject>(object)) PlaySound(context(), GameSound::Arrival);
}
void SoundCues::Merge(PlayerObject*, PlayerObject*) { PlaySound(context(), GameSound::Merge); }
void SoundCues::PowerUp(PowerUpObject*, PlayerObject*) { PlaySound(context(), GameSound::PowerUp); }
void SoundCues::Win() { PlaySound(context(), GameSound::Win); }
void SoundCues::Loss() { PlaySound(context(), GameSound::Loss); }

void SoundOnEffect::Update() {
    engine::ParticleSystem* e = effect.Get();
    const bool emitting = e && e->isEmitting();
    // Sounds on the change from quiet to emitting: quiet, emitting, emitting, quiet, emitting
    // plays twice, not three times. A missing effect counts as quiet.
    if (emitting && !_wasEmitting) PlaySound(context(), sound);
    _wasEmitting = emitting;
    // Idle until the effect plays again, which ends the rest.
    if (e && !emitting) {
        // Remembers which effect was asked to end the rest, so the request is made once per effect
        // and not at each rest. If the handle is pointed at another effect, that one is asked too.
        if (_watched != e) {
            e->EndRestOnPlay(*this);
            _watched = e;
        }
        // By now _wasEmitting is false, so the first update after the rest hears a new start.
        // Without an effect nothing could end the rest, so the component keeps polling instead.
        SetResting(true);
    }
}

}  // namespace Quillmarch::content
