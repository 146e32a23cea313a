/*
 * Runs the player data store against real files in a temporary folder, and checks that what it
 * answers over the event bus and what it leaves on disk agree. A test usually plants a save, adds
 * the store to a scene, raises bus events, then compares the answers and the file's bytes with an
 * expected pair of last level id and win count. A save has to be planted before the store starts,
 * because that is when the store loads it. The later tests turn to a second game on the same
 * folder, leftover temporary files, damaged saves and failing writes, where the log is checked as
 * well.
 */
#include "core/DataManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/LevelRecords.h"
#include "core/save/NrbfBytes.h"
#include "core/save/PlayerDataFile.h"
#include "engine/services/SetAside.h"
#include "support/BusScene.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using engine::LogLevel;

// Replaces whatever the file held, since an output stream truncates on opening. The stream is a
// temporary, so it is closed when the statement ends and the next line of a test can already read
// the complete file. Binary mode keeps newline bytes as they are on Windows.
void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing reads as an empty vector, the same as a file of no bytes.
Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A base class rather than a member of the fixture, because bases are built in order before
// members: the folder has to exist when BusScene takes its path, and it is removed only after
// BusScene is gone.
struct DataFolder {
    testsupport::TempDir dir;
};

class DataManagerTest : public ::testing::Test, protected DataFolder, protected testsupport::BusScene {
protected:
    DataManagerTest() : BusScene(dir.path()) {}

    fs::path SaveFile() const { return dir / "player.data"; }
    fs::path AsideFile() const { return dir / "player.data.corrupt"; }
    // The expected file content comes from the game's own encoder, so comparisons cover the whole
    // file byte for byte and not just the two numbers.
    Bytes Saved(PlayerData data) const { return PlayerDataFile::Encode(data); }
    void WriteSave(PlayerData data) const { WriteBytes(SaveFile(), Saved(data)); }
    // Asks over the bus and not the store itself, so it also works with no store running, when
    // both numbers come back as -1.
    PlayerData Answers() const { return {bus->GetLastLevelFinishedEvent(), bus->GetTotalLevelsFinishedEvent()}; }
    DataManager& StartStore() { return Add<DataManager>("DataManager"); }
    // The reference is dead after this. A test that starts several stores in turn stops each one
    // first, so that a single store answers the bus and the next one loads from disk.
    void StopStore(DataManager& store) {
        scene().Destroy(store.gameObject());
        Step();
    }
};

TEST_F(DataManagerTest, FirstStartWritesAFreshRecordAndAnswersZero) {
    const DataManager& store = StartStore();
    EXPECT_EQ(store.filePath, dir.path().string() + "/player.data");
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({0, 0}));
    EXPECT_EQ(Answers(), PlayerData(0, 0));
    EXPECT_TRUE(context.log.entries().empty());
}

TEST_F(DataManagerTest, AWinIsOnDiskBeforeTheRaiseReturns) {
    WriteSave({3, 5});
    StartStore();
    ASSERT_EQ(Answers(), PlayerData(3, 5));

    // Subscribed after the store, so it runs inside the same raise, right after the save.
    struct Witness : engine::Component {
        fs::path file;
        Bytes seen;
        void Look(int) { seen = ReadBytes(file); }
    };
    auto& witness = Add<Witness>("Witness");
    witness.file = SaveFile();
    bus->OnSetLastLevelFinished.Subscribe(&witness, &Witness::Look);

    // The win replaces the last id and adds one to the count, so {3, 5} becomes {7, 6}. The
    // witness must see that on disk while the raise is still running; a save put off to a later
    // step would fail here.
    bus->SetLastLevelFinishedEvent(7);
    EXPECT_EQ(witness.seen, Saved({7, 6}));
    EXPECT_EQ(Answers(), PlayerData(7, 6));
    bus->OnSetLastLevelFinished.Unsubscribe(&witness, &Witness::Look);
}

TEST_F(DataManagerTest, BothNumbersSetTogetherAreWrittenTogether) {
    WriteSave({9, 12});
    StartStore();
    bus->SetProgressEvent(4, 4);
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({4, 4}));
    EXPECT_EQ(Answers(), PlayerData(4, 4));
}

TEST_F(DataManagerTest, EveryChangeIsWrittenAtOnce) {
    StartStore();
    bus->SetLastLevelFinishedEvent(4);
    bus->SetLastLevelFinishedEvent(4);  // winning a level again counts again
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({4, 2}));
    bus->SetTotalLevelsFinishedEvent(9);
    // Setting the total leaves the last id alone: the file goes from {4, 2} to {4, 9}.
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({4, 9}));
    // A count below zero would read back as damaged: the debug screen's jumps stop at none won.
    bus->SetTotalLevelsFinishedEvent(-1);
    EXPECT_EQ(Answers(), PlayerData(4, 0));
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({4, 0}));
    // Both numbers are held at zero here, the level id as well as the count.
    bus->SetProgressEvent(-3, -2);
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({0, 0}));
}

// The game read (3, 3); another game has since won more and saved. A win here must not undo
// those wins, while a lower level id after more wins (the replay range) is recorded as it is.
TEST_F(DataManagerTest, AWinNeverLowersTheProgressAnotherGameSaved) {
    struct Case {
        const char* what;
        PlayerData onDiskBefore;
        int won;
        PlayerData expected;
    };
    // The store holds {3, 3}, so a win makes its own count 4. Where the file's count is higher,
    // that count stays along with the larger id: with {2, 9} on disk, winning 4 gives {4, 9}.
    // Where it is not, the id just won stands even if it is lower: with {64, 3} on disk, winning 6
    // gives {6, 4}.
    const Case cases[] = {
        {"the file further on", {20, 20}, 1, {20, 20}},
        {"the file's last id lower, its count higher", {2, 9}, 4, {4, 9}},
        {"the file as this game left it", {3, 3}, 1, {1, 4}},
        {"a replay after the last level", {64, 3}, 6, {6, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave({3, 3});
        DataManager& store = StartStore();
        // Written behind the running store's back, after it has loaded {3, 3}. Swapping this with
        // the start would make the store load the newer numbers, and there would be nothing left
        // to reconcile.
        WriteSave(c.onDiskBefore);
        bus->SetLastLevelFinishedEvent(c.won);
        EXPECT_EQ(Answers(), c.expected);
        EXPECT_EQ(ReadBytes(SaveFile()), Saved(c.expected));
        StopStore(store);
    }
    // The debug reset is the one way down.
    StartStore();
    // The file holds {6, 4} from the last case, so this also shows that a reset is not held up by
    // the higher count on disk, as a win would be.
    bus->ResetPlayerDataEvent();
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({0, 0}));
}

// Game B owns the folder; game A, on the same folder, reads it but never writes it.
TEST_F(DataManagerTest, ASecondGameOnTheFolderPlaysWithoutSavingAndSaysSoOnce) {
    WriteSave({20, 20});
    StartStore();
    // The fixture's context was built before the second one, and it keeps the ownership for as
    // long as it lives.
    ASSERT_TRUE(context.ownsDataFolder());
    testsupport::BusScene second(dir.path());
    EXPECT_FALSE(second.context.ownsDataFolder());
    second.Add<DataManager>("DataManager");
    EXPECT_EQ(second.bus->GetTotalLevelsFinishedEvent(), 20);
    // A win, a reset and a changed preference are three separate reasons to write. None may reach
    // the folder, and together they may log just one warning.
    second.bus->SetLastLevelFinishedEvent(1);
    second.bus->ResetPlayerDataEvent();
    second.context.prefs.SetInt("SoundOn", 0);
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({20, 20}));
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    int warnings = 0;
    for (const auto& entry : second.context.log.entries()) warnings += entry.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(second.context.log.Contains(LogLevel::Warning, "Another game is using the data folder"));

    // The owner goes on from its own 20 wins to 21, untouched by the win and the reset in the
    // other game.
    bus->SetLastLevelFinishedEvent(21);
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({21, 21}));
}

TEST_F(DataManagerTest, ResetClearsMemoryAndFileAndSaysSo) {
    WriteSave({3, 5});
    StartStore();
    bus->ResetPlayerDataEvent();
    EXPECT_EQ(Answers(), PlayerData(0, 0));
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({0, 0}));
    EXPECT_TRUE(context.log.Contains(LogLevel::Info, "Player data was reset."));
}

TEST_F(DataManagerTest, ProgressSurvivesARestartAndAStoppedStoreAnswersNothing) {
    DataManager& first = StartStore();
    bus->SetLastLevelFinishedEvent(12);
    StopStore(first);
    // With the store gone the bus answers -1, which is different from the 0 of a player who has
    // won nothing.
    EXPECT_EQ(Answers(), PlayerData(-1, -1));
    StartStore();
    EXPECT_EQ(Answers(), PlayerData(12, 1));
}

// Two games without a data folder, one after the other in one process: each keeps its progress
// to itself, and neither writes a file.
TEST(DataManagerInMemory, AGameWithoutADataFolderKeepsItsProgressToItself) {
    testsupport::BusScene first;
    DataManager& store = first.Add<DataManager>("DataManager");
    EXPECT_EQ(store.filePath, "");
    first.bus->SetLastLevelFinishedEvent(12);
    EXPECT_EQ(first.bus->GetLastLevelFinishedEvent(), 12);
    EXPECT_TRUE(first.context.log.entries().empty());

    testsupport::BusScene second;
    second.Add<DataManager>("DataManager");
    EXPECT_EQ(second.bus->GetLastLevelFinishedEvent(), 0);
    EXPECT_EQ(second.context.storage.persistentDataPath(), "");
}

// What a killed game left in the folder goes when the next game that owns the folder starts;
// nothing of another name, and nothing while another game owns the folder.
TEST(DataManagerLeftovers, TemporaryFilesOfKilledGamesGoWhenTheNextOwnerStarts) {
    testsupport::TempDir dir;
    // These go because they carry one of the game's own file names followed by ".tmp-" and a
    // suffix. The names in the next list each miss part of that: no hyphen, a foreign file name,
    // or a damaged copy that was set aside.
    const std::vector<std::string> leftovers = {"player.data.tmp-0123456789ab", "prefs.json.tmp-zzzzzzzzzzzz",
                                                "records.json.tmp-000000000000"};
    const std::vector<std::string> others = {"player.data.tmpx", "notes.tmp-1", "player.data.corrupt"};
    const auto plant = [&] {
        for (const auto& name : leftovers) WriteBytes(dir / name, {1});
        for (const auto& name : others) WriteBytes(dir / name, {1});
    };
    plant();
    // Matches the pattern by name but is a folder, and only plain files are cleared.
    fs::create_directory(dir / "player.data.tmp-folder");
    {
        testsupport::BusScene owner(dir.path());
        owner.Add<DataManager>("DataManager");
        owner.Add<LevelRecords>("LevelRecords");
        for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
        for (const auto& name : others) EXPECT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_TRUE(fs::is_directory(dir / "player.data.tmp-folder"));

        // Planted again while the first owner is still alive, so the second game starts without
        // owning the folder and must leave the files alone: they could belong to a write in
        // progress.
        plant();
        testsupport::BusScene second(dir.path());
        second.Add<DataManager>("DataManager");
        second.Add<LevelRecords>("LevelRecords");
        for (const auto& name : leftovers) EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
}

// The size has to be below the encoded length; resize would otherwise add zero bytes instead of
// cutting.
Bytes Truncated(std::size_t size) {
    Bytes bytes = PlayerDataFile::Encode({7, 6});
    bytes.resize(size);
    return bytes;
}

Bytes WithFirstByte(std::uint8_t first) {
    Bytes bytes = PlayerDataFile::Encode({7, 6});
    bytes[0] = first;
    return bytes;
}

TEST_F(DataManagerTest, ADamagedSaveIsKeptAsideAndPlayGoesOnFromZero) {
    using testsupport::NrbfBytes;
    Bytes oversized = PlayerDataFile::Encode({7, 6});
    // A valid save padded with zeros to one byte over the limit.
    oversized.resize(DataManager::MAX_FILE_BYTES + 1);
    // Most cases break the format itself. The last two are well-formed files from the real encoder
    // and must be refused for their values alone.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"cut in the header", Truncated(9)},
        {"cut in the library name", Truncated(40)},
        {"cut in the values", Truncated(153)},
        {"without its message end", Truncated(160)},
        {"another record first", WithFirstByte(12)},
        {"another class", NrbfBytes().Start().U8(5).I32(1).Str("Quillmarch.Settings").I32(0).I32(2).U8(11).bytes},
        {"a huge length prefix", NrbfBytes().Start().U8(5).I32(1).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes},
        {"an Int64 member beyond Int32", NrbfBytes()
                                             .Start()
                                             .U8(5)
                                             .I32(1)
                                             .Str("Quillmarch.PlayerData")
                                             .I32(2)
                                             .Str("_lastLevelFinished")
                                             .Str("_totalLevelsFinished")
                                             .U8s({0, 0, 9, 8})
                                             .I32(2)
                                             .U8s({0, 0, 0, 0, 1, 0, 0, 0})
                                             .I32(6)
                                             .U8(11)
                                             .bytes},
        {"far too big", oversized},
        {"negative counts", PlayerDataFile::Encode({-5, -7})},
        {"a negative total", PlayerDataFile::Encode({3, -1})},
    };
    WriteBytes(AsideFile(), {1, 2, 3});  // an older damaged save, kept beside the newer ones
    int copy = 0;
    for (const auto& [fault, damaged] : cases) {
        SCOPED_TRACE(fault);
        // Without this, the log checks below could be met by messages from an earlier case.
        context.log.Clear();
        WriteBytes(SaveFile(), damaged);
        DataManager& store = StartStore();
        // The plain name is taken by the older copy, so the first case lands in ".1" and the
        // twelfth in ".12". Each case must get a new number, as the earlier copies stay in the
        // folder.
        const fs::path aside = AsideFile().string() + "." + std::to_string(++copy);
        EXPECT_EQ(ReadBytes(aside), damaged);
        EXPECT_EQ(Answers(), PlayerData(0, 0));
        EXPECT_EQ(ReadBytes(SaveFile()), Saved({0, 0}));
        EXPECT_TRUE(context.log.Contains(LogLevel::Warning, SaveFile().string() + " is unusable"));
        // The trailing space ends the path, so that ".1" is not matched by a message about ".10".
        EXPECT_TRUE(context.log.Contains(LogLevel::Warning, "moved it to " + aside.string() + " "));
        bus->SetLastLevelFinishedEvent(4);
        EXPECT_EQ(ReadBytes(SaveFile()), Saved({4, 1}));
        StopStore(store);
    }
    EXPECT_EQ(ReadBytes(AsideFile()), Bytes({1, 2, 3}));
}

TEST_F(DataManagerTest, ADamagedSaveThatCannotBeMovedAsideIsNeverWrittenOver) {
    // Every name for a damaged copy is taken, by files and by folders that cannot be replaced.
    for (int copy = 0; copy < engine::kMaxSetAsideCopies; ++copy) {
        const fs::path aside = AsideFile().string() + (copy ? "." + std::to_string(copy) : "");
        if (copy % 2) {
            WriteBytes(aside, {9});
        } else {
            // Creates the folder together with a child inside it. A folder that is not empty
            // cannot be replaced by a rename, while an empty one could be on some systems.
            fs::create_directories(aside / "full");
        }
    }
    const Bytes damaged = {0, 1, 2, 3, 4};
    WriteBytes(SaveFile(), damaged);
    DataManager& store = StartStore();
    EXPECT_EQ(Answers(), PlayerData(0, 0));
    // Play goes on in memory only: {4, 1} after this win, {0, 0} after the reset, {2, 1} after the
    // next win. Each of the three would normally write, and the damaged file must outlast them
    // all, the reset included.
    bus->SetLastLevelFinishedEvent(4);
    bus->ResetPlayerDataEvent();
    bus->SetLastLevelFinishedEvent(2);
    EXPECT_EQ(Answers(), PlayerData(2, 1));
    EXPECT_EQ(ReadBytes(SaveFile()), damaged);
    EXPECT_TRUE(context.log.Contains(LogLevel::Warning, "could not be moved aside"));
    int warnings = 0;
    // Counts errors as well as warnings, so saves that are held back may not log a failure each
    // time either.
    for (const auto& entry : context.log.entries()) warnings += entry.level != LogLevel::Info;
    EXPECT_EQ(warnings, 1);
    StopStore(store);
}

TEST_F(DataManagerTest, ASaveThatCannotBeOpenedIsMovedAsideToo) {
    // A folder in the save's place cannot be read as a file, yet it is moved with its contents
    // like any damaged save, which frees the name for a fresh record.
    fs::create_directory(SaveFile());
    WriteBytes(SaveFile() / "inside", {1});
    StartStore();
    EXPECT_TRUE(fs::exists(AsideFile() / "inside"));
    EXPECT_TRUE(context.log.Contains(LogLevel::Warning, "not a regular file"));
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({0, 0}));
    EXPECT_EQ(Answers(), PlayerData(0, 0));
}

TEST_F(DataManagerTest, AFailedWriteLogsWhyAndKeepsThePreviousFile) {
    WriteSave({3, 5});
    DataManager& store = StartStore();
    // The file cannot be written where a plain file stands in place of its folder.
    WriteBytes(dir / "blocked", {1});
    const std::string saveFile = store.filePath;
    // The store uses filePath at the time of each save, so changing it here makes the next write
    // fail without touching the real save.
    store.filePath = (dir / "blocked" / "player.data").string();
    bus->SetLastLevelFinishedEvent(7);
    EXPECT_TRUE(context.log.Contains(LogLevel::Error, "Could not save player data to " + store.filePath + ": "));
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({3, 5}));
    // The failed write does not take the win back: memory moves on to {7, 6} while the file stays
    // at {3, 5}.
    EXPECT_EQ(Answers(), PlayerData(7, 6));

    store.filePath = saveFile;
    bus->SetLastLevelFinishedEvent(8);
    // The count is 7, not 6, because the win that could not be written was kept in memory and
    // reaches the disk with this one.
    EXPECT_EQ(ReadBytes(SaveFile()), Saved({8, 7}));
}

}  // namespace
}  // namespace Quillmarch
