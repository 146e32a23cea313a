/*
 * Turns pointer drags and direction keys into move requests raised on the bus. The input action
 * callbacks merely note where a drag starts and that it has ended; Update does the measuring while
 * _isDragging is set, and also leans the camera and places the trail. Direction keys arrive by a
 * separate path, from the UI event system, so they do not depend on the action definition having
 * loaded. Both paths must pass CanMove before OnMoveAllInDirection is raised.
 */
#include "player/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "armies/PlayerObject.h"
#include "engine/Context.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/JsonFile.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LongPressTrigger.h"
#include "engine/ui/UiEventSystem.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {

namespace {

constexpr float kTrailDepth = 5.0f;

// Fails with the same exception type that PlayerControls throws for a bad definition, so the one
// catch in Awake covers an unreadable file too.
std::string ReadDefinition(const std::filesystem::path& file) {
    std::string error;
    const auto bytes = engine::ReadWholeFile(file, error, engine::MAX_JSON_FILE_BYTES);
    if (!bytes) throw engine::InputDefinitionError(file.string() + ": cannot be read");
    return {bytes->begin(), bytes->end()};
}

}  // namespace

void PlayerInput::Awake() {
    eventManager.Take(*this);
    try {
        _playerControls =
            std::make_unique<PlayerControls>(context().input, ReadDefinition(controlsFile), controlsFile.string());
    } catch (const engine::InputDefinitionError& e) {
        context().log.Error(std::string("Player input disabled: ") + e.what());
    }
    // After a failed load _playerControls stays null, which OnEnable, OnDisable and
    // PointerPosition test for. The callbacks capture a raw `this`; they hang on actions owned by
    // _playerControls, which OnDestroy releases.
    if (_playerControls) {
        _playerControls->Player().PointerPress().started.Add([this](const auto& c) { OnDragStart(c); }, this);
        _playerControls->Player().PointerPress().canceled.Add([this](const auto& c) { OnDragEnd(c); }, this);
        _playerControls->Editor().Escape().performed.Add([this](const auto& c) { OnEscapeKeyPressed(c); }, this);
        _playerControls->Editor().Space().performed.Add([this](const auto& c) { OnSpaceKeyPressed(c); }, this);
    }
    SubscribeToEvents();
}

void PlayerInput::Start() {
    if (!currentCamera) currentCamera = engine::Camera::Main(scene());
    // Keys are the way to play for those who cannot swipe.
    if (engine::UiEventSystem* ui = engine::UiEventSystem::Find(scene())) {
        // The listener is not removed when this component is disabled or destroyed, hence the
        // handle, which reads as empty once its target is gone, and the enabled() test.
        ui->onKeyPressed.AddListener([self = engine::Handle<PlayerInput>(this)](engine::Key key) {
            if (self && self->enabled()) self->OnMoveKeyPressed(key);
        });
    }
}

// The vectors have length one because PlayerMovement uses them as the step from one tile to the
// next, with y laid along world z.
std::optional<engine::Vec2> PlayerInput::KeyDirection(engine::Key key) {
    switch (key) {
        case engine::Key::UpArrow:
        case engine::Key::W:
            return engine::Vec2{0, 1};
        case engine::Key::DownArrow:
        case engine::Key::S:
            return engine::Vec2{0, -1};
        case engine::Key::LeftArrow:
        case engine::Key::A:
            return engine::Vec2{-1, 0};
        case engine::Key::RightArrow:
        case engine::Key::D:
            return engine::Vec2{1, 0};
        default:
            return std::nullopt;
    }
}

void PlayerInput::OnMoveKeyPressed(engine::Key key) {
    if (const std::optional<engine::Vec2> dir = KeyDirection(key)) OnArrowPressed(*dir);
}

void PlayerInput::OnArrowPressed(engine::Vec2 direction) {
    if (CanMove()) eventManager.Raise(&EventManager::OnMoveAllInDirection, direction);
}

bool PlayerInput::CanMove() const {
    // While game time stands still a move would wait and play out on resume.
    return eventManager.Ask(&EventManager::OnGetGameState) == GameState::Playing && context().clock.timeScale() != 0;
}

void PlayerInput::OnEnable() {
    if (_playerControls) _playerControls->Enable();
}

void PlayerInput::OnDisable() {
    if (_playerControls) _playerControls->Disable();
}

void PlayerInput::OnDestroy() {
    eventManager.EndSubscriptions();
    _playerControls.reset();
}

void PlayerInput::SubscribeToEvents() {
    eventManager.On(&EventManager::OnMoveObjectToTile, this, &PlayerInput::MovedToStickyTile);
}

engine::Vec2 PlayerInput::PointerPosition() const {
    return _playerControls ? _playerControls->Player().PointerPosition().ReadValue<engine::Vec2>() : engine::Vec2{};
}

void PlayerInput::OnDragStart(const PlayerControls::CallbackContext&) {
    // A press on the screens (a button, an advert card, the pause overlay) belongs to them alone.
    // The level label listens only for a long press: a swipe may start on it.
    const engine::UiEventSystem* ui = engine::UiEventSystem::Find(scene());
    // Without a UI event system nothing counts as hit and the press starts a drag.
    const engine::Graphic* hit = ui ? ui->RaycastGraphic(PointerPosition()) : nullptr;
    if (hit && !hit->gameObject().GetComponent<engine::LongPressTrigger>()) return;
    _isDragging = true;
    _startDragPosition = PointerPosition();
}

void PlayerInput::OnDragEnd(const PlayerControls::CallbackContext&) { _isDragging = false; }

void PlayerInput::OnEscapeKeyPressed(const PlayerControls::CallbackContext&) {
    eventManager.Raise(&EventManager::OnSetTimescale);
}

void PlayerInput::OnSpaceKeyPressed(const PlayerControls::CallbackContext&) {
    eventManager.Raise(&EventManager::OnTakeScreenshot);
}

void PlayerInput::Update() {
    if (_isDragging) {
        // Measured before ProcessDragInput, which may move _startDragPosition to the pointer; in
        // the frame of a swipe the lean thus still follows the drag that caused it.
        const engine::Vec2 p = PointerPosition();
        const engine::Vec2 delta = p - _startDragPosition;
        const engine::Vec2 n = delta.Normalized();
        ProcessDragInput(delta);
        TiltToward(n);
        PlaceTrail(p);
    } else {
        if (engine::GameObject* trail = pointerTrail.Get()) trail->SetActive(false);
        TiltToward({});
    }
}

void PlayerInput::ProcessDragInput(engine::Vec2 rawDelta) {
    // While moves are refused _startDragPosition stays put, so a drag made during a slide keeps
    // growing and can count as a swipe once moves are allowed again.
    if (!CanMove()) return;
    // Both axes are divided by the width, so the threshold is the same number of pixels either
    // way. With width 1000 and minDragPercentage 0.01, a drag of (8, -6) is ignored, while (30,
    // -12) gives 0.03 on x and passes. The lower bound of 1 prevents a division by zero.
    const float width = static_cast<float>(std::max(context().screen.width, 1));
    const float sx = std::clamp(rawDelta.x / width, -1.0f, 1.0f);
    const float sy = std::clamp(rawDelta.y / width, -1.0f, 1.0f);
    if (std::abs(sx) <= minDragPercentage && std::abs(sy) <= minDragPercentage) return;
    const engine::Vec2 n = rawDelta.Normalized();
    // The larger component of a unit vector is at least about 0.7, so rounding makes it 1 or -1:
    // (30, -12) normalizes to about (0.93, -0.37) and gives (1, 0). Equal components go to the
    // vertical axis.
    const engine::Vec2 dir =
        std::abs(n.x) > std::abs(n.y) ? engine::Vec2{std::round(n.x), 0.0f} : engine::Vec2{0.0f, std::round(n.y)};
    eventManager.Raise(&EventManager::OnMoveAllInDirection, dir);
    _startDragPosition = PointerPosition();
}

void PlayerInput::MovedToStickyTile(TileObjectBase* obj, TileBase* nextTile) {
    // A finger still held down then does nothing until it is lifted and pressed again.
    if (obj && engine::IsExactly<PlayerObject>(obj) && nextTile && nextTile->Kind() == TileType::Sticky)
        _isDragging = false;
}

void PlayerInput::TiltToward(engine::Vec2 direction) {
    engine::GameObject* parent = cameraParent.Get();
    if (!parent) return;
    const engine::Quat target = engine::Quat::Euler(-direction.y * maxTiltAngle, 0.0f, direction.x * maxTiltAngle);
    // The clamp keeps a long frame from swinging past the target. With a speed of 3 and a frame of
    // 0.02 s, t is 0.06.
    const float t = std::clamp(tiltRotationSpeed * context().clock.deltaTime(), 0.0f, 1.0f);
    engine::Transform& trans = parent->transform();
    // Eased a share of the way each frame, the tilt would never quite arrive; so near its aim it
    // stops there, and a board at rest is seen from a camera at rest.
    constexpr float kArrivedDegrees = 0.01f;
    const engine::Quat eased = engine::Quat::Slerp(trans.rotation(), target, t);
    trans.setRotation(engine::Quat::Angle(eased, target) < kArrivedDegrees ? target : eased);
}

void PlayerInput::PlaceTrail(engine::Vec2 screenPoint) {
    engine::GameObject* trail = pointerTrail.Get();
    if (!trail) return;
    trail->SetActive(true);
    if (const engine::Camera* camera = currentCamera.Get()) {
        trail->transform().setPosition(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, kTrailDepth}));
    }
}

}  // namespace Quillmarch
