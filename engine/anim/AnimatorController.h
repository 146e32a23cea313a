#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
};

// A bool condition holds while the parameter equals `value`; a trigger condition holds while the
// trigger is set, and taking the transition consumes it.
struct AnimatorCondition {
    int parameter = 0;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // Normalised time of `from` (1 = its end) from which the transition may be taken.
    std::optional<float> exitTime;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;  // the first one is where the layer starts
    std::vector<AnimatorTransition> transitions;
    // Per state, the transitions that may leave it in the order they are tried: those from any
    // state (except into it itself) first, then its own, each as written. Kept by the controller.
    std::vector<std::vector<int>> tried;
};

// A state machine shared by every Animator that plays it: parameters, and per layer the states
// with their lengths and the transitions between them. Built in a few chained calls, e.g.
//
//   AnimatorController army;
//   army.Bool("IsAlive", true)
//       .State("Idle", 1.0f)
//       .State("Death", 0.5f, false)
//       .Transition("Idle", "Death").When("IsAlive", false);
//
// Naming an unknown state or parameter, or a condition before any transition, throws
// std::invalid_argument: that is a template's bug and should fail where it is written.
class AnimatorController {
public:
    AnimatorController();

    AnimatorController& Bool(std::string name, bool defaultValue = false);
    AnimatorController& Trigger(std::string name);
    // Starts a new layer; the states and transitions that follow go on it. Layer 0 exists from the start.
    AnimatorController& Layer(std::string name);
    AnimatorController& State(std::string name, float lengthSeconds, bool loop = true);
    AnimatorController& Transition(std::string_view from, std::string_view to);
    // A transition taken from whichever state the layer is in (except `to` itself).
    AnimatorController& TransitionFromAny(std::string_view to);
    // Adds a condition to the last transition. For a trigger, `value` must stay true.
    AnimatorController& When(std::string_view parameter, bool value = true);
    // Lets the last transition go only once its state has played this fraction of its length.
    AnimatorController& AfterExitTime(float normalizedTime = 1.0f);

    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& layers() const { return _layers; }
    // Index of the parameter or state, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    AnimatorTransition& LastTransition(std::string_view what);
    int RequireState(std::string_view name) const;
    void OrderTransitions();

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
};

}  // namespace engine
