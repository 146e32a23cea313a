/*
 * Projects the built tiles through the camera into a rectangle on the canvas, and works out where
 * an end screen's two parts go around such a rectangle. Both functions keep no state. The second
 * is plain arithmetic in canvas units with y growing upwards, and turns its results into offsets
 * from the canvas centre at the end.
 */
#include "presentation/BoardFrame.h"

#include <algorithm>

#include "core/BusLink.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {

std::optional<engine::Rect> BoardOnCanvas(const BusLink& bus, const engine::Camera& camera,
                                          const engine::Canvas& canvas) {
    constexpr int kCells = 10;
    constexpr float kHalf = 0.5f;
    // The tops of walls stand this high over the floor.
    constexpr float kWallTop = 0.5f;
    // Tells the first corner from the later ones. Since lo and hi start at zero, comparing against
    // them at once would stretch the rectangle to the canvas origin.
    bool any = false;
    engine::Vec2 lo{};
    engine::Vec2 hi{};
    const float scale = canvas.scaleFactor();
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const TileBase* tile = bus.Ask(&EventManager::OnGetTile, x, y);
            if (!tile || tile->Type() == TileType::None) continue;
            const engine::Vec3 c = tile->WorldPosition();
            // Eight corners per tile, at floor and wall-top height, because in perspective a
            // different one can be outermost in each part of the board.
            for (const float dx : {-kHalf, kHalf}) {
                for (const float dz : {-kHalf, kHalf}) {
                    for (const float h : {0.0f, kWallTop}) {
                        const engine::Vec3 s = camera.WorldToScreenPoint({c.x + dx, c.y + h, c.z + dz});
                        const engine::Vec2 p{s.x / scale, s.y / scale};
                        lo = any ? engine::Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : p;
                        hi = any ? engine::Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : p;
                        any = true;
                    }
                }
            }
        }
    }
    if (!any) return std::nullopt;
    return engine::Rect::FromCorners(lo, hi);
}

EndScreenPlaces PlaceEndScreens(const engine::Rect& board, engine::Vec2 canvas, const EndScreenSizes& s) {
    const engine::Vec2 half = canvas * 0.5f;
    const float bannerBelow = s.icon * 0.5f;  // from the banner's centre down to its edge
    const float bannerAbove = s.icon * 0.5f + s.caption;
    const float ceiling = canvas.y - s.top;
    const float roomAbove = ceiling - board.max().y - s.gap;
    const float roomBelow = board.y - s.gap;
    const float roomLeft = board.x - s.gap;
    const float roomRight = canvas.x - board.max().x - s.gap;
    // With the default sizes the banner needs 67.5 + 217.5 = 285 units above the board and the
    // button 150 below it.
    const bool fitsAboveAndBelow = roomAbove >= bannerBelow + bannerAbove && roomBelow >= s.button.y;
    const bool fitsBeside = roomLeft >= s.button.x && roomRight >= s.button.x;
    EndScreenPlaces places;
    if (!fitsAboveAndBelow && fitsBeside) {
        const float middle = board.center().y - half.y;
        // Halfway between the screen's edge and the board, then made relative to the centre. On a
        // canvas 2000 wide with the board from 700 to 1300, the banner gets x = 350 - 1000 = -650
        // and the button 1650 - 1000 = 650.
        places.banner = {board.x * 0.5f - half.x, middle};
        places.mainButton = {(board.max().x + canvas.x) * 0.5f - half.x, middle};
        return places;
    }
    // Just above the board, but never through the level label nor off the screen.
    const float bannerY = std::min(board.max().y + s.gap + bannerBelow, ceiling - bannerAbove);
    // The lower bound keeps the whole button on the screen: by default its centre stays at least
    // 30 + 75 = 105 above the bottom.
    const float buttonY = std::max(board.y - s.gap - s.button.y * 0.5f, s.gap + s.button.y * 0.5f);
    places.banner = {0, bannerY - half.y};
    places.mainButton = {0, buttonY - half.y};
    return places;
}

}  // namespace Quillmarch
