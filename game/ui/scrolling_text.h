#pragma once
// A long text shown in a viewport and scrolled by dragging it, with a finger or the mouse. The
// text is wrapped to the label's width once; the label holds only the lines in view, so a
// long text costs no more to lay out and draw than a screenful. A thumb shows where the view is.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ScrollingText : public engine::Component {
public:
    // A clear graphic over the viewport that takes the presses that start a drag; its rectangle
    // is the viewport.
    engine::Ref<engine::Graphic> Viewport;
    // A child of the viewport, top-left aligned; the text is wrapped to its width.
    engine::Ref<engine::Label> Body;
    // A child of the viewport at its right edge; may be unset.
    engine::Ref<engine::RectTransform> Thumb;

    // Shows the text from its first line.
    void SetText(std::string_view text);
    // How far the view has moved down the text, in layout units; 0 at its top.
    float Offset() const { return _offset; }
    float MaxOffset() const;
    void ScrollTo(float offset);
    std::size_t LineCount() const { return _lines.size(); }

protected:
    void Update() override;

private:
    float LineHeight() const;
    float ViewHeight() const;
    void FollowPointer();
    void ShowLinesInView();

    std::vector<std::string> _lines;
    float _offset = 0.0f;
    bool _dragging = false;
    float _lastPointerY = 0.0f;
    std::size_t _firstShown = static_cast<std::size_t>(-1);
    float _shownViewHeight = 0.0f;
};

}  // namespace game
