#pragma once

#include <memory>

#include "game/player/possessions.h"
#include "platform/core/object.h"

namespace snug {

class Image;
class Text;

// An owned item as an entry of a plain list, for a scene that has no room for cards.
class InventoryUI final : public Component {
public:
    Ref<Image> icon;
    Ref<Text> number;
    Ref<Text> itemName;
    Ref<Object> newIcon;
    Ref<Object> upgradeIcon;
    std::shared_ptr<PlayerItem> playerItem;

    void Load(std::shared_ptr<PlayerItem> data);
    void LoadInfo();
    // Opens the item's information popup.
    void OnUse();
};

}  // namespace snug
