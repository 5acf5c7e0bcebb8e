#include "engine/platform/file_faults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

// Each fault, and the step that meets it in each kind of write.
struct FaultCase {
    const char* Name;
    FileFault Fault;
    const char* Says;
    // An append renames nothing, a move aside writes nothing: neither meets the fault then.
    bool MetByAppend;
    bool MetBySetAside;
};

const FaultCase kFaults[] = {
    {"failed write", FileFault::FailedWrite, "write failed: No space left on device", true, false},
    {"short write", FileFault::ShortWrite, "write failed: No space left on device", true, false},
    {"failed fsync", FileFault::FailedSync, "fsync failed: Input/output error", true, false},
    {"failed rename", FileFault::FailedRename, "Input/output error", false, true},
    {"vanished folder", FileFault::VanishedFolder, "No such file or directory", true, true},
};

class FileFaultsTest : public ::testing::Test {
protected:
    ~FileFaultsTest() override { FileFaults::Disarm(); }

    TemporaryFolder _folder;
};

// An atomic replacement that meets any fault keeps the old file whole and leaves no temporary.
TEST_F(FileFaultsTest, AReplacementThatMeetsAFaultKeepsTheOldFile) {
    const auto file = _folder / "settings.json";
    Files::WriteDataFileAtomic(file, _folder.Path(), "old");
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.Name);
        FileFaults::Arm(c.Fault, "settings.json");
        try {
            Files::WriteDataFileAtomic(file, _folder.Path(), std::string(1000, 'n'));
            ADD_FAILURE() << "the write went through";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).find(".tmp-"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos) << error.what();
        }
        EXPECT_EQ(Files::ReadAllText(file), "old");
        EXPECT_EQ(FileNames(_folder.Path()), std::vector<std::string>{"settings.json"});
    }
    Files::WriteDataFileAtomic(file, _folder.Path(), "new");
    EXPECT_EQ(Files::ReadAllText(file), "new");
}

// An append goes in whole or not at all: a short write's part is cut off again.
TEST_F(FileFaultsTest, AnAppendThatMeetsAFaultLeavesNoPartOfItsText) {
    const auto file = _folder / "analytics.jsonl";
    Files::AppendToDataFile(file, _folder.Path(), "first\n");
    std::string expected = "first\n";
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.Name);
        FileFaults::Arm(c.Fault, "analytics.jsonl");
        const std::string line = std::string(c.Name) + "\n";
        try {
            Files::AppendToDataFile(file, _folder.Path(), line);
            EXPECT_FALSE(c.MetByAppend) << "the append went through";
            expected += line;
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(c.MetByAppend) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos) << error.what();
        }
        EXPECT_EQ(Files::ReadAllText(file), expected);
        FileFaults::Disarm();
    }
}

// A file moved aside stays where it is when the move meets a fault.
TEST_F(FileFaultsTest, AMoveAsideThatMeetsAFaultLeavesTheFile) {
    const auto file = _folder / "GameSave.txt";
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(_folder.Path());
        std::filesystem::create_directories(_folder.Path());
        std::ofstream(file) << "broken";
        FileFaults::Arm(c.Fault, "GameSave.txt");
        try {
            const auto aside = Files::SetAside(file, _folder.Path());
            EXPECT_FALSE(c.MetBySetAside) << "the move went through";
            EXPECT_EQ(Files::ReadAllText(aside), "broken");
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(c.MetBySetAside) << error.what();
            EXPECT_EQ(Files::ReadAllText(file), "broken");
        }
        FileFaults::Disarm();
    }
}

// A fault armed for one file leaves the others alone, and is spent after its count.
TEST_F(FileFaultsTest, AFaultHitsOnlyItsFileAndOnlyItsCount) {
    FileFaults::Arm(FileFault::FailedWrite, "GameSave.txt", 2);
    Files::WriteDataFileAtomic(_folder / "settings.json", _folder.Path(), "{}");
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(Files::WriteDataFileAtomic(_folder / "GameSave.txt", _folder.Path(), "{}"),
                     std::runtime_error);
    }
    Files::WriteDataFileAtomic(_folder / "GameSave.txt", _folder.Path(), "{}");
    EXPECT_TRUE(Files::Exists(_folder / "GameSave.txt"));
}

// The soak's setting: a chance from 0 to 1 and an optional seed.
TEST_F(FileFaultsTest, TheSettingIsAChanceAndASeed) {
    for (const char* good : {"0", "1", "0.25", "0.5:7"}) {
        EXPECT_NO_THROW(ArmFileFaultsFrom(good)) << good;
    }
    for (const char* bad : {"", "x", "2", "-0.1", "0.5:", "0.5:x", "0.5:-1", "nan"}) {
        EXPECT_THROW(ArmFileFaultsFrom(bad), std::invalid_argument) << bad;
    }
    ArmFileFaultsFrom("1");
    EXPECT_THROW(Files::WriteDataFileAtomic(_folder / "any.txt", _folder.Path(), "x"),
                 std::runtime_error);
    ArmFileFaultsFrom("0");
    Files::WriteDataFileAtomic(_folder / "any.txt", _folder.Path(), "x");
}

// Each fault at a settings write: the store holds the value, one warning says so, and the next
// write brings the file up to date.
TEST_F(FileFaultsTest, TheSettingsHoldThroughEveryFault) {
    const auto file = _folder / "settings.json";
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(file);
        KeyValueStore store(file);
        store.SetInt("HighScore", 5);
        FileFaults::Arm(c.Fault, "settings.json");
        LogCapture log;
        store.SetInt("HighScore", 6);
        EXPECT_EQ(store.GetInt("HighScore"), 6);
        EXPECT_EQ(KeyValueStore(file).GetInt("HighScore"), 5);
        EXPECT_TRUE(log.Contains("Settings are not saved")) << log.Text();
        store.SetInt("MissThrows", 2);
        EXPECT_EQ(KeyValueStore(file).GetInt("HighScore"), 6);
    }
}

// Each fault at an analytics flush: no line is torn, the events wait, and the next flush writes
// each of them once.
TEST_F(FileFaultsTest, AnalyticsLinesStayWholeThroughEveryFault) {
    const auto file = _folder / Analytics::kFileName;
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(file);
        Analytics analytics(file);
        const LogCapture quiet;
        analytics.ReportEvent("level_start");
        FileFaults::Arm(c.Fault, Analytics::kFileName);
        analytics.Flush();
        EXPECT_EQ(analytics.PendingCount(), c.MetByAppend ? 1u : 0u);
        FileFaults::Disarm();
        analytics.ReportEvent("level_pause");
        analytics.Flush();
        std::istringstream lines(Files::ReadAllText(file));
        std::vector<std::string> events;
        for (std::string line; std::getline(lines, line);) {
            events.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
        }
        EXPECT_EQ(events, (std::vector<std::string>{"level_start", "level_pause"}));
    }
}

// Each fault at the move aside of a settings file that is no store's: the file stays as it
// was, and the store, which must not replace it, keeps its values for the run only.
TEST_F(FileFaultsTest, ASettingsFileThatCannotBeMovedAsideIsLeftAlone) {
    const auto file = _folder / "settings.json";
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.Name);
        std::ofstream(file) << "{broken";
        FileFaults::Arm(c.Fault, "settings.json");
        const LogCapture quiet;
        {
            KeyValueStore store(file);
            store.SetInt("HighScore", 5);
        }
        FileFaults::Disarm();
        if (c.MetBySetAside) {
            EXPECT_EQ(Files::ReadAllText(file), "{broken");
        } else {
            EXPECT_EQ(KeyValueStore(file).GetInt("HighScore"), 5);
        }
        for (const auto& name : FileNames(_folder.Path())) {
            std::filesystem::remove(_folder / name);
        }
    }
}

}  // namespace
}  // namespace engine
