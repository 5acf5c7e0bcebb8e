// Cost of laying out and drawing 100 labels of 12 characters into a draw list per frame,
// against 100 plain images drawn in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/render/draw_list_2d.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

// Two scenes with the same grid, one of images and one of labels, are each drawn once to warm up
// and then drawn in turn in every iteration. The label text is either left alone or replaced
// before each label draw, depending on the flag given at registration. Only the draws are timed,
// and allocations are counted for the label draw alone.
constexpr int kElementCount = 100;

// A scene with one canvas and kElementCount elements of type T in a grid.
template <typename T>
struct UiScene {
    engine::Scene Scene;
    // Built from the scene, so it must stay declared after it.
    engine::UiSystem Ui{Scene};
    engine::DrawList2D List;
    std::vector<T*> Elements;

    UiScene() {
        engine::SceneObject& canvas = Scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < kElementCount; ++i) {
            engine::SceneObject& object = Scene.CreateObject("e", &canvas.GetTransform());
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.SizeDelta = {300, 60};
            // Three columns at x = -320, 0 and 320, and 34 rows from y = -900 to 915. The row
            // pitch of 55 is less than the height of 60, so neighbouring rects overlap by 5.
            // Element 4 is at x = 0, y = -845.
            rect.AnchoredPosition = {static_cast<float>(i % 3) * 320 - 320,
                                     static_cast<float>(i / 3) * 55 - 900};
            Elements.push_back(&object.AddComponent<T>());
        }
    }

    double DrawSeconds() {
        const auto start = std::chrono::steady_clock::now();
        // The list is reused between frames, and emptying it is part of the timed work.
        List.Clear();
        Ui.Draw(List, 1080, 1920, engine::Matrix4(1.0f));
        benchmark::DoNotOptimize(List.Batches().data());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_LabelsAgainstImages(benchmark::State& state, bool newTextEachFrame) {
    UiScene<engine::Image> images;
    UiScene<engine::Label> labels;
    for (engine::Label* label : labels.Elements) {
        label->FontSize = 40;
        label->SetText("Score 000001");
    }
    images.DrawSeconds();
    labels.DrawSeconds();

    double imageSeconds = 0.0;
    double labelSeconds = 0.0;
    std::uint64_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        imageSeconds += images.DrawSeconds();
        if (newTextEachFrame) {
            // The remainder is taken before the addition, so the number runs from 100000 to 999999
            // and then starts again. It has six digits throughout, which keeps the text at 12
            // characters like the fixed one. All labels get the same text in a frame.
            const std::string text = "Score " + std::to_string(100000 + frame++ % 900000);
            for (engine::Label* label : labels.Elements) {
                label->SetText(text);
            }
        }
        // Opened after SetText, so whatever that call does itself is in neither the allocation
        // count nor the label time; work it leaves for drawing is in both.
        const bench::AllocationScope scope;
        labelSeconds += labels.DrawSeconds();
        allocations += scope.Count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["images_us"] = imageSeconds / iterations * 1e6;
    state.counters["labels_us"] = labelSeconds / iterations * 1e6;
    state.counters["ratio"] = labelSeconds / imageSeconds;
    // Counted per frame of all 100 labels, not per single label.
    state.counters["allocs_per_label_frame"] = static_cast<double>(allocations) / iterations;
}

BENCHMARK_CAPTURE(BM_LabelsAgainstImages, same_text, false)->Name("Draw100Labels/same_text");
BENCHMARK_CAPTURE(BM_LabelsAgainstImages, new_text, true)
    ->Name("Draw100Labels/new_text_each_frame");

}  // namespace

BENCHMARK_MAIN();
