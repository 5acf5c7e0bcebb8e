#pragma once
// The game binary's run: command line in, exit code out (0 done, 1 failed, 2 bad usage),
// so tests drive exactly what main does.

#include <ostream>

#include "app/options.h"

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

int RunApplication(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
int RunApplication(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
