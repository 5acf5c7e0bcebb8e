/*
 * Finds which elements of a canvas tree need painting again by comparing snapshots of the values
 * that shape them. Refresh rebuilds a flat, parents-first element list when the tree changes,
 * takes a snapshot, marks the elements that differ and lays out the shown ones. The steps share
 * the element list and the snapshot offsets stored in it, so their order matters. Stale marks add
 * up over several refreshes until RepaintStale clears them.
 */
#include "engine/ui/canvas_cache.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/shadow.h"

namespace engine {

// Looks at the object's own flag only; callers cover hidden ancestors by skipping a hidden
// element's whole subtree.
bool IsShown(const SceneObject& object) {
    return object.ActiveSelf() && !object.IsDestroyed();
}

void CanvasCache::Refresh(SceneObject& root, const Frame& frame) {
    // ComponentsAdded follows the stored object pointers, so it comes last and runs only when the
    // version and the root still match.
    if (frame.TreeVersion != _collectedAtVersion || &root != _collectedRoot || ComponentsAdded()) {
        // The elements' vertex storage outlives them, so a tree that changes often stops
        // allocating.
        for (Element& element : _elements) {
            element.Geometry.Clear();
            _spareGeometry.push_back(std::move(element.Geometry));
        }
        _elements.clear();
        _graphics.clear();
        Collect(root, -1);
        _collectedAtVersion = frame.TreeVersion;
        _collectedRoot = &root;
        // An empty previous snapshot can't equal the new one, which at least holds the canvas
        // size, so the whole new list is marked stale.
        _previous.Clear();
    }
    TakeSnapshot(frame, _snapshot);
    if (_snapshot == _previous) {
        return;
    }
    MarkChanged();
    // The swap must follow MarkChanged, which needs the old values in _previous and the offsets
    // that TakeSnapshot just stored for _snapshot.
    swap(_snapshot, _previous);
    LayOut(frame.CanvasRect);
    _geometryStale = true;
}

void CanvasCache::MarkChanged() {
    // With another total size or another canvas header, offsets can't be matched up, so everything
    // is marked.
    const bool comparable = _snapshot.Size() == _previous.Size() && !_elements.empty() &&
                            _snapshot.SameIn(_previous, 0, _elements.front().PlaceAt);
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        Element& element = _elements[i];
        if (!comparable || !_snapshot.SameIn(_previous, element.PlaceAt, element.LookAt)) {
            // A changed place moves the descendants too: element 2 with End 5 marks 2, 3 and 4. A
            // changed look marks the element alone.
            for (auto k = i; k < static_cast<std::size_t>(element.End); ++k) {
                _elements[k].Stale = true;
            }
        } else if (!_snapshot.SameIn(_previous, element.LookAt, element.EndAt)) {
            element.Stale = true;
        }
    }
}

// Appends the object and then its children, so a subtree is one unbroken run. A root with children
// A and B, where A has one child, gets indices 0, 1, 3 and 2 for that grandchild; A's End is 3 and
// the root's is 4.
void CanvasCache::Collect(SceneObject& object, int parent) {
    const int index = static_cast<int>(_elements.size());
    Element& element = _elements.emplace_back();
    element.Object = &object;
    element.Rect = object.GetComponent<RectTransform>();
    element.Drop = object.GetComponent<Shadow>();
    element.Parent = parent;
    if (!_spareGeometry.empty()) {
        element.Geometry = std::move(_spareGeometry.back());
        _spareGeometry.pop_back();
    }
    element.ComponentCount = object.Components().size();
    element.FirstGraphic = static_cast<int>(_graphics.size());
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            _graphics.push_back(graphic);
        }
    }
    element.GraphicCount = static_cast<int>(_graphics.size()) - element.FirstGraphic;
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Collect(transform.GetChild(i).Object(), index);
    }
    // Looked up by index because the recursion may have reallocated the vector and left the
    // reference above dangling.
    _elements[static_cast<std::size_t>(index)].End = static_cast<int>(_elements.size());
}

bool CanvasCache::ComponentsAdded() const {
    // Components are only ever added, so a new one shows as a longer list.
    return std::any_of(_elements.begin(), _elements.end(), [](const Element& element) {
        return element.Object->Components().size() != element.ComponentCount;
    });
}

void CanvasCache::TakeSnapshot(const Frame& frame, UiSnapshot& into) {
    into.Clear();
    into.Add(frame.CanvasRect);
    into.Add(frame.WidthPx);
    into.Add(frame.HeightPx);
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        Element& element = _elements[i];
        const SceneObject& object = *element.Object;
        element.PlaceAt = into.Size();
        const bool shown = IsShown(object);
        into.Add(shown);
        if (!shown) {
            // Nothing hidden is drawn; showing it changes this byte, and with it the subtree.
            for (auto k = i; k < static_cast<std::size_t>(element.End); ++k) {
                // Descendants get empty ranges at the current end, so no offset from an earlier
                // snapshot stays behind.
                _elements[k].LookAt = _elements[k].EndAt = into.Size();
                _elements[k].PlaceAt = k == i ? element.PlaceAt : into.Size();
            }
            // Lands on the subtree's last element; the loop's increment then steps past it.
            i = static_cast<std::size_t>(element.End) - 1;
            continue;
        }
        const Transform& transform = object.GetTransform();
        into.Add(transform.LocalRotation());
        into.Add(transform.LocalScale());
        if (const RectTransform* rect = element.Rect) {
            into.Add(rect->AnchorMin);
            into.Add(rect->AnchorMax);
            into.Add(rect->Pivot);
            into.Add(rect->AnchoredPosition);
            into.Add(rect->SizeDelta);
        }
        element.LookAt = into.Size();
        if (const Shadow* shadow = element.Drop) {
            into.Add(shadow->IsEnabled());
            into.Add(shadow->Offset);
            into.Add(shadow->Color);
        }
        for (int i = 0; i < element.GraphicCount; ++i) {
            const Graphic& graphic = *_graphics[static_cast<std::size_t>(element.FirstGraphic + i)];
            into.Add(graphic.IsEnabled());
            graphic.AddLook(into, frame.Regular, frame.Bold);
        }
        element.EndAt = into.Size();
    }
}

void CanvasCache::LayOut(const UiRect& canvasRect) {
    for (std::size_t i = 0; i < _elements.size();) {
        Element& element = _elements[i];
        if (!IsShown(*element.Object)) {
            i = static_cast<std::size_t>(element.End);
            continue;
        }
        // The parent's layout is ready because parents come first in the list. The root takes the
        // canvas rectangle with an identity matrix.
        element.Layout =
            element.Parent < 0
                ? UiLayout{canvasRect, Matrix4(1.0f)}
                : ChildLayout(element.Rect, element.Object->GetTransform(),
                              _elements[static_cast<std::size_t>(element.Parent)].Layout);
        ++i;
    }
}

}  // namespace engine
