#pragma once

#include "platform/widgets/control.h"
#include "ui/common/panel.h"

namespace snug {

class Text;

// Asks for diamonds for a play beyond the day's free ones.
class BattleConfirmPopup final : public PopupPanel {
public:
    Listeners payed;
    Ref<Text> price;
    // The way to the shop, which is offered only at home.
    Ref<Object> seasonPass;

    void OnCreated() override;
    void Pay();
    void OnSeasonPass();
};

}  // namespace snug
