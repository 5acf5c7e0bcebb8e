/*
 * Checks two small button behaviours in a bare engine runtime: one asks the scene's reloader
 * service for a reload, the other hands its address to the scene's opener service. Make puts a
 * button and a behaviour on one object and runs a frame, after which invoking Click reaches the
 * behaviour. Without the service it needs, a click must end in a log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/button.h"
#include "game/ui/open_link.h"
#include "game/ui/restart_button.h"
#include "game/ui/scene_reloader.h"

namespace game {
namespace {

// Counts the calls instead of reloading, so the scene under test stays as it is.
class CountingReloader : public SceneReloader {
public:
    void ReloadActiveScene() override { ++Reloads; }
    int Reloads = 0;
};

class LinkAndRestartButtonsTest : public ::testing::Test {
protected:
    ~LinkAndRestartButtonsTest() override {
        // Fetches the roots again after each destruction, since a list taken earlier could still
        // name objects that are gone.
        for (auto roots = Scene().RootObjects(); !roots.empty(); roots = Scene().RootObjects()) {
            Scene().DestroyImmediate(*roots.front());
        }
        // Tests register pointers to their own local objects, which no longer exist by now, so the
        // scene must not keep them.
        Scene().SetService<SceneReloader>(nullptr);
        Scene().SetService<engine::UrlOpener>(nullptr);
    }

    engine::Scene& Scene() { return Runtime.GetScene(); }

    // The behaviour before or after its button, as scenes may be put together either way.
    template <typename Behaviour>
    std::pair<engine::Button*, Behaviour*> Make(bool buttonFirst) {
        engine::SceneObject& object = Scene().CreateObject("Element");
        engine::Button* button = buttonFirst ? &object.AddComponent<engine::Button>() : nullptr;
        auto* behaviour = &object.AddComponent<Behaviour>();
        if (!buttonFirst) {
            button = &object.AddComponent<engine::Button>();
        }
        // A behaviour added first has no button to find at that moment, so the two must be
        // connected by the end of this frame at the latest.
        Runtime.Step(0.01f);
        return {button, behaviour};
    }

    engine::EngineRuntime Runtime{nullptr};
};

TEST_F(LinkAndRestartButtonsTest, RestartButtonReloadsThroughTheRegisteredService) {
    CountingReloader reloader;
    Scene().SetService<SceneReloader>(&reloader);
    for (const bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst);
        // The button from the first pass is still in the scene, so a count of 1 also shows that
        // only the clicked button's behaviour reacted.
        reloader.Reloads = 0;
        engine::Button* button = Make<RestartButton>(buttonFirst).first;
        button->Click.Invoke();
        EXPECT_EQ(reloader.Reloads, 1);
    }
}

TEST_F(LinkAndRestartButtonsTest, RestartButtonWithoutReloaderOnlyLogs) {
    engine::Button* button = Make<RestartButton>(true).first;
    engine::LogCapture log;
    button->Click.Invoke();
    EXPECT_TRUE(log.Contains("no SceneReloader")) << log.Text();
    EXPECT_FALSE(log.Contains("Button click")) << "nothing threw: " << log.Text();
}

TEST_F(LinkAndRestartButtonsTest, OpenLinkOpensOnlyWebAddresses) {
    // Declared before the opener, whose callback writes to it by reference.
    std::vector<std::string> opened;
    engine::UrlOpener opener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Scene().SetService<engine::UrlOpener>(&opener);
    struct Case {
        std::string Url;
        bool Opens;
    };
    // Only http and https addresses are opened; other schemes and an empty address are refused.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"ftp://example.org", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        opened.clear();
        auto [button, link] = Make<OpenLink>(true);
        // Set after Make has run its frame, so the behaviour has to read the address at the click.
        link->URL = c.Url;
        engine::LogCapture log;
        button->Click.Invoke();
        EXPECT_EQ(opened, c.Opens ? std::vector<std::string>{c.Url} : std::vector<std::string>{});
        // An opened address leaves the log empty, while a refused one must leave a line in it.
        EXPECT_EQ(log.Text().empty(), c.Opens) << log.Text();
    }
}

TEST_F(LinkAndRestartButtonsTest, OpenLinkWithoutOpenerOnlyLogs) {
    auto [button, link] = Make<OpenLink>(true);
    // An address that would otherwise open, so only the absent service can stop it.
    link->URL = "https://example.org";
    engine::LogCapture log;
    button->Click.Invoke();
    EXPECT_TRUE(log.Contains("no UrlOpener")) << log.Text();
}

}  // namespace
}  // namespace game
