#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Solver.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

// What a generated layout holds besides its walls, one army and one enemy.
enum class Mechanic { Merge, PowerUps, Battles, Sticky, Boosters, Mines, Sawblades, Obstacles };

// "merge,sticky,mines" (also "walls", which every layout has); false with the name it does not know.
bool ParseMechanics(std::string_view list, std::vector<Mechanic>& mechanics, std::string& problem);

// The draws of one search; the same seed gives the same layouts on every platform.
class LayoutDraws {
public:
    explicit LayoutDraws(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // A whole number from lo to hi, both included.
    int Between(int lo, int hi);
    bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
    std::uint64_t _state;
};

// A walled room of 7 to 10 cells a side with the mechanics asked for: an active record with id 1,
// no par, and soldier counts from 1 to 9.
TilemapData RandomLayout(const std::vector<Mechanic>& mechanics, LayoutDraws& draws);

struct GenerateOptions {
    std::vector<Mechanic> mechanics;
    int minPar = 4;
    std::uint64_t seed = 1;
    int count = 1;
    // Layouts tried before the search gives up.
    int tries = 300;
};

struct Generated {
    TilemapData level;
    SolveResult result;
};

// Tries random layouts until `count` of them have a robust shortest win of at least `minPar`
// moves, and answers those, longest first, each with its par set. `solve` answers a layout's
// shortest robust win: the level solver, or a stand-in in tests.
std::vector<Generated> Generate(const GenerateOptions& options,
                                const std::function<SolveResult(const TilemapData&)>& solve);

}  // namespace Quillmarch::solver
