#pragma once

#include <vector>

#include "game/player/player_enums.h"
#include "game/tables/catalogue_enums.h"
#include "game/tables/pet_stat.h"
#include "platform/core/object.h"
#include "platform/gfx/drawing.h"

namespace snug {

// Turns game data into drawings, for the whole run. What has no drawing gives none.
class AssetManager final : public Component {
public:
    static inline Ref<AssetManager> instance;

    // By rarity.
    std::vector<Drawing> backGroundCards;
    std::vector<Drawing> progressFillCards;
    std::vector<Drawing> progressFrameCards;
    std::vector<Drawing> levelBackGroundCards;
    std::vector<Color> rareColors;
    // The currency's own icon, then ever larger heaps of it.
    std::vector<Drawing> coinIcons;
    std::vector<Drawing> diamondIcons;
    Drawing expIcon;

    void OnCreated() override;

    static Drawing GetPetIcon(int cardId);
    static Drawing GetItemIcon(int cardId);
    static Drawing GetAchivementIcon(int achivementId);
    static Drawing GetAccessoryIcon(int accessoryId, int petId);
    static Drawing GetGameIcon(int gameId);
    static Drawing GetStatIcon(StatValueType statValueType);
    Drawing GetCardIcon(int cardId, CardFrameType cardFrameType, int number) const;
    // The coin, or for any other currency the diamond.
    Drawing GetPriceIcon(PriceType priceType) const;

    Color GetCardColor(RareType rareType) const;
    Drawing GetBackGroundCard(RareType rareType) const;
    Drawing GetProgressFillCard(RareType rareType) const;
    Drawing GetProgressFrameCard(RareType rareType) const;
    Drawing GetLevelBackGroundCards(RareType rareType) const;

    // This game has neither units nor skill objects, so the callback is never called.
    using OnPrefab = std::function<void(Object&)>;
    static void GetUnitPrefab(std::string_view /*name*/, const OnPrefab& /*callBack*/) {}
    static void GetSkillPrefab(std::string_view /*name*/, const OnPrefab& /*callBack*/) {}
};

}  // namespace snug
