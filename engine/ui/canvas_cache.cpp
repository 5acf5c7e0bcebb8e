#include "engine/ui/canvas_cache.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/shadow.h"

namespace engine {

bool IsShown(const SceneObject& object) {
    return object.ActiveSelf() && !object.IsDestroyed();
}

void CanvasCache::Refresh(SceneObject& root, const Frame& frame) {
    if (frame.TreeVersion != _collectedAtVersion || &root != _collectedRoot || ComponentsAdded()) {
        _elements.clear();
        _graphics.clear();
        Collect(root, -1);
        _collectedAtVersion = frame.TreeVersion;
        _collectedRoot = &root;
        _geometryStale = true;
    }
    TakeSnapshot(frame, _snapshot);
    if (_snapshot == _previous && !_geometryStale) {
        return;
    }
    swap(_snapshot, _previous);
    LayOut(frame.CanvasRect);
    _geometryStale = true;
}

DrawList2D& CanvasCache::BeginRepaint() {
    ++_repaints;
    _geometry.Clear();
    return _geometry;
}

void CanvasCache::EndRepaint(const Frame& frame) {
    TakeSnapshot(frame, _previous);
    _geometryStale = false;
}

void CanvasCache::Collect(SceneObject& object, int parent) {
    const int index = static_cast<int>(_elements.size());
    Element& element = _elements.emplace_back();
    element.Object = &object;
    element.Rect = object.GetComponent<RectTransform>();
    element.Drop = object.GetComponent<Shadow>();
    element.Parent = parent;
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
    _elements[static_cast<std::size_t>(index)].End = static_cast<int>(_elements.size());
}

bool CanvasCache::ComponentsAdded() const {
    // Components are only ever added, so a new one shows as a longer list.
    return std::any_of(_elements.begin(), _elements.end(), [](const Element& element) {
        return element.Object->Components().size() != element.ComponentCount;
    });
}

void CanvasCache::TakeSnapshot(const Frame& frame, UiSnapshot& into) const {
    into.Clear();
    into.Add(frame.CanvasRect);
    into.Add(frame.WidthPx);
    into.Add(frame.HeightPx);
    for (const Element& element : _elements) {
        const SceneObject& object = *element.Object;
        into.Add(IsShown(object));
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
    }
}

void CanvasCache::LayOut(const UiRect& canvasRect) {
    for (std::size_t i = 0; i < _elements.size();) {
        Element& element = _elements[i];
        if (!IsShown(*element.Object)) {
            i = static_cast<std::size_t>(element.End);
            continue;
        }
        element.Layout =
            element.Parent < 0
                ? UiLayout{canvasRect, Matrix4(1.0f)}
                : ChildLayout(element.Rect, element.Object->GetTransform(),
                              _elements[static_cast<std::size_t>(element.Parent)].Layout);
        ++i;
    }
}

}  // namespace engine
