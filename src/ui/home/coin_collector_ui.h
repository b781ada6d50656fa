#pragma once

#include "game/player/player_enums.h"
#include "platform/widgets/image.h"

namespace snug {

// One icon of a reward: it scatters, then flies to the home screen's counter and is gone.
class CoinCollectorUI final : public Component {
public:
    Vec2 target{0};
    PriceType priceType = PriceType::Coin;
    Ref<Image> coinIcon;

    void Load(PriceType type);

private:
    Routine Pick();
    Routine Approach(float ease, float closeEnough);
};

}  // namespace snug
