#pragma once

#include <typeinfo>

namespace engine {

// Whether `object` is of exactly the class `T`, not of a class derived from it; false for null.
// The game tells kinds of tiles and occupants apart this way.
template <class T, class U>
bool IsExactly(const U* object) {
    return object && typeid(*object) == typeid(T);
}

}  // namespace engine
