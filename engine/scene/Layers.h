#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

// Layer names mapped to bit numbers 0..31. A few engine layers are fixed; the game adds its own.
class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;

    Layers();
    // Gives `name` the bit `layer`; answers false when the bit is out of range.
    bool Define(int layer, std::string name);
    // The layer's bit number, or -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    // Every layer but "Ignore Raycast", as rays use when no mask is given.
    static constexpr LayerMask DefaultRaycastMask() { return kAll & ~(1u << kIgnoreRaycast); }

private:
    std::array<std::string, 32> _names;
};

}  // namespace engine
