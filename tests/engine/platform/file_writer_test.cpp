#include "engine/platform/file_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/files.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

// Every log line, with the writer's thread held inside the first one until the gate opens, so
// the test hands over more work while a write is under way. Nothing else may log meanwhile.
class Gate {
public:
    Gate() {
        _previous = Log::SetSink([this](LogLevel, std::string_view line) {
            std::unique_lock lock(_mutex);
            _lines.emplace_back(line);
            _changed.notify_all();
            _changed.wait(lock, [this] { return _open; });
        });
    }
    ~Gate() {
        Open();
        Log::SetSink(std::move(_previous));
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    void WaitForALine() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_lines.empty(); });
    }
    void Open() {
        const std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    std::vector<std::string> Lines() {
        const std::lock_guard lock(_mutex);
        return _lines;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _lines;
    bool _open = false;
    Log::Sink _previous;
};

FileWriter::Voice Saying(const std::string& written) {
    return {"not written", "going on", written};
}

class FileWriterTest : public ::testing::Test {
protected:
    ~FileWriterTest() override { FileFaults::Disarm(); }

    std::filesystem::path File(const std::string& name) const { return _folder / name; }
    void Replace(FileWriter& writer, const std::string& name, const std::string& text) {
        writer.Replace(File(name), _folder.Path(), text, Saying(name + " " + text));
    }

    TemporaryFolder _folder;
};

// Writes go in the order handed over, and a newer text of a file still waiting takes the place
// of the one before, at the end of the line.
TEST_F(FileWriterTest, WritesKeepTheirOrderAndTheNewestTextOfAFileWins) {
    FileWriter writer(FileWriter::Mode::OwnThread);
    Gate gate;
    Replace(writer, "a", "1");
    gate.WaitForALine();
    Replace(writer, "b", "1");
    Replace(writer, "c", "1");
    Replace(writer, "b", "2");
    EXPECT_FALSE(writer.IsCurrent(File("b")));
    gate.Open();
    writer.Finish();
    EXPECT_EQ(gate.Lines(), (std::vector<std::string>{"a 1", "c 1", "b 2"}));
    EXPECT_EQ(Files::ReadAllText(File("b")), "2");
    EXPECT_TRUE(writer.IsCurrent(File("b")));
}

// A delete takes the place of a write still waiting, and the file is gone in the end.
TEST_F(FileWriterTest, ADeleteReplacesAWaitingWrite) {
    std::ofstream(File("b")) << "0";
    FileWriter writer(FileWriter::Mode::OwnThread);
    Gate gate;
    Replace(writer, "a", "1");
    gate.WaitForALine();
    Replace(writer, "b", "1");
    writer.Delete(File("b"), _folder.Path(), Saying(""));
    gate.Open();
    writer.Finish();
    EXPECT_EQ(gate.Lines(), std::vector<std::string>{"a 1"});
    EXPECT_FALSE(Files::Exists(File("b")));
}

// Whoever quits without waiting still finds every write done once the writer is gone.
TEST_F(FileWriterTest, TheWriterFinishesItsWritesWhenItGoes) {
    const LogCapture quiet;
    {
        FileWriter writer(FileWriter::Mode::OwnThread);
        for (int round = 0; round < 20; ++round) {
            for (const char* name : {"settings.json", "GameSave.txt"}) {
                Replace(writer, name, std::to_string(round));
            }
        }
    }
    EXPECT_EQ(Files::ReadAllText(File("settings.json")), "19");
    EXPECT_EQ(Files::ReadAllText(File("GameSave.txt")), "19");
}

// A failed write leaves its file behind, is warned of once however often it fails alike, and
// gets one more try when the writer closes.
TEST_F(FileWriterTest, AFailedWriteIsWarnedOfOnceAndTriedAgainAtTheClose) {
    FileWriter writer(FileWriter::Mode::OwnThread);
    LogCapture log;
    FileFaults::Arm(FileFault::FailedWrite, "save", 2);
    for (const char* text : {"1", "2"}) {
        Replace(writer, "save", text);
        writer.Finish();
        EXPECT_FALSE(writer.IsCurrent(File("save")));
    }
    EXPECT_FALSE(Files::Exists(File("save")));
    EXPECT_EQ(log.Text(), "not written: Cannot write " + File("save").string() +
                              ": write failed: No space left on device; going on\n");
    writer.Close();
    EXPECT_EQ(Files::ReadAllText(File("save")), "2");
    EXPECT_TRUE(writer.IsCurrent(File("save")));
}

// Inline, each write is done before the call returns.
TEST_F(FileWriterTest, AnInlineWriterWritesAtOnce) {
    FileWriter writer(FileWriter::Mode::Inline);
    LogCapture log;
    Replace(writer, "a", "1");
    EXPECT_EQ(Files::ReadAllText(File("a")), "1");
    EXPECT_EQ(log.Text(), "a 1\n");
    writer.Delete(File("a"), _folder.Path(), Saying(""));
    EXPECT_FALSE(Files::Exists(File("a")));
}

}  // namespace
}  // namespace engine
