#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/BusLink.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "presentation/HintSearch.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quillmarch {

class TutorialController;

// The bulb of the in-game screen. It is offered once the player lost this level before, or has
// played it for `offerAfterSeconds` without winning; pressed, it searches, a little each frame,
// for the next move of a shortest win from the position in front of the player, and shows it as
// an arrow over the board and the tutorial's hand, until the player swipes; where no move wins
// any more, it says so instead. Nothing of it is reported to the advert service.
class HintController final : public engine::Component {
public:
    BusLink eventManager;
    // The bulb's button object: active while a hint is on offer.
    engine::Handle<engine::GameObject> bulbButton;
    // The bulb's glass: dimmed while the search runs.
    engine::Handle<engine::Image> bulbGlass;
    // Drawn pointing right; turned toward the hinted swipe and shown over the board. Its shaft
    // and head are laid out along the swipe.
    engine::Handle<engine::RectTransform> arrow;
    engine::Handle<engine::RectTransform> arrowShaft;
    engine::Handle<engine::RectTransform> arrowHead;
    engine::Handle<TutorialController> tutorial;
    // Shown when no sequence of moves wins from the position, with what the player can do about
    // it: take a swipe back when there is one, else restart.
    engine::Handle<engine::Text> noWinLabel;
    std::string noWinUndoText = "No win from here: undo";
    std::string noWinRestartText = "No win from here: restart";
    // Without one the game offers no hint.
    HintSearchFactory searchFactory;
    float offerAfterSeconds = 30.0f;

    // The bulb was pressed: starts the search, unless one runs or the hint shows already.
    void OnBulbPressed();
    // The last swipe was taken back: the hint forgets it, and what it showed or sought.
    void TakeBackMove();

    bool Offered() const { return _offered && searchFactory != nullptr; }
    bool Thinking() const { return _search != nullptr; }
    // The move the hint shows now.
    std::optional<char> ShownMove() const { return _shown; }
    // Whether it says now that no move wins.
    bool ShowsNoWin() const { return _noWin; }

protected:
    // Subscribes at once: the first level is loaded before the first frame.
    void Awake() override;
    // Counts the time played and steps the search once a frame.
    void Update() override;
    void OnDestroy() override;

private:
    void LevelLoaded(int id);
    void LevelFailed();
    void LevelFinished();
    void Swiped(engine::Vec2 dir);
    void Show(char move);
    void ShowNoWin();
    void Hide();
    void Refresh();

    int _levelId = 0;
    int _lostLevel = 0;
    std::string _moves;
    float _playedSeconds = 0;
    bool _offered = false;
    // The won or lost screen is up, where the bulb has nothing to do.
    bool _ended = false;
    std::unique_ptr<HintSearch> _search;
    std::optional<char> _shown;
    bool _noWin = false;
};

}  // namespace Quillmarch
