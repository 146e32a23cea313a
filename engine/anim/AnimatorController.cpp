/*
 * Builds an animation state machine through chained calls that work on the last layer, and answers
 * name lookups with indices. Names are resolved as each call is made, so parameters and states
 * must be declared before the conditions and transitions that use them. States and parameters are
 * appended and not removed, which keeps stored indices valid. After a new state or transition the
 * layer's try order is rebuilt for Animator to walk.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

namespace engine {

// The base layer guarantees that `_layers.back()` exists for the calls that follow.
AnimatorController::AnimatorController() { _layers.push_back({"Base Layer", {}, {}, {}}); }

AnimatorController& AnimatorController::Bool(std::string name, bool defaultValue) {
    _parameters.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::Trigger(std::string name) {
    _parameters.push_back({std::move(name), AnimatorParameterType::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::Layer(std::string name) {
    _layers.push_back({std::move(name), {}, {}, {}});
    return *this;
}

AnimatorController& AnimatorController::State(std::string name, float lengthSeconds, bool loop) {
    // Searches the last layer alone, so the same name may appear on different layers. The check
    // must come before `name` is moved from.
    if (FindState(static_cast<int>(_layers.size()) - 1, name) >= 0) {
        throw std::invalid_argument("Animator state \"" + name + "\" is defined twice on layer \"" +
                                    _layers.back().name + "\"");
    }
    _layers.back().states.push_back({std::move(name), lengthSeconds > 0.0f ? lengthSeconds : 0.0f, loop});
    // The new state needs a list of its own, and a TransitionFromAny written earlier must reach it
    // too.
    OrderTransitions();
    return *this;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int index = FindState(static_cast<int>(_layers.size()) - 1, name);
    if (index < 0) {
        throw std::invalid_argument("Animator transition names unknown state \"" + std::string(name) +
                                    "\" on layer \"" + _layers.back().name + "\"");
    }
    return index;
}

AnimatorController& AnimatorController::Transition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    t.from = RequireState(from);
    t.to = RequireState(to);
    _layers.back().transitions.push_back(std::move(t));
    OrderTransitions();
    return *this;
}

AnimatorController& AnimatorController::TransitionFromAny(std::string_view to) {
    AnimatorTransition t;
    // `from` stays at its default, kAnyState.
    t.to = RequireState(to);
    _layers.back().transitions.push_back(std::move(t));
    OrderTransitions();
    return *this;
}

// Rebuilds the last layer's lists from scratch, in two passes per state. With states Idle 0, Walk
// 1 and Death 2, and transitions 0 from Idle to Walk and 1 from any to Death, the lists become {1,
// 0} for Idle, {1} for Walk and empty for Death.
void AnimatorController::OrderTransitions() {
    AnimatorLayer& layer = _layers.back();
    layer.tried.assign(layer.states.size(), {});
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
        const int state = static_cast<int>(s);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
                const AnimatorTransition& t = layer.transitions[i];
                // `state` is never -1, so the second pass cannot pick up an any-state transition
                // again. A transition written from a state to itself is kept.
                const bool fromHere =
                    pass == 0 ? t.from == AnimatorTransition::kAnyState && t.to != state : t.from == state;
                if (fromHere) layer.tried[s].push_back(static_cast<int>(i));
            }
        }
    }
}

// The reference holds until the next transition is appended, since the vector may then move its
// elements.
AnimatorTransition& AnimatorController::LastTransition(std::string_view what) {
    if (_layers.back().transitions.empty()) {
        throw std::invalid_argument(std::string(what) + " given before any transition on layer \"" +
                                    _layers.back().name + "\"");
    }
    return _layers.back().transitions.back();
}

AnimatorController& AnimatorController::When(std::string_view parameter, bool value) {
    AnimatorTransition& t = LastTransition("Condition on \"" + std::string(parameter) + "\"");
    const int index = FindParameter(parameter);
    if (index < 0) {
        throw std::invalid_argument("Animator condition names unknown parameter \"" + std::string(parameter) + "\"");
    }
    if (_parameters[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger && !value) {
        throw std::invalid_argument("Animator trigger \"" + std::string(parameter) +
                                    "\" can only be waited for as set");
    }
    // Conditions add up, and all of them must hold. The try order depends on `from` and `to`
    // alone, so it needs no rebuild here.
    t.conditions.push_back({index, value});
    return *this;
}

AnimatorController& AnimatorController::AfterExitTime(float normalizedTime) {
    // A second call replaces the first value.
    LastTransition("Exit time").exitTime = normalizedTime;
    return *this;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
    const auto& states = _layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
