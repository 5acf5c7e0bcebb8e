// Draws real frames on the window's GL context; skipped when no display can be opened.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl_program.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

using Rgb = std::array<int, 3>;

// Pure channels, so a pixel read back shows at once which surface covered it.
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Runs each test on a fresh scene and renderer, while one hidden window and its GL context serve
// the whole suite. A test builds its scene, calls Frame and then reads colours with Pixel or
// Centre. If the window could not be opened, _window stays null and SetUp skips the test.
class GlRenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        // SDL's dummy video driver offers no display to draw on, so no window is tried and the
        // tests are skipped.
        if (driver != nullptr && std::string(driver) == "dummy") {
            return;
        }
        try {
            WindowSettings settings;
            settings.Width = 160;
            settings.Height = 120;
            settings.Visible = false;
            _window = std::make_unique<Window>(settings);
        } catch (const std::exception&) {
            // A failure to open the window is not a test failure; the null pointer is what SetUp
            // looks at.
            _window.reset();
        }
    }
    // Closes the window while the program is still running normally, not during static destruction
    // after main.
    static void TearDownTestSuite() { _window.reset(); }

    void SetUp() override {
        if (!_window) {
            GTEST_SKIP() << "no display for an OpenGL window";
        }
        // Uses the drawable size in pixels, which can differ from the window size on high-density
        // displays.
        _renderer =
            std::make_unique<Renderer>(_scene, _window->DrawableWidth(), _window->DrawableHeight());
        _renderer->SetDrawableSize(_window->DrawableWidth(), _window->DrawableHeight());
        _camera = &_scene.CreateObject("Camera").AddComponent<Camera>();
        _camera->IsMain = true;
        // Blue marks every pixel that nothing else covered, which is how the tests see that a mesh
        // was culled or skipped.
        _camera->BackgroundColor = kBlue;
    }

    // Unlit by default, so the material's colour should reach the screen unchanged. Each mesh gets
    // its own material, and the mesh pointer is shared, so a test can edit either through the
    // returned renderer between frames.
    MeshRenderer& AddMesh(std::shared_ptr<MeshData> mesh, const Color& color, const Vector3& at,
                          bool lit = false) {
        SceneObject& object = _scene.CreateObject("Mesh");
        object.GetTransform().SetPosition(at);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.Mesh = std::move(mesh);
        renderer.Material = std::make_shared<Material>();
        renderer.Material->Color = color;
        renderer.Material->Lit = lit;
        return renderer;
    }

    // x from the left, y from the top, as in the screenshot.
    Rgb Pixel(int x, int y) {
        const auto pixels = _renderer->ReadPixels();
        // Four bytes per pixel in rows from the top: with a width of 160, pixel (1, 1) starts at
        // (160 + 1) * 4 = 644. Alpha is not returned.
        const std::size_t at = (static_cast<std::size_t>(y) * Width() + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    Rgb Centre() { return Pixel(Width() / 2, Height() / 2); }
    void Frame() { _renderer->Render(FrameTime{}); }
    int Width() const { return _renderer->DrawableWidth(); }
    int Height() const { return _renderer->DrawableHeight(); }

    static std::unique_ptr<Window> _window;
    // Declared before the renderer that refers to it, so the renderer goes first. Both are
    // destroyed after each test, while the suite's window is still open.
    Scene _scene;
    std::unique_ptr<Renderer> _renderer;
    Camera* _camera = nullptr;
};

std::unique_ptr<Window> GlRenderTest::_window;

// The default tolerance leaves room for rounding in the driver's colour conversion and blending.
void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance = 8) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)],
                    tolerance)
            << "channel " << i << " of (" << actual[0] << ", " << actual[1] << ", " << actual[2]
            << ")";
    }
}

TEST_F(GlRenderTest, UnlitQuadInFrontOfTheBackgroundAndScreenshot) {
    AddMesh(Meshes::Quad(2.0f, 2.0f), kRed, {0.0f, 0.0f, 5.0f});
    Frame();
    ExpectNear(Centre(), {255, 0, 0});
    // With a 60 degree view and 120 rows, one unit at z = 5 is about 21 pixels. The quad thus
    // reaches some 21 pixels from the centre and leaves the corners blue.
    ExpectNear(Pixel(1, 1), {0, 0, 255});
    ExpectNear(Pixel(Width() - 2, Height() - 2), {0, 0, 255});
    const std::string path = testing::TempDir() + "render_quad.png";
    _renderer->WriteScreenshot(path);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // A path that cannot be written must be reported by an exception, not passed over.
    EXPECT_THROW(_renderer->WriteScreenshot("/nonexistent-folder/shot.png"), std::runtime_error);
}

TEST_F(GlRenderTest, BoxFacesAreVisibleFromOutsideAndCulledFromInside) {
    AddMesh(Meshes::Box(Vector3(2.0f)), kGreen, Vector3(0.0f));
    const Vector3 directions[] = {kForward, -kForward, kRight, -kRight, kUp, -kUp};
    for (const Vector3& direction : directions) {
        // The up vector must not be parallel to the view direction, or the look-at rotation is
        // undefined; the two vertical views therefore use forward.
        const Vector3 up = std::abs(direction.y) > 0.5f ? kForward : kUp;
        _camera->GetTransform().SetRotation(glm::quatLookAtLH(direction, up));
        // Stepping back against the view direction puts the box, which is centred on the origin,
        // straight ahead and 6 units away.
        _camera->GetTransform().SetPosition(-direction * 6.0f);
        Frame();
        ExpectNear(Centre(), {0, 255, 0});
        // From the centre of the box all faces show their backs, so they are culled and the
        // background remains.
        _camera->GetTransform().SetPosition(Vector3(0.0f));
        Frame();
        ExpectNear(Centre(), {0, 0, 255});
    }
}

TEST_F(GlRenderTest, MirroredObjectsStayVisibleFromOutside) {
    auto& quad = AddMesh(Meshes::Quad(2.0f, 2.0f), kGreen, {0.0f, 0.0f, 5.0f});
    // A negative scale on one axis reverses the winding of the triangles. Unless the renderer
    // allows for that, the front would be culled as a back.
    quad.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    Frame();
    ExpectNear(Centre(), {0, 255, 0});
    // Turned half round, the mirrored quad shows its real back, which proves that culling was not
    // merely switched off for mirrored objects.
    quad.GetTransform().SetLocalRotation(AngleAxis(180.0f, kUp));
    Frame();
    ExpectNear(Centre(), {0, 0, 255});
}

TEST_F(GlRenderTest, MeshWithIndicesPastItsVerticesIsSkippedAndLogged) {
    auto& quad = AddMesh(Meshes::Quad(2.0f, 2.0f), kRed, {0.0f, 0.0f, 5.0f});
    // Points past the end of the quad's vertices. It is set before the first frame, so the mesh
    // has not been uploaded yet and needs no change mark.
    quad.Mesh->Indices.back() = 99;
    LogCapture log;
    Frame();
    // A second frame checks that the bad mesh stays skipped and is not drawn once it has been
    // seen.
    Frame();
    ExpectNear(Centre(), {0, 0, 255});
    EXPECT_TRUE(log.Contains("index"));
    quad.Mesh->Indices.back() = 3;
    // The repaired mesh was already looked at and refused, so its revision has to move before it
    // is tried again.
    quad.Mesh->MarkChanged();
    Frame();
    ExpectNear(Centre(), {255, 0, 0});
}

TEST_F(GlRenderTest, LitSphereIsBrighterOnTheSideFacingTheLight) {
    auto& sphere = AddMesh(Meshes::Sphere(1.5f, 32, 16), Color::White(), {0.0f, 0.0f, 5.0f}, true);
    SceneObject& sun = _scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // shining towards +x
    sun.AddComponent<DirectionalLight>();
    // Ambient light alone gives white about 0.1 * 255, or 26, which leaves the dark side well
    // under the limit of 60 used below.
    _renderer->AmbientColor = {0.1f, 0.1f, 0.1f, 1.0f};
    Frame();
    // An eighth of the height, 15 pixels of 120. The sphere's radius is about 31 pixels on screen,
    // so both samples fall on it. The light travels towards +x and hits the left side.
    const int quarter = Height() / 8;
    const Rgb litSide = Pixel(Width() / 2 - quarter, Height() / 2);
    const Rgb darkSide = Pixel(Width() / 2 + quarter, Height() / 2);
    EXPECT_GT(litSide[0], darkSide[0] + 60);
    EXPECT_LT(darkSide[0], 60);
    // Emission adds to the lit result even where the light does not reach.
    sphere.Material->SetColor(Material::kEmissionColor, {0.0f, 0.5f, 0.0f, 1.0f});
    Frame();
    // Half green adds about 128 to the ambient 26, so the dark side should come out well above
    // 110.
    EXPECT_GT(Pixel(Width() / 2 + quarter, Height() / 2)[1], 110);
}

TEST_F(GlRenderTest, TransparentMaterialBlendsWithWhatIsBehind) {
    auto& glass = AddMesh(Meshes::Quad(2.0f, 2.0f), kRed.WithAlpha(0.5f), {0.0f, 0.0f, 5.0f});
    glass.Material->Transparent = true;
    Frame();
    // Half of red 255 and half of the blue 255 behind it, each 127.5, rounded.
    ExpectNear(Centre(), {128, 0, 128});
}

TEST_F(GlRenderTest, OverlayDrawsOnTopAndCoverageTakesColourFromTheTint) {
    AddMesh(Meshes::Quad(2.0f, 2.0f), kRed, {0.0f, 0.0f, 5.0f});
    // Opaque but black. Used as coverage, its alpha lets the yellow tint through; used as a plain
    // colour texture, it would turn the triangle black.
    const auto glyph = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 0, 255});
    int builds = 0;
    _renderer->SetOverlayBuilder(
        [&](DrawList2D& list, int width, int height, const Matrix4& mainWorldToClip) {
            ++builds;
            EXPECT_EQ(width, Width());
            EXPECT_EQ(height, Height());
            EXPECT_EQ(mainWorldToClip, _camera->WorldToClip());
            // Maps pixels straight to clip space with y upwards from the bottom, whereas Pixel
            // counts rows from the top.
            const Matrix4 pixels = glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f,
                                                   static_cast<float>(height), -1.0f, 1.0f);
            const float w = static_cast<float>(width);
            const float h = static_cast<float>(height);
            const Color yellow{1.0f, 1.0f, 0.0f, 1.0f};
            // At half height this triangle covers x from 0 to a quarter of the width, so the
            // sample at one eighth is green.
            auto& left = list.Batch(nullptr, pixels);
            left.insert(left.end(), {{{0.0f, 0.0f, 0.0f}, {}, kGreen},
                                     {{w * 0.5f, 0.0f, 0.0f}, {}, kGreen},
                                     {{0.0f, h, 0.0f}, {}, kGreen}});
            // The last argument asks for coverage. At half height the triangle starts at 0.7 of
            // the width, so it holds the sample at seven eighths, and the centre between the two
            // still shows the red mesh.
            auto& text = list.Batch(glyph, pixels, false, true);
            text.insert(text.end(), {{{w, h, 0.0f}, {}, yellow},
                                     {{w * 0.4f, h, 0.0f}, {}, yellow},
                                     {{w, 0.0f, 0.0f}, {}, yellow}});
        });
    Frame();
    EXPECT_EQ(builds, 1);
    ExpectNear(Pixel(Width() / 8, Height() / 2), {0, 255, 0});
    ExpectNear(Pixel(Width() * 7 / 8, Height() / 2), {255, 255, 0});
    ExpectNear(Centre(), {255, 0, 0});
}

// Two halves of a 2 x 1 alpha texture, each painted opaque when asked; the right one is added
// later, as a glyph placed after the first upload is.
class Halves : public TextureRegions {
public:
    // Reports as many regions as the test has released, so raising Added between frames acts like
    // a new glyph in an atlas.
    std::size_t Count() const override { return Added; }
    TextureRect Paint(std::size_t index, std::vector<std::uint8_t>& alpha) const override {
        // Paint is const, hence the mutable counter; it shows how often the renderer asks for a
        // region.
        ++Painted;
        // One byte of alpha for the 1 x 1 rectangle whose x is the region's index.
        alpha.assign(1, 255);
        return {static_cast<int>(index), 0, 1, 1};
    }
    std::size_t Added = 1;
    mutable int Painted = 0;
};

TEST_F(GlRenderTest, AlphaTexturesAreCoverageAndPaintOnlyTheirNewRegions) {
    const auto halves = std::make_shared<Halves>();
    const auto atlas = std::make_shared<Texture>(2, 1, halves);
    // Without this, sampling would mix the two texels around the middle and the halves would not
    // have a hard edge.
    atlas->Smooth = false;
    _renderer->SetOverlayBuilder([&](DrawList2D& list, int width, int height, const Matrix4&) {
        const Matrix4 pixels = glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f,
                                               static_cast<float>(height), -1.0f, 1.0f);
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const Color yellow{1.0f, 1.0f, 0.0f, 1.0f};
        auto& text = list.Batch(atlas, pixels, false, true);
        // Two triangles fill the window with u running from 0 to 1, so the left half shows texel 0
        // and the right half texel 1.
        text.insert(text.end(), {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, yellow},
                                 {{w, 0.0f, 0.0f}, {1.0f, 0.0f}, yellow},
                                 {{w, h, 0.0f}, {1.0f, 1.0f}, yellow},
                                 {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, yellow},
                                 {{w, h, 0.0f}, {1.0f, 1.0f}, yellow},
                                 {{0.0f, h, 0.0f}, {0.0f, 1.0f}, yellow}});
    });
    Frame();
    ExpectNear(Pixel(Width() / 4, Height() / 2), {255, 255, 0});
    // Texel 1 has not been painted yet; its coverage is zero and the background shows through.
    ExpectNear(Pixel(Width() * 3 / 4, Height() / 2), {0, 0, 255});
    halves->Added = 2;
    Frame();
    ExpectNear(Pixel(Width() / 4, Height() / 2), {255, 255, 0});
    ExpectNear(Pixel(Width() * 3 / 4, Height() / 2), {255, 255, 0});
    Frame();
    // Three frames, two paints: the second frame did not repaint region 0, and the third found
    // nothing new.
    EXPECT_EQ(halves->Painted, 2);
}

TEST_F(GlRenderTest, TexturesDrawnSmallSampleTheirMipLevels) {
    // Red and green columns: drawn far smaller than its texels, only mip levels average them.
    std::vector<std::uint8_t> stripes;
    // The width is even, so each row starts on red and the colours line up as columns.
    for (int texel = 0; texel < 64 * 64; ++texel) {
        const bool red = texel % 2 == 0;
        stripes.insert(stripes.end(), {static_cast<std::uint8_t>(red ? 255 : 0),
                                       static_cast<std::uint8_t>(red ? 0 : 255), 0, 255});
    }
    const auto texture = std::make_shared<Texture>(64, 64, stripes);
    _renderer->SetOverlayBuilder([&](DrawList2D& list, int width, int height, const Matrix4&) {
        const Matrix4 pixels = glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f,
                                               static_cast<float>(height), -1.0f, 1.0f);
        auto& quad = list.Batch(texture, pixels);
        const Color white = Color::White();
        // 64 texels across 4 pixels is 16 texels per pixel. Plain filtering would read just a few
        // neighbours, while a small mip level holds the mean of red and green.
        quad.insert(quad.end(), {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, white},
                                 {{4.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, white},
                                 {{4.0f, 4.0f, 0.0f}, {1.0f, 1.0f}, white},
                                 {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, white},
                                 {{4.0f, 4.0f, 0.0f}, {1.0f, 1.0f}, white},
                                 {{0.0f, 4.0f, 0.0f}, {0.0f, 1.0f}, white}});
    });
    Frame();
    // The quad sits at the bottom left of the window, which is near the last row in screenshot
    // coordinates. The wider tolerance allows for different mip filtering between drivers.
    ExpectNear(Pixel(1, Height() - 2), {128, 128, 0}, 12);
}

TEST_F(GlRenderTest, RewrittenMeshIsUploadedAgain) {
    auto& quad = AddMesh(Meshes::Quad(2.0f, 2.0f), kRed, {0.0f, 0.0f, 5.0f});
    Frame();
    ExpectNear(Centre(), {255, 0, 0});
    // Far outside the view, so any red left at the centre would come from the old vertex data on
    // the GPU.
    for (Vector3& position : quad.Mesh->Positions) {
        position.x += 100.0f;
    }
    quad.Mesh->MarkChanged();
    Frame();
    ExpectNear(Centre(), {0, 0, 255});
}

TEST_F(GlRenderTest, CornerViewportCameraDrawsOnlyInItsRectangle) {
    auto& corner = _scene.CreateObject("Corner").AddComponent<Camera>();
    corner.Viewport = {0.0f, 0.0f, 0.25f, 0.25f};
    corner.BackgroundColor = kGreen;
    // Cameras draw in order of rising Depth. The corner must come after the main camera, whose
    // background fills the whole window and would cover it.
    corner.Depth = 1.0f;
    Frame();
    ExpectNear(Pixel(2, Height() - 3), {0, 255, 0});
    // In OpenGL a clear ignores the viewport and is limited by the scissor box, so a green centre
    // here would mean that the corner camera cleared everything.
    ExpectNear(Pixel(Width() / 2, Height() / 2), {0, 0, 255});
    ExpectNear(Pixel(Width() / 2, Height() - 3), {0, 0, 255});
}

TEST_F(GlRenderTest, ParticlesAndLinesAreDrawn) {
    SceneObject& lineObject = _scene.CreateObject("Line");
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.Width = 0.5f;
    line.Color = kGreen;
    line.SetPositionCount(2);
    line.SetPosition(0, {-5.0f, 1.0f, 5.0f});
    line.SetPosition(1, {5.0f, 1.0f, 5.0f});
    SceneObject& fire = _scene.CreateObject("Fire");
    fire.GetTransform().SetPosition({0.0f, -1.0f, 5.0f});
    auto& particles = fire.AddComponent<ParticleSystem>();
    particles.StartSpeed = 0.0f;
    particles.StartSize = 1.5f;
    particles.StartColor = kRed;
    particles.EndColor = kRed;
    particles.Blend = ParticleBlend::Additive;
    particles.EmissionRate = 10.0f;
    // 0.1 s at 10 per second emits a single particle, and with no start speed it stays at its
    // object's position.
    particles.Simulate(0.1f);
    Frame();
    // Pixels per world unit at z = 5: 120 / (10 * tan(30°)) is 20.8, cut to 20. The line lies one
    // unit above the centre and the particle one below.
    const int unit = static_cast<int>(Height() / (2.0f * 5.0f * std::tan(glm::radians(30.0f))));
    ExpectNear(Pixel(Width() / 2, Height() / 2 - unit), {0, 255, 0});
    // Additive red over the blue background gives magenta. The tolerance is wider because the soft
    // sprite need not be fully opaque at the sampled pixel.
    ExpectNear(Pixel(Width() / 2, Height() / 2 + unit), {255, 0, 255}, 30);
}

TEST_F(GlRenderTest, ShadersCompileAsGlslEsWhereTheDriverOffersIt) {
    // This extension lets a desktop context accept GLSL ES 3.00 sources; without it the test could
    // not tell a faulty shader from an unsupported language.
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) {
        GTEST_SKIP() << "the driver cannot compile GLSL ES 3.00";
    }
    EXPECT_NO_THROW(GlProgram(ShaderSources::Mesh(), ShaderDialect::Es));
    EXPECT_NO_THROW(GlProgram(ShaderSources::Colored(), ShaderDialect::Es));
}

TEST_F(GlRenderTest, ShaderErrorsThrowWithTheLog) {
    // Just the vertex shader is wrong, through an undeclared name that a compiler log should
    // quote.
    const ShaderSource broken{"broken", "void main() { gl_Position = undefinedThing; }",
                              "out vec4 c; void main() { c = vec4(1.0); }"};
    try {
        GlProgram program(broken, ShaderDialect::Desktop);
        FAIL() << "a broken shader must throw";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // The exception has to name the program as well as carry the compiler's log, so that a
        // failure can be traced to its source.
        EXPECT_NE(message.find("broken"), std::string::npos) << message;
        EXPECT_NE(message.find("undefinedThing"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace engine
