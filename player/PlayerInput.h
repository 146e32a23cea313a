#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/BusLink.h"
#include "engine/input/InputControl.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "player/PlayerControls.h"

namespace engine {
class Camera;
}

namespace Quillmarch {

class TileBase;
class TileObjectBase;

// Reads the player's finger: a press and drag across the screen is a swipe in one of four
// directions, announced with OnMoveAllInDirection. After each swipe the drag is measured
// afresh from where the pointer is, so one long drag can give several moves. While the pointer
// is down the camera leans toward the drag and a trail follows the pointer. The arrow keys and
// W, A, S, D move the armies as a swipe would.
class PlayerInput final : public engine::Component {
public:
    BusLink eventManager;
    // Minimum drag, as a share of the screen width, on either axis.
    float minDragPercentage = 0.01f;
    // Camera lean, in degrees, for a drag straight along one axis.
    float maxTiltAngle = 5.0f;
    // Share of the way toward the lean covered per second.
    float tiltRotationSpeed = 3.0f;
    // The object carrying the camera; it is the one that leans.
    engine::Handle<engine::GameObject> cameraParent;
    // Shown under the pointer while dragging.
    engine::Handle<engine::GameObject> pointerTrail;
    // Places the trail; the scene's main camera when not set.
    engine::Handle<engine::Camera> currentCamera;
    // The input action definition (PlayerControls.json).
    std::filesystem::path controlsFile;

    void OnDragStart(const PlayerControls::CallbackContext& context);
    void OnDragEnd(const PlayerControls::CallbackContext& context);
    void OnEscapeKeyPressed(const PlayerControls::CallbackContext& context);
    void OnSpaceKeyPressed(const PlayerControls::CallbackContext& context);
    // The swipe rule: a drag of more than minDragPercentage of the screen width on either axis,
    // judged while the game is Playing, moves the armies along its larger axis.
    void ProcessDragInput(engine::Vec2 rawDelta);
    // A key of the four directions, or an on-screen arrow, moves the armies under the swipe's rule.
    void OnMoveKeyPressed(engine::Key key);
    void OnArrowPressed(engine::Vec2 direction);
    static std::optional<engine::Vec2> KeyDirection(engine::Key key);
    // An army landing on a sticky tile ends the drag.
    void MovedToStickyTile(TileObjectBase* obj, TileBase* nextTile);

    bool IsDragging() const { return _isDragging; }
    engine::Vec2 StartDragPosition() const { return _startDragPosition; }
    // Null when the definition could not be used (the reason is in the log).
    PlayerControls* Controls() const { return _playerControls.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vec2 PointerPosition() const;
    // Whether a swipe or key moves the armies now: while Playing and game time runs.
    bool CanMove() const;
    void TiltToward(engine::Vec2 direction);
    void PlaceTrail(engine::Vec2 screenPoint);

    std::unique_ptr<PlayerControls> _playerControls;
    engine::Vec2 _startDragPosition;
    bool _isDragging = false;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
