#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays an AnimatorController on its object. Parameters change at once; transitions are taken at
// the animator's next update (at most one per layer per update), so right after SetBool the
// current state is still the one that was playing. Every update first advances the current
// states' time by deltaTime × speed and then takes the transitions whose conditions hold.
// Unknown parameter names are ignored, with one warning per name.
class Animator final : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    int layerCount() const;
    // The state playing on `layer`; empty name and length 0 without a controller or such a layer.
    std::string_view GetCurrentStateName(int layer = 0) const;
    float GetCurrentStateLength(int layer = 0) const;
    // Time in the current state over its length: 1 at the end of its first play, and more after.
    float GetCurrentStateNormalizedTime(int layer = 0) const;
    bool IsInState(std::string_view name, int layer = 0) const;
    // Jumps to a state at once, from its start. Unknown names are ignored.
    void Play(std::string_view state, int layer = 0);

    // One update of `seconds` (Update does it with the frame's deltaTime × speed).
    void Advance(float seconds);

protected:
    void Update() override;

private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;
    };

    // Binds the runtime state to the controller the first time it is needed or after it changed.
    void Bind() const {
        if (_bound != controller) Rebind();
    }
    void Rebind() const;
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    const AnimatorState* Current(int layer) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Take(LayerState& layer, const AnimatorTransition& t);

    mutable std::shared_ptr<const AnimatorController> _bound;
    mutable std::vector<std::uint8_t> _values;  // a byte per parameter: read every update
    mutable std::vector<LayerState> _layers;
    mutable std::vector<std::string> _warned;
};

}  // namespace engine
