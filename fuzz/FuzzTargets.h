#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

// One entry per reader of outside data. Each feeds the bytes to its reader as the game would
// (writing them to a file in `scratch` where the reader takes a file) and lets only the
// reader's own answer come back: any other exception, a crash or a sanitizer report is a fault.
namespace Quillmarch::fuzz {

using Target = void (*)(std::span<const std::uint8_t> bytes, const std::filesystem::path& scratch);

struct NamedTarget {
    std::string_view name;
    Target run;
};

std::span<const NamedTarget> Targets();
// Null when no target has this name.
Target FindTarget(std::string_view name);

}  // namespace Quillmarch::fuzz
