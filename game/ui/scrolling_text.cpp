/*
 * Wraps the text once into lines, then keeps one label filled with the few lines around the scroll
 * offset. Pointer drags and SetText both go through ScrollTo, which clamps the offset before
 * ShowLinesInView picks the lines, shifts the label by the part of a line scrolled past and places
 * the thumb. Offsets and heights are in layout units, while pointer positions are in pixels and
 * are divided by the canvas scale.
 */
#include "game/ui/scrolling_text.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_wrap.h"
#include "engine/ui/ui_system.h"
#include "game/links/required_part.h"

namespace game {

namespace {

constexpr float kMinThumbHeight = 60.0f;

// The label's own font for its weight comes first and the UiSystem's is the fallback; wrapping and
// line height both use this, so they agree on the font.
const engine::Font& FontOf(const engine::Label& label, const engine::UiSystem& ui) {
    if (label.Bold) {
        return label.BoldFont != nullptr ? *label.BoldFont : ui.BoldFont();
    }
    return label.Font != nullptr ? *label.Font : ui.RegularFont();
}

engine::RectTransform& RectOf(const engine::Component& part) {
    return RequiredComponent<engine::RectTransform>(part.Object());
}

}  // namespace

void ScrollingText::SetText(std::string_view text) {
    const auto* ui = GetScene().GetService<engine::UiSystem>();
    if (ui == nullptr) {
        throw MissingPartError("ScrollingText needs the scene's UiSystem to lay out its text");
    }
    const engine::Label& body = Required(Body, "ScrollingText.Body");
    _lines = engine::WrapText(FontOf(body, *ui), body.FontSize, RectOf(body).SizeDelta.x, text);
    _firstShown = static_cast<std::size_t>(-1);
    _dragging = false;
    ScrollTo(0.0f);
}

float ScrollingText::LineHeight() const {
    const auto* ui = GetScene().GetService<engine::UiSystem>();
    const engine::Label& body = Required(Body, "ScrollingText.Body");
    // Without a UiSystem the font size stands in for the line height.
    return ui != nullptr ? FontOf(body, *ui).LineHeight(body.FontSize) : body.FontSize;
}

float ScrollingText::ViewHeight() const {
    return engine::LayoutOf(Required(Viewport, "ScrollingText.Viewport").Object()).Rect.Size.y;
}

float ScrollingText::MaxOffset() const {
    // Stays 0 for an empty text or one that fits the view, which pins the offset to the top.
    return std::max(0.0f, static_cast<float>(_lines.size()) * LineHeight() - ViewHeight());
}

void ScrollingText::ScrollTo(float offset) {
    _offset = std::clamp(offset, 0.0f, MaxOffset());
    ShowLinesInView();
}

void ScrollingText::Update() {
    FollowPointer();
    // A window of another height shows another number of lines.
    if (ViewHeight() != _shownViewHeight) {
        ScrollTo(_offset);
    }
}

void ScrollingText::FollowPointer() {
    const auto* input = GetScene().GetService<engine::Input>();
    const auto* ui = GetScene().GetService<engine::UiSystem>();
    if (input == nullptr || ui == nullptr) {
        return;
    }
    const engine::Graphic* viewport = Viewport.Get();
    for (const engine::PointerEvent& event : input->PointerEvents()) {
        if (event.Edge == engine::PointerEdge::Press) {
            // A press on anything drawn over the viewport hits that instead and starts no drag.
            _dragging = viewport != nullptr && ui->Raycast(event.Position) == viewport;
            _lastPointerY = event.Position.y;
        } else if (_dragging) {
            // Applies the movement since the last position before the drag ends; 30 pixels at a
            // canvas scale of 1.5 scroll 20 units.
            ScrollTo(_offset + (event.Position.y - _lastPointerY) / ui->CanvasScale());
            _dragging = false;
        }
    }
    if (_dragging && input->GetPointerHeld()) {
        const float pointerY = input->PointerPosition().y;
        // Dragging up moves the text up, further down into it.
        ScrollTo(_offset + (pointerY - _lastPointerY) / ui->CanvasScale());
        _lastPointerY = pointerY;
    }
}

void ScrollingText::ShowLinesInView() {
    const float lineHeight = LineHeight();
    _shownViewHeight = ViewHeight();
    const auto first = static_cast<std::size_t>(std::floor(_offset / lineHeight));
    engine::Label& body = Required(Body, "ScrollingText.Body");
    // The extra line covers a view that starts partway into one: a view of 100 with lines of 30
    // needs 4, but scrolled 25 into the first it reaches into a fifth.
    const auto inView = static_cast<std::size_t>(std::ceil(_shownViewHeight / lineHeight)) + 1;
    if (first != _firstShown || body.Text().empty() != _lines.empty()) {
        std::string text;
        for (std::size_t line = first; line < std::min(_lines.size(), first + inView); ++line) {
            text += (line == first ? "" : "\n") + _lines[line];
        }
        body.SetText(std::move(text));
        _firstShown = first;
    }
    engine::RectTransform& rect = RectOf(body);
    rect.AnchoredPosition.y = _offset - static_cast<float>(first) * lineHeight;
    rect.SizeDelta.y = static_cast<float>(inView) * lineHeight;
    if (engine::RectTransform* thumb = Thumb.Get()) {
        const float maxOffset = MaxOffset();
        thumb->Object().SetActive(maxOffset > 0.0f);
        const float view = ViewHeight();
        const float content = static_cast<float>(_lines.size()) * lineHeight;
        // The thumb is to the view as the view is to the text: a view of 400 over 1600 gives 100.
        // At offset 600 of 1200 it then sits halfway down its free 300, at -150.
        thumb->SizeDelta.y = std::max(kMinThumbHeight, view * view / std::max(content, view));
        thumb->AnchoredPosition.y =
            maxOffset > 0.0f ? -(_offset / maxOffset) * (view - thumb->SizeDelta.y) : 0.0f;
    }
}

}  // namespace game
