#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

class Collider;

// The pairs of colliders that overlap, at least one of them a trigger, kept from one step to the
// next: each step's pairs are matched against the last step's to tell enters and exits.
class TriggerOverlaps {
public:
    // Starts this step's pairs.
    void Clear() { _found.clear(); }
    // A pair overlapping this step, by the colliders' ids in the world; found twice is kept once.
    void Add(Collider& a, std::uint64_t aId, Collider& b, std::uint64_t bId);
    // Remembers this step's pairs in place of the last step's and tells the components of both
    // sides of each pair that ended, then of each that began.
    void TellChanges();

private:
    // A pair held between steps; `low` has the smaller id.
    struct Overlap {
        std::uint64_t lowId = 0;
        std::uint64_t highId = 0;
        Handle<Collider> low;
        Handle<Collider> high;
    };
    // A pair found this step, before it is known to be new.
    struct Found {
        std::uint64_t lowId = 0;
        std::uint64_t highId = 0;
        Collider* low = nullptr;
        Collider* high = nullptr;
        bool operator<(const Found& o) const { return std::tie(lowId, highId) < std::tie(o.lowId, o.highId); }
        bool operator==(const Found& o) const { return lowId == o.lowId && highId == o.highId; }
    };

    void Match(std::vector<Overlap>& exited, std::vector<Overlap>& entered);
    static void Tell(const Handle<Collider>& self, const Handle<Collider>& other, bool enter);

    std::vector<Overlap> _overlaps;  // sorted
    // Kept between steps so that finding overlaps allocates nothing once warm.
    std::vector<Found> _found;
    std::vector<Overlap> _next;
};

}  // namespace engine
