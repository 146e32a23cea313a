#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace Quillmarch::app {

struct GenerateCommand {
    // Comma-separated: walls, merge, power-ups, battles, sticky, boosters, mines, sawblades, obstacles.
    std::string mechanics = "walls";
    int minPar = 4;
    // easy, medium, hard or expert: the tier's targets instead of --min-par; empty: none.
    std::string tier;
    // Positions a rating looks at before it gives the layout up.
    long maxPositions = 20000;
    std::uint64_t seed = 1;
    int count = 1;
    int tries = 300;
    int maxMoves = 10;
    int seeds = 32;
    // Rewrites a line on `err` with how far the search is (for a terminal).
    bool progress = false;
    // Games played side by side; 0: one per core.
    int jobs = 0;
};

// `levels generate`: searches random layouts with the level solver and adds those whose robust
// par reaches the minimum to the catalogue in `dir`, each with its par, as soon as each is found.
// Answers 0 when it found `count` of them, 1 when it found fewer (it adds those it found), 2 for
// bad options (also a minimum par above the longest sequence the solver tries).
int GenerateLevels(const std::filesystem::path& dir, const GenerateCommand& command, std::ostream& out,
                   std::ostream& err);

}  // namespace Quillmarch::app
