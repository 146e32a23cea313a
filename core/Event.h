#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Quillmarch {

template <class Signature>
class Event;

// One bus event: an ordered list of (subscriber, handler) pairs. A pair may stand in the list
// more than once. Raising calls a snapshot of the list, so subscriptions made or removed by a
// handler count from the next raise on.
template <class R, class... Args>
class Event<R(Args...)> {
public:
    template <class T, class M>
    void Subscribe(T* subscriber, M handler) {
        auto sub = std::make_shared<Subscription>();
        sub->key = MakeKey(subscriber, handler);
        sub->call = [subscriber, handler](Args... args) -> R { return (subscriber->*handler)(args...); };
        _subscriptions.push_back(std::move(sub));
    }

    // Removes the last entry equal to the pair; does nothing when there is none.
    template <class T, class M>
    void Unsubscribe(T* subscriber, M handler) {
        const Key key = MakeKey(subscriber, handler);
        for (auto it = _subscriptions.rbegin(); it != _subscriptions.rend(); ++it) {
            if ((*it)->key == key) {
                _subscriptions.erase(std::next(it).base());
                return;
            }
        }
    }

    // Calls every handler in subscription order.
    void Raise(Args... args) const {
        const auto snapshot = _subscriptions;
        for (const auto& sub : snapshot) sub->call(args...);
    }

    // A query: calls every handler in order and answers what the last one returned, or
    // `fallback` when nobody is subscribed.
    template <class Result = R>
    Result Ask(Args... args, std::type_identity_t<Result> fallback) const {
        const auto snapshot = _subscriptions;
        Result result = std::move(fallback);
        for (const auto& sub : snapshot) result = sub->call(args...);
        return result;
    }

    std::size_t SubscriberCount() const { return _subscriptions.size(); }
    bool Empty() const { return _subscriptions.empty(); }

private:
    struct Key {
        const void* subscriber = nullptr;
        std::type_index handlerType = typeid(void);
        std::vector<unsigned char> handlerBytes;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Subscription {
        Key key;
        std::function<R(Args...)> call;
    };

    template <class T, class M>
    static Key MakeKey(T* subscriber, M handler) {
        Key key{static_cast<const void*>(subscriber), typeid(M), std::vector<unsigned char>(sizeof(M))};
        std::memcpy(key.handlerBytes.data(), &handler, sizeof(M));
        return key;
    }

    std::vector<std::shared_ptr<Subscription>> _subscriptions;
};

}  // namespace Quillmarch
