#pragma once
// The scene's user-interface service: knows the canvases at the scene's roots, owns the
// fonts, hit-tests the pointer, turns presses into clicks during the input step (marking on the
// input the presses it takes) and fills the renderer's 2D draw list (screen canvases in pixels,
// world labels through the camera).

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"
#include "engine/scene/ref.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_members.h"

namespace engine {

class Scene;
class SceneObject;
class Input;
class Graphic;
class Button;

class UiSystem {
public:
    static constexpr const char* kRegularFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Registers itself as the scene's UiSystem service until it dies; loads the default fonts.
    explicit UiSystem(Scene& scene);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Loaded once per path; throws std::runtime_error for a missing or broken file.
    FontPtr LoadFont(const std::string& path);
    const Font& RegularFont() const { return *_regular; }
    const Font& BoldFont() const { return *_bold; }

    // The window size that input and conversions use; Draw sets it too.
    void SetScreenSize(int widthPx, int heightPx);
    float CanvasScale() const;
    // Window pixels to canvas units and back (the canvas may be a column in a wide window).
    Vector2 ScreenToCanvas(Vector2 pixels) const;
    Vector2 CanvasToScreen(Vector2 units) const;

    // The topmost raycast-target graphic under a pixel (last in draw order), or null.
    Graphic* Raycast(Vector2 pixels) const;
    bool IsPointerOver(Vector2 pixels) const { return Raycast(pixels) != nullptr; }

    // The frame's presses and releases in the order they came, each hit-tested where it
    // happened: presses on an element are marked on the input, and a release over the button
    // its press went down on clicks it (its handlers run here).
    void ProcessInput(Input& input);

    // Fires for every completed click of any button or toggle, before its own handlers: for
    // what every tap shares, such as its sound.
    UiEvent Clicked{"UI click"};

    // Fills the list: world labels through the camera, then canvases in pixels (origin
    // bottom-left) over them.
    void Draw(DrawList2D& list, int widthPx, int heightPx, const Matrix4& mainCameraWorldToClip);

private:
    template <typename Visit>
    void VisitCanvases(Visit&& visit) const;
    void DrawWorldLabels(DrawList2D& list, const Matrix4& worldToClip);
    void Press(Input& input, std::size_t index);
    void Release(Vector2 pixels);
    void RefreshTints() const;

    Scene& _scene;
    // Walking a registry brings its order up to date, which hit-testing may need.
    mutable UiMembers _members;
    FontPtr _regular;
    FontPtr _bold;
    std::map<std::string, FontPtr> _fonts;
    Ref<Button> _pressed;
    int _widthPx = 1080;
    int _heightPx = 1920;
};

}  // namespace engine
