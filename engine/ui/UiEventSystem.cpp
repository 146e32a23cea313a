/*
 * Turns input actions into pointer and key events for UI objects. Awake binds three actions whose
 * callbacks end in HandlePointer and HandleKey. A press finds its target by raycast and holds it
 * in `_pressed`, so later moves and the release go to that object wherever the pointer is.
 * `_event` is shared by all phases: the position is updated on each accepted call, the press
 * position and time only on a new press. Keys go to the selected object's input field and then to
 * the listeners.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/Context.h"
#include "engine/input/InputActionAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// The path must be one that ParseControlPath can read, since its result is dereferenced at once.
void Bind(InputAction& action, const std::string& path, std::string id) {
    InputBinding binding;
    binding.id = std::move(id);
    binding.path = path;
    binding.action = action.name();
    action.AddBinding(std::move(binding), *ParseControlPath(path), std::nullopt);
}

// A disabled handler does not count, so a press on its object climbs on to a parent that has an
// enabled one.
bool HandlesPointer(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<const IPointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace

// Defined here because the header only declares InputActionAsset, and the unique_ptr needs the
// full type to destroy it.
UiEventSystem::UiEventSystem() = default;
UiEventSystem::~UiEventSystem() = default;

UiEventSystem* UiEventSystem::Find(const Scene& scene) { return scene.FindComponent<UiEventSystem>(); }

void UiEventSystem::Awake() {
    InputSystem& input = context().input;
    // A click carries no position of its own and uses the last one stored, so a press before the
    // first move needs this starting value.
    _event.position = input.pointer.position();
    _actions = std::make_unique<InputActionAsset>(input, "UI");
    InputActionMap& map = _actions->AddMap("UI", "ui");

    InputAction& point = map.AddAction("Point", "ui-point", InputActionType::PassThrough, "Vector2");
    Bind(point, "<Pointer>/position", "ui-point-binding");
    point.performed.Add([this](const InputCallbackContext& c) { HandlePointer(PointerPhase::Move, c.value); }, this);

    InputAction& click = map.AddAction("Click", "ui-click", InputActionType::PassThrough, "Button");
    Bind(click, "<Pointer>/press", "ui-click-binding");
    click.performed.Add(
        [this](const InputCallbackContext& c) {
            HandlePointer(c.value.x >= 0.5f ? PointerPhase::Down : PointerPhase::Up, _event.position);
        },
        this);

    InputAction& keys = map.AddAction("Keys", "ui-keys", InputActionType::PassThrough, "Button");
    // One action serves the whole keyboard; the callback tells the keys apart by casting the
    // control's index back to Key.
    for (int k = 0; k < kKeyCount; ++k) {
        Bind(keys, "<Keyboard>/" + std::string(KeyName(static_cast<Key>(k))), "ui-key-" + std::to_string(k));
    }
    keys.performed.Add(
        [this](const InputCallbackContext& c) {
            if (c.value.x >= 0.5f) HandleKey(static_cast<Key>(c.control.control));
        },
        this);
    _actions->Enable();
}

// The callbacks capture `this`, so the actions must not outlive the component.
void UiEventSystem::OnDestroy() { _actions.reset(); }

// Canvases are tried from the top one down, but inside a canvas the walk runs from back to front,
// so the last graphic that matches is the one on top and must overwrite earlier hits.
Graphic* UiEventSystem::RaycastGraphic(Vec2 screenPosition) const {
    const std::vector<Canvas*> canvases = CanvasesInOrder(scene());
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* hit = nullptr;
        (*it)->VisitInDrawOrder([&](GameObject& object) {
            for (const auto& c : object.components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->raycastTarget || !g->IsDrawn()) continue;
                // A group that does not block raycasts lets the point through to whatever lies
                // beneath.
                if (!CanvasGroup::At(object).blocksRaycasts) continue;
                if (g->rectTransform()->screenRect().Contains(screenPosition)) hit = g;
            }
        });
        if (hit) return hit;
    }
    return nullptr;
}

// Climbs from the hit graphic, so a press on a button's label reaches the button. Only the topmost
// graphic is tried: one with no handler at or above it hides a button beneath it.
GameObject* UiEventSystem::PressTarget(Vec2 screenPosition) const {
    Graphic* hit = RaycastGraphic(screenPosition);
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent()) {
        if (HandlesPointer(*o)) return o;
    }
    return nullptr;
}

void UiEventSystem::Send(GameObject& target, void (IPointerHandler::*call)(const PointerEventData&)) {
    // A handler may deactivate or destroy the object; hold the components by handle.
    std::vector<Handle<Component>> handlers;
    for (const auto& c : target.components()) {
        if (dynamic_cast<IPointerHandler*>(c.get())) handlers.emplace_back(c.get());
    }
    for (const auto& h : handlers) {
        Component* c = h.Get();
        // Checked again just before each call, as an earlier handler in the list may have disabled
        // this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<IPointerHandler*>(c)->*call)(_event);
    }
}

bool UiEventSystem::HandlePointer(PointerPhase phase, Vec2 screenPosition) {
    _event.position = screenPosition;
    switch (phase) {
        case PointerPhase::Down: {
            // A second press while one is held is ignored and keeps the first target.
            if (_down) return _pressed.Get() != nullptr;
            _down = true;
            _event.pressPosition = screenPosition;
            _event.pressTime = context().clock.unscaledTime();
            GameObject* target = PressTarget(screenPosition);
            _pressed = target;
            // Asked apart from the target: a plain panel without handlers still takes the press,
            // so the answer is true although nothing is sent.
            const bool overUi = RaycastGraphic(screenPosition) != nullptr;
            // A press on anything but an input field clears the selection. This comes before
            // OnPointerDown, so a selection made by a handler stands.
            SetSelected(target && target->GetComponent<InputField>() ? target : nullptr);
            if (target) Send(*target, &IPointerHandler::OnPointerDown);
            return overUi;
        }
        case PointerPhase::Move:
            if (GameObject* target = _pressed.Get(); target && _down) Send(*target, &IPointerHandler::OnPointerMove);
            return _pressed.Get() != nullptr;
        case PointerPhase::Up: {
            if (!_down) return false;
            _down = false;
            GameObject* target = _pressed.Get();
            // Cleared before the handlers run, so they already see `pressed()` as null.
            _pressed.Reset();
            if (!target) return false;
            Send(*target, &IPointerHandler::OnPointerUp);
            // Released over the element it was pressed on: a click.
            if (PressTarget(screenPosition) == target) Send(*target, &IPointerHandler::OnPointerClick);
            return true;
        }
    }
    return false;
}

void UiEventSystem::SetSelected(GameObject* object) {
    GameObject* previous = _selected.Get();
    if (previous == object) return;
    // Stored before the old field is deactivated, so code run by that already sees the new
    // selection. Null just clears it.
    _selected = object;
    if (previous) {
        if (auto* field = previous->GetComponent<InputField>()) field->DeactivateInputField();
    }
}

void UiEventSystem::HandleKey(Key key) {
    if (GameObject* s = _selected.Get()) {
        if (auto* field = s->GetComponent<InputField>()) field->HandleKey(key);
    }
    // Listeners hear the key whether or not a field was there to take it.
    onKeyPressed.Invoke(key);
}

}  // namespace engine
