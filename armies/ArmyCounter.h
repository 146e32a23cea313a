#pragma once

namespace engine {
class Transform;
}

namespace Quillmarch {

class CounterLabel;

// The first active counter label on `under` or below it (`under` itself first); null when there
// is none or `under` is null.
CounterLabel* FindCounterLabel(engine::Transform* under);

// Shows `count` on the label in decimal digits.
void ShowCount(CounterLabel& label, int count);

// Grows the label to `sizeIncrease` and back to 1 over `duration` seconds. A pulse still running
// is cut off where it is, so the new one starts from the scale the label has now.
void PulseCounter(CounterLabel& label, float duration, float sizeIncrease);

}  // namespace Quillmarch
