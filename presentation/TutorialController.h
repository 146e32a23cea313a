#pragma once

#include <optional>
#include <string>

#include "core/BusLink.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quillmarch {

// The swipe hint at the start of every level: a hand that presses, slides and lets go in a
// loop, with a line of text. Levels 1 to 4 each teach one gesture and keep the hint up until the
// player makes it; every other level shows a general hint that the first swipe removes.
class TutorialController final : public engine::Component {
public:
    BusLink eventManager;
    engine::Handle<engine::GameObject> tutorialScreen;
    engine::Handle<engine::RectTransform> tutorialPointer;
    engine::Handle<engine::Image> tutorialPointerImage;
    engine::Handle<engine::CanvasGroup> tutorialGroup;
    engine::Handle<engine::Text> tutorialText;
    engine::Handle<engine::RectTransform> waypoint1;
    engine::Handle<engine::RectTransform> waypoint2;
    engine::Handle<engine::RectTransform> waypoint3;
    engine::Handle<engine::RectTransform> waypoint4;
    engine::Handle<engine::RectTransform> textPosition1;
    engine::Handle<engine::RectTransform> textPosition2;
    float swipeAnimDuration = 1.0f;
    float fadeAnimDuration = 0.3f;
    float swipeIntervalDuration = 0.8f;
    float pressAnimDuration = 0.3f;
    // The hand's image points up, for swipes up; turned by this many degrees it points right,
    // for swipes across, and by 180 down.
    float pointerAcrossAngle = -90.0f;
    std::string tutorialText1 = "Swipe right to move right";
    std::string tutorialText2 = "Swipe left to move left";
    std::string tutorialText3 = "Swipe up/down to move vertically";
    std::string tutorialText4 = "Swipe down to merge soldiers";
    std::string defaultLevelText = "Swipe to start playing";
    // Canvas units kept between the hint's line and the board.
    float boardGap = 24.0f;
    // Canvas units under the top of the screen kept for the level label.
    float topClearance = 180.0f;

    void ShowTutorial(int id);
    void OnPointerSwipe(engine::Vec2 normalizedDir);
    void DoSwipeTutorial(engine::Vec2 pos1, engine::Vec2 pos2, engine::Vec2 textPos, const std::string& text,
                         bool pointLeft);
    void DoDefaultTutorial();
    void KillAllTweens();

    int CurrentTutorial() const { return _currentTutorial; }
    const engine::TweenHandle& TutorialSequence() const { return _tutorialSequence; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The hint layer's opacity and the pointer's image, taken from their objects when missing.
    void TakeParts();
    // Whether a swipe in `dir` removes the hint now showing.
    bool Dismisses(engine::Vec2 dir) const;
    // The world box around the level's tiles, read once the level is built.
    void MeasureBoard();
    // Moves the line off the board as it stands on the current screen.
    void PlaceText();

    struct Box {
        engine::Vec3 min, max;
    };
    std::optional<Box> _board;
    engine::Vec2 _wantedTextPosition;
    float _pointerTop = 0;
    engine::Vec2 _placedFor;

    engine::TweenHandle _tutorialSequence;
    int _currentTutorial = 0;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
