#include "content/looks/SoundCues.h"

#include <typeinfo>

#include "content/looks/GameSounds.h"
#include "core/EventManager.h"
#include "engine/particles/ParticleSystem.h"
#include "player/PlayerObject.h"

namespace Quillmarch::content {

void SoundCues::Awake() {
    _bus = EventManager::Instance(*this);
    SubscribeToEvents();
}

void SoundCues::OnDestroy() { UnsubscribeToEvents(); }

void SoundCues::SubscribeToEvents() {
    EventManager* bus = _bus.Get();
    if (!bus) return;
    bus->OnMoveAllInDirection.Subscribe(this, &SoundCues::Swipe);
    bus->OnMovePlayer.Subscribe(this, &SoundCues::Slide);
    bus->OnMoveObjectToTile.Subscribe(this, &SoundCues::Arrival);
    bus->OnJoinPlayers.Subscribe(this, &SoundCues::Merge);
    bus->OnPickUpPowerUp.Subscribe(this, &SoundCues::PowerUp);
    bus->OnLevelFinished.Subscribe(this, &SoundCues::Win);
    bus->OnLevelFailed.Subscribe(this, &SoundCues::Loss);
}

void SoundCues::UnsubscribeToEvents() {
    EventManager* bus = _bus.Get();
    if (!bus) return;
    bus->OnMoveAllInDirection.Unsubscribe(this, &SoundCues::Swipe);
    bus->OnMovePlayer.Unsubscribe(this, &SoundCues::Slide);
    bus->OnMoveObjectToTile.Unsubscribe(this, &SoundCues::Arrival);
    bus->OnJoinPlayers.Unsubscribe(this, &SoundCues::Merge);
    bus->OnPickUpPowerUp.Unsubscribe(this, &SoundCues::PowerUp);
    bus->OnLevelFinished.Unsubscribe(this, &SoundCues::Win);
    bus->OnLevelFailed.Unsubscribe(this, &SoundCues::Loss);
}

void SoundCues::Swipe(engine::Vec2) { PlaySound(context(), GameSound::Swipe); }
void SoundCues::Slide(engine::Vec2, PlayerObject*) { PlaySound(context(), GameSound::Slide); }
void SoundCues::Arrival(TileObjectBase* object, TileBase*) {
    if (object && typeid(*object) == typeid(PlayerObject)) PlaySound(context(), GameSound::Arrival);
}
void SoundCues::Merge(PlayerObject*, PlayerObject*) { PlaySound(context(), GameSound::Merge); }
void SoundCues::PowerUp(PowerUpObject*, PlayerObject*) { PlaySound(context(), GameSound::PowerUp); }
void SoundCues::Win() { PlaySound(context(), GameSound::Win); }
void SoundCues::Loss() { PlaySound(context(), GameSound::Loss); }

void SoundOnEffect::Update() {
    const engine::ParticleSystem* e = effect.Get();
    const bool emitting = e && e->isEmitting();
    if (emitting && !_wasEmitting) PlaySound(context(), sound);
    _wasEmitting = emitting;
}

}  // namespace Quillmarch::content
