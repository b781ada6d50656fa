/*
 * Draws the cards of a chest and, as a separate step, gives them to the player, so looking into a
 * chest grants nothing. To foresee a chest, the shared random stream is seeded for one draw and
 * then put back.
 */
#include "ui/shop/chest.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "platform/core/random.h"

namespace snug {

std::vector<CardFrameData> DrawChest(RareType rarity) {
    // A braced list is evaluated from left to right, so the draws keep a fixed order. Reordering
    // them would change what a given seed yields.
    std::vector<CardFrameData> cards = {
        {GameManager::GetRandomItem(rarity, false), CardFrameType::Item, 1},
        {GameManager::GetRandomItem(rarity, false), CardFrameType::Item, 1},
        {GameManager::GetRandomPet(rarity), CardFrameType::Pet, 1},
        {GameManager::GetRandomPet(rarity), CardFrameType::Pet, 1}};
    // A negative id means that no card was found, so the result has from none to four cards.
    std::erase_if(cards, [](const CardFrameData& card) { return card.cardId < 0; });
    return cards;
}

std::vector<CardFrameData> NextChest(RareType rarity) {
    const int64_t bought = GameManager::instance->myPlayer.chestBuy.at(RarityIndex(rarity));
    const int day = TarnEngine::instance->GetServerTimeStamp().DayOfYear(Zone::Utc);
    // The rest of the game must not repeat itself after every look into a chest.
    const RandomStream interrupted = Random::Shared();
    // With 3 bought on day 40 the seed is 43 at every look, until a purchase or a new UTC day
    // changes it.
    Random::Seed(bought + day);
    std::vector<CardFrameData> cards = DrawChest(rarity);
    Random::Shared() = interrupted;
    return cards;
}

void GrantCards(const std::vector<CardFrameData>& cards) {
    for (const CardFrameData& card : cards) {
        if (card.cardFrameType == CardFrameType::Pet) {
            GameManager::instance->AddPet(card.cardId);
        } else {
            GameManager::instance->AddItem(card.cardId, card.number);
        }
    }
}

}  // namespace snug
