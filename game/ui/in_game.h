/*
 * A component that only holds references and has no behaviour of its own. Nothing here checks that
 * a field is set, so that is left to the code that uses it.
 */
#pragma once
// The in-game screen's labels, buttons and behaviours, as the scene wires them.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace game {

// Names are enough for the references below; code that calls into one of these classes needs its
// header.
class InfoText;
class ProgressBar;
class TutorialFinger;
class GetBattlePassItemWindow;

class InGame : public engine::Component {
public:
    engine::Ref<engine::Label> Score;
    engine::Ref<engine::Label> BallNumber;
    engine::Ref<engine::Label> NextBallNumber;
    // The member has the same name as its type and hides it inside the class, so the type needs
    // the game:: prefix here.
    engine::Ref<game::InfoText> InfoText;
    engine::Ref<game::ProgressBar> ProgressBar;
    engine::Ref<engine::Button> Pause;
    engine::Ref<engine::Label> BonusLabel;
    engine::Ref<engine::Label> BonusLeftTimeLabel;
    engine::Ref<engine::Label> MissThrowsLabel;
    engine::Ref<engine::Label> MissThrowsCountLabel;
    engine::Ref<engine::Label> MissThrowsTimerLabel;
    engine::Ref<engine::Image> MissThrowsBallImage;
    engine::Ref<game::TutorialFinger> TutorialFinger;
    engine::Ref<game::GetBattlePassItemWindow> GetBattlePassItemWindow;
    engine::Ref<engine::Button> ShowADButton;
    engine::Ref<engine::Toggle> ShowADAnimationToggle;
    engine::Ref<engine::Toggle> OnOffToggle;
};

}  // namespace game
