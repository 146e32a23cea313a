#pragma once

#include <utility>

#include "core/Event.h"
#include "core/EventManager.h"
#include "engine/scene/Handle.h"

namespace engine {
class Component;
}  // namespace engine

namespace Quillmarch {

// A component's tie to its game's bus: a weak reference, taken once, and the subscriptions made
// through it. The bus may go before the component, and a game may have none: then a raise does
// nothing, a query answers its default and a subscription is not made, as if nobody listened.
class BusLink {
public:
    BusLink() = default;
    explicit BusLink(EventManager* bus) : _bus(bus) {}

    // Takes the bus of the game `owner` belongs to; subscriptions already made stay.
    void Take(const engine::Component& owner) { _bus = EventManager::Instance(owner); }

    // Subscribes `handler` of `subscriber` to `event` until EndSubscriptions or the link goes.
    template <class E, class T, class M>
    void On(E EventManager::*event, T* subscriber, M handler) {
        if (EventManager* bus = _bus.Get()) _subscriptions.push_back((bus->*event).Connect(subscriber, handler));
    }
    void EndSubscriptions() { _subscriptions.clear(); }

    template <class E, class... A>
    void Raise(E EventManager::*event, A&&... args) const {
        if (const EventManager* bus = _bus.Get()) (bus->*event).Raise(std::forward<A>(args)...);
    }

    template <class Signature, auto Default, class... A>
    auto Ask(Query<Signature, Default> EventManager::*query, A&&... args) const {
        const EventManager* bus = _bus.Get();
        return bus ? (bus->*query).Ask(std::forward<A>(args)...) : Query<Signature, Default>::Fallback();
    }

    // Whether the game's bus is there; a link never taken, or to a bus since destroyed, is not.
    explicit operator bool() const { return static_cast<bool>(_bus); }

private:
    engine::Handle<EventManager> _bus;
    Connections _subscriptions;
};

}  // namespace Quillmarch
