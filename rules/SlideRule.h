#pragma once

#include <optional>

#include "rules/TileKinds.h"

namespace Quillmarch::rules {

// How far an army slides: from `at`, one step at a time, over the tiles that let it pass, until
// the edge of the field or a wall stops it in front, or a booster or sticky tile stops it on the
// tile. What stands on the tiles plays no part. The game's movement and the rules model both
// walk with this one function; `next(place)` answers the place one step on, none outside the
// field, and `kind(place)` its tile kind.
template <class Place, class Next, class Kind>
Place FurthestPlace(Place at, Next&& next, Kind&& kind) {
    // No field is longer than this; a walk never needs more steps.
    constexpr int kMostSteps = 100;
    for (int steps = 0; steps < kMostSteps; ++steps) {
        const std::optional<Place> ahead = next(at);
        if (!ahead) return at;
        switch (KindOf(kind(*ahead)).stop) {
            case SlideStop::StopOn:
                return *ahead;
            case SlideStop::StopBefore:
                return at;
            case SlideStop::Pass:
                at = *ahead;
                break;
        }
    }
    return at;
}

}  // namespace Quillmarch::rules
