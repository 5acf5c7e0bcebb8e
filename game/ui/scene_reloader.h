#pragma once
// Reloads the active scene; the app registers one as a scene service.

namespace game {

class SceneReloader {
public:
    virtual ~SceneReloader() = default;

    // Asked for from a click handler inside a frame: an implementation defers the reload
    // until that frame has ended, since the reload destroys the caller.
    virtual void ReloadActiveScene() = 0;
};

}  // namespace game
