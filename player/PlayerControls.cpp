/*
 * Builds the two input maps from a JSON definition and routes their actions to listener objects.
 * The constructor looks up each map and action once and keeps raw pointers into the asset, so what
 * the views return is usable only until Dispose. SetCallbacks on either view swaps that map's
 * single listener, whose address is the key its handlers are added and removed under.
 */
#include "player/PlayerControls.h"

namespace Quillmarch {

namespace {

// Turns a failed lookup into an exception, so the pointers the constructor stores are not null
// once it has finished.
template <class T>
T& Require(T* found, const std::string& source, const std::string& what) {
    if (!found) throw engine::InputDefinitionError(source + ": " + what + " is missing");
    return *found;
}

// Adds `handler` of `instance` to all three notifications of `action`, keyed by `instance`.
template <class I>
void Attach(engine::InputAction& action, I* instance, void (I::*handler)(const engine::InputCallbackContext&)) {
    // The lambda copies the raw pointer, so `instance` must stay alive until it is detached.
    auto call = [instance, handler](const engine::InputCallbackContext& c) { (instance->*handler)(c); };
    action.started.Add(call, instance);
    action.performed.Add(call, instance);
    action.canceled.Add(call, instance);
}

void Detach(engine::InputAction& action, const void* instance) {
    action.started.RemoveOwner(instance);
    action.performed.RemoveOwner(instance);
    action.canceled.RemoveOwner(instance);
}

}  // namespace

PlayerControls::PlayerControls(engine::InputSystem& input, std::string_view definition, const std::string& source)
    : asset(engine::InputActionAsset::FromJson(input, definition, source)) {
    m_Player = &Require(asset->FindActionMap("Player"), source, "map \"Player\"");
    m_Player_PointerPosition =
        &Require(m_Player->FindAction("PointerPosition"), source, "action \"Player/PointerPosition\"");
    m_Player_PointerPress = &Require(m_Player->FindAction("PointerPress"), source, "action \"Player/PointerPress\"");
    m_Editor = &Require(asset->FindActionMap("Editor"), source, "map \"Editor\"");
    m_Editor_Escape = &Require(m_Editor->FindAction("Escape"), source, "action \"Editor/Escape\"");
    m_Editor_Space = &Require(m_Editor->FindAction("Space"), source, "action \"Editor/Space\"");
    _actions = asset->actions();
}

void PlayerControls::Dispose() {
    // The maps and actions go with the asset, so the raw pointers to them are cleared too.
    asset.reset();
    _actions.clear();
    m_Player = m_Editor = nullptr;
    m_Player_PointerPosition = m_Player_PointerPress = m_Editor_Escape = m_Editor_Space = nullptr;
    m_PlayerActionsCallbackInterface = nullptr;
    m_EditorActionsCallbackInterface = nullptr;
}

void PlayerControls::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    PlayerControls& w = *m_Wrapper;
    // The previous listener is detached first; otherwise setting the same object twice would call
    // it twice for each notification.
    if (IPlayerActions* previous = w.m_PlayerActionsCallbackInterface) {
        Detach(PointerPosition(), previous);
        Detach(PointerPress(), previous);
    }
    w.m_PlayerActionsCallbackInterface = instance;
    if (!instance) return;
    Attach(PointerPosition(), instance, &IPlayerActions::OnPointerPosition);
    Attach(PointerPress(), instance, &IPlayerActions::OnPointerPress);
}

void PlayerControls::EditorActions::SetCallbacks(IEditorActions* instance) const {
    PlayerControls& w = *m_Wrapper;
    if (IEditorActions* previous = w.m_EditorActionsCallbackInterface) {
        Detach(Escape(), previous);
        Detach(Space(), previous);
    }
    w.m_EditorActionsCallbackInterface = instance;
    // Null stops here, after the detaching, and leaves the map without a listener.
    if (!instance) return;
    Attach(Escape(), instance, &IEditorActions::OnEscape);
    Attach(Space(), instance, &IEditorActions::OnSpace);
}

}  // namespace Quillmarch
