#pragma once
// The in-game progress bar: the highest number so far, the one after it, and a row of points
// that counts goals and merges since that number was last raised, with an overflow counter.

#include <cstddef>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ref.h"
#include "engine/ui/box_shape.h"
#include "engine/ui/label.h"
#include "game/ui/progress_bar_point.h"

namespace game {

class ThemesLibrary;

class ProgressBar : public engine::Component {
public:
    // What the overflow counter is reset to: with a capacity of 10 the first overflow shows 11.
    static constexpr const char* kCounterResetText = "10";

    engine::Ref<engine::BoxShape> CurrentNumberBackground;
    engine::Ref<engine::BoxShape> NextNumberBackground;
    engine::Ref<engine::Label> currentNumber;
    engine::Ref<engine::Label> nextNumber;
    engine::Ref<engine::Label> throwsCount;
    // Its root must carry a ProgressBarPoint.
    engine::PrefabPtr progressBarPointPrefab;
    const game::ThemesLibrary* ThemesLibrary = nullptr;

    // Points already in the row are left where they are, so call it before adding any.
    // Throws std::invalid_argument below 3: the full-row pulse animates the first three.
    void SetCapacity(int capacity);
    void AddPoint();
    // Throws std::out_of_range on an empty row.
    void FillLastPoint();
    void FillLastPointAndAddNew();
    void Clear();
    void SetCurrentNumber(int number);
    void SetNextNumber(int number);
    // The filled points: every point but the last, empty one.
    int GetProgress() const;
    void UpdatePointsColor();

protected:
    // The debug keys, under --debug only: 0 restarts the row with room for 10 points, 1 clears
    // it, 2 fills the last point, 3 fills it and adds one.
    void Update() override;

private:
    void PulseFullRow();
    void RaiseCounter();
    ProgressBarPoint& PointAt(std::size_t index) const;
    engine::Color AccentColor() const;

    std::vector<engine::Ref<ProgressBarPoint>> _points;
    std::size_t _capacity = 0;
};

}  // namespace game
