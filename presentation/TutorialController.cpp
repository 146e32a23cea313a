/*
 * Shows a looping hand and a line of text when a level loads, and fades them out once the player
 * swipes the way the hint asks. OnLevelLoaded leads to ShowTutorial, which measures the board,
 * picks waypoints and text by level id and hands them to DoSwipeTutorial; that one stores the
 * wanted text position and the pointer's top, then builds the loop. PlaceText reads those values
 * together with the measured box, so they are set before it runs, and Update calls it again when
 * the screen size changes. A swipe goes to OnPointerSwipe, which checks it against the current
 * hint.
 */
#include "presentation/TutorialController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Context.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "presentation/HintLayout.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {

namespace {

engine::Vec2 AnchoredPosition(const engine::Handle<engine::RectTransform>& marker) {
    const engine::RectTransform* r = marker.Get();
    return r ? r->anchoredPosition : engine::Vec2{};
}

// A tile reaches from just under the ground to the top of a wall block.
constexpr float kTileBottom = -0.2f;
constexpr float kTileTop = 0.65f;

engine::Vec2 ScreenSize(const engine::Screen& screen) {
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace

// The first level is loaded before this component's first frame, so the parts are taken
// when it wakes already.
void TutorialController::Awake() {
    eventManager.Take(*this);
    TakeParts();
    SubscribeToEvents();
}

// The window may change shape while the hint shows.
void TutorialController::Update() {
    if (ScreenSize(context().screen) != _placedFor) PlaceText();
}

void TutorialController::OnDestroy() {
    _tutorialSequence.Kill();
    eventManager.EndSubscriptions();
}

// Only empty handles are filled, so a part assigned beforehand is kept.
void TutorialController::TakeParts() {
    if (!tutorialGroup) {
        if (engine::GameObject* screen = tutorialScreen.Get())
            tutorialGroup = screen->GetComponent<engine::CanvasGroup>();
    }
    if (!tutorialPointerImage) {
        if (engine::RectTransform* pointer = tutorialPointer.Get()) {
            tutorialPointerImage = pointer->gameObject().GetComponent<engine::Image>();
        }
    }
}

void TutorialController::SubscribeToEvents() {
    eventManager.On(&EventManager::OnLevelLoaded, this, &TutorialController::ShowTutorial);
    eventManager.On(&EventManager::OnMoveAllInDirection, this, &TutorialController::OnPointerSwipe);
}

// Stops what is aimed at the group, the pointer, its transform and its image as well as the loop,
// so that a new hint or fade does not compete with an older one for the same alpha, size or
// position.
void TutorialController::KillAllTweens() {
    engine::TweenEngine& tweens = scene().tweens();
    if (engine::CanvasGroup* group = tutorialGroup.Get()) tweens.KillTarget(*group);
    if (engine::RectTransform* pointer = tutorialPointer.Get()) {
        tweens.KillTarget(*pointer);
        tweens.KillTarget(pointer->transform());
    }
    if (engine::Image* image = tutorialPointerImage.Get()) tweens.KillTarget(*image);
    _tutorialSequence.Kill();
}

void TutorialController::ShowTutorial(int id) {
    // The kill has to come before the fade-in, which targets the same group and would otherwise be
    // stopped with the rest.
    KillAllTweens();
    if (engine::CanvasGroup* group = tutorialGroup.Get()) engine::FadeTo(*group, 1, 0.5f);
    _currentTutorial = id;
    // Each case below ends in PlaceText, which needs the box of the level now loaded.
    MeasureBoard();
    switch (id) {
        case 1:
            DoSwipeTutorial(AnchoredPosition(waypoint1), AnchoredPosition(waypoint2), AnchoredPosition(textPosition1),
                            tutorialText1, false);
            break;
        case 2:
            // Level 2 swaps level 1's waypoints, so the hand slides the other way; level 4 does
            // the same with level 3's.
            DoSwipeTutorial(AnchoredPosition(waypoint2), AnchoredPosition(waypoint1), AnchoredPosition(textPosition1),
                            tutorialText2, true);
            break;
        case 3:
            DoSwipeTutorial(AnchoredPosition(waypoint3), AnchoredPosition(waypoint4), AnchoredPosition(textPosition2),
                            tutorialText3, false);
            break;
        case 4:
            DoSwipeTutorial(AnchoredPosition(waypoint4), AnchoredPosition(waypoint3), AnchoredPosition(textPosition2),
                            tutorialText4, false);
            break;
        default:
            _currentTutorial = 0;
            DoDefaultTutorial();
            break;
    }
}

void TutorialController::DoDefaultTutorial() {
    DoSwipeTutorial(AnchoredPosition(waypoint1), AnchoredPosition(waypoint2), AnchoredPosition(textPosition1),
                    defaultLevelText, false);
}

void TutorialController::DoSwipeTutorial(engine::Vec2 pos1, engine::Vec2 pos2, engine::Vec2 textPos,
                                         const std::string& text, bool pointLeft) {
    engine::RectTransform* pointer = tutorialPointer.Get();
    engine::Image* image = tutorialPointerImage.Get();
    // An earlier loop may have been killed halfway through a fade, so the colour starts afresh.
    if (image) image->color = engine::Color::White();
    const engine::Vec2 released{200, 200};
    const engine::Vec2 pressed{160, 160};
    if (engine::Text* label = tutorialText.Get()) label->text = text;
    _wantedTextPosition = textPos;
    // Half the pressed height is added to the higher waypoint: with y at -300 and -250 the top is
    // -250 + 80 = -170.
    _pointerTop = std::max(pos1.y, pos2.y) + pressed.y * 0.5f;
    PlaceText();
    // The line is already placed here, so a hint without a hand still shows its text.
    if (!pointer || !image) return;
    // The flip turns the upward hand downward before the rotation, so at -90 degrees it points
    // left instead of right and both horizontal hints can share pointerAcrossAngle.
    pointer->transform().setLocalScale(pointLeft ? engine::Vec3{1, -1, 1} : engine::Vec3{1, 1, 1});
    // The hand points the way it slides: up or down for a swipe along a column.
    const engine::Vec2 slide = pos2 - pos1;
    const bool along = std::fabs(slide.y) > std::fabs(slide.x);
    const float angle = !along ? pointerAcrossAngle : slide.y > 0 ? 0.0f : 180.0f;
    pointer->transform().setLocalEulerAngles({0, 0, angle});

    engine::Sequence& loop = scene().tweens().CreateSequence();
    loop.SetTarget(*pointer);
    // The move of zero length puts the hand back on pos1 at each restart. With the default
    // durations one round lasts 0.3 + 0.3 + 0.3 + 1.0 + 0.3 + 0.3 + 0.8 = 3.3 seconds.
    loop.Append(engine::AnchorPosTo(*pointer, pos1, 0))
        .Append(engine::FadeTo(*image, 1, fadeAnimDuration).From(0.0f))
        .Append(engine::SizeTo(*pointer, pressed, pressAnimDuration).From(released))
        .AppendInterval(0.3f)
        .Append(engine::AnchorPosTo(*pointer, pos2, swipeAnimDuration).SetEase(engine::Ease::OutExpo))
        .Append(engine::SizeTo(*pointer, released, pressAnimDuration))
        .Append(engine::FadeTo(*image, 0, fadeAnimDuration))
        .AppendInterval(swipeIntervalDuration)
        .SetLoops(-1, engine::LoopType::Restart);
    _tutorialSequence = loop;
}

// Walks the grid from (0, 0): a missing tile ends its column, and a missing tile at y 0 ends the
// walk. A tile without a game object is skipped but ends nothing. If no tile counts, _board stays
// empty and PlaceText keeps the wanted position.
void TutorialController::MeasureBoard() {
    _board.reset();
    for (int x = 0; eventManager.Ask(&EventManager::OnGetTile, x, 0); ++x) {
        for (int y = 0; const TileBase* tile = eventManager.Ask(&EventManager::OnGetTile, x, y); ++y) {
            if (!tile->GameObject()) continue;
            const engine::Vec3 c = tile->WorldPosition();
            const engine::Vec3 lo{c.x - 0.5f, c.y + kTileBottom, c.z - 0.5f};
            const engine::Vec3 hi{c.x + 0.5f, c.y + kTileTop, c.z + 0.5f};
            if (!_board) _board = Box{lo, hi};
            _board->min = {std::min(_board->min.x, lo.x), std::min(_board->min.y, lo.y), std::min(_board->min.z, lo.z)};
            _board->max = {std::max(_board->max.x, hi.x), std::max(_board->max.y, hi.y), std::max(_board->max.z, hi.z)};
        }
    }
}

void TutorialController::PlaceText() {
    // Recorded ahead of the early returns; otherwise Update would call this again every frame
    // while the label is missing.
    _placedFor = ScreenSize(context().screen);
    const engine::Text* label = tutorialText.Get();
    engine::RectTransform* rect = label ? engine::RectTransform::Of(label->gameObject()) : nullptr;
    if (!rect) return;
    // Starting from the wanted position each time keeps repeated calls from adding up their
    // shifts, and gives the early returns below a place to leave the line.
    rect->anchoredPosition = _wantedTextPosition;
    const engine::Canvas* canvas = rect->canvas();
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (!_board || !canvas || !camera) return;

    // The line is laid out from the middle of the screen.
    const float halfHeight = canvas->size().y * 0.5f;
    HintSpace space{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), _pointerTop,
                    halfHeight - topClearance, -halfHeight};
    // The three lowest bits of i pick min or max on x, y and z: 5 is binary 101, so max x, min y,
    // max z. Which corner ends up outermost on the screen depends on the camera, so all eight are
    // projected.
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner{(i & 1) ? _board->max.x : _board->min.x, (i & 2) ? _board->max.y : _board->min.y,
                                  (i & 4) ? _board->max.z : _board->min.z};
        const engine::Vec3 p = camera->WorldToScreenPoint(corner);
        if (p.z <= 0) return;  // a board around the camera has no edge on the screen
        const float y = canvas->ScreenToCanvas(engine::Vec2{p.x, p.y}).y - halfHeight;
        space.boardBottom = std::min(space.boardBottom, y);
        space.boardTop = std::max(space.boardTop, y);
    }
    rect->anchoredPosition.y = HintTextY(_wantedTextPosition.y, rect->sizeDelta.y, boardGap, space);
}

// The hint for level 3 accepts either vertical direction, although its hand slides only one way.
bool TutorialController::Dismisses(engine::Vec2 dir) const {
    switch (_currentTutorial) {
        case 1:
            return dir.x > 0;
        case 2:
            return dir.x < 0;
        case 3:
            return dir.y != 0;
        case 4:
            return dir.y < 0;
        default:
            return true;
    }
}

void TutorialController::OnPointerSwipe(engine::Vec2 normalizedDir) {
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    // A swipe made in another state, such as the menu, leaves the hint up.
    if (state != GameState::Playing && state != GameState::Moving) return;
    if (!Dismisses(normalizedDir)) return;
    KillAllTweens();
    if (engine::CanvasGroup* group = tutorialGroup.Get()) engine::FadeTo(*group, 0, fadeAnimDuration);
}

}  // namespace Quillmarch
