/*
 * Checks how soldier settings are read from JSON: which values are taken, which fall back to
 * defaults and which message explains a refusal. Most tests write a small file into a temporary
 * folder and load it through the fixture, which keeps the last message in a shared string. The
 * last test loads the asset in the content folder.
 */
#include "armies/SoldierSettings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "content/Game.h"
#include "content/templates/ArmyTemplates.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

class SoldierSettingsTest : public ::testing::Test {
protected:
    std::optional<SoldierSettings> Load(const std::string& json) {
        const auto file = dir / "SoldierSettings.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is loaded. Each call overwrites the previous file.
        std::ofstream(file) << json;
        // Clearing the message keeps one case from passing on the text left by the case before it.
        problem.clear();
        return LoadSoldierSettings(file, problem);
    }
    testsupport::TempDir dir;
    std::string problem;
};

TEST_F(SoldierSettingsTest, FieldsLeftOutKeepTheirDefaults) {
    const auto s = Load(R"({"attractionForce": 120, "unassignedColor": [1, 0, 0, 0.5]})");
    ASSERT_TRUE(s) << problem;
    EXPECT_FLOAT_EQ(s->attractionForce, 120);
    EXPECT_EQ(s->unassignedColor, (engine::Color{1, 0, 0, 0.5f}));
    // Comparing with a default object instead of literals keeps the test valid when the defaults
    // are retuned.
    const SoldierSettings defaults;
    EXPECT_FLOAT_EQ(s->rotateToDuration, defaults.rotateToDuration);
    EXPECT_FLOAT_EQ(s->maxDistanceFromCenter, defaults.maxDistanceFromCenter);
    EXPECT_EQ(s->defaultColor, defaults.defaultColor);
}

TEST_F(SoldierSettingsTest, RefusesBadInputNamingTheFileAndTheField) {
    // Zero is refused for maxDistanceFromCenter, while the damping row covers only a negative
    // value. 1e300 is valid JSON but beyond the range of float; inside a colour it yields the
    // array message instead of "too large".
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"atractionForce": 1})", "unknown field \"atractionForce\""},
        {R"({"attractionForce": "strong"})", "field \"attractionForce\" must be a number"},
        {R"({"maxDistanceFromCenter": 0})", "field \"maxDistanceFromCenter\" must be greater than 0"},
        {R"({"bodyLinearDamping": -1})", "field \"bodyLinearDamping\" must not be negative"},
        {R"({"defaultColor": [0, 0, 1]})", "field \"defaultColor\" must be an array of 4 numbers"},
        {R"({"defaultMaterial": 3})", "field \"defaultMaterial\" must be a string"},
        {R"({"bodyMass": 1e300})", "field \"bodyMass\" is too large"},
        {R"({"defaultColor": [0, 0, -1e300, 1]})", "field \"defaultColor\" must be an array of 4 numbers"},
        {R"([1, 2])", "must hold one object"},
        {R"({"attractionForce": )", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(Load(c.json));
        EXPECT_NE(problem.find("SoldierSettings.json"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
    }
}

TEST_F(SoldierSettingsTest, AMissingFileIsReported) {
    EXPECT_FALSE(LoadSoldierSettings(dir / "none.json", problem));
    EXPECT_NE(problem.find("none.json: cannot be read"), std::string::npos) << problem;
}

TEST_F(SoldierSettingsTest, TheShippedAssetLoads) {
    EXPECT_TRUE(LoadSoldierSettings(content::ContentDir() / content::kSoldierSettingsFile, problem)) << problem;
}

}  // namespace
}  // namespace Quillmarch
