#include "content/looks/SoundCues.h"

#include <typeinfo>

#include "armies/PlayerObject.h"
#include "content/looks/GameSounds.h"
#include "core/EventManager.h"
#include "engine/particles/ParticleSystem.h"

namespace Quillmarch::content {

void SoundCues::Awake() {
    _bus = EventManager::Instance(*this);
    SubscribeToEvents();
}

void SoundCues::OnDestroy() { _subscriptions.clear(); }

void SoundCues::SubscribeToEvents() {
    EventManager* bus = _bus.Get();
    if (!bus) return;
    _subscriptions.push_back(bus->OnMoveAllInDirection.Connect(this, &SoundCues::Swipe));
    _subscriptions.push_back(bus->OnMovePlayer.Connect(this, &SoundCues::Slide));
    _subscriptions.push_back(bus->OnMoveObjectToTile.Connect(this, &SoundCues::Arrival));
    _subscriptions.push_back(bus->OnJoinPlayers.Connect(this, &SoundCues::Merge));
    _subscriptions.push_back(bus->OnPickUpPowerUp.Connect(this, &SoundCues::PowerUp));
    _subscriptions.push_back(bus->OnLevelFinished.Connect(this, &SoundCues::Win));
    _subscriptions.push_back(bus->OnLevelFailed.Connect(this, &SoundCues::Loss));
}

void SoundCues::Swipe(engine::Vec2) { PlaySound(context(), GameSound::Swipe); }
void SoundCues::Slide(engine::Vec2, PlayerObject*) { PlaySound(context(), GameSound::Slide); }
void SoundCues::Arrival(TileObjectBase* object, TileBase*) {
    if (engine::IsExactly<PlayerObject>(object)) PlaySound(context(), GameSound::Arrival);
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
