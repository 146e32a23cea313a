#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "tilemap/Tiles.h"

namespace Quillmarch {

// The mine on a minefield tile. The tile map hands it its tile right after creating it.
class MinefieldScript : public engine::Component {
public:
    void Init(MinefieldTile* tile) { _minefieldTile = tile; }
    MinefieldTile* Tile() const { return _minefieldTile.Get(); }

private:
    engine::Handle<MinefieldTile> _minefieldTile;
};

}  // namespace Quillmarch
