// Every text, icon and part picture on every screen, and the nets, numbers and aiming preview on
// the field, stand out from what they are drawn on, for every pair of background and accent
// themes in both display modes: by WCAG 2's contrast ratio, 4.5 for text and 3 for large text,
// icons and the field's graphics. The screens are the real ones, coloured by the real theme
// application and palette painter; what lies under an element is composed from everything the
// canvas draws before it there, over the field's own colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ecs/world_extensions.h"
#include "engine/physics/cloth.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/box_shape.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/records/flow_records.h"
#include "game/records/theme_slots.h"
#include "game/services/basket_number_color.h"
#include "game/services/stored_theme.h"
#include "game/ui/dots_trajectory.h"
#include "game/ui/finish.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/line_renderer_trajectory.h"
#include "game/ui/menu.h"
#include "game/ui/screen_toggle_animator.h"
#include "game/ui/shop_screen.h"
#include "tests/game/authored_scene_fixture.h"
#include "tests/game/content/every_screen.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kText = 4.5f;
constexpr float kLarge = 3.0f;
constexpr float kFrame = 1.0f / 30.0f;

// Bold text from 56 units and any text from 72 units is large: on a phone's 1080-unit-wide
// screen that is 14 and 18 points.
bool IsLarge(const engine::Label& label) {
    return label.FontSize >= (label.Bold ? 56.0f : 72.0f);
}

std::string Describe(const Color& c) {
    std::ostringstream out;
    out << "#" << std::hex;
    for (const float channel : {c.r, c.g, c.b}) {
        const int value = static_cast<int>(channel * 255.0f + 0.5f);
        out << (value < 16 ? "0" : "") << value;
    }
    return out.str();
}

std::string PathOf(const engine::SceneObject& object) {
    const engine::SceneObject* parent = object.ParentObject();
    return (parent != nullptr ? PathOf(*parent) + "/" : std::string()) + object.Name();
}

// The colours that may lie under a point, each opaque.
using Grounds = std::vector<Color>;

void AddUnique(Grounds& grounds, const Color& color) {
    const auto same = [&color](const Color& known) {
        return std::abs(known.r - color.r) < 1e-4f && std::abs(known.g - color.g) < 1e-4f &&
               std::abs(known.b - color.b) < 1e-4f;
    };
    if (std::none_of(grounds.begin(), grounds.end(), same)) {
        grounds.push_back(color.WithAlpha(1.0f));
    }
}

// The look a player has chosen: the themes of the two slots the screens' colours come from.
struct Look {
    int Background = 0;
    int Accent = 0;
    bool Dark = false;
};

class LegibilityTest : public AuthoredSceneFixture {
protected:
    LegibilityTest() {
        AddEntryBehaviour();
        Step(0.1f);
    }

    const ThemesLibrary& Themes() const { return StaticData->ThemesLibrary; }

    void Step(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += kFrame) {
            Runtime.Step(kFrame);
        }
    }

    // Stores the look, the other slots taking the background's theme, and lets the theme
    // application and the painter put it on.
    void Apply(const Look& look) {
        Settings().SetIsFlashlightOn(look.Dark);
        for (const ThemeSlotRow& slot : kThemeSlots) {
            StoreThemeIndex(Settings(), slot.Slot,
                            slot.Slot == ThemeSlot::Accent ? look.Accent : look.Background);
        }
        engine::WorldExtensions::NewEntityWith(AppWorld(),
                                               SetupCurrentThemeRequest{SetupThemeMode::All});
        Step(0.3f);
    }

    // Every screen and window on at once, each checked on its own over the field; the asset
    // window and the reward window with pictures in their places.
    void ShowEveryScreen() {
        TurnOnEveryScreen(Canvas());
        Canvas().Shop->ShowAsset(0);
        Canvas().InGame->GetBattlePassItemWindow->Preview->Picture =
            Themes()[0].ShopInformation.Ball.Preview;
        Step(ScreenToggleAnimator::kDuration + 0.1f);
    }

    // The field behind the screens: the camera's colour and the scenery's large parts (the
    // tiny stars are no ground for a text).
    Grounds FieldGrounds() {
        Grounds grounds;
        AddUnique(grounds, engine::Camera::Main(Scene())->BackgroundColor);
        for (const engine::MeshRenderer* part :
             SceneContext->BackgroundContainer->Object()
                 .GetComponentsInChildren<engine::MeshRenderer>()) {
            if (part->GetTransform().LossyScale().x >= 1.0f) {
                AddUnique(grounds, part->Material->Color);
            }
        }
        return grounds;
    }

    std::set<const engine::Texture*> Previews() const {
        std::set<const engine::Texture*> previews;
        for (const Theme& theme : Themes()) {
            for (const ThemeSlotRow& slot : kThemeSlots) {
                previews.insert(theme.ShopInformation.Get(slot.Slot).Preview.get());
            }
        }
        return previews;
    }

    std::vector<Look> EveryLook() const {
        std::vector<Look> looks;
        for (const bool dark : {false, true}) {
            for (int background = 0; background < Themes().Count(); ++background) {
                for (int accent = 0; accent < Themes().Count(); ++accent) {
                    looks.push_back({background, accent, dark});
                }
            }
        }
        return looks;
    }

    std::string Name(const Look& look) const {
        return std::string(look.Dark ? "dark" : "light") + ", background " +
               Themes()[look.Background].Name + ", accent " + Themes()[look.Accent].Name;
    }
};

// A graphic drawn before the element under check, as the canvas laid it out.
struct Drawn {
    const engine::Graphic* Graphic;
    engine::UiLayout Layout;
    bool Veil;  // its picture covers some points partly: each of them may show or not
};

bool Covers(const Drawn& drawn, Vector2 point) {
    const Vector2 local =
        Vector2(glm::inverse(drawn.Layout.Matrix) * engine::Vector4(point, 0.0f, 1.0f));
    const engine::UiRect& rect = drawn.Layout.Rect;
    if (!rect.Contains(local)) {
        return false;
    }
    if (const auto* circle = dynamic_cast<const engine::CircleShape*>(drawn.Graphic)) {
        const float radius = std::min(rect.Size.x, rect.Size.y) / 2.0f;
        const float distance = glm::length(local - rect.Center());
        return circle->FillAmount != 0.0f && distance <= radius &&
               distance >= radius - circle->Thickness;
    }
    if (const auto* box = dynamic_cast<const engine::BoxShape*>(drawn.Graphic);
        box != nullptr && box->BorderThickness > 0.0f) {
        const Vector2 inset(box->BorderThickness);
        return !engine::UiRect{rect.Min + inset, rect.Size - inset * 2.0f}.Contains(local);
    }
    return true;
}

Vector2 CentreOf(const engine::UiLayout& layout) {
    return Vector2(layout.Matrix * engine::Vector4(layout.Rect.Center(), 0.0f, 1.0f));
}

// Of the outermost opaque pixels of a part picture (its soft rim and shadow aside), the share
// that stands out from the ground.
float EdgeShareStandingOut(const engine::Texture& picture, const Color& ground) {
    constexpr float kOpaque = 0.9f;
    const auto alpha = [&picture](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) {
            return 0.0f;
        }
        return picture.Pixels()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4 + 3] /
               255.0f;
    };
    int edge = 0;
    int standing = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const float a = alpha(x, y);
            if (a < kOpaque || std::min({alpha(x - 1, y), alpha(x + 1, y), alpha(x, y - 1),
                                         alpha(x, y + 1)}) >= kOpaque) {
                continue;
            }
            const std::uint8_t* p =
                &picture.Pixels()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4];
            const Color pixel{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, a};
            ++edge;
            standing += engine::ContrastRatio(engine::Composite(ground, pixel), ground) >= kLarge;
        }
    }
    return edge == 0 ? 0.0f : static_cast<float>(standing) / static_cast<float>(edge);
}

// Walks one screen in draw order and checks every label and picture in it against the grounds
// under its centre.
class ScreenCheck {
public:
    ScreenCheck(Grounds field, const engine::Image& vignette, const engine::Image& rays,
                std::set<const engine::Texture*> previews, std::string look)
        : _field(std::move(field)),
          _vignette(&vignette),
          _rays(&rays),
          _previews(std::move(previews)),
          _look(std::move(look)) {}

    void Walk(const engine::SceneObject& screen) {
        _drawn.clear();
        Add(*_vignette);
        Visit(screen);
    }

    const std::vector<std::string>& Failures() const { return _failures; }

private:
    void Visit(const engine::SceneObject& object) {
        _ancestors.push_back(&object);
        for (const engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) {
            Check(*graphic);
            Add(*graphic);
        }
        const engine::Transform& transform = object.GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            Visit(transform.GetChild(i).Object());
        }
        _ancestors.pop_back();
    }

    void Add(const engine::Graphic& graphic) {
        const auto* image = dynamic_cast<const engine::Image*>(&graphic);
        const bool veil = &graphic == _vignette || &graphic == _rays;
        if (graphic.Color.a <= 0.0f || dynamic_cast<const engine::Label*>(&graphic) != nullptr ||
            (image != nullptr && image->Picture != nullptr && !veil)) {
            return;
        }
        _drawn.push_back({&graphic, engine::LayoutOf(graphic.Object()), veil});
    }

    // Hidden now and not one of the element's own parents.
    bool HiddenAndNotAParent(const Drawn& drawn) const {
        return !drawn.Graphic->Object().ActiveInHierarchy() &&
               std::find(_ancestors.begin(), _ancestors.end(), &drawn.Graphic->Object()) ==
                   _ancestors.end();
    }

    Grounds GroundsAt(Vector2 point) const {
        Grounds grounds = _field;
        for (const Drawn& drawn : _drawn) {
            // What is hidden now may show with the element: its own badge, say.
            if (HiddenAndNotAParent(drawn) || !Covers(drawn, point)) {
                continue;
            }
            Grounds next = drawn.Veil ? grounds : Grounds{};
            for (const Color& ground : grounds) {
                AddUnique(next, engine::Composite(ground, drawn.Graphic->Color));
            }
            grounds = std::move(next);
        }
        return grounds;
    }

    void Check(const engine::Graphic& graphic) {
        const auto* label = dynamic_cast<const engine::Label*>(&graphic);
        const auto* image = dynamic_cast<const engine::Image*>(&graphic);
        if (label == nullptr && (image == nullptr || image->Picture == nullptr ||
                                 &graphic == _vignette || &graphic == _rays)) {
            return;
        }
        const Grounds grounds = GroundsAt(CentreOf(engine::LayoutOf(graphic.Object())));
        if (image != nullptr && _previews.contains(image->Picture.get())) {
            CheckPreviews(graphic, grounds);
            return;
        }
        // A text or icon resting invisible fades in whole.
        const Color ink = graphic.Color.a > 0.0f ? graphic.Color : graphic.Color.WithAlpha(1.0f);
        const float need = label != nullptr && !IsLarge(*label) ? kText : kLarge;
        for (const Color& ground : grounds) {
            const float ratio = engine::ContrastRatio(engine::Composite(ground, ink), ground);
            if (ratio < need) {
                Fail(graphic, Describe(ink) + " on " + Describe(ground), ratio, need);
            }
        }
    }

    void CheckPreviews(const engine::Graphic& slot, const Grounds& grounds) {
        for (const engine::Texture* preview : _previews) {
            for (const Color& ground : grounds) {
                const float share = EdgeShareStandingOut(*preview, ground);
                if (share < 0.9f) {
                    Fail(slot, "the edge of " + preview->Name() + " on " + Describe(ground), share,
                         0.9f);
                }
            }
        }
    }

    void Fail(const engine::Graphic& graphic, const std::string& what, float value, float need) {
        std::ostringstream out;
        out << _look << ": " << PathOf(graphic.Object()) << ": " << what << " gives " << value
            << ", needs " << need;
        _failures.push_back(out.str());
    }

    Grounds _field;
    const engine::Image* _vignette;
    const engine::Image* _rays;
    std::set<const engine::Texture*> _previews;
    std::string _look;
    std::vector<Drawn> _drawn;
    std::vector<const engine::SceneObject*> _ancestors;
    std::vector<std::string> _failures;
};

TEST_F(LegibilityTest, EveryTextIconAndPictureOfEveryScreenStandsOutInEveryLook) {
    ShowEveryScreen();
    const engine::SceneObject& canvas = Canvas().Canvas->Object();
    std::vector<std::string> failures;
    for (const Look& look : EveryLook()) {
        Apply(look);
        ScreenCheck check(FieldGrounds(), *Canvas().Vignette,
                          *Canvas().InGame->GetBattlePassItemWindow->Rays, Previews(), Name(look));
        for (int i = 0; i < canvas.GetTransform().ChildCount(); ++i) {
            const engine::SceneObject& screen = canvas.GetTransform().GetChild(i).Object();
            if (&screen != &Canvas().Vignette->Object()) {
                check.Walk(screen);
            }
        }
        failures.insert(failures.end(), check.Failures().begin(), check.Failures().end());
    }
    for (const std::string& failure : failures) {
        ADD_FAILURE() << failure;
    }
}

// The colour a part of the field is drawn in, read off an instance of its template.
class PartColors {
public:
    PartColors(engine::Scene& scene, const engine::Renderer& renderer)
        : _scene(scene), _renderer(renderer) {}

    // The board's face as the scene's light shows it to the camera.
    Color Board(const Theme& theme) {
        const Color board = Read(*theme.ShieldPrefab, [](const engine::SceneObject& root) {
            return root.GetComponent<engine::MeshRenderer>()->Material->Color;
        });
        const engine::DirectionalLight* light = nullptr;
        for (const engine::SceneObject* root : _scene.RootObjects()) {
            if (const auto* found = root->GetComponent<engine::DirectionalLight>()) {
                light = found;
            }
        }
        const engine::Vector3 towardsCamera(0.0f, 0.0f, -1.0f);
        const float lit =
            light->Intensity * std::max(glm::dot(towardsCamera, -light->Direction()), 0.0f);
        const Color& ambient = _renderer.AmbientColor;
        return {board.r * (ambient.r + light->Color.r * lit),
                board.g * (ambient.g + light->Color.g * lit),
                board.b * (ambient.b + light->Color.b * lit), 1.0f};
    }
    Color Net(const Theme& theme) {
        return Read(*theme.CartPrefab, [](const engine::SceneObject& root) {
            const engine::Cloth* net = root.GetComponentInChildren<engine::Cloth>();
            return net->Object().GetComponent<engine::MeshRenderer>()->Material->Color;
        });
    }
    Color Aim(const ThemeAssets& assets) {
        return Read(*assets.TrajectoryPrefab, [this](const engine::SceneObject& root) {
            if (const auto* line = root.GetComponent<LineRendererTrajectory>()) {
                return line->lineRenderer->Color;
            }
            return Read(*root.GetComponent<DotsTrajectory>()->trajectoryPointPrefab,
                        [](const engine::SceneObject& dot) {
                            return dot.GetComponent<engine::MeshRenderer>()->Material->Color;
                        });
        });
    }

private:
    template <typename Reading>
    Color Read(const engine::Prefab& prefab, Reading&& read) {
        engine::SceneObject& instance = _scene.Instantiate(prefab);
        const Color color = read(instance);
        _scene.DestroyImmediate(instance);
        return color;
    }

    engine::Scene& _scene;
    const engine::Renderer& _renderer;
};

TEST_F(LegibilityTest, TheFieldsNumbersNetsAndAimStandOutInEveryLook) {
    PartColors parts(Scene(), Runtime.GetRenderer());
    std::vector<Color> boards;
    for (const Theme& theme : Themes()) {
        boards.push_back(parts.Board(theme));
    }
    const auto expect = [](const char* what, const Color& ink, const Color& ground,
                           const std::string& look) {
        EXPECT_GE(engine::ContrastRatio(ink, ground), kLarge)
            << look << ": " << what << " " << Describe(ink) << " on " << Describe(ground);
    };
    for (const Look& look : EveryLook()) {
        if (look.Accent != look.Background) {
            continue;
        }
        Apply(look);
        Grounds field = FieldGrounds();
        Grounds everyGround = field;
        everyGround.insert(everyGround.end(), boards.begin(), boards.end());
        for (const Theme& theme : Themes()) {
            const ThemeAssets assets = theme.GetAssetsByFlashlightFlag(look.Dark);
            const std::string name = Name(look) + ", parts " + theme.Name;
            const Color accent = assets.Colors.AccentColor;
            for (const Color& board : boards) {
                expect("basket number", BasketNumberColor(accent), board, name);
            }
            for (const Color& ground : everyGround) {
                expect("floating number", accent, ground, name);
                expect("net", parts.Net(theme), ground, name);
                expect("aim", parts.Aim(assets), ground, name);
            }
        }
    }
}

}  // namespace
}  // namespace game
