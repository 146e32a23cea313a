#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"

namespace Quillmarch {

// The game's input actions: map "Player" (pointer position and press) and map "Editor"
// (the Escape and Space development keys), built from their JSON definition.
class PlayerControls {
public:
    using CallbackContext = engine::InputCallbackContext;

    // Builds the set from the definition text; throws engine::InputDefinitionError when it cannot
    // be read or a map or action is missing, naming `source`.
    PlayerControls(engine::InputSystem& input, std::string_view definition, const std::string& source);
    PlayerControls(const PlayerControls&) = delete;
    PlayerControls& operator=(const PlayerControls&) = delete;
    ~PlayerControls() { Dispose(); }

    // Destroys the set; the views and actions are gone afterwards.
    void Dispose();

    std::optional<engine::InputBinding> bindingMask() const { return asset->bindingMask; }
    void setBindingMask(std::optional<engine::InputBinding> mask) { asset->bindingMask = std::move(mask); }
    std::optional<std::vector<engine::InputDeviceKind>> devices() const { return asset->devices; }
    void setDevices(std::optional<std::vector<engine::InputDeviceKind>> devices) {
        asset->devices = std::move(devices);
    }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset->controlSchemes(); }

    bool Contains(const engine::InputAction& action) const { return asset && asset->Contains(action); }
    // The set's actions, map by map; `for (engine::InputAction* a : controls)` walks them.
    const std::vector<engine::InputAction*>& Actions() const { return _actions; }
    auto begin() const { return _actions.begin(); }
    auto end() const { return _actions.end(); }
    void Enable() { asset->Enable(); }
    void Disable() { asset->Disable(); }

    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnPointerPosition(const CallbackContext& context) = 0;
        virtual void OnPointerPress(const CallbackContext& context) = 0;
    };
    class IEditorActions {
    public:
        virtual ~IEditorActions() = default;
        virtual void OnEscape(const CallbackContext& context) = 0;
        virtual void OnSpace(const CallbackContext& context) = 0;
    };

    // View of map "Player".
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerControls& wrapper) : m_Wrapper(&wrapper) {}
        engine::InputAction& PointerPosition() const { return *m_Wrapper->m_Player_PointerPosition; }
        engine::InputAction& PointerPress() const { return *m_Wrapper->m_Player_PointerPress; }
        engine::InputActionMap& Get() const { return *m_Wrapper->m_Player; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        operator engine::InputActionMap&() const { return Get(); }
        // Moves all three notifications of both actions to `instance` (none: to nobody).
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        PlayerControls* m_Wrapper;
    };

    // View of map "Editor".
    class EditorActions {
    public:
        explicit EditorActions(PlayerControls& wrapper) : m_Wrapper(&wrapper) {}
        engine::InputAction& Escape() const { return *m_Wrapper->m_Editor_Escape; }
        engine::InputAction& Space() const { return *m_Wrapper->m_Editor_Space; }
        engine::InputActionMap& Get() const { return *m_Wrapper->m_Editor; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        operator engine::InputActionMap&() const { return Get(); }
        void SetCallbacks(IEditorActions* instance) const;

    private:
        PlayerControls* m_Wrapper;
    };

    PlayerActions Player() { return PlayerActions(*this); }
    EditorActions Editor() { return EditorActions(*this); }

    std::unique_ptr<engine::InputActionAsset> asset;

private:
    engine::InputActionMap* m_Player = nullptr;
    IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
    engine::InputAction* m_Player_PointerPosition = nullptr;
    engine::InputAction* m_Player_PointerPress = nullptr;
    engine::InputActionMap* m_Editor = nullptr;
    IEditorActions* m_EditorActionsCallbackInterface = nullptr;
    engine::InputAction* m_Editor_Escape = nullptr;
    engine::InputAction* m_Editor_Space = nullptr;
    std::vector<engine::InputAction*> _actions;
};

}  // namespace Quillmarch
