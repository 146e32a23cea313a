/*
 * Writes a play down as text that can be compared between runs. Add logs a line when the state,
 * armies or enemies change, and folds the soldiers' positions of each frame into a hash that is
 * written once per block. Text adds the unfinished block and a closing line without changing the
 * trace, so it can be called midway.
 */
#include "sim/PlayTrace.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Fnv1a.h"

namespace Quillmarch::sim {

namespace {

std::uint64_t Mix(std::uint64_t hash, std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    // Takes the value lowest byte first by shifting, so the hash doesn't depend on the machine's
    // byte order.
    for (int i = 0; i < 8; ++i, bits >>= 8) hash = engine::Fnv1a(hash, static_cast<std::uint8_t>(bits & 0xffu));
    return hash;
}

// Centimetres of a grid whose cells are a unit wide: fine enough to see a soldier move, coarse
// enough that the last bits of a float sum do not count.
std::int64_t Rounded(float v) { return std::isfinite(v) ? std::llround(static_cast<double>(v) * 100.0) : INT64_MIN; }

// The order counts: the same positions listed in another order give another hash.
std::uint64_t Positions(const std::vector<engine::Vec3>& soldiers) {
    std::uint64_t hash = engine::kFnv1aStart;
    for (const engine::Vec3& p : soldiers) hash = Mix(Mix(Mix(hash, Rounded(p.x)), Rounded(p.y)), Rounded(p.z));
    return hash;
}

std::string Hex(std::uint64_t v) {
    // Sixteen digits and the closing null.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::string Armies(const std::vector<HeadlessReport::Army>& armies) {
    std::string out;
    for (const auto& a : armies) {
        out += ' ' + std::to_string(a.x) + ',' + std::to_string(a.y) + 'x' + std::to_string(a.soldiers);
    }
    return out.empty() ? " -" : out;
}

}  // namespace

void PlayTrace::Add(const PlayFrame& frame) {
    const std::string summary =
        std::string(ToString(frame.state)) + " armies" + Armies(frame.armies) + " enemies" + Armies(frame.enemies);
    if (summary != _lastSummary) {
        _text += "frame " + std::to_string(_frames) + ' ' + summary + '\n';
        _lastSummary = summary;
    }
    _last = Positions(frame.soldiers);
    _lastSoldiers = frame.soldiers.size();
    // A _block of 0 marks a new block, which starts from the hash's start value.
    _block = Mix(_block == 0 ? engine::kFnv1aStart : _block, static_cast<std::int64_t>(_last));
    ++_frames;
    if (_frames % kBlockFrames == 0) {
        _text += "frames " + std::to_string(_frames - kBlockFrames) + '-' + std::to_string(_frames - 1) + " soldiers " +
                 Hex(_block) + '\n';
        _block = 0;
    }
}

std::string PlayTrace::Text() const {
    std::string out = _text;
    // If blocks had 60 frames, 130 frames would leave 10 over, written as 120-129.
    if (_frames % kBlockFrames != 0) {
        out += "frames " + std::to_string(_frames - _frames % kBlockFrames) + '-' + std::to_string(_frames - 1) +
               " soldiers " + Hex(_block) + '\n';
    }
    out += "end after " + std::to_string(_frames) + " frames: " + std::to_string(_lastSoldiers) + " soldiers at " +
           Hex(_last) + '\n';
    return out;
}

}  // namespace Quillmarch::sim
