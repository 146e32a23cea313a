#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

// Components resting until something happens (an effect plays, a soldier falls), whose rests all
// end when it does. A watcher that is gone by then is passed over.
class RestingWatchers {
public:
    void Add(Component& watcher) { _watchers.emplace_back(&watcher); }
    void EndRests() const {
        for (const Handle<Component>& watcher : _watchers) {
            if (Component* c = watcher.Get()) c->EndRest();
        }
    }

private:
    std::vector<Handle<Component>> _watchers;
};

}  // namespace engine
