#pragma once

#include "game/player/progress.h"
#include "game/tables/catalogue_enums.h"
#include "platform/core/object.h"

namespace snug {

// Keeps the player's tutorial records complete, and times the personal offer. It lives for the
// whole run.
class TutorialManager : public Component {
public:
    static inline Ref<TutorialManager> instance;

    // Asks for the tutorial and dialog panels to be closed in the next frame.
    bool isCancel = false;
    // The last check found an open tutorial.
    bool isTutorial = false;
    bool isTutorialLoaded = false;

    void OnCreated() override;
    void OnFrame() override;

    void CheckTutorial() { Start(CheckTutorialCondition()); }
    Routine CheckTutorialCondition();
    void DoTutorial(const PlayerTutorial& playerTutorial);
    void CloseTutorial();
    void CloseDialog();

    // The hook after a minigame or a visit; it ends once the tutorial check has.
    RoutineHandle EndMatchPersonalAction() { return Start(AwaitTutorialCheck()); }
    // Opens the personal offer a moment later, if one is due.
    void LevelUpPersonalAction() { Start(OpenOfferIfDue()); }

    static int GetSuggestCardId(RareType /*rareType*/) { return 0; }
    static int GetSuggestItemId(RareType /*rareType*/) { return 0; }

private:
    Routine AwaitTutorialCheck();
    Routine OpenOfferIfDue();
};

}  // namespace snug
