#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file. False with the reason in `error`.
bool WriteWav16(const std::filesystem::path& file, std::span<const float> samples, int sampleRate, std::string& error);

}  // namespace engine
