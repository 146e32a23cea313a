/*
 * Keeps the swipes of the current level as a string of letters, hands it to a step-by-step search
 * when the bulb is pressed, and shows the answer as an arrow with the tutorial's hand, or as a
 * no-win line. A load, a loss, a win, a swipe or an undo drops the running search and hides what
 * is shown, since both belong to one position only. Update counts the wait for the offer and
 * drives the search. Refresh derives the bulb from the state, so it is called after the state has
 * changed.
 */
#include "presentation/HintController.h"

#include "engine/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "presentation/TutorialController.h"

namespace Quillmarch {

namespace {

constexpr engine::Color kBulbLit{1.0f, 0.84f, 0.2f, 1.0f};
constexpr engine::Color kBulbThinking{0.55f, 0.55f, 0.6f, 1.0f};

// The vertical axis is tested first, so a diagonal such as (1, 1) gives 'U'. With neither part
// beyond 0.5, as in (0.3, 0.4), there is no letter.
std::optional<char> Letter(engine::Vec2 dir) {
    if (dir.y > 0.5f) return 'U';
    if (dir.y < -0.5f) return 'D';
    if (dir.x < -0.5f) return 'L';
    if (dir.x > 0.5f) return 'R';
    return std::nullopt;
}

// Which way the move goes on the screen, y up.
engine::Vec2 ScreenDirection(char move) {
    switch (move) {
        case 'U':
            return {0, 1};
        case 'L':
            return {-1, 0};
        case 'D':
            return {0, -1};
        default:
            return {1, 0};
    }
}

// Degrees that turn a head drawn pointing right toward the move.
float HeadAngle(char move) {
    switch (move) {
        case 'U':
            return 90;
        case 'L':
            return 180;
        case 'D':
            return 270;
        default:
            return 0;
    }
}

// Lays the arrow's shaft and head out along the move: children keep their places when their
// parent turns, so each is placed itself.
void PointArrow(engine::RectTransform* shaft, engine::RectTransform* head, char move) {
    // The shaft is not turned but has its sides swapped, while the head is turned. For 'U', d is
    // (0, 1): the shaft goes to (0, -50) at 56 by 180, the head to (0, 80) at 90 degrees.
    const engine::Vec2 d = ScreenDirection(move);
    const bool across = d.y == 0;
    if (shaft) {
        shaft->anchoredPosition = d * -50.0f;
        shaft->sizeDelta = across ? engine::Vec2{180, 56} : engine::Vec2{56, 180};
    }
    if (head) {
        head->anchoredPosition = d * 80.0f;
        head->transform().setLocalEulerAngles({0, 0, HeadAngle(move)});
    }
}

engine::Vec2 At(const engine::Handle<engine::RectTransform>& marker) {
    const engine::RectTransform* rect = marker.Get();
    return rect ? rect->anchoredPosition : engine::Vec2{};
}

}  // namespace

void HintController::Awake() {
    eventManager.Take(*this);
    eventManager.On(&EventManager::OnLevelLoaded, this, &HintController::LevelLoaded);
    eventManager.On(&EventManager::OnLevelFailed, this, &HintController::LevelFailed);
    eventManager.On(&EventManager::OnLevelFinished, this, &HintController::LevelFinished);
    eventManager.On(&EventManager::OnMoveAllInDirection, this, &HintController::Swiped);
    // Nothing is on offer yet, so this hides the bulb however the scene left it.
    Refresh();
}

void HintController::OnDestroy() {
    eventManager.EndSubscriptions();
    _search.reset();
}

void HintController::Update() {
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    if (state == GameState::Playing || state == GameState::Moving) {
        // Real seconds of play, not paused ones: a phone too slow to keep up still offers the hint
        // after the same wait.
        const engine::Clock& clock = context().clock;
        if (clock.timeScale() > 0) _playedSeconds += clock.unscaledDeltaTime();
        // Testing _offered first makes this run once per level; a level offered at loading skips
        // the wait altogether.
        if (!_offered && _playedSeconds >= offerAfterSeconds) {
            _offered = true;
            Refresh();
        }
    }
    // One step a frame, in whatever state the game is. The answers are copied out before the reset
    // destroys the search, and the reset comes before Refresh so that the glass lights up again.
    if (_search && _search->Step()) {
        const std::optional<char> move = _search->NextMove();
        const bool noWin = _search->NoWin();
        _search.reset();
        // An answer that comes outside play is dropped. With neither a move nor a proven no-win
        // nothing is shown either, and the bulb can be pressed again.
        if (state == GameState::Playing || state == GameState::Moving) {
            if (move)
                Show(*move);
            else if (noWin)
                ShowNoWin();
        }
        Refresh();
    }
}

void HintController::OnBulbPressed() {
    // Offered also guards the call below: an empty std::function would throw.
    if (!Offered() || _ended || _search || _shown || _noWin) return;
    _search = searchFactory(HintRequest{_levelId, _moves, &scene()});
    Refresh();
}

void HintController::LevelLoaded(int id) {
    Hide();
    _search.reset();
    _levelId = id;
    _moves.clear();
    _playedSeconds = 0;
    // Just the latest lost level is remembered: after losing 5, loading 5 offers the hint at once,
    // but losing 6 in between makes 5 wait again.
    _offered = _lostLevel == id;
    _ended = false;
    Refresh();
}

void HintController::LevelFailed() {
    _lostLevel = _levelId;
    _ended = true;
    _search.reset();
    Hide();
    Refresh();
}

void HintController::LevelFinished() {
    _ended = true;
    _search.reset();
    Hide();
    Refresh();
}

void HintController::Swiped(engine::Vec2 dir) {
    // A swipe without a clear direction adds no letter, yet still ends the search and the hint.
    if (const auto letter = Letter(dir)) _moves += *letter;
    // A search from the position before this swipe would answer for the wrong one.
    _search.reset();
    Hide();
    Refresh();
}

// Clearing _ended brings the bulb back after a lost level. The time played and the offer are kept,
// as the level is still the same one.
void HintController::TakeBackMove() {
    if (!_moves.empty()) _moves.pop_back();
    _ended = false;
    _search.reset();
    Hide();
    Refresh();
}

void HintController::Show(char move) {
    // Set before the early return below, because Hide and OnBulbPressed go by it even when there
    // is no hand.
    _shown = move;
    if (engine::RectTransform* a = arrow.Get()) {
        a->gameObject().SetActive(true);
        PointArrow(arrowShaft.Get(), arrowHead.Get(), move);
    }
    TutorialController* hand = tutorial.Get();
    if (!hand) return;
    hand->KillAllTweens();
    if (engine::CanvasGroup* group = hand->tutorialGroup.Get()) engine::FadeTo(*group, 1, 0.3f);
    const bool across = move == 'L' || move == 'R';
    // Each axis has two markers, used in both directions: 'R' runs from waypoint1 to waypoint2 and
    // 'L' back, 'U' from waypoint3 to waypoint4 and 'D' back.
    const engine::Vec2 from = move == 'R'   ? At(hand->waypoint1)
                              : move == 'L' ? At(hand->waypoint2)
                              : move == 'U' ? At(hand->waypoint3)
                                            : At(hand->waypoint4);
    const engine::Vec2 to = move == 'R'   ? At(hand->waypoint2)
                            : move == 'L' ? At(hand->waypoint1)
                            : move == 'U' ? At(hand->waypoint4)
                                          : At(hand->waypoint3);
    hand->DoSwipeTutorial(from, to, At(across ? hand->textPosition1 : hand->textPosition2), "Try this swipe",
                          move == 'L');
}

void HintController::ShowNoWin() {
    _noWin = true;
    if (engine::Text* label = noWinLabel.Get()) {
        label->text = _moves.empty() ? noWinRestartText : noWinUndoText;
        label->gameObject().SetActive(true);
    }
}

void HintController::Hide() {
    if (engine::RectTransform* a = arrow.Get()) a->gameObject().SetActive(false);
    _noWin = false;
    if (engine::Text* label = noWinLabel.Get()) label->gameObject().SetActive(false);
    // The hand is shared with the tutorial. Without this return, each level load and swipe would
    // kill the tutorial's own tweens, though no hint was using them.
    if (!_shown) return;
    _shown.reset();
    if (TutorialController* hand = tutorial.Get()) {
        hand->KillAllTweens();
        if (engine::CanvasGroup* group = hand->tutorialGroup.Get()) engine::FadeTo(*group, 0, 0.3f);
    }
}

void HintController::Refresh() {
    if (engine::GameObject* bulb = bulbButton.Get()) bulb->SetActive(Offered() && !_ended);
    if (engine::Image* glass = bulbGlass.Get()) glass->color = _search ? kBulbThinking : kBulbLit;
}

}  // namespace Quillmarch
