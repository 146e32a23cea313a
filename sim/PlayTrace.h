#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "engine/math/Vec3.h"
#include "sim/HeadlessReport.h"

namespace Quillmarch::sim {

// Where play stands after one frame.
struct PlayFrame {
    GameState state = GameState::None;
    std::vector<HeadlessReport::Army> armies;
    std::vector<HeadlessReport::Army> enemies;
    // Every soldier of every army, players' first, in army and joining order.
    std::vector<engine::Vec3> soldiers;
};

// A compact, text fingerprint of a run, frame by frame, to tell when play changes and from which
// frame. A line names the frame whenever the state, an army's cell or its size changes; every
// `kBlockFrames` frames a digest covers the soldiers' positions in each frame of the block; the
// last line digests where the soldiers came to rest.
class PlayTrace {
public:
    static constexpr int kBlockFrames = 10;

    void Add(const PlayFrame& frame);
    // The trace so far, closed by the digest of the last frame's soldiers.
    std::string Text() const;

private:
    int _frames = 0;
    std::string _lastSummary;
    std::uint64_t _block = 0;
    std::uint64_t _last = 0;
    std::size_t _lastSoldiers = 0;
    std::string _text;
};

}  // namespace Quillmarch::sim
