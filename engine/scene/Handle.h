#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a handle can point at. The token lives exactly as long as the object,
// so a handle can tell a destroyed target from a live one without owning it.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const int> LifeToken() const { return _token; }

private:
    std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

// The engine object whose life a handle to `target` follows: the target itself, or for a part of
// an object that is not one itself (a tile's occupant), the object it names with AsObject().
template <class T>
const Object* LifeOf(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return target;
    } else {
        return &target->AsObject();
    }
}

// A weak reference to a scene object or component: reads as empty once the target is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _ptr(target) {
        if (target) _token = LifeOf(target)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return (_ptr && !_token.expired()) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle{}; }

    // Identity comparison; two empty handles are equal.
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const int> _token;
};

}  // namespace engine
