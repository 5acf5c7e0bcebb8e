/*
 * Draws progress as a row of point objects whose last one is open, and turns to a text counter
 * once the row is full. SetCapacity comes first, then Clear and AddPoint to leave one open point;
 * after that FillLastPointAndAddNew drives the row. _points holds references to the objects,
 * PointAt turns an index into a live point or throws, and the overflow count lives only in the
 * text of the throwsCount label. Adding a point recolours the row with the stored theme's accent.
 */
#include "game/ui/progress_bar.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/debug_keys.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/links/required_part.h"
#include "game/records/theme_slots.h"
#include "game/records/themes_library.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "game/ui/extensions.h"

namespace game {
namespace {

constexpr float kPulseStepDuration = 0.1f;
// One scale for each of the first three points; PulseFullRow plays this set, then the second.
constexpr float kPulseFirstScales[] = {0.8f, 0.9f, 1.0f};
constexpr float kPulseSecondScales[] = {0.6f, 0.7f, 0.8f};
// Has to agree with kCounterResetText, the same value as text.
constexpr int kCounterResetValue = 10;
constexpr int kDebugCapacity = 10;

// Leading and trailing blanks are accepted, as a player-facing number may be padded.
bool ParseInteger(std::string_view text, int& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return false;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // std::from_chars takes a minus sign but no plus, so a plus is dropped here.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12a" parses as 12 without an error but stops before the end.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void ProgressBar::SetCapacity(int capacity) {
    if (capacity < 3) {
        throw std::invalid_argument("ProgressBar: the capacity must be at least 3, not " +
                                    std::to_string(capacity));
    }
    // Drops the references without destroying the objects, which no later Clear could then reach;
    // Update therefore clears before it sets the capacity.
    _points = {};
    _points.reserve(static_cast<std::size_t>(capacity));
    _capacity = static_cast<std::size_t>(capacity);
}

void ProgressBar::AddPoint() {
    // Until SetCapacity is called the capacity is 0, so even the first point would take this
    // branch.
    if (_points.size() >= _capacity) {
        PulseFullRow();
        RaiseCounter();
        return;
    }
    if (!progressBarPointPrefab) {
        throw std::logic_error("ProgressBar: progressBarPointPrefab is not set");
    }
    engine::SceneObject& object = GetScene().Instantiate(*progressBarPointPrefab, GetTransform());
    auto* point = object.GetComponent<ProgressBarPoint>();
    if (point == nullptr) {
        // The object is already a child of the bar, so it has to go before the throw.
        GetScene().DestroyImmediate(object);
        throw std::logic_error("ProgressBar: the point template has no ProgressBarPoint");
    }
    _points.emplace_back(point);
    UpdatePointsColor();
}

void ProgressBar::FillLastPoint() {
    if (_points.empty()) {
        throw std::out_of_range("ProgressBar: FillLastPoint on an empty row");
    }
    PointAt(_points.size() - 1).SetFilled();
}

void ProgressBar::FillLastPointAndAddNew() {
    // A full row keeps its last point open. With capacity 10 and one point at the start, nine
    // calls make ten points and the tenth only pulses the row and shows 11.
    if (_points.size() < _capacity) {
        FillLastPoint();
    }
    AddPoint();
}

void ProgressBar::Clear() {
    for (const auto& point : _points) {
        // A point destroyed elsewhere is skipped here, where PointAt would throw.
        if (ProgressBarPoint* alive = point.Get()) {
            GetScene().DestroyImmediate(alive->Object());
        }
    }
    _points.clear();
    engine::Label& counter = Required(throwsCount, "ProgressBar.throwsCount");
    counter.Object().SetActive(false);
    counter.SetText(kCounterResetText);
}

void ProgressBar::SetCurrentNumber(int number) {
    Required(currentNumber, "ProgressBar.currentNumber").SetText(std::to_string(number));
}

void ProgressBar::SetNextNumber(int number) {
    Required(nextNumber, "ProgressBar.nextNumber").SetText(std::to_string(number));
}

int ProgressBar::GetProgress() const {
    // Ten points give 9, and an empty row gives -1.
    return static_cast<int>(_points.size()) - 1;
}

void ProgressBar::UpdatePointsColor() {
    const engine::Color accent = AccentColor();
    for (std::size_t i = 0; i < _points.size(); ++i) {
        ProgressBarPoint& point = PointAt(i);
        if (point.circle.IsNull()) {
            throw std::logic_error("ProgressBar: a point's circle is not set");
        }
        Extensions::SetColorWithoutAlpha(*point.circle, accent);
    }
}

void ProgressBar::Update() {
    const auto* keys = GetScene().GetService<engine::DebugKeys>();
    if (keys == nullptr) {
        return;
    }
    // Each leaves the row as the game keeps it, never empty and with no point outside it.
    if (keys->GetKeyDown(engine::Key::Digit0)) {
        Clear();
        SetCapacity(kDebugCapacity);
        AddPoint();
    }
    if (keys->GetKeyDown(engine::Key::Digit1)) {
        Clear();
        AddPoint();
    }
    if (keys->GetKeyDown(engine::Key::Digit2)) {
        FillLastPoint();
    }
    if (keys->GetKeyDown(engine::Key::Digit3)) {
        FillLastPointAndAddNew();
    }
}

void ProgressBar::PulseFullRow() {
    auto& tweens = engine::TweenManager::Of(GetScene());
    // Joined tweens run side by side, so each set takes 0.1 s and the appended pair 0.2 s.
    const auto scaleTogether = [this, &tweens](const float(&scales)[3]) {
        engine::SequenceHandle together = tweens.CreateSequence();
        for (std::size_t i = 0; i < 3; ++i) {
            together.Join(engine::TransformTweens::Scale(PointAt(i).GetTransform(), scales[i],
                                                         kPulseStepDuration));
        }
        return together;
    };
    engine::SequenceHandle first = scaleTogether(kPulseFirstScales);
    engine::SequenceHandle second = scaleTogether(kPulseSecondScales);
    tweens.CreateSequence().Append(first).Append(second);
}

void ProgressBar::RaiseCounter() {
    engine::Label& counter = Required(throwsCount, "ProgressBar.throwsCount");
    counter.Object().SetActive(true);
    int value = 0;
    if (!ParseInteger(counter.Text(), value)) {
        // Clear always leaves a number here; any other text is mended, not fatal.
        engine::Log::Warning("ProgressBar: the overflow counter \"" + counter.Text() +
                             "\" is not a number; counting on from " +
                             std::to_string(kCounterResetValue));
        value = kCounterResetValue;
    }
    // Widened first, since adding 1 to the largest int would overflow.
    counter.SetText(std::to_string(static_cast<long long>(value) + 1));
}

ProgressBarPoint& ProgressBar::PointAt(std::size_t index) const {
    // at() throws std::out_of_range past the row; the null test below catches a point whose object
    // is gone.
    ProgressBarPoint* point = _points.at(index).Get();
    if (point == nullptr) {
        throw std::logic_error("ProgressBar: point " + std::to_string(index) +
                               " was destroyed outside the bar");
    }
    return *point;
}

engine::Color ProgressBar::AccentColor() const {
    if (ThemesLibrary == nullptr) {
        throw std::logic_error("ProgressBar: ThemesLibrary is not set");
    }
    // Read anew on each call, so UpdatePointsColor gives the whole row the theme stored at that
    // moment.
    return StoredAssets(SceneSettings(GetScene()), *ThemesLibrary, ThemeSlot::Accent)
        .Colors.AccentColor;
}

}  // namespace game
