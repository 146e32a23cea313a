/*
 * Keeps a table of 32 layer names, whose index is the layer's bit, and builds masks from names.
 */
#include "engine/scene/Layers.h"

namespace engine {

Layers::Layers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return false;
    _names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) const {
    for (std::size_t i = 0; i < _names.size(); ++i) {
        // Unnamed slots are passed over, and of duplicate names the lowest bit wins.
        if (!_names[i].empty() && _names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (auto n : names) {
        const int l = NameToLayer(n);
        // Bit 5 adds 0x20 to the mask; unknown names add nothing.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine
