#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Replaces `path` with `bytes` so that a crash or a full disk leaves either the old file or the
// new one, never a mix: write a temporary file beside it, flush and sync it, rename it over.
// On failure answers false with the reason in `error`, and the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

// Whole file, or nothing with the reason in `error`: also when `path` is not a regular file or
// holds more than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string& error,
                                                       std::size_t maxBytes = SIZE_MAX);

}  // namespace engine
