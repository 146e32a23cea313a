#pragma once

#include <string>

namespace engine {

// One binding of an action to a control, as written in the definition.
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;          // "<Pointer>/position"
    std::string interactions;  // "Press(behavior=2)"
    std::string processors;
    std::string groups;  // control scheme groups, separated by ';'
    std::string action;  // name of the action it drives
    bool isComposite = false;
    bool isPartOfComposite = false;
};

// The press interaction: when a button counts as pressed and which edges perform the action.
struct PressInteraction {
    enum class Behavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };
    Behavior behavior = Behavior::PressOnly;
    float pressPoint = 0.5f;
};

}  // namespace engine
