#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quillmarch::sim {

// What a headless run ended with, as written by --report.
struct HeadlessReport {
    struct Army {
        int x = 0;
        int y = 0;
        int soldiers = 0;
    };

    int level = 0;                       // id of the level played
    std::string outcome = "unfinished";  // "won", "lost" or "unfinished"
    int swipes = 0;                      // drags performed
    float gameTime = 0;                  // seconds of game time run
    std::vector<Army> armies;            // player armies, on the cells they are registered on
    std::vector<Army> enemies;
    std::vector<std::string> analytics;  // the reports made in this run, one JSON object each
    // The progress the save file holds at the end of the run.
    int lastLevelFinished = 0;
    int totalLevelsFinished = 0;
    // The game's own progress when the save file could not be brought up to it.
    std::optional<std::pair<int, int>> unsavedProgress;
    // Analytics reports that could not be appended to analytics.jsonl.
    int analyticsLost = 0;
};

// One JSON object: level, outcome, swipes, gameTime, armies, enemies, analytics, progress; and
// unsavedProgress and analyticsLost when something could not be stored.
std::string ReportToJson(const HeadlessReport& report);

}  // namespace Quillmarch::sim
