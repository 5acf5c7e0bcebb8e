/*
 * Both entry points parse JSON and hand its root to ReadThemesLibrary, which builds the themes in
 * file order and returns them as one library. Each reader takes the fields object of its own part,
 * so a failure is raised on the field that caused it, and the factory turns descriptions into
 * templates and pictures along the way. Rules about one value are checked while it is read; the
 * rule that spans themes runs last, over the finished list.
 */
#include "game/themes/themes_library_loader.h"

#include <bit>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/records/theme_slots.h"

namespace game {
namespace {

using engine::JsonFields;

using MakePart = engine::PrefabPtr (ThemePartFactory::*)(const JsonFields&);

// Calls the given factory method on the named description. A null template is reported on the
// description, so the error points at that part of the file and no theme is built with a missing
// model.
engine::PrefabPtr Required(const JsonFields& owner, const char* name, ThemePartFactory& factory,
                           MakePart make) {
    const JsonFields description = owner.Field(name);
    engine::PrefabPtr prefab = (factory.*make)(description);
    if (!prefab) {
        description.Fail("the part factory made no template of it");
    }
    return prefab;
}

ThemeColors ReadColors(const JsonFields& fields) {
    return {fields.Rgba("BackgroundColor"), fields.Rgba("VignetteColor"), fields.Rgba("BlinkColor"),
            fields.Rgba("TextColor"), fields.Rgba("AccentColor")};
}

ThemeAssets ReadAssets(const JsonFields& fields, ThemePartFactory& factory) {
    ThemeAssets assets;
    assets.Colors = ReadColors(fields.Field("Colors"));
    // The one template that may stay null: either the field is absent or the factory answers that
    // no scenery is wanted.
    if (fields.Has("Background")) {
        assets.BackgroundPrefab = factory.Background(fields.Field("Background"));
    }
    assets.BrakeLinePrefab = Required(fields, "BrakeLine", factory, &ThemePartFactory::BrakeLine);
    assets.TrajectoryPrefab =
        Required(fields, "Trajectory", factory, &ThemePartFactory::Trajectory);
    return assets;
}

AssetInfo ReadAssetInfo(const JsonFields& fields, ThemePartFactory& factory, bool startTheme) {
    const JsonFields numberField = fields.Field("Number");
    const int number = numberField.Int();
    // The range test comes before the cast because a negative number turns into a large unsigned
    // one, and the lowest int would then count as a single bit. It also shuts out 1, itself a
    // power of two. So 8 passes, while 6, with two bits set, fails.
    const bool powerOfTwo = number >= 2 && number <= kHighestUnlockNumber &&
                            std::has_single_bit(static_cast<unsigned>(number));
    if (number != 0 && !powerOfTwo) {
        numberField.Fail("must be 0 or a power of two from 2 to " +
                         std::to_string(kHighestUnlockNumber) + ", is " + std::to_string(number));
    }
    if (startTheme && number != 0) {
        numberField.Fail("theme 0 is every slot's start theme, so its parts must have Number 0");
    }
    return {number, factory.Preview(fields.Field("Preview"))};
}

ShopInfo ReadShopInfo(const JsonFields& fields, ThemePartFactory& factory, bool startTheme) {
    ShopInfo info;
    // The slot table supplies both the field name and the member to fill, so every slot in the
    // table needs its own entry in the file.
    for (const ThemeSlotRow& slot : kThemeSlots) {
        info.*slot.Entry = ReadAssetInfo(fields.Field(slot.Name), factory, startTheme);
    }
    return info;
}

std::string ReadName(const JsonFields& fields) {
    const JsonFields field = fields.Field("Name");
    std::string name = field.String();
    // The size counts bytes, not letters: a name of two-byte UTF-8 letters reaches the limit at
    // half as many characters.
    if (name.empty() || name.size() > kMaxThemeNameBytes) {
        field.Fail("must be 1 to " + std::to_string(kMaxThemeNameBytes) + " bytes long, is " +
                   std::to_string(name.size()));
    }
    return name;
}

Theme ReadTheme(const JsonFields& fields, ThemePartFactory& factory, bool startTheme) {
    Theme theme;
    theme.ShopInformation = ReadShopInfo(fields.Field("ShopInformation"), factory, startTheme);
    theme.Name = ReadName(fields);
    theme.BallPrefab = Required(fields, "Ball", factory, &ThemePartFactory::Ball);
    theme.CartPrefab = Required(fields, "Cart", factory, &ThemePartFactory::Cart);
    theme.ShieldPrefab = Required(fields, "Shield", factory, &ThemePartFactory::Shield);
    theme.WithoutFlashlight = ReadAssets(fields.Field("WithoutFlashlight"), factory);
    theme.WithFlashlight = ReadAssets(fields.Field("WithFlashlight"), factory);
    return theme;
}

void RequireEveryStep(const JsonFields& themesField, const std::vector<Theme>& themes) {
    // Several parts may share a number, and the set keeps it once. The zeros of free parts land
    // here too but are not looked up, as the search starts at 2.
    std::set<int> used;
    for (const Theme& theme : themes) {
        for (const ThemeSlotRow& slot : kThemeSlots) {
            used.insert(theme.ShopInformation.Get(slot.Slot).Number);
        }
    }
    // The number doubles once more after its last check, so kHighestUnlockNumber must stay below
    // 2^30 or the int overflows.
    for (int number = 2; number <= kHighestUnlockNumber; number *= 2) {
        if (!used.contains(number)) {
            themesField.Fail("no part unlocks at " + std::to_string(number) +
                             "; the reward track needs one item for every power of two from 2 "
                             "to " +
                             std::to_string(kHighestUnlockNumber));
        }
    }
}

ThemesLibrary ReadThemesLibrary(const JsonFields& root, ThemePartFactory& factory) {
    const JsonFields themesField = root.Field("Themes");
    const std::size_t count = themesField.Size();
    // Checked before the reserve and before any part is made, so an oversized list costs no
    // factory work.
    if (count == 0 || count > kMaxThemesCount) {
        themesField.Fail("must hold 1 to " + std::to_string(kMaxThemesCount) + " themes, holds " +
                         std::to_string(count));
    }
    std::vector<Theme> themes;
    themes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        themes.push_back(ReadTheme(themesField.Element(i), factory, i == 0));
    }
    RequireEveryStep(themesField, themes);
    return ThemesLibrary(std::move(themes));
}

}  // namespace

ThemesLibrary LoadThemesLibrary(const std::filesystem::path& file, ThemePartFactory& factory) {
    return ReadThemesLibrary(JsonFields::Load(file), factory);
}

ThemesLibrary ParseThemesLibrary(std::string_view text, const std::string& fileName,
                                 ThemePartFactory& factory) {
    return ReadThemesLibrary(JsonFields::Parse(text, fileName), factory);
}

}  // namespace game
