/*
 * Keeps drawables listed by kind while they are enabled. Each drawable remembers its list and
 * slot, so it can leave without a search, and a null list pointer means it is not listed.
 */
#include "engine/scene/DrawList.h"

#include "engine/scene/Scene.h"

namespace engine {

Drawable::~Drawable() {
    if (_list) _list->Remove(*this);
}

void Drawable::OnEnable() {
    if (!_list) scene().drawList().Add(*this);
}

void Drawable::OnDisable() {
    if (_list) _list->Remove(*this);
}

DrawList::~DrawList() {
    for (Bucket& bucket : _buckets) {
        for (Drawable* d : bucket.members) {
            // A drawable that outlives the list must not reach back into it from its destructor.
            if (d) d->_list = nullptr;
        }
    }
}

void DrawList::Add(Drawable& drawable) {
    Bucket& bucket = _buckets[static_cast<std::size_t>(drawable._kind)];
    drawable._list = this;
    drawable._slot = bucket.members.size();
    bucket.members.push_back(&drawable);
}

void DrawList::Remove(Drawable& drawable) {
    Bucket& bucket = _buckets[static_cast<std::size_t>(drawable._kind)];
    bucket.members[drawable._slot] = nullptr;
    drawable._list = nullptr;
    ++bucket.holes;
    // Closing up waits for at least 64 holes that make up half the slots: 64 of 128 is enough, but
    // with 200 slots it takes 100.
    if (bucket.holes < 64 || bucket.holes * 2 < bucket.members.size()) return;
    std::size_t kept = 0;
    for (Drawable* d : bucket.members) {
        if (!d) continue;
        d->_slot = kept;
        // The write position never passes the read position, so closing up in place loses no
        // member.
        bucket.members[kept++] = d;
    }
    bucket.members.resize(kept);
    bucket.holes = 0;
}

std::size_t DrawList::Count(DrawKind kind) const {
    const Bucket& bucket = _buckets[static_cast<std::size_t>(kind)];
    return bucket.members.size() - bucket.holes;
}

}  // namespace engine
