/*
 * Triangles gather in batches in call order. Only the last batch is compared with a new request,
 * since joining an earlier one would change what is drawn over what.
 */
#include "engine/render/draw_list_2d.h"

namespace engine {

void DrawList2D::Clear() {
    for (DrawBatch2D& batch : _batches) {
        batch.Triangles.clear();
        // clear() keeps the capacity, and the move hands that storage to _spare, where Batch picks
        // it up again.
        _spare.push_back(std::move(batch.Triangles));
    }
    _batches.clear();
}

std::vector<Vertex2D>& DrawList2D::Batch(const TexturePtr& image, const Matrix4& toClip,
                                         bool depthTested, bool alphaIsCoverage) {
    const TexturePtr& used = image ? image : Texture::White();
    if (!_batches.empty()) {
        DrawBatch2D& last = _batches.back();
        if (last.Image == used && last.ToClip == toClip && last.DepthTested == depthTested &&
            last.AlphaIsCoverage == alphaIsCoverage) {
            return last.Triangles;
        }
    }
    std::vector<Vertex2D> storage;
    if (!_spare.empty()) {
        storage = std::move(_spare.back());
        _spare.pop_back();
    }
    _batches.push_back(DrawBatch2D{used, toClip, depthTested, alphaIsCoverage, std::move(storage)});
    // The reference holds only until the next call of Batch, Append or Clear, since _batches may
    // move its elements.
    return _batches.back().Triangles;
}

void DrawList2D::Append(const DrawList2D& other) {
    for (const DrawBatch2D& batch : other._batches) {
        std::vector<Vertex2D>& triangles =
            Batch(batch.Image, batch.ToClip, batch.DepthTested, batch.AlphaIsCoverage);
        triangles.insert(triangles.end(), batch.Triangles.begin(), batch.Triangles.end());
    }
}

}  // namespace engine
