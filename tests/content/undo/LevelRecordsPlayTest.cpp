#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/LevelAssets.h"
#include "content/undo/UndoController.h"
#include "core/LevelRecords.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "sim/HeadlessGame.h"
#include "support/PlayedGame.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Level 5 is won in par with RD (par 2); its army stands against walls above and to the left,
// so U and L are moves that change nothing.
std::unique_ptr<sim::HeadlessGame> Win(const testsupport::TempDir& data, const std::string& swipes) {
    sim::HeadlessGame::Settings settings;
    settings.dataDir = data.path().string();
    settings.level = 5;
    settings.swipes = swipes;
    auto game = testsupport::PlayedGame(settings);
    if (!game) return game;
    EXPECT_EQ(game->Report().outcome, "won") << swipes;
    return game;
}

int LitStars(sim::HeadlessGame& game) {
    const auto* undo = game.Engine().scenes().current()->FindComponent<UndoController>();
    int lit = 0;
    for (const auto& star : undo->wonStars) {
        if (star && star->gameObject().activeSelf() && star->color.a > 0.5f) ++lit;
    }
    return lit;
}

TEST(LevelRecords, StarsFollowTheMovesAgainstPar) {
    const struct {
        int moves;
        std::optional<int> par;
        int stars;
    } cases[] = {{3, 5, 3}, {5, 5, 3}, {6, 5, 2}, {7, 5, 2}, {8, 5, 1}, {4, std::nullopt, 0}};
    for (const auto& c : cases) EXPECT_EQ(LevelRecords::Stars(c.moves, c.par), c.stars) << c.moves;
}

// Wins in and over par, with undos, in one data folder: the best win and its stars stay, wins and
// undos add up, the first win's day is kept, and the save is the game's own file as ever.
TEST(LevelRecords, WinsInAndOverParAreRecordedBesideTheSave) {
    testsupport::TempDir data;
    auto over = Win(data, "UULLRD");  // 6 moves: one star
    ASSERT_TRUE(over);
    EXPECT_EQ(LitStars(*over), 1);
    const std::string save = Read(data.path() / "player.data");
    over.reset();
    auto inPar = Win(data, "RLzzRD");  // 2 moves, 2 undos: three stars
    ASSERT_TRUE(inPar);
    EXPECT_EQ(LitStars(*inPar), 3);
    const LevelRecord record = inPar->Engine().scenes().current()->FindComponent<LevelRecords>()->Get(5);
    EXPECT_EQ(record.bestMoves, 2);
    EXPECT_EQ(record.stars, 3);
    EXPECT_EQ(record.wins, 2);
    EXPECT_EQ(record.undos, 2);
    EXPECT_EQ(record.firstWin.size(), 10u);
    EXPECT_EQ(Read(data.path() / "player.data"), save);

    std::string error;
    const std::string file = Read(data.path() / "records.json");
    const auto stored = LevelRecordsFile::Decode({file.begin(), file.end()}, error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->at(5), record);
}

// A designer's par that a player beats is reported once, with the win; a wait before a blade is
// no move, so where something moves fewer moves than the par are nothing to report.
TEST(LevelRecords, AWinBelowParIsReportedWhereNothingMoves) {
    const auto events = [](const std::string& file, int par, const std::string& swipes) {
        std::string problem;
        auto level = ReadLevelFile(content::ShippedLevelsDir() / file, problem);
        EXPECT_TRUE(level) << problem;
        level->par = par;
        sim::HeadlessGame::Settings settings;
        settings.game.levelRecord = *level;
        settings.swipes = swipes;
        auto game = testsupport::PlayedGame(settings);
        std::vector<std::string> out;
        if (!game) return out;
        for (const auto& line : game->Report().analytics) {
            const auto json = nlohmann::json::parse(line);
            out.push_back(json.value("event", "") + " " + json.value("name", "") +
                          (json.contains("moves") ? " " + json["moves"].dump() + "/" + json["par"].dump() : ""));
        }
        return out;
    };
    EXPECT_EQ(events("Level_5.json", 5, "RD"),
              (std::vector<std::string>{"level_started ", "level_completed ", "custom_event below_par 2/5"}));
    EXPECT_EQ(events("Level_5.json", 2, "RD"), (std::vector<std::string>{"level_started ", "level_completed "}));
    EXPECT_EQ(events("Level_42.json", 2, ".U"), (std::vector<std::string>{"level_started ", "level_completed "}));
}

TEST(LevelRecords, ADamagedFileIsSetAsideNotOverwritten) {
    testsupport::TempDir data;
    const std::string damaged = R"({"levels": {"5": {"stars": 9}}})";
    std::ofstream(data.path() / "records.json") << damaged;
    auto game = Win(data, "RD");
    ASSERT_TRUE(game);
    EXPECT_EQ(Read(data.path() / "records.json.corrupt"), damaged);
    std::string error;
    const std::string file = Read(data.path() / "records.json");
    const auto fresh = LevelRecordsFile::Decode({file.begin(), file.end()}, error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_EQ(fresh->at(5).wins, 1);
}

}  // namespace
}  // namespace Quillmarch
