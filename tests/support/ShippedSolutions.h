/*
 * Reads the solution table in README.md line by line into pairs of level id and moves.
 */
#pragma once

#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelAssets.h"

namespace testsupport {

// The solutions the levels' README gives designers, by level id.
inline std::vector<std::pair<int, std::string>> DocumentedSolutions() {
    std::ifstream in(Quillmarch::content::ShippedLevelsDir() / "README.md");
    // A row with 4 in its first column, some text next and U R in back quotes gives 4 and UR;
    // other lines are passed over.
    const std::regex row(R"(^\| (\d+) \|(?: [^|`]+ \|)+ `([UDLR. ]+)` \|)");
    std::vector<std::pair<int, std::string>> out;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row))
            out.emplace_back(std::stoi(m[1]), std::regex_replace(m[2].str(), std::regex(" "), ""));
    }
    return out;
}

}  // namespace testsupport
