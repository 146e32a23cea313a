#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace Quillmarch {

// Keeps the screens under the title screen out of sight and out of reach while the title is shown:
// nothing but the board shows through the title, and nothing under it reacts.
class ScreenCurtain final : public engine::Component {
public:
    engine::Handle<engine::GameObject> titleScreen;
    std::vector<engine::Handle<engine::GameObject>> hidden;

protected:
    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace Quillmarch
