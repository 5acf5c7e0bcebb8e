#pragma once
// The game binary's run: command line in, exit code out (0 done, 1 failed, 2 bad usage),
// so tests drive exactly what main does.

#include <ostream>

#include "app/options.h"
#include "game/records/save_observer.h"

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// `saves`, when given, is told of every save, load and delete of the run's games and must
// outlive the call; it takes the place --self-check would, so the two do not go together.
int RunApplication(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   game::SaveObserver* saves = nullptr);
int RunApplication(const Options& options, std::ostream& out, std::ostream& err,
                   game::SaveObserver* saves = nullptr);

}  // namespace app
