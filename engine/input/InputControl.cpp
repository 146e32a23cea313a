/*
 * Turns key names and binding paths into the controls the devices report. A path is cut into a
 * layout between angle brackets and a control name after the slash; pointer layouts accept a few
 * fixed names, while keyboard names go through the key table. A path that fits neither gives an
 * empty optional.
 */
#include "engine/input/InputControl.h"

#include <array>

namespace engine {

namespace {

// Indexed by the value of Key, so the order must follow the enum: entry 9 is "a" for Key::A and
// entry 35 is "0" for Key::Digit0.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "escape", "space", "enter", "tab", "backspace", "upArrow", "downArrow", "leftArrow", "rightArrow", "a", "b", "c",
    "d",      "e",     "f",     "g",   "h",         "i",       "j",         "k",         "l",          "m", "n", "o",
    "p",      "q",     "r",     "s",   "t",         "u",       "v",         "w",         "x",          "y", "z", "0",
    "1",      "2",     "3",     "4",   "5",         "6",       "7",         "8",         "9",
};

}  // namespace

std::string_view KeyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::optional<ControlRef> ParseControlPath(std::string_view path) {
    if (path.size() < 3 || path.front() != '<') return std::nullopt;
    const auto close = path.find('>');
    // The length is tested before the slash is read, so a path ending in '>' is refused without
    // reading past its end.
    if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') return std::nullopt;
    // In "<Mouse>/press" the '>' is at 6, which leaves "Mouse" here and "press" from index 8.
    const std::string_view layout = path.substr(1, close - 1);
    const std::string_view control = path.substr(close + 2);
    if (layout == "Pointer" || layout == "Mouse" || layout == "Touchscreen") {
        if (control == "position") return ControlRef{InputDeviceKind::Pointer, kPointerPosition, ControlType::Vector2};
        if (control == "press" || control == "leftButton") {
            return ControlRef{InputDeviceKind::Pointer, kPointerPress, ControlType::Button};
        }
        return std::nullopt;
    }
    if (layout == "Keyboard") {
        if (auto key = KeyFromName(control)) {
            return ControlRef{InputDeviceKind::Keyboard, static_cast<int>(*key), ControlType::Button};
        }
    }
    return std::nullopt;
}

}  // namespace engine
