// The themes file's reader: any text is a library or a DataFileError. The parts are made by a
// small factory that reads what the game's own reads of each description, so the loader's
// paths through them are taken without building real models.

#include <memory>
#include <vector>

#include "engine/core/json_fields.h"
#include "fuzz/fuzz_support.h"
#include "game/themes/themes_library_loader.h"

namespace {

class FuzzPartFactory : public game::ThemePartFactory {
public:
    engine::PrefabPtr Ball(const engine::JsonFields& d) override { return Make(d, "Color"); }
    engine::PrefabPtr Cart(const engine::JsonFields& d) override { return Make(d, "RingColor"); }
    engine::PrefabPtr Shield(const engine::JsonFields& d) override { return Make(d, "Color"); }
    engine::PrefabPtr Background(const engine::JsonFields& d) override {
        if (d.String("Kind") == "none") {
            return nullptr;
        }
        return Make(d, "Color");
    }
    engine::PrefabPtr BrakeLine(const engine::JsonFields& d) override { return Make(d, "Color"); }
    engine::PrefabPtr Trajectory(const engine::JsonFields& d) override {
        d.String("Kind");
        return Make(d, "Color");
    }
    engine::TexturePtr Preview(const engine::JsonFields& d) override {
        return std::make_shared<engine::Texture>(
            1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, d.String("Icon"));
    }

private:
    static engine::PrefabPtr Make(const engine::JsonFields& d, const char* colour) {
        d.Rgba(colour);
        return std::make_shared<engine::Prefab>(d.Path(), [](engine::SceneObject&) {});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzPartFactory factory;
    try {
        game::ParseThemesLibrary(fuzz::Text(data, size), "themes.json", factory);
    } catch (const engine::DataFileError&) {
    }
    return 0;
}
