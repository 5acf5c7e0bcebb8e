/*
 * Tests the data that drawing relies on: materials with named properties, textures in their three
 * forms and the 2D draw list. Textures hold given pixels, pixels painted on demand or alpha
 * regions, and a revision number tells users when the content has moved on. Materials can be
 * shared between renderers until one asks for its own instance. No GL context is needed for these
 * checks.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/draw_list_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

TEST(Material, Defaults) {
    const Material material;
    EXPECT_EQ(material.Color, Color::White());
    EXPECT_EQ(material.MainTexture, Texture::White());
    EXPECT_EQ(material.GetColor(Material::kEmissionColor), Color::Black());
    // A white map leaves the emission colour as it is, and the black default colour then adds
    // nothing.
    EXPECT_EQ(material.GetTexture(Material::kEmissionMap), Texture::White());
    EXPECT_TRUE(material.Lit);
    EXPECT_FALSE(material.Transparent);
    // A misspelt name throws instead of returning a default that would hide the mistake.
    EXPECT_THROW(material.GetColor("_Unknown"), std::out_of_range);
    EXPECT_THROW(material.GetTexture("_Unknown"), std::out_of_range);
}

TEST(Material, NamedPropertiesRoundTripAndNullTextureMeansWhite) {
    Material material;
    const auto map = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    material.SetColor(Material::kEmissionColor, {0.5f, 0.25f, 0.0f, 1.0f});
    material.SetTexture(Material::kEmissionMap, map);
    EXPECT_EQ(material.GetColor(Material::kEmissionColor), (Color{0.5f, 0.25f, 0.0f, 1.0f}));
    EXPECT_EQ(material.GetTexture(Material::kEmissionMap), map);
    // Null resets the property to white, so a caller of GetTexture gets a texture back and need
    // not test for null here.
    material.SetTexture(Material::kEmissionMap, nullptr);
    EXPECT_EQ(material.GetTexture(Material::kEmissionMap), Texture::White());
}

TEST(Material, InstanceClonesOnceSoFadingOneObjectLeavesTheOthers) {
    Scene scene;
    const auto shared = std::make_shared<Material>();
    auto& first = scene.CreateObject("A").AddComponent<MeshRenderer>();
    auto& second = scene.CreateObject("B").AddComponent<MeshRenderer>();
    first.Material = shared;
    second.Material = shared;
    // Instance clones the shared material and puts the clone in the renderer, so the fade below
    // touches one object. The second call must return the same clone, or each call would discard
    // earlier changes.
    const MaterialPtr instance = first.Instance();
    instance->Color.a = 0.4f;
    EXPECT_NE(instance, shared);
    EXPECT_EQ(first.Instance(), instance);
    EXPECT_EQ(shared->Color.a, 1.0f);
    EXPECT_EQ(second.Material, shared);
    // A new shared material assigned later is cloned again on the next use.
    first.Material = shared;
    EXPECT_NE(first.Instance(), shared);
}

TEST(Texture, RejectsPixelsThatDoNotMatchTheSize) {
    // 2 x 2 texels at four bytes each need 16 bytes; 15 is one short.
    EXPECT_THROW(Texture(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    // No bytes would match a width of 0, so this shows that the size itself is checked too.
    EXPECT_THROW(Texture(0, 1, std::vector<std::uint8_t>{}), std::invalid_argument);
    Texture texture(1, 1, {0, 0, 0, 0});
    const auto revision = texture.Revision();
    EXPECT_THROW(texture.SetPixels({1, 2, 3}), std::invalid_argument);
    texture.SetPixels({1, 2, 3, 4});
    EXPECT_GT(texture.Revision(), revision);
}

TEST(Texture, PaintedPixelsAreMadeOnceWhenFirstNeeded) {
    int paints = 0;
    Texture texture(1, 1, [&] {
        ++paints;
        return std::vector<std::uint8_t>{1, 2, 3, 4};
    });
    // Building the texture must not run the painter; the first call to Pixels does, and the second
    // reuses its result.
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(texture.Pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(texture.Pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(paints, 1);

    const auto revision = texture.Revision();
    texture.PaintLater([] { return std::vector<std::uint8_t>{5, 6, 7, 8}; });
    // The revision moves as soon as new painting is asked for, before any pixels exist, so users
    // can tell that their copy is out of date.
    EXPECT_GT(texture.Revision(), revision);
    EXPECT_EQ(texture.Pixels(), (std::vector<std::uint8_t>{5, 6, 7, 8}));

    texture.PaintLater([] { return std::vector<std::uint8_t>(3); });
    EXPECT_THROW(texture.Pixels(), std::invalid_argument);
    // A failed paint is not remembered as done: three bytes for a 1 x 1 texture throw on the
    // second call as well, instead of returning empty or old pixels.
    EXPECT_THROW(texture.Pixels(), std::invalid_argument);
    EXPECT_THROW(texture.PaintLater(nullptr), std::invalid_argument);
    EXPECT_THROW(Texture(0, 1, [] { return std::vector<std::uint8_t>{}; }), std::invalid_argument);
}

TEST(Texture, AlphaTexturesNeedRegionsAndKeepNoPixels) {
    class Empty : public TextureRegions {
    public:
        std::size_t Count() const override { return 0; }
        TextureRect Paint(std::size_t, std::vector<std::uint8_t>&) const override { return {}; }
    };
    // The null pointer is typed so that the overload taking regions is chosen.
    EXPECT_THROW(Texture(4, 4, std::shared_ptr<const TextureRegions>()), std::invalid_argument);
    EXPECT_THROW(Texture(0, 4, std::make_shared<Empty>()), std::invalid_argument);
    Texture alpha(4, 4, std::make_shared<Empty>());
    EXPECT_EQ(alpha.Format(), TextureFormat::Alpha8);
    EXPECT_TRUE(alpha.Pixels().empty());
    // 64 bytes would be the right amount for 4 x 4 RGBA, so the refusal comes from the alpha
    // format and not from the size.
    EXPECT_THROW(alpha.SetPixels(std::vector<std::uint8_t>(64)), std::invalid_argument);
    EXPECT_EQ(Texture::White()->Format(), TextureFormat::Rgba8);
    EXPECT_EQ(Texture::White()->Regions(), nullptr);
}

TEST(DrawList2D, MergesOnlyBatchesWithTheSameStateInARow) {
    DrawList2D list;
    const auto other = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 0, 0});
    // A null texture counts as white, so the next call returns this same batch and its three
    // vertices grow to six. The other texture, the changed flag and the changed matrix each start
    // a new batch, which makes four.
    list.Batch(nullptr, Matrix4(1.0f)).resize(3);
    list.Batch(Texture::White(), Matrix4(1.0f)).resize(6);
    list.Batch(other, Matrix4(1.0f)).resize(3);
    list.Batch(Texture::White(), Matrix4(1.0f), true).resize(3);
    list.Batch(Texture::White(), Matrix4(2.0f), true).resize(3);
    ASSERT_EQ(list.Batches().size(), 4u);
    EXPECT_EQ(list.Batches()[0].Triangles.size(), 6u);
    list.Clear();
    EXPECT_TRUE(list.Batches().empty());
    // Storage kept from the last frame comes back empty.
    EXPECT_TRUE(list.Batch(nullptr, Matrix4(1.0f)).empty());
    EXPECT_TRUE(list.Batch(other, Matrix4(1.0f)).empty());
}

}  // namespace
}  // namespace engine
