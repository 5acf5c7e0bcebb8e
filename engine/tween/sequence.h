#pragma once
// A timeline of tweens, nested sequences and callbacks placed at times, driven as one node:
// its items start values when the timeline first reaches them and rewind when it loops.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/tween_node.h"

namespace engine {

class Sequence final : public TweenNode {
public:
    Sequence() { _isSequence = true; }

    // The child's store frees it with the sequence.
    void Insert(float atSeconds, TweenNode& child);
    void InsertCallback(float atSeconds, std::function<void()> callback);
    void AppendInterval(float seconds) { _loopDuration += seconds; }

    // Where Append places the next item, and where Join places it.
    float End() const { return _loopDuration; }
    float LastStart() const { return _lastStart; }

    const std::vector<std::uint32_t>& ChildSlots() const { return _childSlots; }

    bool KillDriving(const TargetTest& test) override;

protected:
    void Capture() override {}
    void Render(float loopTime) override;
    void Rewind() override;
    void CollectTargets(bool& anyTarget, bool& anyAlive) const override;

private:
    struct Item {
        float Start = 0.0f;
        TweenNode* Child = nullptr;
        std::function<void()> Callback;
        bool Reached = false;
        bool Done = false;
    };

    void Place(Item item);
    void RenderChild(Item& item, float loopTime, bool atEnd);

    // Sorted by start time, in insertion order among equal starts, so that later items
    // capture what earlier ones left.
    std::vector<Item> _items;
    std::vector<std::uint32_t> _childSlots;
    float _lastStart = 0.0f;
};

}  // namespace engine
