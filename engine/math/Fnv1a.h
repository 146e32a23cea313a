#pragma once

#include <cstdint>

namespace engine {

// 64-bit FNV-1a: a quick, stable hash of bytes fed one at a time, for telling files and traces
// apart (not for security).
inline constexpr std::uint64_t kFnv1aStart = 14695981039346656037ull;

constexpr std::uint64_t Fnv1a(std::uint64_t hash, std::uint8_t byte) { return (hash ^ byte) * 1099511628211ull; }

}  // namespace engine
