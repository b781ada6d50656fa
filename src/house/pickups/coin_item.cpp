/*
 * Fills in number labels for coins and experience; the coin label also sets off a burst and
 * removes itself after lifeTime.
 */
#include "house/pickups/coin_item.h"

#include "platform/core/registry.h"
#include "platform/gfx/particles.h"
#include "platform/gfx/world_text.h"

namespace snug {

SNUG_COMPONENT(CoinItem, Component, SNUG_FIELDS(coinNumber, lifeTime, particle));
SNUG_COMPONENT(ExpItem, Component, SNUG_FIELDS(text), SNUG_MESSAGES(Load));

void CoinItem::OnStarted() {
    After(static_cast<float>(lifeTime), [this] { Owner().Remove(); });
}

void CoinItem::Load(int value) {
    // Only the plus has to be added: 5 gives "+5", -5 gives "-5" and 0 gives "0".
    coinNumber->text = (value > 0 ? "+" : "") + std::to_string(value);
    if (particle) {
        particle->burst = std::abs(value);
        particle->Play();
    }
}

void ExpItem::Load(int n) {
    text->text = std::to_string(n);
}

}  // namespace snug
