#include "core/EventManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Quillmarch {

engine::Handle<EventManager> EventManager::_instance;

void EventManager::Awake() {
    EventManager* registered = _instance.Get();
    if (registered && registered != this && !registered->destroyPending()) {
        scene().Destroy(*this);
        return;
    }
    _instance = engine::Handle<EventManager>(this);
}

}  // namespace Quillmarch
