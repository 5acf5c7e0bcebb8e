/*
 * Turns theme descriptions into prefabs and preview textures. Each part method reads its fields,
 * captures what it needs by copy in a builder lambda, and files the prefab with a few colours and
 * a kind number through Remember. Preview only makes a blank texture and stores its icon, because
 * a preview description does not say which colours to use. ColorPreviews joins the two sides
 * through the maps _partColors and _previewIcons, so it has to run on the same factory after the
 * library's parts and previews have been made; anything that is not in the maps gets default
 * colours or is left unpainted.
 */
#include "game/content/theme_model_factory.h"

#include <initializer_list>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/cloth.h"
#include "engine/render/line_renderer.h"
#include "engine/render/meshes.h"
#include "engine/scene/scene.h"
#include "game/content/ball_size.h"
#include "game/content/basket_layout.h"
#include "game/content/model_kit.h"
#include "game/content/procedural_textures.h"
#include "game/misc/sinusoid_movement.h"
#include "game/ui/dots_trajectory.h"
#include "game/ui/line_renderer_trajectory.h"

namespace game {

namespace {

using engine::Color;
using engine::Meshes;
using engine::SceneObject;
using engine::Vector3;
using model_kit::AddPart;
using model_kit::MakePrefab;

// Both the dot mesh and RingMarkScale use this radius, so the flattened dot keeps the ball's width
// when it changes.
constexpr float kTrajectoryDotRadius = 0.07f;
constexpr float kTrajectoryLineWidth = 0.08f;
constexpr std::uint32_t kSceneryLayout = 20261222u;  // the same scenery on every run

// The index of the description's name among names; another name raises DataFileError.
std::size_t Kind(const engine::JsonFields& description, const char* fieldName,
                 std::initializer_list<const char*> names) {
    // The returned index carries meaning for the callers: it selects the texture, the scenery
    // builder or the trajectory type, and is kept as the preview's kind. The order of names in a
    // call must therefore match the code that uses the result.
    const engine::JsonFields field = description.Field(fieldName);
    const std::string name = field.String();
    std::string expected;
    std::size_t index = 0;
    for (const char* known : names) {
        if (name == known) {
            return index;
        }
        // The list of names grows as the search goes on, with the separator left out before the
        // first one. It is complete only when nothing matched, which is the one case that needs
        // it.
        expected += (index++ == 0 ? "" : ", ") + std::string(known);
    }
    field.Fail("unknown kind " + engine::Log::Quote(name) + "; expected one of " + expected);
}

// Alpha stays as it is, and nothing is clamped here: a factor above 1 brightens, and a bright
// channel can then go past 1.
Color Shade(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// The cases follow the order "stripes", "dots", "plain" in Ball. A null result means plain, and
// Ball then puts the colour on the material itself.
engine::TexturePtr BallTexture(std::size_t pattern, const Color& color) {
    switch (pattern) {
        case 0:
            return procedural_textures::Stripes(color);
        case 1:
            return procedural_textures::Dots(color);
        default:
            return nullptr;
    }
}

// A flat-shaded sphere far away may poke below the field; only its top shows.
void BuildHills(SceneObject& root, const Color& color) {
    // One unit sphere serves all the hills; the local scale below gives each its size.
    auto sphere = Meshes::Sphere(1.0f, 32, 16);
    std::mt19937 random(kSceneryLayout);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Seven hills stand 12 apart from x = -36 to 36, each pushed up to 4 to the right. The centre
    // lies at -0.55 * radius - 10 and the half height is 0.8 * radius, so the top comes to 0.25 *
    // radius - 10: radius 9 peaks at -7.75 and radius 15 at -6.25. Every draw advances the same
    // generator, so adding one changes all the hills after it.
    for (int i = 0; i < 7; ++i) {
        const float radius = 9.0f + 6.0f * unit(random);
        const Vector3 position(-36.0f + 12.0f * static_cast<float>(i) + 4.0f * unit(random),
                               -radius * 0.55f - 10.0f, 34.0f + 10.0f * unit(random));
        SceneObject& hill =
            AddPart(root, "Hill", sphere,
                    model_kit::Unlit(Shade(color, 0.94f + 0.1f * unit(random))), position);
        hill.GetTransform().SetLocalScale(Vector3(radius, radius * 0.8f, radius));
    }
}

void BuildStars(SceneObject& root, const Color& color) {
    auto sphere = Meshes::Sphere(1.0f, 8, 4);
    // The scenery colour is the night's own; stars must stand out of it.
    const Color star = Lerp(color, Color::White(), 0.85f);
    std::mt19937 random(kSceneryLayout);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The stars fill x from -30 to 30, y from -12 to 28 and z from 30 to 38, behind the field.
    // Their scale runs from 0.05 to 0.17 on a unit sphere.
    for (int i = 0; i < 70; ++i) {
        const Vector3 position(-30.0f + 60.0f * unit(random), -12.0f + 40.0f * unit(random),
                               30.0f + 8.0f * unit(random));
        SceneObject& dot = AddPart(root, "Star", sphere, model_kit::Unlit(star), position);
        dot.GetTransform().SetLocalScale(Vector3(0.05f + 0.12f * unit(random)));
        // Each drifts up and down on its own, slowly.
        dot.AddComponent<SinusoidMovement>().omegaY = 0.4f + 0.6f * unit(random);
    }
}

void BuildGrid(SceneObject& root, const Color& color) {
    auto material = model_kit::Unlit(color);
    auto vertical = Meshes::Box(Vector3(0.06f, 60.0f, 0.06f));
    auto horizontal = Meshes::Box(Vector3(80.0f, 0.06f, 0.06f));
    // Columns stand every 4 units from x = -40 to 40, which is the full width of the 80 long rows.
    // They are centred on y = 5 and 60 high, so they reach from -25 to 35 and cover the rows,
    // which lie between -24 and 32.
    for (int i = -10; i <= 10; ++i) {
        AddPart(root, "GridColumn", vertical, material, Vector3(4.0f * i, 5.0f, 30.0f));
    }
    for (int i = -6; i <= 8; ++i) {
        AddPart(root, "GridRow", horizontal, material, Vector3(0.0f, 4.0f * i, 30.0f));
    }
}

// A dot pressed flat to the ball's width: where the preview comes down through a ring's height.
Vector3 RingMarkScale() {
    // The scale applies to a dot mesh that already has the radius kTrajectoryDotRadius, so the
    // ratio brings it to the ball's radius: a ball of 0.35 would need 0.35 / 0.07 = 5.
    const float width = kBallRadius / kTrajectoryDotRadius;
    return {width, 0.25f, width};
}

// The line's mark of the same spot: a flat ring of the ball's width, hidden until placed.
engine::Transform& AddRingMark(SceneObject& root, std::shared_ptr<engine::MeshData> ring,
                               const Color& color) {
    // The mark is a child of the trajectory's root, so the returned reference is good only as long
    // as that object lives.
    SceneObject& mark = root.GetScene().CreateObject("Ring Mark", &root.GetTransform());
    model_kit::Draw(mark, std::move(ring), model_kit::Unlit(color));
    mark.SetActive(false);
    return mark.GetTransform();
}

void BuildNet(SceneObject& cart, const Color& color) {
    SceneObject& net = cart.GetScene().CreateObject("Net", &cart.GetTransform());
    // The cloth's uv seam (where u wraps) faces the shield, away from the camera.
    net.GetTransform().SetLocalEulerAngles(Vector3(0.0f, -90.0f, 0.0f));
    auto& cloth = net.AddComponent<engine::Cloth>(basket_layout::kNet);
    // The game puts the ball spawned last in the first pair and the ball in flight in the second.
    cloth.SetSphereColliders({{nullptr, nullptr}, {nullptr, nullptr}});
    // The net texture is made with the same segment and ring counts as the cloth, so a change to
    // kNet reaches both.
    model_kit::Draw(net, cloth.Mesh(),
                    model_kit::Glass(color, procedural_textures::Net(basket_layout::kNet.Segments,
                                                                     basket_layout::kNet.Rings)));
}

}  // namespace

engine::PrefabPtr ThemeModelFactory::Ball(const engine::JsonFields& description) {
    const Color color = description.Rgba("Color");
    const std::size_t pattern = Kind(description, "Pattern", {"stripes", "dots", "plain"});
    engine::TexturePtr texture = BallTexture(pattern, color);
    auto mesh = Meshes::Sphere(kBallRadius, 32, 16);
    // With a pattern the texture already holds the colour, so the material stays white; a coloured
    // material would tint it a second time. The pattern index is remembered so that the preview
    // can show the same pattern.
    return Remember(MakePrefab("BallModel",
                               [=](SceneObject& root) {
                                   model_kit::Draw(root, mesh,
                                                   texture ? model_kit::Lit(Color::White(), texture)
                                                           : model_kit::Lit(color));
                               }),
                    {color, Shade(color, 0.3f), static_cast<int>(pattern)});
}

engine::PrefabPtr ThemeModelFactory::Cart(const engine::JsonFields& description) {
    const Color ringColor = description.Rgba("RingColor");
    const Color netColor = description.Rgba("NetColor");
    auto torus =
        Meshes::Torus(basket_layout::kRingMajorRadius, basket_layout::kRingMinorRadius, 48, 12);
    auto bracket = Meshes::Box(Vector3(0.34f, 0.07f, 0.16f));
    // The 0.08 is half the bracket's depth of 0.16, so the bracket's far side ends at
    // -kRingCenter.z less half the shield's thickness. Change the box depth and this offset
    // together.
    const float bracketZ = -basket_layout::kRingCenter.z - 0.08f - basket_layout::kShieldSize.z / 2;
    return Remember(MakePrefab("CartModel",
                               [=](SceneObject& root) {
                                   model_kit::Draw(root, torus, model_kit::Lit(ringColor));
                                   AddPart(root, "Bracket", bracket,
                                           model_kit::Lit(Shade(ringColor, 0.8f)),
                                           Vector3(0.0f, 0.0f, bracketZ));
                                   BuildNet(root, netColor);
                               }),
                    {ringColor, netColor});
}

engine::PrefabPtr ThemeModelFactory::Shield(const engine::JsonFields& description) {
    const Color color = description.Rgba("Color");
    const Color border = description.Rgba("BorderColor");
    const Vector3 size = basket_layout::kShieldSize;
    auto board = Meshes::RoundedBox(size, 0.08f, 4);
    // The frame is 0.12 larger than the board, which leaves a border of 0.06 on each side. It is
    // 0.04 thinner and sits 0.03 further back, so its front lies 0.05 behind the board's face and
    // only the rim shows from the front.
    auto frame = Meshes::RoundedBox(size + Vector3(0.12f, 0.12f, -0.04f), 0.12f, 4);
    // The target square just above the rim, drawn as four thin bars on the board's face.
    const float face = -size.z / 2.0f - 0.006f;
    const float targetY = -size.y / 2.0f + 0.3f;
    // The bars are 0.01 deep and centred 0.006 in front of the board, which leaves a gap of 0.001
    // so that the surfaces do not flicker against each other. The tall bars reach 0.22 up and down
    // from the middle, into the wide bars at 0.175 to 0.225, so the corners close.
    auto wide = Meshes::Box(Vector3(0.62f, 0.05f, 0.01f));
    auto tall = Meshes::Box(Vector3(0.05f, 0.44f, 0.01f));
    return Remember(
        MakePrefab(
            "ShieldModel",
            [=](SceneObject& root) {
                model_kit::Draw(root, board, model_kit::Lit(color));
                AddPart(root, "Border", frame, model_kit::Lit(border), Vector3(0.0f, 0.0f, 0.03f));
                auto target = model_kit::Lit(border);
                AddPart(root, "TargetTop", wide, target, Vector3(0.0f, targetY + 0.2f, face));
                AddPart(root, "TargetBottom", wide, target, Vector3(0.0f, targetY - 0.2f, face));
                AddPart(root, "TargetLeft", tall, target, Vector3(-0.3f, targetY, face));
                AddPart(root, "TargetRight", tall, target, Vector3(0.3f, targetY, face));
            }),
        {color, border});
}

engine::PrefabPtr ThemeModelFactory::Background(const engine::JsonFields& description) {
    const std::size_t kind = Kind(description, "Kind", {"hills", "stars", "grid", "none"});
    const Color color = description.Rgba("Color");
    using Build = void (*)(SceneObject&, const Color&);
    // The order must match the names given to Kind above. "none" has index 3, past the end of this
    // table, so it gives a null prefab and nothing is remembered for it.
    static constexpr Build kBuilders[] = {BuildHills, BuildStars, BuildGrid};
    if (kind >= std::size(kBuilders)) {
        return nullptr;
    }
    const Build build = kBuilders[kind];
    return Remember(MakePrefab("Background", [=](SceneObject& root) { build(root, color); }),
                    {color, color, static_cast<int>(kind)});
}

engine::PrefabPtr ThemeModelFactory::BrakeLine(const engine::JsonFields& description) {
    const Color color = description.Rgba("Color");
    auto bar = Meshes::Box(Vector3(14.0f, 0.08f, 0.08f));
    return Remember(
        MakePrefab("BrakeLine",
                   [=](SceneObject& root) { model_kit::Draw(root, bar, model_kit::Lit(color)); }),
        {color, color});
}

engine::PrefabPtr ThemeModelFactory::Trajectory(const engine::JsonFields& description) {
    const std::size_t kind = Kind(description, "Kind", {"dots", "line"});
    const Color color = description.Rgba("Color");
    if (kind == 0) {
        auto sphere = Meshes::Sphere(kTrajectoryDotRadius, 12, 6);
        // The single dot is not remembered, since previews are coloured from the trajectory prefab
        // that holds it.
        engine::PrefabPtr dot = MakePrefab("TrajectoryDot", [=](SceneObject& root) {
            model_kit::Draw(root, sphere, model_kit::Unlit(color));
        });
        return Remember(MakePrefab("DotsTrajectory",
                                   [=](SceneObject& root) {
                                       auto& dots = root.AddComponent<DotsTrajectory>();
                                       dots.trajectoryPointPrefab = dot;
                                       dots.RingMarkScale = RingMarkScale();
                                   }),
                        {color, color, 0});
    }
    auto ring = Meshes::Torus(kBallRadius, 0.04f, 32, 6);
    return Remember(MakePrefab("LineRendererTrajectory",
                               [=](SceneObject& root) {
                                   // The renderer sits on a child object while the trajectory
                                   // component sits on the root and points to it, so the child
                                   // must live as long as the component uses it.
                                   SceneObject& line =
                                       root.GetScene().CreateObject("Line", &root.GetTransform());
                                   auto& renderer = line.AddComponent<engine::LineRenderer>();
                                   renderer.Width = kTrajectoryLineWidth;
                                   renderer.Color = color;
                                   auto& trajectory = root.AddComponent<LineRendererTrajectory>();
                                   trajectory.lineRenderer = &renderer;
                                   trajectory.RingMark = &AddRingMark(root, ring, color);
                               }),
                    {color, color, 1});
}

engine::TexturePtr ThemeModelFactory::Preview(const engine::JsonFields& description) {
    const PreviewIcon icon = ReadPreviewIcon(description);
    auto texture = std::make_shared<engine::Texture>(
        kPreviewSize, kPreviewSize,
        [] {
            return std::vector<std::uint8_t>(
                static_cast<std::size_t>(kPreviewSize * kPreviewSize * 4), 0);
        },
        description.Path());
    // The texture itself is the key under which Repaint later finds the icon, so the theme must
    // keep this same texture object.
    _previewIcons.emplace(texture, icon);
    return texture;
}

void ThemeModelFactory::ColorPreviews(const ThemesLibrary& library) const {
    for (const Theme& theme : library) {
        const ShopInfo& shop = theme.ShopInformation;
        const ThemeAssets& assets = theme.WithoutFlashlight;
        const ThemeColors& colors = assets.Colors;
        // The ball's colours are kept because the trajectory preview below needs them as well.
        const PreviewColors ball = ColorsOf(theme.BallPrefab);
        Repaint(shop.Ball.Preview, ball);
        Repaint(shop.BasketRing.Preview, ColorsOf(theme.CartPrefab));
        Repaint(shop.BasketShield.Preview, ColorsOf(theme.ShieldPrefab));
        // A theme without scenery has no prefab to look up, so a darker background colour stands
        // in: a channel of 0.8 becomes 0.68. Kind 3 is the index of "none" in Background.
        const PreviewColors scenery = assets.BackgroundPrefab
                                          ? ColorsOf(assets.BackgroundPrefab)
                                          : PreviewColors{Shade(colors.BackgroundColor, 0.85f),
                                                          Shade(colors.BackgroundColor, 0.85f), 3};
        // The colours change places here: the backdrop comes first and the scenery second, while
        // the remembered entry has the scenery colour first.
        Repaint(shop.Background.Preview, {colors.BackgroundColor, scenery.Primary, scenery.Kind});
        const PreviewColors trajectory = ColorsOf(assets.TrajectoryPrefab);
        Repaint(shop.Trajectory.Preview, {trajectory.Primary, ball.Primary, trajectory.Kind});
        Repaint(shop.Accent.Preview, {colors.AccentColor, colors.BlinkColor});
    }
}

engine::PrefabPtr ThemeModelFactory::Remember(engine::PrefabPtr prefab,
                                              const PreviewColors& colors) {
    // The map holds a shared pointer, so a remembered prefab stays alive with the factory and its
    // address cannot be reused for another one. emplace leaves an existing entry as it is.
    _partColors.emplace(prefab, colors);
    return prefab;
}

PreviewColors ThemeModelFactory::ColorsOf(const engine::PrefabPtr& prefab) const {
    // A null prefab or one from elsewhere is not an error; it gets default colours.
    const auto found = _partColors.find(prefab);
    return found != _partColors.end() ? found->second : PreviewColors{};
}

// Textures that Preview did not make, null included, are passed over. The painting lambda copies
// the icon and the colours, so it needs neither the map nor the factory when it runs.
void ThemeModelFactory::Repaint(const engine::TexturePtr& preview,
                                const PreviewColors& colors) const {
    const auto found = _previewIcons.find(preview);
    if (found != _previewIcons.end()) {
        // Most previews wait in the shop, so each is painted when it is first shown.
        preview->PaintLater([icon = found->second, colors] { return PaintPreview(icon, colors); });
    }
}

}  // namespace game
