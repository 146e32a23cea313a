#pragma once

#include <map>
#include <typeindex>

#include "engine/scene/Handle.h"

namespace engine {

// The one object of each kind a game names as its own (the game's bus, say), found by kind.
// Each game's context holds its own, so games in one process never see each other's; one
// registry is used by one thread at a time, as its game is.
class Registry {
public:
    // The registered object of kind T, or null when none is or it was destroyed.
    template <class T>
    T* Find() const {
        const auto it = _entries.find(typeid(T));
        if (it == _entries.end()) return nullptr;
        return static_cast<T*>(it->second.Get());
    }
    // Makes `object` the registered one of its kind, replacing any other.
    template <class T>
    void Register(T* object) {
        _entries[typeid(T)] = Handle<Object>(object);
    }

private:
    std::map<std::type_index, Handle<Object>> _entries;
};

}  // namespace engine
