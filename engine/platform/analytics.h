#pragma once
// The analytics client: named events are buffered and, on flush, appended as JSON lines
// ({"event":"level_start","seq":1,"time":...}) to a file in the data folder.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit Analytics(std::filesystem::path file);

    void ReportEvent(const std::string& name);
    // Appends the buffered events, each line whole, and clears the buffer; on a write failure
    // none of them is in the file, the buffer is kept for the next flush, and a warning is
    // logged once per kind of failure.
    void Flush();

    std::size_t PendingCount() const { return _pending.size(); }
    // True from a failed flush until one succeeds.
    bool IsFailing() const { return _failing; }

private:
    struct Event {
        std::string Name;
        std::uint64_t Sequence = 0;
        double UnixTime = 0.0;
    };

    std::filesystem::path _file;
    std::vector<Event> _pending;
    std::uint64_t _nextSequence = 1;
    bool _failing = false;
    std::set<std::string> _reported;
};

}  // namespace engine
