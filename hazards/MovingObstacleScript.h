#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
}

namespace Quillmarch {

// A hazard that slides its "Graphics" child back and forth between two points, one second a leg.
// Like the blade it only moves: the contact-damage trigger on "Graphics" does the harm.
class MovingObstacleScript final : public engine::Component {
public:
    static constexpr float LEG_DURATION = 1.0f;
    // The ends of an obstacle that nobody gives its own.
    static constexpr engine::Vec3 DEFAULT_FIRST_POSITION{-3.0f, 0.0f, 0.5f};
    static constexpr engine::Vec3 DEFAULT_SECOND_POSITION{3.0f, 0.0f, 0.5f};

    // The moving part: the direct child named "Graphics".
    engine::Handle<engine::GameObject> graphics;

    // Gives the obstacle its own ends and starts it; the first leg heads for `pos1`.
    void Init(engine::Vec3 pos1, engine::Vec3 pos2);

    engine::Vec3 FirstPosition() const { return _firstPosition; }
    engine::Vec3 SecondPosition() const { return _secondPosition; }
    // The end the current leg heads for.
    engine::Vec3 TargetPosition() const { return _targetPosition; }
    bool IsActive() const { return _isActive; }
    // Where the obstacle is in its motion: the end it heads for and the seconds of this leg
    // gone. Resume puts an obstacle built again at the same point of the same leg.
    float LegElapsed() const;
    void Resume(engine::Vec3 target, float legElapsed);

protected:
    // An obstacle that was not given its ends by then takes the default ones and starts.
    void Start() override;
    void OnDestroy() override;

private:
    void FindGraphics();
    void MoveToTile();

    engine::Vec3 _firstPosition;
    engine::Vec3 _secondPosition;
    engine::Vec3 _targetPosition{0.0f, 0.0f, 0.0f};
    bool _isActive = false;
    engine::TweenHandle _leg;
};

}  // namespace Quillmarch
