/*
 * Finds a game's bus through that game's registry and keeps one live bus registered there.
 */
#include "core/EventManager.h"

#include "engine/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Quillmarch {

EventManager* EventManager::Instance(const engine::Component& caller) { return Instance(caller.context()); }

EventManager* EventManager::Instance(const engine::Context& game) { return game.registry.Find<EventManager>(); }

void EventManager::Awake() {
    EventManager* registered = Instance(*this);
    if (registered && registered != this && !registered->destroyPending()) {
        scene().Destroy(*this);
        return;
    }
    // Also reached when the registered bus is pending destruction, so this one takes its place.
    context().registry.Register(this);
}

}  // namespace Quillmarch
