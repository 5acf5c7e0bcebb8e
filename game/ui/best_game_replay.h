#pragma once
// The best game's recording as the records screen offers it: whether there is one to watch, and
// watching it. The app registers one on the scene; without one nothing can be watched.

namespace game {

class BestGameReplay {
public:
    virtual ~BestGameReplay() = default;
    virtual bool HasBestGame() const = 0;
    // Starts the replay in the window; the records screen stays as it was for when it ends.
    virtual void Watch() = 0;
};

}  // namespace game
