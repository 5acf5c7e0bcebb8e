/*
 * Looks up rows of kShotBonuses, by kind or by what the ball touched, and plays the effects a row
 * describes. The lookups return references into that constant table, so a result can be kept and
 * handed to PlayShotBonus later.
 */
#include "game/score/shot_bonuses.h"

#include <algorithm>
#include <stdexcept>

#include "game/services/vibrator.h"
#include "game/ui/info_text.h"

namespace game {

const ShotBonus& BonusOf(ShotKind kind) {
    const auto found = std::find_if(kShotBonuses.begin(), kShotBonuses.end(),
                                    [kind](const ShotBonus& bonus) { return bonus.Kind == kind; });
    if (found == kShotBonuses.end()) {
        throw std::invalid_argument("BonusOf: no row for this shot kind");
    }
    return *found;
}

// Table order decides: a ball with both the ring and deck tags stops at Ring, multiplier 1, before
// Board is tried. The last row's test is true for any ball, so the loop itself finds the answer.
const ShotBonus& JudgeShot(engine::Entity ball) {
    for (const ShotBonus& bonus : kShotBonuses) {
        if (bonus.Applies(ball)) {
            return bonus;
        }
    }
    return kShotBonuses.back();
}

void PlayShotBonus(const ShotBonus& bonus, InfoText& infoText, SoundEffects& sounds,
                   Vibrator& vibrator) {
    sounds.Play(bonus.Sound);
    if (bonus.Caption != nullptr) {
        infoText.Show(bonus.Caption);
    }
    const ShotHaptic& haptic = bonus.Haptic;
    // The Clean row has 0.5 seconds and vibrates continuously; the other two have 0 and give a
    // single tap.
    if (haptic.Seconds > 0.0f) {
        vibrator.ContinuousHaptic(haptic.Intensity, haptic.Sharpness, haptic.Seconds);
    } else {
        vibrator.Haptic(haptic.Type);
    }
}

}  // namespace game
