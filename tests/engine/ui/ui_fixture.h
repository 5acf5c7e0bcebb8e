#pragma once
// A real scene with a UI system and one canvas, and helpers to hang elements under it.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/draw_list_2d.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : Ui(TheScene), CanvasObject(TheScene.CreateObject("Canvas")) {
        CanvasObject.AddComponent<Canvas>();
        CanvasObject.AddComponent<RectTransform>();
    }

    // An element under `parent` (the canvas by default) at the centre, sized `size`.
    SceneObject& Element(const std::string& name, Vector2 size = {100.0f, 100.0f},
                         Vector2 position = {0.0f, 0.0f}, SceneObject* parent = nullptr) {
        SceneObject& object = TheScene.CreateObject(
            name, &(parent != nullptr ? *parent : CanvasObject).GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SizeDelta = size;
        rect.AnchoredPosition = position;
        return object;
    }

    void Draw(int width = 1080, int height = 1920) {
        List.Clear();
        Ui.Draw(List, width, height, Matrix4(1.0f));
    }

    int TriangleCount() const {
        std::size_t vertices = 0;
        for (const DrawBatch2D& batch : List.Batches()) {
            vertices += batch.Triangles.size();
        }
        return static_cast<int>(vertices / 3);
    }

    Scene TheScene;
    UiSystem Ui;
    SceneObject& CanvasObject;
    DrawList2D List;
};

}  // namespace engine
