#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Quillmarch {

// The floating number over an army or a power-up: the text it reads, drawn in the world above
// its object. Its transform's scale is what the counter pulse animates.
class CounterLabel final : public engine::Component {
public:
    std::string text;
};

}  // namespace Quillmarch
