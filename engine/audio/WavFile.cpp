/*
 * Builds a whole mono 16-bit WAV in memory, a 44-byte header and then the samples, and hands it to
 * the atomic file writer in one piece.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/services/AtomicFile.h"

namespace engine {

namespace {

// Low byte first, as RIFF wants whatever the machine: 0x1234 in 2 bytes gives 34 12.
void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav16(const std::filesystem::path& file, std::span<const float> samples, int sampleRate, std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    const auto text = [&out](const char* s) { out.insert(out.end(), s, s + 4); };
    text("RIFF");
    // Leaves out the 8 bytes of the tag and this size: two samples give 40 in a 48-byte file.
    Put(out, 36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<std::uint32_t>(sampleRate), 4);
    Put(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    text("data");
    Put(out, dataBytes, 4);
    for (const float s : samples) {
        // Clamped before scaling, since a louder sample would not fit 16 bits; -1 gives -32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put(out, static_cast<std::uint16_t>(v), 2);
    }
    // Replaced whole at the end, so a failed or killed run leaves any earlier file as it was.
    if (WriteFileAtomically(file, {reinterpret_cast<const std::uint8_t*>(out.data()), out.size()}, error)) return true;
    error = "cannot be written: " + error;
    return false;
}

}  // namespace engine
