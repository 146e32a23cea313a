#pragma once

#include <string>
#include <string_view>

#include "engine/input/InputControl.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber };

// A one-line text entry. A click focuses it; while focused, keys typed (through the event
// system) edit `text`; Enter or a press elsewhere ends the edit.
class InputField final : public Component, public IPointerHandler {
public:
    std::string text;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    // The label that shows the text, and the one shown instead while the text is empty.
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Replaces the text (no filtering), telling the value listeners.
    void SetText(std::string value);
    // Adds what the content type and the limit allow; answers whether anything was added.
    bool Append(std::string_view typed);
    void Backspace();
    // A key typed while focused: characters, Backspace, Enter.
    void HandleKey(Key key);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Update() override;

private:
    bool Accepts(const std::string& current, char c) const;

    bool _focused = false;
};

}  // namespace engine
