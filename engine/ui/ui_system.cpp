/*
 * Runs the screen interface and world labels of one scene: it turns pointer events into button
 * presses and clicks, and graphics into draw-list triangles. Raycast and Draw both go through
 * VisitCanvases, which refreshes a canvas's cache before it is read, so hits are tested against
 * the current layout. A press is remembered in _pressed across frames until the pointer is
 * released. Screen geometry is repainted only when its cache is stale, while world labels are
 * painted anew at each Draw.
 */
#include "engine/ui/ui_system.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_members.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/world_label.h"

namespace engine {
namespace {

// How much a 2D matrix scales areas, as a length factor.
float LengthScale(const Matrix4& m) {
    // The root of the determinant's size: scales of 2 and 8 give sqrt(16) = 4, and a pure rotation
    // gives 1.
    return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
}

// Pixels per world unit at a label's origin, measured along its own y axis.
float ProjectedPixelsPerUnit(const Matrix4& toClip, int widthPx, int heightPx) {
    const Vector4 a = toClip * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector4 b = toClip * Vector4(0.0f, 1.0f, 0.0f, 1.0f);
    // A point at or behind the camera plane has no usable projection, and dividing by its w would
    // blow up or flip the result.
    if (a.w <= 1e-6f || b.w <= 1e-6f) {
        return 1.0f;
    }
    // Clip coordinates span -1..1, two units across the screen, hence half its size: on a screen
    // 600 pixels high, a difference of 0.1 in y is 30 pixels.
    const Vector2 half(static_cast<float>(widthPx) * 0.5f, static_cast<float>(heightPx) * 0.5f);
    return glm::length((Vector2(b) / b.w - Vector2(a) / a.w) * half);
}

// Draws each graphic that forEachGraphic offers, its drop shadow first.
template <typename ForEachGraphic>
void PaintGraphics(UiPainter& painter, const UiLayout& layout, const Matrix4& toTarget,
                   float pixelsPerUnit, const Shadow* shadow, bool worldPass,
                   ForEachGraphic&& forEachGraphic) {
    painter.SetTransform(toTarget * layout.Matrix);
    painter.SetPixelsPerUnit(pixelsPerUnit * LengthScale(layout.Matrix));
    forEachGraphic([&](Graphic& graphic) {
        // The screen pass and the world pass each skip the other's graphics, so none is drawn in
        // both.
        if (!graphic.IsEnabled() || graphic.IsInWorld() != worldPass) {
            return;
        }
        if (shadow != nullptr && shadow->IsEnabled()) {
            painter.SetOffset(shadow->Offset);
            // The shadow fades with its graphic: a shadow alpha of 0.5 and a graphic alpha of 0.5
            // draw it at 0.25.
            graphic.Paint(painter, layout.Rect,
                          shadow->Color.WithAlpha(shadow->Color.a * graphic.DrawColor().a));
            // Reset at once, or the graphic itself and whatever the painter draws next would be
            // shifted too.
            painter.SetOffset({0.0f, 0.0f});
        }
        graphic.Paint(painter, layout.Rect, std::nullopt);
    });
}

// Looks up the parents, so a press on a picture or label inside a button counts as a press on that
// button.
Button* ButtonOf(Graphic* graphic) {
    return graphic != nullptr ? graphic->Object().GetComponentInParent<Button>() : nullptr;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : _scene(scene) {
    // Fonts load before the services are set, so a font that fails to load leaves the scene
    // without a pointer to a half-built system.
    _regular = LoadFont(kRegularFontPath);
    _bold = LoadFont(kBoldFontPath);
    scene.SetService<UiSystem>(this);
    scene.SetService<UiMembers>(&_members);
}

UiSystem::~UiSystem() {
    // Clears the services only if they still point here; a system registered later keeps its own.
    if (_scene.GetService<UiSystem>() == this) {
        _scene.SetService<UiSystem>(nullptr);
        _scene.SetService<UiMembers>(nullptr);
    }
}

FontPtr UiSystem::LoadFont(const std::string& path) {
    // Indexing adds a null entry before the font is loaded, so a failed load has to erase it
    // again.
    FontPtr& font = _fonts[path];
    if (!font) {
        try {
            font = std::make_shared<Font>(path);
        } catch (...) {
            _fonts.erase(path);
            throw;
        }
    }
    return font;
}

void UiSystem::SetScreenSize(int widthPx, int heightPx) {
    Canvas::ScaleFor(widthPx, heightPx);
    _widthPx = widthPx;
    _heightPx = heightPx;
    // Layouts read their canvas's size, drawn or not.
    _members.Canvases.ForEach([&](Canvas& canvas) {
        if (canvas.Object().GetTransform().Parent() == nullptr) {
            canvas.SetScreenSize(widthPx, heightPx);
        }
    });
}

float UiSystem::CanvasScale() const {
    return Canvas::ScaleFor(_widthPx, _heightPx);
}

Vector2 UiSystem::ScreenToCanvas(Vector2 pixels) const {
    // The inverse of CanvasToScreen: with origin (100, 0) and scale 2, pixel (300, 200) is unit
    // (100, 100).
    return (pixels - Canvas::OriginFor(_widthPx, _heightPx)) / CanvasScale();
}

Vector2 UiSystem::CanvasToScreen(Vector2 units) const {
    return units * CanvasScale() + Canvas::OriginFor(_widthPx, _heightPx);
}

template <typename Visit>
void UiSystem::VisitCanvases(Visit&& visit) const {
    // Only a canvas at the root lays out a tree; one further down is part of its parent's.
    _members.Canvases.ForEach([&](Canvas& canvas) {
        SceneObject& root = canvas.Object();
        if (root.GetTransform().Parent() != nullptr) {
            return;
        }
        // The size goes in before canvas.Rect() is read for the frame that Refresh receives.
        canvas.SetScreenSize(_widthPx, _heightPx);
        const CanvasCache::Frame frame{_scene.HierarchyVersion(),
                                       canvas.Rect(),
                                       _widthPx,
                                       _heightPx,
                                       _regular.get(),
                                       _bold.get()};
        canvas.Cache().Refresh(root, frame);
        visit(canvas.Cache(), frame);
    });
}

Graphic* UiSystem::Raycast(Vector2 pixels) const {
    const Vector2 point = ScreenToCanvas(pixels);
    Graphic* top = nullptr;
    VisitCanvases([&](const CanvasCache& cache, const CanvasCache::Frame&) {
        cache.ForEachVisible([&](const CanvasCache::Element& element) {
            for (Graphic* graphic : cache.GraphicsOf(element)) {
                if (!graphic->RaycastTarget || !graphic->IsEnabled() || graphic->IsInWorld()) {
                    continue;
                }
                // Undoes the element's scale and rotation so that the plain rectangle can be
                // tested: under a scale of 2 about the origin, point (30, 10) becomes (15, 5).
                const Vector4 local =
                    glm::inverse(element.Layout.Matrix) * Vector4(point, 0.0f, 1.0f);
                if (element.Layout.Rect.Contains(Vector2(local))) {
                    // No early exit: elements come in the order Draw appends them, so the last hit
                    // is the one on top.
                    top = graphic;
                }
            }
        });
    });
    return top;
}

void UiSystem::ProcessInput(Input& input) {
    // By index: a click handler may run between two events of the frame.
    for (std::size_t index = 0; index < input.PointerEvents().size(); ++index) {
        const PointerEvent event = input.PointerEvents()[index];
        if (event.Edge == PointerEdge::Press) {
            Press(input, index);
        } else {
            Release(event.Position);
        }
    }
    // Asked for again after the events, because a click handler may have destroyed the button.
    if (Button* pressed = _pressed.Get()) {
        const bool held = input.GetPointerHeld();
        // Dragging off the button shows it released and dragging back shows it pressed again; the
        // press itself lasts while the pointer is held.
        pressed->SetPressed(held && ButtonOf(Raycast(Vector2(input.PointerPosition()))) == pressed);
        if (!held) {
            _pressed = nullptr;
        }
    }
    RefreshTints();
}

void UiSystem::Press(Input& input, std::size_t index) {
    Graphic* hit = Raycast(input.PointerEvents()[index].Position);
    // Marked for a hit on any raycast target, whether or not a button lies behind it.
    if (hit != nullptr) {
        input.MarkPressOverUi(index);
    }
    _pressed = ButtonOf(hit);
}

void UiSystem::Release(Vector2 pixels) {
    Button* pressed = _pressed.Get();
    // Cleared before the handlers run, so they find no press in progress.
    _pressed = nullptr;
    if (pressed == nullptr) {
        return;
    }
    pressed->SetPressed(false);
    // Held here so a handler that destroys the button cannot free it under us.
    const std::shared_ptr<Component> keep = pressed->shared_from_this();
    // A click needs press and release on the same button; letting go elsewhere only ends the
    // pressed look.
    if (ButtonOf(Raycast(pixels)) == pressed && pressed->CanClick()) {
        Clicked.Invoke();
        pressed->OnClick();
    }
}

void UiSystem::RefreshTints() const {
    _members.Buttons.ForEach([](Button& button) { button.ApplyTint(); });
}

void UiSystem::Draw(DrawList2D& list, int widthPx, int heightPx,
                    const Matrix4& mainCameraWorldToClip) {
    // Must come first: CanvasScale and the world labels' pixel density read the stored size.
    SetScreenSize(widthPx, heightPx);
    const float scale = CanvasScale();
    const Matrix4 pixelsToClip =
        glm::ortho(0.0f, static_cast<float>(widthPx), 0.0f, static_cast<float>(heightPx));
    // Scales first, then moves, as CanvasToScreen does: with scale 2 and origin (100, 0), unit
    // (10, 10) lands on pixel (120, 20).
    const Matrix4 unitsToPixels = glm::scale(
        glm::translate(Matrix4(1.0f), Vector3(Canvas::OriginFor(widthPx, heightPx), 0.0f)),
        Vector3(scale, scale, 1.0f));
    // World labels belong to the 3D scene, so every screen panel covers them.
    DrawWorldLabels(list, mainCameraWorldToClip);
    VisitCanvases([&](CanvasCache& cache, const CanvasCache::Frame& frame) {
        if (cache.GeometryStale()) {
            cache.RepaintStale(
                frame, [&](const CanvasCache::Element& element, DrawList2D& geometry) {
                    UiPainter painter(geometry, pixelsToClip, false);
                    painter.DefaultFont = _regular.get();
                    painter.DefaultBoldFont = _bold.get();
                    PaintGraphics(painter, element.Layout, unitsToPixels, scale, element.Drop,
                                  false, [&](auto&& paint) {
                                      for (Graphic* graphic : cache.GraphicsOf(element)) {
                                          paint(*graphic);
                                      }
                                  });
                });
        }
        // Appended at each Draw, repainted or not, since the list takes its triangles from the
        // cached geometry.
        cache.ForEachVisible(
            [&](const CanvasCache::Element& element) { list.Append(element.Geometry); });
    });
}

void UiSystem::DrawWorldLabels(DrawList2D& list, const Matrix4& worldToClip) {
    UiPainter painter(list, worldToClip, true);
    painter.DefaultFont = _regular.get();
    painter.DefaultBoldFont = _bold.get();
    _members.WorldLabels.ForEach([&](WorldLabel& label) {
        const SceneObject& object = label.Object();
        if (object.IsDestroyed()) {
            return;
        }
        const Matrix4 toWorld = object.GetTransform().LocalToWorld();
        const auto* rect = object.GetComponent<RectTransform>();
        UiLayout layout;
        // An empty parent leaves the anchors no span, so the rectangle lies around the object's
        // origin: size 100 by 100 with a centred pivot starts at (-50, -50).
        layout.Rect = rect != nullptr ? rect->RectIn(UiRect{}) : UiRect{};
        // The layout matrix stays the identity here; the object's scale and rotation arrive
        // through toWorld, for the density as well as the position.
        PaintGraphics(painter, layout, toWorld,
                      ProjectedPixelsPerUnit(worldToClip * toWorld, _widthPx, _heightPx),
                      object.GetComponent<Shadow>(), true, [&](auto&& paint) { paint(label); });
    });
}

}  // namespace engine
