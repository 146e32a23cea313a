/*
 * Runs a shared, read-only controller for one object: the controller holds the states and
 * transitions, and this side holds the parameter values and each layer's state and time. Methods
 * that touch those values bind first, so replacing `controller` starts them afresh at the next
 * use. Setters merely store values; Advance moves time on and takes transitions.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Reached from const queries as well, hence the mutable fields. `_warned` is kept, so a name
// already reported stays quiet under a new controller.
void Animator::Rebind() const {
    _bound = controller;
    _values.clear();
    _layers.clear();
    if (!_bound) return;
    for (const auto& p : _bound->parameters())
        _values.push_back(p.type == AnimatorParameterType::Bool && p.defaultValue ? 1 : 0);
    // After the clear, each layer is a fresh LayerState: state 0 at time 0.
    _layers.resize(_bound->layers().size());
}

// A name of the wrong type counts as missing: asking for a bool as a trigger gives -1 and a
// warning. Callers must test for -1 before indexing `_values`.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    Bind();
    const int index = _bound ? _bound->FindParameter(name) : -1;
    if (index >= 0 && _bound->parameters()[static_cast<std::size_t>(index)].type == type) return index;
    if (std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
        _warned.emplace_back(name);
        context().log.Warning("Animator on \"" + gameObject().name() + "\" has no " +
                              (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter \"" +
                              std::string(name) + "\"");
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        _values[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && _values[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) _values[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) _values[static_cast<std::size_t>(i)] = 0;
}

// Looks at `controller` directly, without binding or warning, and accepts either type.
bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers().size()) : 0; }

const AnimatorState* Animator::Current(int layer) const {
    Bind();
    if (!_bound || layer < 0 || layer >= static_cast<int>(_layers.size())) return nullptr;
    const auto& states = _bound->layers()[static_cast<std::size_t>(layer)].states;
    const int s = _layers[static_cast<std::size_t>(layer)].state;
    // A layer without states still has index 0, which this size check turns into null.
    return s < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(s)] : nullptr;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    const AnimatorState* s = Current(layer);
    return s ? std::string_view(s->name) : std::string_view();
}

float Animator::GetCurrentStateLength(int layer) const {
    const AnimatorState* s = Current(layer);
    return s ? s->length : 0.0f;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    const AnimatorState* s = Current(layer);
    if (!s) return 0.0f;
    const float time = _layers[static_cast<std::size_t>(layer)].time;
    // Time is not wrapped: 1.25 s into a state of 0.5 s gives 2.5.
    return s->length > 0.0f ? time / s->length : 1.0f;
}

bool Animator::IsInState(std::string_view name, int layer) const {
    const AnimatorState* s = Current(layer);
    return s && s->name == name;
}

void Animator::Play(std::string_view state, int layer) {
    Bind();
    if (!_bound) return;
    // FindState also answers -1 for a layer out of range, so the index below needs no check of its
    // own.
    const int index = _bound->FindState(layer, state);
    if (index < 0) return;
    _layers[static_cast<std::size_t>(layer)] = {index, 0.0f};
}

// With no conditions this is true, so such a transition goes as soon as its exit time allows.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
        return (_values[static_cast<std::size_t>(c.parameter)] != 0) == c.value;
    });
}

// Clears triggers but leaves bools as they are. Advance handles layers in order, so a trigger
// spent on layer 0 is already unset when layer 1 is tried. The new state starts at 0, and any time
// past the exit point is dropped.
void Animator::Take(LayerState& layer, const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (_bound->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
            _values[static_cast<std::size_t>(c.parameter)] = 0;
        }
    }
    layer = {t.to, 0.0f};
}

void Animator::Advance(float seconds) {
    Bind();
    if (!_bound) return;
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        const AnimatorLayer& def = _bound->layers()[l];
        if (def.states.empty()) continue;
        LayerState& layer = _layers[l];
        layer.time += seconds;
        const float length = def.states[static_cast<std::size_t>(layer.state)].length;
        // A state of length 0 counts as finished, which avoids dividing by zero and lets an exit
        // time of 1 pass at once.
        const float normalized = length > 0.0f ? layer.time / length : 1.0f;
        for (const int i : def.tried[static_cast<std::size_t>(layer.state)]) {
            const AnimatorTransition& t = def.transitions[static_cast<std::size_t>(i)];
            // With a length of 0.5 and an exit time of 1, a layer time of 0.4 gives 0.8 and waits,
            // while 0.6 gives 1.2 and may go.
            if ((t.exitTime && normalized < *t.exitTime) || !ConditionsHold(t)) continue;
            Take(layer, t);
            break;
        }
    }
}

void Animator::Update() { Advance(context().clock.deltaTime() * speed); }

}  // namespace engine
