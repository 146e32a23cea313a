#pragma once

#include <string>
#include <vector>

#include "core/BusLink.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quillmarch {

class TilemapBase;

// Names what is new when a level brings in a mechanic: the caption of its record, in one line
// over the board, with the new thing ringed on the board, until the first swipe. A player sees
// each caption once (the prefs keep which), and again when playing the level from the select.
class CaptionController final : public engine::Component {
public:
    static constexpr const char* SEEN_PREF_PREFIX = "CaptionSeen";

    BusLink eventManager;
    // The line's element, shown while a caption is up.
    engine::Handle<engine::GameObject> captionRoot;
    engine::Handle<engine::Text> captionText;

    bool Showing() const { return !_shown.empty(); }
    const std::string& Shown() const { return _shown; }
    // The cells ringed now, as (x, y).
    const std::vector<std::pair<int, int>>& Marked() const { return _marked; }

    // The cells of the newest thing of the level, in the order the game brings mechanics in.
    static std::vector<std::pair<int, int>> NewestThing(const TilemapBase& level);

protected:
    // Subscribes at once: the first level is loaded before the first frame.
    void Awake() override;
    void OnDestroy() override;

private:
    void LevelLoaded(int id);
    void Swiped(engine::Vec2 dir);
    void Hide();
    void Mark(const TilemapBase& level);

    int _levelId = 0;
    std::string _shown;
    std::vector<std::pair<int, int>> _marked;
    std::vector<engine::Handle<engine::GameObject>> _rings;
};

}  // namespace Quillmarch
