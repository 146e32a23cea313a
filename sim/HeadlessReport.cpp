/*
 * Turns the result of a run into indented JSON text. The ordered JSON type keeps the keys in the
 * order they are written here, so reports of two runs can be compared line by line. Parts that
 * don't apply to a run are left out instead of being written empty.
 */
#include "sim/HeadlessReport.h"

#include <nlohmann/json.hpp>

namespace Quillmarch::sim {

namespace {

nlohmann::ordered_json Armies(const std::vector<HeadlessReport::Army>& armies) {
    // Made an array explicitly, so that an empty list is written as [] and not as null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& a : armies) out.push_back({{"x", a.x}, {"y", a.y}, {"soldiers", a.soldiers}});
    return out;
}

}  // namespace

std::string ReportToJson(const HeadlessReport& report) {
    nlohmann::ordered_json analytics = nlohmann::ordered_json::array();
    for (const std::string& line : report.analytics) {
        // The false turns off exceptions: text that doesn't parse comes back as a discarded value
        // and is then kept as a plain string.
        nlohmann::ordered_json entry = nlohmann::ordered_json::parse(line, nullptr, false);
        analytics.push_back(entry.is_discarded() ? nlohmann::ordered_json(line) : entry);
    }
    nlohmann::ordered_json out = {
        {"level", report.level},
        {"outcome", report.outcome},
        {"swipes", report.swipes},
        {"gameTime", report.gameTime},
        {"armies", Armies(report.armies)},
        {"enemies", Armies(report.enemies)},
        {"analytics", analytics},
        {"progress",
         {{"lastLevelFinished", report.lastLevelFinished}, {"totalLevelsFinished", report.totalLevelsFinished}}},
    };
    if (report.unsavedProgress) {
        out["unsavedProgress"] = {{"lastLevelFinished", report.unsavedProgress->first},
                                  {"totalLevelsFinished", report.unsavedProgress->second}};
    }
    if (report.analyticsLost > 0) out["analyticsLost"] = report.analyticsLost;
    if (report.render) {
        const RenderSummary& r = *report.render;
        out["render"] = {{"frames", r.frames},       {"median_ms", r.medianMs},
                         {"p95_ms", r.p95Ms},        {"drawCalls", r.drawCalls},
                         {"triangles", r.triangles}, {"shadowTriangles", r.shadowTriangles}};
    }
    return out.dump(2);
}

}  // namespace Quillmarch::sim
