#pragma once
// What a root canvas drew last: the elements of its tree with their components found once (again
// after a hierarchy change), their layouts, a snapshot of everything that shapes the geometry and
// each element's geometry. An element repaints only when its own part of the snapshot changed,
// or its place (activation, rect, scale, rotation) or an ancestor's did.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_snapshot.h"

namespace engine {

class Font;
class Graphic;
class SceneObject;
class Shadow;

class CanvasCache {
public:
    struct Element {
        SceneObject* Object = nullptr;
        const RectTransform* Rect = nullptr;
        const Shadow* Drop = nullptr;
        int Parent = -1;
        int End = 0;  // one past the last element of this one's subtree
        int FirstGraphic = 0;
        int GraphicCount = 0;
        std::size_t ComponentCount = 0;
        UiLayout Layout;
        // Where its place and its look start and end in the snapshot.
        std::size_t PlaceAt = 0;
        std::size_t LookAt = 0;
        std::size_t EndAt = 0;
        bool Stale = true;
        DrawList2D Geometry;
    };

    // What the tree looks like now; the defaults are the fonts of labels that name none.
    struct Frame {
        std::uint64_t TreeVersion = 0;
        UiRect CanvasRect;
        int WidthPx = 0;
        int HeightPx = 0;
        const Font* Regular = nullptr;
        const Font* Bold = nullptr;
    };

    // Brings elements, layouts and the snapshot up to date with the tree.
    void Refresh(SceneObject& root, const Frame& frame);
    // Whether some element's geometry no longer matches the tree; Refresh decides.
    bool GeometryStale() const { return _geometryStale; }
    // Calls repaint(element, cleared geometry) for each shown element that is stale, then takes
    // the snapshot again, since painting may itself rasterise glyphs. Counted, so tests can tell
    // a repainted frame from a reused one.
    template <typename Repaint>
    void RepaintStale(const Frame& frame, Repaint&& repaint);
    int RepaintCount() const { return _repaints; }
    int ElementRepaintCount() const { return _elementRepaints; }

    // Calls visit(element, graphics) for each element in an active subtree, parents first.
    template <typename Visit>
    void ForEachVisible(Visit&& visit) const;
    std::span<Graphic* const> GraphicsOf(const Element& element) const {
        return {_graphics.data() + element.FirstGraphic,
                static_cast<std::size_t>(element.GraphicCount)};
    }

private:
    void Collect(SceneObject& object, int parent);
    bool ComponentsAdded() const;
    void TakeSnapshot(const Frame& frame, UiSnapshot& into);
    void MarkChanged();
    void LayOut(const UiRect& canvasRect);

    std::vector<Element> _elements;
    std::vector<Graphic*> _graphics;
    std::vector<DrawList2D> _spareGeometry;
    std::uint64_t _collectedAtVersion = 0;
    SceneObject* _collectedRoot = nullptr;
    UiSnapshot _snapshot;
    UiSnapshot _previous;
    bool _geometryStale = true;
    int _repaints = 0;
    int _elementRepaints = 0;
};

bool IsShown(const SceneObject& object);

template <typename Visit>
void CanvasCache::ForEachVisible(Visit&& visit) const {
    for (std::size_t i = 0; i < _elements.size();) {
        const Element& element = _elements[i];
        if (!IsShown(*element.Object)) {
            i = static_cast<std::size_t>(element.End);
            continue;
        }
        visit(element);
        ++i;
    }
}

template <typename Repaint>
void CanvasCache::RepaintStale(const Frame& frame, Repaint&& repaint) {
    ++_repaints;
    for (std::size_t i = 0; i < _elements.size();) {
        Element& element = _elements[i];
        if (!IsShown(*element.Object)) {
            i = static_cast<std::size_t>(element.End);
            continue;
        }
        if (element.Stale) {
            ++_elementRepaints;
            element.Geometry.Clear();
            repaint(static_cast<const Element&>(element), element.Geometry);
        }
        ++i;
    }
    // A hidden element is marked again by its own or an ancestor's activation when it shows.
    for (Element& element : _elements) {
        element.Stale = false;
    }
    TakeSnapshot(frame, _previous);
    _geometryStale = false;
}

}  // namespace engine
