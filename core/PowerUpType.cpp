/*
 * Turns a power-up type into text, and falls back to the decimal number for a value outside the
 * enum.
 */
#include "core/PowerUpType.h"

namespace Quillmarch {

std::string ToString(PowerUpType type) {
    switch (type) {
        case PowerUpType::Null:
            return "Null";
        case PowerUpType::Double:
            return "Double";
        case PowerUpType::Add:
            return "Add";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Quillmarch
