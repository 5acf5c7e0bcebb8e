/*
 * Numbers and timestamps events when they are reported and turns them into text only when they are
 * flushed. ReportEvent touches nothing but memory. Flush joins the whole buffer into one string,
 * hands it over in one append, and empties the buffer only once that has gone through, so events
 * held back by a failure keep their number, time and order.
 */
#include "engine/platform/analytics.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/platform/files.h"

namespace engine {

namespace {

std::string EventLine(const std::string& name, std::uint64_t sequence, double unixTime) {
    const nlohmann::json line{{"event", name}, {"seq", sequence}, {"time", unixTime}};
    // An indent of -1 keeps the object on one line. The replace handler swaps invalid UTF-8 in a
    // name for U+FFFD, where the default handler would throw out of Flush.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

Analytics::Analytics(std::filesystem::path file) : _file(std::move(file)) {}

void Analytics::ReportEvent(const std::string& name) {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    _pending.push_back({name, _nextSequence++, std::chrono::duration<double>(sinceEpoch).count()});
}

void Analytics::Flush() {
    if (_pending.empty()) {
        return;
    }
    std::string text;
    for (const Event& event : _pending) {
        text += EventLine(event.Name, event.Sequence, event.UnixTime);
    }
    const std::filesystem::path folder = _file.parent_path();
    try {
        Files::CreateDirectories(folder);
        try {
            Files::AppendToDataFile(_file, folder, text);
        } catch (const RefusedFileError& error) {
            // The refused file is kept under another name and the same text starts a fresh one; a
            // runtime_error from either call here lands in the outer catch.
            const std::filesystem::path aside = Files::SetAside(_file, folder);
            Log::Warning("Analytics file " + _file.string() + " is refused (" + error.what() +
                         "); moved to " + aside.string() + ", starting a new one");
            Files::AppendToDataFile(_file, folder, text);
        }
    } catch (const std::runtime_error& error) {
        _failing = true;
        if (_reported.insert(error.what()).second) {
            Log::Warning("analytics: Cannot append analytics events to " + _file.string() + ": " +
                         error.what() + "; they wait for the next flush");
        }
        return;
    }
    _failing = false;
    _pending.clear();
}

}  // namespace engine
