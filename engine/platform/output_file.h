#pragma once
// A file the run writes at its end (a recording, a screenshot), checked at the start so that a
// path it cannot write fails at once rather than after the whole run.

#include <filesystem>
#include <string_view>

namespace engine {

// Throws std::invalid_argument naming the option, the path and why when the file cannot be
// written. Leaves an existing file as it was and creates none.
void CheckWritable(std::string_view option, const std::filesystem::path& path);

}  // namespace engine
