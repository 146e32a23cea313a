#include "engine/physics/TriggerOverlaps.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {

void TriggerOverlaps::Add(Collider& a, std::uint64_t aId, Collider& b, std::uint64_t bId) {
    if (aId < bId) {
        _found.push_back({aId, bId, &a, &b});
    } else {
        _found.push_back({bId, aId, &b, &a});
    }
}

void TriggerOverlaps::TellChanges() {
    std::vector<Overlap> exited;
    std::vector<Overlap> entered;
    Match(exited, entered);
    for (const Overlap& o : exited) {
        Tell(o.low, o.high, false);
        Tell(o.high, o.low, false);
    }
    for (const Overlap& o : entered) {
        Tell(o.low, o.high, true);
        Tell(o.high, o.low, true);
    }
}

void TriggerOverlaps::Match(std::vector<Overlap>& exited, std::vector<Overlap>& entered) {
    std::sort(_found.begin(), _found.end());
    _found.erase(std::unique(_found.begin(), _found.end()), _found.end());
    // One walk through last step's overlaps and this step's, both sorted: pairs only in the old
    // list exited, pairs only in the new one entered, pairs in both keep their handles.
    std::vector<Overlap>& previous = _overlaps;
    std::vector<Overlap>& next = _next;
    next.clear();
    auto key = [](const auto& o) { return std::tie(o.lowId, o.highId); };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous.size() || j < _found.size()) {
        if (j == _found.size() || (i < previous.size() && key(previous[i]) < key(_found[j]))) {
            exited.push_back(std::move(previous[i++]));
        } else if (i == previous.size() || key(_found[j]) < key(previous[i])) {
            const Found& f = _found[j++];
            next.push_back({f.lowId, f.highId, f.low, f.high});
            entered.push_back(next.back());
        } else {
            next.push_back(std::move(previous[i++]));
            ++j;
        }
    }
    previous.swap(next);
}

// Components may add components, disable colliders or start destructions while hearing these,
// so each call checks again that both sides are still there.
void TriggerOverlaps::Tell(const Handle<Collider>& self, const Handle<Collider>& other, bool enter) {
    Collider* s = self.Get();
    if (!s || !other) return;
    GameObject& object = s->gameObject();
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        Collider* o = other.Get();
        if (!o) return;
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        if (enter) {
            c->OnTriggerEnter(*o);
        } else {
            c->OnTriggerExit(*o);
        }
    }
}

}  // namespace engine
