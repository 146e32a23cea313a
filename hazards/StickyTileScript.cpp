/*
 * Builds one endless scaling sequence for the arrows at Start and kills it on destruction; without
 * arrows no sequence is made.
 */
#include "hazards/StickyTileScript.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace Quillmarch {

void StickyTileScript::Start() {
    engine::GameObject* arrows = arrowsTransform.Get();
    if (!arrows) return;
    engine::Transform& t = arrows->transform();
    engine::Sequence& pulse = scene().tweens().CreateSequence();
    // Both halves are written out so that each eases out on its own. The second ends at the start
    // scale, so the restart after 1 second shows no jump.
    pulse
        .Append(engine::ScaleTo(t, arrowsEndScale, PULSE_HALF_DURATION)
                    .From(arrowsStartScale)
                    .SetEase(engine::Ease::OutCubic))
        .Append(engine::ScaleTo(t, arrowsStartScale, PULSE_HALF_DURATION)
                    .From(arrowsEndScale)
                    .SetEase(engine::Ease::OutCubic))
        .SetLoops(-1, engine::LoopType::Restart);
    _arrowsSequence = pulse;
}

void StickyTileScript::OnDestroy() { _arrowsSequence.Kill(); }

}  // namespace Quillmarch
