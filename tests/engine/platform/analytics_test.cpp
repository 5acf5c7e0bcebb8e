#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/files.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::istringstream text(Files::ReadAllText(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(text, line);) {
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
    EXPECT_EQ(lines[2]["seq"], 3);
    EXPECT_GT(lines[2]["time"].get<double>(), 0.0);
}

TEST(AnalyticsTest, FailedFlushKeepsTheEvents) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "analytics.jsonl");
    Analytics analytics(folder / "analytics.jsonl");
    analytics.ReportEvent("level_finish");
    EXPECT_THROW(analytics.Flush(), std::runtime_error);
    EXPECT_EQ(analytics.PendingCount(), 1u);
}

}  // namespace
}  // namespace engine
