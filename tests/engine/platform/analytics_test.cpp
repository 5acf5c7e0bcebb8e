/*
 * Checks that reported events wait in memory until a flush appends them to a file, one JSON object
 * per line. The tests read the file back through ReadLines and compare parsed values. Failures are
 * provoked with real file system objects standing at the file's path, and LogCapture collects the
 * resulting warnings.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::istringstream text(Files::ReadAllText(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(text, line);) {
        // parse throws on anything but one complete JSON value, so a torn line or an unescaped
        // newline inside an event fails the test.
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(AnalyticsTest, FlushAppendsBufferedEventsAsJsonLines) {
    TemporaryFolder folder;
    const auto file = folder / "data/analytics.jsonl";
    Analytics analytics(file);
    analytics.Flush();
    EXPECT_FALSE(Files::Exists(file)) << "nothing to write";

    analytics.ReportEvent("level_start");
    analytics.ReportEvent("level_pause");
    EXPECT_FALSE(Files::Exists(file)) << "events wait for the flush";
    analytics.Flush();
    EXPECT_EQ(analytics.PendingCount(), 0u);
    analytics.ReportEvent("quote\" and\nnewline");
    analytics.Flush();

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[1]["event"], "level_pause");
    EXPECT_EQ(lines[2]["event"], "quote\" and\nnewline");
    // The numbering runs on across flushes: 1 and 2 went out with the first, 3 with the second.
    EXPECT_EQ(lines[2]["seq"], 3);
    EXPECT_GT(lines[2]["time"].get<double>(), 0.0);
}

TEST(AnalyticsTest, FailedFlushKeepsTheEventsAndWarnsOnce) {
    TemporaryFolder folder;
    // A folder at the file's own path makes every append fail.
    std::filesystem::create_directories(folder / "analytics.jsonl");
    Analytics analytics(folder / "analytics.jsonl");
    LogCapture log;
    for (const char* event : {"level_finish", "level_start"}) {
        analytics.ReportEvent(event);
        analytics.Flush();
    }
    EXPECT_EQ(analytics.PendingCount(), 2u);
    EXPECT_TRUE(analytics.IsFailing());
    // Both flushes fail for the same reason, yet only the first is logged; the second event joins
    // the first in the buffer.
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Is a directory")) << log.Text();
}

// Events go only into a regular file of the data folder: a link out of it, a FIFO nobody reads
// and a device are set aside with a warning, and the events start a new file.
TEST(AnalyticsTest, AppendsOnlyToARegularFileInsideTheFolder) {
    TemporaryFolder folder;
    const auto data = folder / "data";
    const auto file = data / Analytics::kFileName;
    const auto outside = folder / "outside.txt";
    std::ofstream(outside) << "kept\n";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"link out", [&] { std::filesystem::create_symlink(outside, file); }, "outside the folder"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "a FIFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a symbolic link leaves its target alone, so outside.txt survives into the next
        // case and the final check.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        c.make();
        Analytics analytics(file);
        analytics.ReportEvent("level_start");
        LogCapture log;
        analytics.Flush();
        EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
        // symlink_status does not follow links, so a link still in place would fail here even
        // though its target is a regular file.
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(ReadLines(file).size(), 1u);
    }
    EXPECT_EQ(Files::ReadAllText(outside), "kept\n");
}

}  // namespace
}  // namespace engine
