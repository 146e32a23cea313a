#include "presentation/TutorialController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Quillmarch {

namespace {

engine::Vec2 AnchoredPosition(const engine::Handle<engine::RectTransform>& marker) {
    const engine::RectTransform* r = marker.Get();
    return r ? r->anchoredPosition : engine::Vec2{};
}

}  // namespace

// The first level is loaded before this component's first frame, so the parts are taken
// when it wakes already.
void TutorialController::Awake() {
    eventManager = EventManager::Instance();
    TakeParts();
    SubscribeToEvents();
}

void TutorialController::Start() { TakeParts(); }

void TutorialController::OnDestroy() {
    _tutorialSequence.Kill();
    UnsubscribeToEvents();
}

void TutorialController::TakeParts() {
    if (!tutorialGroup) {
        if (engine::GameObject* screen = tutorialScreen.Get()) tutorialGroup = screen->GetComponent<engine::CanvasGroup>();
    }
    if (!tutorialPointerImage) {
        if (engine::RectTransform* pointer = tutorialPointer.Get()) {
            tutorialPointerImage = pointer->gameObject().GetComponent<engine::Image>();
        }
    }
}

void TutorialController::SubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    bus->OnLevelLoaded.Subscribe(this, &TutorialController::ShowTutorial);
    bus->OnMoveAllInDirection.Subscribe(this, &TutorialController::OnPointerSwipe);
}

void TutorialController::UnsubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    bus->OnLevelLoaded.Unsubscribe(this, &TutorialController::ShowTutorial);
    bus->OnMoveAllInDirection.Unsubscribe(this, &TutorialController::OnPointerSwipe);
}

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
    KillAllTweens();
    if (engine::CanvasGroup* group = tutorialGroup.Get()) engine::FadeTo(*group, 1, 0.5f);
    _currentTutorial = id;
    switch (id) {
        case 1:
            DoSwipeTutorial(AnchoredPosition(waypoint1), AnchoredPosition(waypoint2), AnchoredPosition(textPosition1),
                            tutorialText1, false);
            break;
        case 2:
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
    if (image) image->color = engine::Color::White();
    if (engine::Text* label = tutorialText.Get()) {
        if (auto* rect = engine::RectTransform::Of(label->gameObject())) rect->anchoredPosition = textPos;
        label->text = text;
    }
    if (!pointer || !image) return;
    pointer->transform().setLocalScale(pointLeft ? engine::Vec3{1, -1, 1} : engine::Vec3{1, 1, 1});

    const engine::Vec2 released{200, 200};
    const engine::Vec2 pressed{160, 160};
    engine::Sequence& loop = scene().tweens().CreateSequence();
    loop.SetTarget(*pointer);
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

bool TutorialController::Dismisses(engine::Vec2 dir) const {
    switch (_currentTutorial) {
        case 1: return dir.x > 0;
        case 2: return dir.x < 0;
        case 3: return dir.y != 0;
        case 4: return dir.y < 0;
        default: return true;
    }
}

void TutorialController::OnPointerSwipe(engine::Vec2 normalizedDir) {
    const EventManager* bus = eventManager.Get();
    const GameState state = bus ? bus->GetGameStateEvent() : GameState::None;
    if (state != GameState::Playing && state != GameState::Moving) return;
    if (!Dismisses(normalizedDir)) return;
    KillAllTweens();
    if (engine::CanvasGroup* group = tutorialGroup.Get()) engine::FadeTo(*group, 0, fadeAnimDuration);
}

}  // namespace Quillmarch
