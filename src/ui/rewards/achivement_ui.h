#pragma once

#include <memory>

#include "game/player/progress.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace snug {

// One row of the achievements tab: an achievement, or one of today's quests.
class AchivementUI final : public Component {
public:
    Ref<Image> icon;
    Ref<Text> achivementlName;
    Ref<Text> progress;
    Ref<Image> slider;
    Ref<Button> collect;
    // These three are on a quest's row only.
    Ref<Object> doneIcon;
    Ref<Object> glowIcon;
    Ref<Text> timeRemain;

    bool isDailyQuest = false;
    std::shared_ptr<PlayerAchivement> playerAchivement;
    std::shared_ptr<PlayerQuest> playerQuest;

    void Load(std::shared_ptr<PlayerAchivement> entry);
    void Load(std::shared_ptr<PlayerQuest> quest);
    void ReLoad();
    void Collect();

    void OnFrame() override;

private:
    void Show(int achivementId, int64_t amount, int goal);
};

}  // namespace snug
