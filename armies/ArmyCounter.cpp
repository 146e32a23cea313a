/*
 * Finds an army's number label, writes the count into it and pulses its scale. The three functions
 * keep no state between calls, so a caller finds the label once and passes it to the other two.
 */
#include "armies/ArmyCounter.h"

#include <string>

#include "armies/CounterLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace Quillmarch {

CounterLabel* FindCounterLabel(engine::Transform* under) {
    if (!under) return nullptr;
    for (CounterLabel* label : under->gameObject().GetComponentsInChildren<CounterLabel>()) {
        if (label->isActiveAndEnabled()) return label;
    }
    return nullptr;
}

void ShowCount(CounterLabel& label, int count) { label.text = std::to_string(count); }

void PulseCounter(CounterLabel& label, float duration, float sizeIncrease) {
    engine::Transform& t = label.transform();
    engine::TweenEngine& tweens = label.scene().tweens();
    tweens.KillTarget(t);
    // Each way takes half the time: with duration 0.4 and sizeIncrease 1.3 the scale reaches 1.3
    // after 0.2 s and 1 after 0.4 s.
    const float half = duration * 0.5f;
    tweens.CreateSequence()
        .Append(engine::ScaleTo(t, sizeIncrease, half).SetEase(engine::Ease::OutQuint))
        .Append(engine::ScaleTo(t, 1.0f, half).SetEase(engine::Ease::InQuint));
}

}  // namespace Quillmarch
