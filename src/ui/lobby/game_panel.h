#pragma once

#include <vector>

#include "platform/core/template.h"
#include "ui/common/panel.h"

namespace snug {

class Image;
class Text;

// One minigame in the lobby.
class GameUI final : public Component {
public:
    int gameId = 0;
    Ref<Text> gameName;
    Ref<Text> gameDescription;
    Ref<Text> levelText;
    Ref<Text> playNumber;
    // Its parent would say that the game is locked; none is.
    Ref<Text> levelRequire;
    Ref<Button> playButton;
    Ref<Button> rankButton;
    Ref<Image> icon;

    void Load(int id);
    void LoadInfo();
    void OnPlay();
    void OnPlayConfirm();
    void OnRank();
};

// The home screen's tab of minigames.
class GamePanel final : public TabPanel {
public:
    static constexpr int kGames = 6;

    Ref<Object> haveAnchor;
    std::vector<Ref<GameUI>> items;
    Template rowPrefab;

    void Load() override;
    void LoadItem(int id);
    void ReLoad() override;
};

}  // namespace snug
