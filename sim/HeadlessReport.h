#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quillmarch::sim {

// How fast a run's frames were drawn: times to the end of each drawing, and the median frame's
// draw calls and triangles (into the picture and into the shadow map).
struct RenderSummary {
    int frames = 0;
    double medianMs = 0;
    double p95Ms = 0;
    int drawCalls = 0;
    long triangles = 0;
    long shadowTriangles = 0;
};

// What a headless run ended with, as written by --report.
struct HeadlessReport {
    struct Army {
        int x = 0;
        int y = 0;
        int soldiers = 0;
        friend bool operator==(const Army&, const Army&) = default;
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
    std::optional<RenderSummary> render;  // runs that drew every frame
};

// One JSON object: level, outcome, swipes, gameTime, armies, enemies, analytics, progress;
// unsavedProgress and analyticsLost when something could not be stored, and render when the run
// drew every frame.
std::string ReportToJson(const HeadlessReport& report);

}  // namespace Quillmarch::sim
