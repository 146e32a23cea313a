#pragma once

#include <cstdint>
#include <string>

namespace Quillmarch {

// `Add` brings the soldiers standing at it; `Double` doubles the army that collects it.
enum class PowerUpType : std::int32_t { Null = 0, Double = 1, Add = 2 };

// The value's name, or its number when it has none.
std::string ToString(PowerUpType type);

}  // namespace Quillmarch
