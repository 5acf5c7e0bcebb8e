// Watching the best game plays it in place of the waiting scene and stores nothing: the data
// folder stays byte for byte as it was, and the scene goes on from where it waited, with its
// settings and random numbers.
#include "app/best_game_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/best_game_keeper.h"
#include "app/game_session.h"
#include "app/product.h"
#include "engine/core/random.h"
#include "engine/runtime/engine_runtime.h"
#include "game/services/settings_provider.h"
#include "tests/app/program_runs.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

using Files = std::map<std::filesystem::path, std::string>;

Files FilesIn(const std::filesystem::path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            files[entry.path().lexically_relative(folder)] = {std::istreambuf_iterator<char>(file),
                                                              std::istreambuf_iterator<char>()};
        }
    }
    return files;
}

// Two autoplay games, so the folder holds settings, analytics and a best game to watch.
void PlayTwoGames(const std::filesystem::path& data) {
    RunProgram({"--headless", "--autoplay", "--games", "2", "--seed", "3", "--fixed-dt", "0.008333",
                "--data-dir", data.string()});
}

// The shown scene, run as a window's frames are: the watch is asked first.
class ShownGame {
public:
    explicit ShownGame(const std::filesystem::path& data)
        : _keeper(data), _watch(_runtime, nullptr, _keeper, nullptr, nullptr) {
        _runtime.GetRenderer().SetDrawableSize(DefaultView().Width, DefaultView().Height);
        GameSession::Settings settings;
        settings.Games = &_keeper;
        settings.Replay = &_watch;
        _session.emplace(_runtime, data, GameSession::DefaultAssetsFolder(), settings);
        _keeper.Watch(*_session);
        _watch.Attach(*_session);
    }

    void Frame(const engine::InputFrame& input = {}) {
        engine::Input& shownInput = _runtime.GetInput();
        shownInput.BeginFrame();
        shownInput.ApplyFrame(input);
        if (_watch.BetweenFrames(shownInput.CaptureFrame())) {
            shownInput.BeginFrame();
        }
        _runtime.Step(kFrame);
    }

    engine::EngineRuntime& Runtime() { return _runtime; }
    GameSession& Session() { return *_session; }
    BestGameWatch& Watch() { return _watch; }
    // Settings are written off the frame: the folder is compared once they are done.
    void FinishWrites() { _session->FinishWrites(); }

private:
    engine::EngineRuntime _runtime;
    BestGameKeeper _keeper;
    BestGameWatch _watch;
    std::optional<GameSession> _session;
};

engine::InputFrame KeyDown(engine::Key key) {
    engine::InputFrame frame;
    frame.KeysPressed = {key};
    return frame;
}

TEST(BestGameWatchTest, AWatchPlaysTheBestGameAndStoresNothing) {
    const engine::TemporaryFolder temporary;
    const std::filesystem::path data = temporary.Path() / "data";
    PlayTwoGames(data);
    ShownGame shown(data);
    for (int frame = 0; frame < 60; ++frame) {
        shown.Frame();
    }
    shown.FinishWrites();
    const Files before = FilesIn(data);
    ASSERT_TRUE(before.contains("Records/BestGame.txt"));
    const std::string randomState = engine::Random::Shared().State();
    const int highScore = shown.Session().PlayerSettings().HighScore();
    const std::uint64_t shownFrames = shown.Runtime().Loop().FrameCount();

    auto* replay = shown.Runtime().GetScene().GetService<game::BestGameReplay>();
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(replay->HasBestGame());
    replay->Watch();
    shown.Frame();
    ASSERT_TRUE(shown.Watch().IsWatching());
    shown.Frame(KeyDown(engine::Key::Digit4));
    while (shown.Watch().FramesPlayed() < shown.Watch().FramesRecorded()) {
        shown.Frame();
    }
    EXPECT_EQ(shown.Runtime().Loop().FrameCount(), shownFrames) << "the shown scene ran";
    shown.Frame(KeyDown(engine::Key::Escape));
    EXPECT_FALSE(shown.Watch().IsWatching());
    shown.Frame();
    EXPECT_EQ(shown.Runtime().Loop().FrameCount(), shownFrames + 2);

    shown.FinishWrites();
    EXPECT_EQ(FilesIn(data), before);
    EXPECT_EQ(engine::Random::Shared().State(), randomState);
    EXPECT_EQ(shown.Session().PlayerSettings().HighScore(), highScore);
}

}  // namespace
}  // namespace app
