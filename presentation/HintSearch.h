#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace Quillmarch {

// The position a hint starts from: the level being played and the swipes made in it so far,
// letters U, D, L and R, by which the position can be rebuilt; and the board itself, to be read
// during the request only, where it can be taken as it stands.
struct HintRequest {
    int levelId = 0;
    std::string moves;
    const engine::Scene* board = nullptr;
};

// A search for the next move of a shortest win, done a little at a time so that no frame
// waits for it.
class HintSearch {
public:
    virtual ~HintSearch() = default;
    // Does one small piece of the work; true once the search is over.
    virtual bool Step() = 0;
    // Once over: the first move of a shortest win ('U', 'D', 'L' or 'R'), none when no win was found.
    virtual std::optional<char> NextMove() const = 0;
    // Once over without a move: true when no sequence of moves wins from the position, false when
    // the search could not tell (it gave up, or the position could not be rebuilt).
    virtual bool NoWin() const { return false; }
};

// Starts a search; the game has hints only when it is given one.
using HintSearchFactory = std::function<std::unique_ptr<HintSearch>(const HintRequest&)>;

}  // namespace Quillmarch
