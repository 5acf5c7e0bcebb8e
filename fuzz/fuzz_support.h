#pragma once
// What every fuzz target shares: the input as text, and a silent log, so the readers' warnings
// do not drown the fuzzer's own output.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void SilenceLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

}  // namespace fuzz

// Called once by libFuzzer before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}
