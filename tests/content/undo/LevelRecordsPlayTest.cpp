#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/undo/UndoController.h"
#include "core/LevelRecords.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "sim/HeadlessGame.h"
#include "support/TempDir.h"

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
    settings.quiet = true;
    std::string problem;
    auto game = sim::HeadlessGame::Start(settings, problem);
    EXPECT_TRUE(game) << problem;
    if (!game) return game;
    game->Play();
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
