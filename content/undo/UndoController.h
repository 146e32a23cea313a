#pragma once

#include <array>
#include <optional>
#include <vector>

#include "content/undo/BoardSnapshot.h"
#include "core/BusLink.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Quillmarch {

class HintController;
class LevelRecords;
class UIController;

// Takes swipes back. Before each swipe the game takes, the board is kept as it stood; an undo
// lays the last one out again, so play goes on exactly as it would have gone from there, back
// to the start of the level as many times as the player likes. A lost level can be taken back to
// before the losing swipe; a won one cannot. It also counts the moves against the level's par.
// Nothing of it is reported to the advert service.
//
// Its object must be made before the grid movement's, so that it hears of a swipe before any
// army sets off.
class UndoController final : public engine::Component {
public:
    BusLink eventManager;
    engine::Handle<UIController> screens;
    engine::Handle<HintController> hint;
    // The in-game button: shown while there is a swipe to take back during play.
    engine::Handle<engine::GameObject> undoButton;
    // The lost screen's button beside "Restart".
    engine::Handle<engine::GameObject> undoEndButton;
    // "moves / par" on the in-game screen.
    engine::Handle<engine::Text> movesLabel;
    // On the won screen: the moves and the par, and three stars lit for how the win went.
    engine::Handle<engine::Text> wonMovesLabel;
    std::array<engine::Handle<engine::Image>, 3> wonStars;
    // Where wins and undos are recorded; none keeps no records.
    engine::Handle<LevelRecords> records;

    // The button, Z or Backspace: takes the last swipe back; while armies move, once they stop.
    void OnUndoPressed();

    // Swipes made in this attempt and not taken back.
    int Moves() const { return static_cast<int>(_before.size()); }
    // Swipes taken back in this attempt.
    int Undos() const { return _undos; }
    bool Pending() const { return _pending; }

protected:
    // Subscribes at once: the first level is loaded before the first frame.
    void Awake() override;
    // Carries out an undo asked for while armies moved.
    void Update() override;
    void OnDestroy() override;

private:
    void LevelLoaded(int id);
    void Swiped(engine::Vec2 dir);
    void LevelFinished();
    void LevelFailed();
    bool CanTakeBack(GameState state) const;
    // The level played and its par, when known.
    std::optional<int> LevelId() const;
    std::optional<int> Par() const;
    // Whether blades or obstacles move in the level.
    bool LevelMoves() const;
    void ShowWin(int stars);
    void TakeBack();
    void Refresh();

    std::vector<BoardSnapshot> _before;
    int _undos = 0;
    bool _pending = false;
    bool _won = false;
};

}  // namespace Quillmarch
