#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Quillmarch {

namespace detail {

// What a connection needs of the list it stands in, whatever the event's signature.
class SlotList {
public:
    virtual ~SlotList() = default;
    virtual void Remove(std::uint64_t id) = 0;
};

}  // namespace detail

// One subscription, ended when the connection goes, is moved over or is disconnected. Ending it
// after its event has gone does nothing, so a listener may outlive the bus it listened to.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SlotList> list, std::uint64_t id) : _list(std::move(list)), _id(id) {}
    Connection(Connection&& other) noexcept : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _list = std::move(other._list);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (const auto list = _list.lock()) list->Remove(_id);
        _list.reset();
        _id = 0;
    }
    bool Connected() const { return _id != 0 && !_list.expired(); }

private:
    std::weak_ptr<detail::SlotList> _list;
    std::uint64_t _id = 0;
};

// The subscriptions a listener holds, all ended together.
using Connections = std::vector<Connection>;

template <class Signature>
class Event;

// One bus event: an ordered list of (subscriber, handler) pairs. A pair may stand in the list
// more than once. A raise calls the list as it stood when the raise began: subscriptions made or
// removed by a handler count from the next raise on. The list is copied only when it changes
// during a raise, never on a raise itself.
template <class R, class... Args>
class Event<R(Args...)> {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Subscribes `handler` of `subscriber` for as long as the answered connection lives.
    template <class T, class M>
    [[nodiscard]] Connection Connect(T* subscriber, M handler) {
        const std::uint64_t id = _list->Add(MakeKey(subscriber, handler), Bind(subscriber, handler));
        return Connection(_list, id);
    }

    // Subscribes until a matching Unsubscribe, for code that cannot hold a connection.
    template <class T, class M>
    void Subscribe(T* subscriber, M handler) {
        _list->Add(MakeKey(subscriber, handler), Bind(subscriber, handler));
    }

    // Removes the last entry equal to the pair; does nothing when there is none.
    template <class T, class M>
    void Unsubscribe(T* subscriber, M handler) {
        _list->RemoveLast(MakeKey(subscriber, handler));
    }

    // Calls every handler in subscription order.
    void Raise(Args... args) const {
        const typename List::Raising raising(*_list);
        for (const Slot& slot : raising.Walked()) slot.call(args...);
    }

    // A query: calls every handler in order and answers what the last one returned, or
    // `fallback` when nobody is subscribed.
    template <class Result = R>
    Result Ask(Args... args, std::type_identity_t<Result> fallback) const {
        const typename List::Raising raising(*_list);
        Result result = std::move(fallback);
        for (const Slot& slot : raising.Walked()) result = slot.call(args...);
        return result;
    }

    std::size_t SubscriberCount() const { return _list->current->size(); }
    bool Empty() const { return _list->current->empty(); }

private:
    struct Key {
        const void* subscriber = nullptr;
        std::type_index handlerType = typeid(void);
        std::vector<unsigned char> handlerBytes;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Slot {
        std::uint64_t id = 0;
        Key key;
        std::function<R(Args...)> call;
    };
    using Slots = std::vector<Slot>;

    // The slots, and the older versions of them that raises still walk.
    struct List final : detail::SlotList {
        std::unique_ptr<Slots> current = std::make_unique<Slots>();
        // Versions replaced while a raise walked them; freed when the last raise ends.
        std::vector<std::unique_ptr<Slots>> retired;
        int raising = 0;
        // Whether a raise under way walks `current`, so that a change must copy it first.
        bool walked = false;
        std::uint64_t nextId = 1;

        // Marks a raise under way for as long as it lives.
        class Raising {
        public:
            explicit Raising(List& list) : _list(list), _slots(*list.current) {
                ++_list.raising;
                _list.walked = true;
            }
            ~Raising() {
                if (--_list.raising == 0) {
                    _list.retired.clear();
                    _list.walked = false;
                }
            }
            Raising(const Raising&) = delete;
            Raising& operator=(const Raising&) = delete;
            const Slots& Walked() const { return _slots; }

        private:
            List& _list;
            const Slots& _slots;
        };

        Slots& Writable() {
            if (walked) {
                auto copy = std::make_unique<Slots>(*current);
                retired.push_back(std::move(current));
                current = std::move(copy);
                walked = false;
            }
            return *current;
        }
        std::uint64_t Add(Key key, std::function<R(Args...)> call) {
            const std::uint64_t id = nextId++;
            Writable().push_back(Slot{id, std::move(key), std::move(call)});
            return id;
        }
        void Remove(std::uint64_t id) override {
            for (std::size_t at = 0; at < current->size(); ++at) {
                if ((*current)[at].id == id) {
                    Slots& slots = Writable();
                    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(at));
                    return;
                }
            }
        }
        void RemoveLast(const Key& key) {
            for (std::size_t at = current->size(); at-- > 0;) {
                if ((*current)[at].key == key) {
                    Slots& slots = Writable();
                    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(at));
                    return;
                }
            }
        }
    };

    template <class T, class M>
    static std::function<R(Args...)> Bind(T* subscriber, M handler) {
        return [subscriber, handler](Args... args) -> R { return (subscriber->*handler)(args...); };
    }
    template <class T, class M>
    static Key MakeKey(T* subscriber, M handler) {
        Key key{static_cast<const void*>(subscriber), typeid(M), std::vector<unsigned char>(sizeof(M))};
        std::memcpy(key.handlerBytes.data(), &handler, sizeof(M));
        return key;
    }

    // Shared so that connections can tell whether the event still exists.
    std::shared_ptr<List> _list = std::make_shared<List>();
};

// A query event that carries its default answer: the one given when nobody answers, and the one
// a listener gets when its game has no bus.
template <class Signature, auto Default>
class Query;

template <class R, class... Args, auto Default>
class Query<R(Args...), Default> : public Event<R(Args...)> {
public:
    static R Fallback() { return R(Default); }

    using Event<R(Args...)>::Ask;
    R Ask(Args... args) const { return Event<R(Args...)>::Ask(args..., Fallback()); }
};

}  // namespace Quillmarch
