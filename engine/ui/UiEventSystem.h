#pragma once

#include <memory>

#include "engine/input/InputControl.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;
class Graphic;
class InputActionAsset;
class Scene;

enum class PointerPhase { Down, Move, Up };

// Sends pointer and key input to the UI of its scene: one per scene. It reads the engine's
// pointer and keyboard through input actions of its own, so the window, touch and the headless
// runner's scripted pointer all press buttons the same way; tests may also feed it directly.
class UiEventSystem final : public Component {
public:
    UiEventSystem();
    ~UiEventSystem() override;

    // Feeds one pointer change (screen pixels, origin at the bottom left). Answers whether a UI
    // element took it.
    bool HandlePointer(PointerPhase phase, Vec2 screenPosition);
    // A key pressed: edits the focused input field, then tells `onKeyPressed`.
    void HandleKey(Key key);
    UiEvent<Key> onKeyPressed;

    // The topmost graphic under the point, across the scene's canvases, or null.
    Graphic* RaycastGraphic(Vec2 screenPosition) const;
    // The object that would get a press at the point: the nearest one at or above the topmost
    // graphic that handles the pointer. Null over empty screen.
    GameObject* PressTarget(Vec2 screenPosition) const;
    GameObject* pressed() const { return _pressed.Get(); }
    GameObject* selected() const { return _selected.Get(); }
    void SetSelected(GameObject* object);

    // The scene's event system, or null.
    static UiEventSystem* Find(const Scene& scene);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Send(GameObject& target, void (IPointerHandler::*call)(const PointerEventData&));

    Handle<GameObject> _pressed;
    Handle<GameObject> _selected;
    PointerEventData _event;
    bool _down = false;
    std::unique_ptr<InputActionAsset> _actions;
};

}  // namespace engine
