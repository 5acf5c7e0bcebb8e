#pragma once
// The theme slots, the independent looks a player picks, each from the theme stored for it.
// Their one table says, for every slot, where its entry sits in a theme's shop information and
// the themes file, the settings key that keeps its theme index, what theme application redoes
// when it changes, its row in the shop and its place in each search for a reward number. A new
// slot is an enumerator and a row, appended at the end (a theme's saved seen-parts mask gives
// each slot the bit of its position), plus the part it dresses.

#include <array>
#include <cstddef>

#include "game/records/flow_records.h"
#include "game/records/shop_info.h"
#include "game/records/themes_library.h"

namespace game {

enum class ThemeSlot { Background, BasketShield, BasketRing, Ball, Trajectory, Accent };

// Where a theme's card in the shop shows the slot's preview.
enum class CardPreview { None, Large, Small };

struct ThemeSlotRow {
    ThemeSlot Slot;
    // The slot's entry in ShopInfo, and its name there and in the themes file.
    AssetInfo ShopInfo::*Entry;
    const char* Name;
    // The setting that keeps the index of the theme whose part is in use.
    const char* SettingsKey;
    SetupThemeMode Mode;
    // The caption of the slot's row in the shop's asset window.
    const char* Caption;
    CardPreview OnCard;
    // Places (0 first) in the reward window's preview search and in the reward track's
    // placing; equipping a reward searches in table order.
    int PreviewPlace;
    int TrackPlace;
};

// The background slot re-applies the background with the text colours and the brake line,
// which take their colours from it: without them the old theme's text colour would stay until
// the next game.
inline constexpr auto kThemeSlots = std::to_array<ThemeSlotRow>({
    {ThemeSlot::Background, &ShopInfo::Background, "Background", "BackgroundTheme",
     SetupThemeMode::Background | SetupThemeMode::Colors | SetupThemeMode::BrakeLine, "BACKGROUND",
     CardPreview::Large, 1, 4},
    {ThemeSlot::BasketShield, &ShopInfo::BasketShield, "BasketShield", "BasketShieldTheme",
     SetupThemeMode::Baskets, "BASKET SHIELD", CardPreview::Small, 5, 2},
    {ThemeSlot::BasketRing, &ShopInfo::BasketRing, "BasketRing", "BasketRingTheme",
     SetupThemeMode::Baskets, "BASKET RING", CardPreview::Small, 4, 1},
    {ThemeSlot::Ball, &ShopInfo::Ball, "Ball", "BallTheme", SetupThemeMode::Balls, "BALL",
     CardPreview::Small, 2, 0},
    {ThemeSlot::Trajectory, &ShopInfo::Trajectory, "Trajectory", "TrajectoryTheme",
     SetupThemeMode::Trajectory, "TRAJECTORY", CardPreview::Small, 3, 3},
    {ThemeSlot::Accent, &ShopInfo::Accent, "Accent", "AccentTheme", SetupThemeMode::Colors,
     "ACCENT", CardPreview::None, 0, 5},
});

inline constexpr std::size_t kThemeSlotCount = kThemeSlots.size();

constexpr std::size_t SlotIndex(ThemeSlot slot) {
    return static_cast<std::size_t>(slot);
}

constexpr const ThemeSlotRow& RowOf(ThemeSlot slot) {
    return kThemeSlots.at(SlotIndex(slot));
}

using SlotOrder = std::array<ThemeSlot, kThemeSlotCount>;

// Every slot once, in table order.
constexpr SlotOrder AllSlots() {
    SlotOrder slots{};
    for (std::size_t i = 0; i < kThemeSlotCount; ++i) {
        slots[i] = kThemeSlots[i].Slot;
    }
    return slots;
}

// The table lists the slots in the order of their enumerators, so a slot is its row's index.
constexpr bool SlotsAreInOrder() {
    for (std::size_t i = 0; i < kThemeSlotCount; ++i) {
        if (SlotIndex(kThemeSlots[i].Slot) != i) {
            return false;
        }
    }
    return true;
}
static_assert(SlotsAreInOrder(), "kThemeSlots must list the slots in enumerator order");

// What theme application redoes when the slot changes.
inline SetupThemeMode SetupModeOf(ThemeSlot slot) {
    return RowOf(slot).Mode;
}

}  // namespace game
