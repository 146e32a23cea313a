#pragma once

#include <optional>

#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Quillmarch {

class BusLink;

// The board's rectangle on the canvas, in canvas units (origin at the lower left): the built
// tiles, walls' tops included, seen through the camera. None without a camera or tiles.
std::optional<engine::Rect> BoardOnCanvas(const BusLink& bus, const engine::Camera& camera,
                                          const engine::Canvas& canvas);

// Centres of an end screen's banner and main button, relative to the canvas's centre.
struct EndScreenPlaces {
    engine::Vec2 banner;
    engine::Vec2 mainButton;
};

// Sizes, in canvas units, that the end screens' layout keeps clear of one another.
struct EndScreenSizes {
    // The banner's icon, and its caption's height above it.
    float icon = 135;
    float caption = 150;
    engine::Vec2 button{650, 150};
    // Kept free at the top for the level label.
    float top = 180;
    float gap = 30;
};

// The banner above the board and the main button below it, as close to it as they fit; where
// the screen has no room above and below (a landscape window) but room at the sides, the banner
// goes to the left and the button to the right. With room nowhere they keep to the screen's
// edges, over the board rather than off the screen.
EndScreenPlaces PlaceEndScreens(const engine::Rect& board, engine::Vec2 canvasSize, const EndScreenSizes& sizes = {});

}  // namespace Quillmarch
