#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class InputDeviceKind { Pointer, Keyboard };

// What a control delivers: a button (0 or 1, in the x of the value) or a two-axis vector.
enum class ControlType { Button, Vector2 };

enum class Key {
    Escape,
    Space,
    Enter,
    Tab,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Digit9) + 1;

// The control names used in binding paths ("escape", "upArrow", "a", "1").
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

// One control of one device.
struct ControlRef {
    InputDeviceKind device = InputDeviceKind::Pointer;
    int control = 0;
    ControlType type = ControlType::Button;
    friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

// Controls of the pointer.
inline constexpr int kPointerPosition = 0;
inline constexpr int kPointerPress = 1;

// Resolves a binding path: "<Pointer>/position" and "<Pointer>/press" ("<Mouse>" and
// "<Touchscreen>" name the same device, "leftButton" its press), "<Keyboard>/<key name>".
// None for a path that names no known control.
std::optional<ControlRef> ParseControlPath(std::string_view path);

}  // namespace engine
