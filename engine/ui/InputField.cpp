/*
 * Edits a string from keys and reports the changes. Characters pass from HandleKey through Append
 * and Accepts to SetText, while Update copies the result to the label. Focus lives both here and
 * in the event system's selection, and the activate and deactivate methods keep the two in step.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

void InputField::ActivateInputField() {
    if (!interactable || _focused) return;
    // Set before SetSelected, so a nested call to this method would stop at the guard above.
    _focused = true;
    if (UiEventSystem* events = UiEventSystem::Find(scene()); events && events->selected() != &gameObject()) {
        events->SetSelected(&gameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    if (UiEventSystem* events = UiEventSystem::Find(scene()); events && events->selected() == &gameObject()) {
        events->SetSelected(nullptr);
    }
    // Runs last, so listeners find the field already unfocused.
    onEndEdit.Invoke(text);
}

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    onValueChanged.Invoke(text);
}

bool InputField::Accepts(const std::string& current, char c) const {
    if (characterLimit > 0 && current.size() >= static_cast<std::size_t>(characterLimit)) return false;
    // A minus is accepted only as the first character: "-5" passes, "5-" loses its minus.
    if (contentType == InputContentType::IntegerNumber) return (c >= '0' && c <= '9') || (c == '-' && current.empty());
    return c >= ' ' && c != 0x7f;
}

bool InputField::Append(std::string_view typed) {
    std::string next = text;
    for (char c : typed) {
        // Checked against the text built so far, so the limit holds within one call: "12" plus
        // "345" with limit 3 gives "123".
        if (Accepts(next, c)) next.push_back(c);
    }
    if (next.size() == text.size()) return false;
    SetText(std::move(next));
    return true;
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Edits a copy, because SetText compares against `text` and would otherwise see no change to
    // report.
    std::string next = text;
    next.pop_back();
    SetText(std::move(next));
}

void InputField::HandleKey(Key key) {
    if (!_focused) return;
    if (key == Key::Backspace) return Backspace();
    if (key == Key::Enter) return DeactivateInputField();
    if (key == Key::Space) {
        Append(" ");
        return;
    }
    if (key >= Key::Digit0 && key <= Key::Digit9) {
        Append(std::string(1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Digit0)))));
    } else if (key >= Key::A && key <= Key::Z) {
        Append(std::string(1, static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(Key::A)))));
    }
}

void InputField::OnPointerClick(const PointerEventData& /*event*/) { ActivateInputField(); }

void InputField::Update() {
    // The bar marking the cursor goes only into the label, so listeners never receive it.
    if (Text* shown = textComponent.Get()) shown->text = _focused ? text + "|" : text;
    if (Text* hint = placeholder.Get()) hint->gameObject().SetActive(text.empty() && !_focused);
}

}  // namespace engine
