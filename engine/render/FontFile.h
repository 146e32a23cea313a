#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Whether `bytes` may be handed to the TrueType reader: a known signature and a table directory
// that stays inside the file. The reader trusts the file's offsets, so a damaged file is turned
// away before it reads any.
bool PlausibleFontFile(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
