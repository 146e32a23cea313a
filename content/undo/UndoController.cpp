/*
 * Keeps a stack of board snapshots, one for each swipe taken, and lays out the newest to take a
 * swipe back. Bus events add to the stack and clear it; a press takes from it at once or, while
 * armies move, leaves a flag that Update or the next swipe acts on. The size of the stack is also
 * the move count, so the label, the stars and the win record follow undos without a counter of
 * their own. Refresh has to run after each change to the stack or to the won flag, to bring the
 * buttons and label up to date.
 */
#include "content/undo/UndoController.h"

#include <string>

#include "core/LevelRecords.h"
#include "engine/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/HintController.h"
#include "presentation/UIController.h"
#include "tilemap/LevelManager.h"

namespace Quillmarch {

void UndoController::Awake() {
    // The bus must be taken first: a subscription through a link without a bus is silently not
    // made.
    eventManager.Take(*this);
    eventManager.On(&EventManager::OnLevelLoaded, this, &UndoController::LevelLoaded);
    eventManager.On(&EventManager::OnMoveAllInDirection, this, &UndoController::Swiped);
    eventManager.On(&EventManager::OnLevelFinished, this, &UndoController::LevelFinished);
    eventManager.On(&EventManager::OnLevelFailed, this, &UndoController::LevelFailed);
}

void UndoController::OnDestroy() { eventManager.EndSubscriptions(); }

// Snapshots belong to the level they were taken in. One left over, or a press still waiting, would
// lay the old board out over the new level.
void UndoController::LevelLoaded(int /*id*/) {
    _before.clear();
    _undos = 0;
    _pending = false;
    _won = false;
    Refresh();
}

void UndoController::Swiped(engine::Vec2 /*dir*/) {
    // The grid movement takes swipes only while the game waits for one.
    if (eventManager.Ask(&EventManager::OnGetGameState) != GameState::Playing) return;
    // An undo asked for during the last move comes first: the swipe goes from where it leads.
    if (_pending) {
        _pending = false;
        // With three swipes kept, this leaves two, and the push below makes three again, the
        // newest now holding the board as restored.
        TakeBack();
    }
    // When no snapshot can be taken, the swipe is not counted as a move either.
    if (auto snapshot = TakeSnapshot(scene())) _before.push_back(std::move(*snapshot));
    Refresh();
}

void UndoController::LevelFinished() {
    // Set before Refresh, which hides the in-game button by it. From here until the next level is
    // loaded, CanTakeBack refuses.
    _won = true;
    _pending = false;
    const std::optional<int> par = Par();
    const int stars = LevelRecords::Stars(Moves(), par);
    if (const auto id = LevelId()) {
        if (LevelRecords* r = records.Get()) r->RecordWin(*id, Moves(), par);
        // Fewer moves than the par is a shorter win than any known: worth a designer's look. Where
        // something moves the par counts the waits for it too, which a player makes without a move.
        if (par && Moves() < *par && !LevelMoves()) {
            // With a par of 5, a win in 4 moves gets here and one in 5 does not.
            context().vendix.CustomEvent("below_par", {{"level", *id}, {"moves", Moves()}, {"par", *par}});
        }
    }
    ShowWin(stars);
    Refresh();
}

// Two stars light the first two images and dim the third. Zero stars hide all three instead of
// showing them dim.
void UndoController::ShowWin(int stars) {
    constexpr engine::Color kLit{1.0f, 0.84f, 0.2f, 1.0f};
    constexpr engine::Color kDim{1.0f, 1.0f, 1.0f, 0.25f};
    for (int i = 0; i < static_cast<int>(wonStars.size()); ++i) {
        engine::Image* star = wonStars[static_cast<std::size_t>(i)].Get();
        if (!star) continue;
        star->gameObject().SetActive(stars > 0);
        star->color = i < stars ? kLit : kDim;
    }
    if (engine::Text* label = wonMovesLabel.Get()) {
        const std::optional<int> par = Par();
        label->text = std::to_string(Moves()) + (Moves() == 1 ? " move" : " moves") +
                      (par ? ", par " + std::to_string(*par) : std::string());
    }
}

std::optional<int> UndoController::LevelId() const {
    const auto* levels = scene().FindComponent<LevelManager>();
    const TilemapBase* level = levels ? levels->currentLevel().get() : nullptr;
    return level ? std::optional<int>(level->id) : std::nullopt;
}

// One obstacle or one blade is enough. With no level loaded the answer is false.
bool UndoController::LevelMoves() const {
    const auto* levels = scene().FindComponent<LevelManager>();
    const TilemapBase* level = levels ? levels->currentLevel().get() : nullptr;
    if (!level) return false;
    if (!level->obstacles.empty()) return true;
    for (int x = 0; x < level->GetWidth(); ++x) {
        for (int y = 0; y < level->GetHeight(); ++y) {
            if (level->GetTile(x, y, false).tileTypeData.tileType == TileType::Sawblade) return true;
        }
    }
    return false;
}

std::optional<int> UndoController::Par() const {
    const auto* levels = scene().FindComponent<LevelManager>();
    const TilemapBase* level = levels ? levels->currentLevel().get() : nullptr;
    return level ? level->par : std::nullopt;
}

void UndoController::LevelFailed() { Refresh(); }

// Moving is refused because a board is not replaced in mid-move; OnUndoPressed turns that case
// into a waiting undo.
bool UndoController::CanTakeBack(GameState state) const {
    return !_before.empty() && !_won && (state == GameState::Playing || state == GameState::GameEndedLost);
}

void UndoController::OnUndoPressed() {
    // Swipes are taken while the cover fades out, so undo is too; the debug screen's field has
    // the keyboard.
    if (const UIController* ui = screens.Get(); ui && ui->IsDebugMode()) return;
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    if (state == GameState::Moving && !_before.empty() && !_won) {
        // A flag and not a count: several presses during one move take back a single swipe.
        _pending = true;
        return;
    }
    if (CanTakeBack(state)) TakeBack();
}

void UndoController::Update() {
    if (!_pending) return;
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    if (state == GameState::Moving) return;
    _pending = false;
    // The move may have ended in a loss or a win, so the state is checked afresh. A loss is taken
    // back straight away, while after a win the request is dropped.
    if (CanTakeBack(state)) TakeBack();
}

// Needs at least one snapshot, since back() on an empty vector is undefined. The state is read
// before the board is restored, because it decides below whether the lost screen has to be left.
void UndoController::TakeBack() {
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    BoardSnapshot snapshot = std::move(_before.back());
    _before.pop_back();
    ++_undos;
    RestoreSnapshot(scene(), snapshot);
    if (const auto id = LevelId()) {
        if (LevelRecords* r = records.Get()) r->RecordUndo(*id);
    }
    if (state == GameState::GameEndedLost) {
        // Must come before Refresh, which asks for the state again and would otherwise keep the
        // lost screen's button up.
        eventManager.Raise(&EventManager::OnSetGameState, GameState::Playing);
        if (UIController* ui = screens.Get()) ui->ResumePlay();
    }
    if (HintController* h = hint.Get()) h->TakeBackMove();
    Refresh();
}

// The in-game button goes by the state alone and stays up with nothing to take back, when a press
// has no effect. The lost screen's button also needs a snapshot. The label comes last because a
// missing one ends the method; it reads "4 / 6", or just "4" without a par.
void UndoController::Refresh() {
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    const bool lost = state == GameState::GameEndedLost;
    if (engine::GameObject* button = undoButton.Get()) button->SetActive(!_won && !lost);
    if (engine::GameObject* button = undoEndButton.Get()) button->SetActive(lost && !_before.empty());
    engine::Text* label = movesLabel.Get();
    if (!label) return;
    const std::optional<int> par = Par();
    label->text = std::to_string(Moves()) + (par ? " / " + std::to_string(*par) : std::string());
}

}  // namespace Quillmarch
