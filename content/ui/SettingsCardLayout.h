#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
}

namespace Quillmarch::content {

// Lays the settings card out for the screen it is open on: its toggles in one column where the
// screen is tall enough, in two side by side on a short one (a phone on its side), so that every
// toggle stays on the screen at its full size.
class SettingsCardLayout final : public engine::Component {
public:
    engine::Handle<engine::RectTransform> card;
    std::vector<engine::Handle<engine::RectTransform>> toggles;

    // Canvas units between the toggles' centres, and from the card's top to the first.
    static constexpr float kRowStep = 170;
    static constexpr float kFirstRow = 280;
    static constexpr float kColumnWidth = 780;

protected:
    // Runs while the panel is open.
    void Update() override;
};

}  // namespace Quillmarch::content
