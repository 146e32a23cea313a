#pragma once

#include <array>
#include <vector>

#include "engine/scene/Drawable.h"

namespace engine {

// The drawable components of one scene that are enabled and active, by kind, in the order they
// became so. Leaving is constant time: a member that goes leaves a hole, and the holes are
// closed up, in order, once they are many.
class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    // Members still on the list forget it.
    ~DrawList();

    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);

    // Calls `f` with each member of the kind, as the type `T` it is known to be.
    template <class T, class F>
    void ForEach(DrawKind kind, F&& f) const {
        for (Drawable* d : _buckets[static_cast<std::size_t>(kind)].members) {
            if (d) f(static_cast<T&>(*d));
        }
    }
    std::size_t Count(DrawKind kind) const;

private:
    struct Bucket {
        std::vector<Drawable*> members;
        std::size_t holes = 0;
    };
    std::array<Bucket, kDrawKinds> _buckets;
};

}  // namespace engine
