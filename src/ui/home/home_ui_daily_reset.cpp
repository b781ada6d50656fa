/*
 * Decides when a new day begins and fills the player's data for it. CheckDailyReset resets at once
 * when deals are lacking, then asks the server for the date and may reset later from the callback.
 * DailyReset stamps the time, draws deals and quests, clears the minigame counts and the visitors,
 * and saves. The draws shuffle lists of row ids and take the first few, so no id is drawn twice
 * from one list unless the table repeats it.
 */
#include "backend/api/api_utils.h"
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "model/util/utils.h"
#include "ui/home/home_ui.h"

namespace snug {
namespace {

constexpr size_t kPetDeals = 6;
constexpr size_t kEquipmentDeals = 9;
constexpr size_t kServiceDeals = 3;
constexpr size_t kQuests = 3;
// A draw from 0 to 99 that reaches this prices a deal in diamonds.
constexpr int kDiamondDraw = 80;
constexpr int kCoinsPerDiamond = 100;
constexpr int kMostCommonServices = 6;
constexpr int kMostRareServices = 3;

// The span points into the vector, which must outlive it and stay unchanged. A list of 4 ids asked
// for 9 gives 4, and an empty one gives none.
std::span<const int> First(const std::vector<int>& ids, size_t count) {
    return {ids.data(), std::min(count, ids.size())};
}

// The rows that the day's deals are drawn from, in the order in which they are shuffled.
struct Stock {
    std::vector<int> equipment = DataHolder::Items()->AvailableIds(IsEquipment);
    std::vector<int> pets = DataHolder::Pets()->AvailableIds();
    std::vector<int> services = DataHolder::Items()->AvailableIds(
        [](const Item& row) { return row.itemType == ItemType::Service; });
    std::vector<int> legendEquipment = DataHolder::Items()->AvailableIds(
        [](const Item& row) { return IsEquipment(row) && row.rareType == RareType::Legend; });
    std::vector<int> legendPets = DataHolder::Pets()->AvailableIds(
        [](const Pet& row) { return row.rareType == RareType::Legend; });

    static bool IsEquipment(const Item& row) {
        using enum ItemType;
        constexpr ItemType kOthers[] = {Diamond, Coin, MagicBox, Chest, QuestItem, Service};
        return std::ranges::count(kOthers, row.itemType) == 0;
    }
};

PlayerDailyDeal Deal(int id, int price, int number = 1) {
    PlayerDailyDeal deal;
    deal.itemId = id;
    deal.number = number;
    // The stored price is for the whole lot: 3 pieces at 50 each make 150.
    deal.price = price * number;
    return deal;
}

PlayerDailyDeal ServiceDeal(int id) {
    const RareType rarity = DataHolder::Item(id)->rareType;
    int number = 1;
    if (rarity == RareType::Common || rarity == RareType::Rare) {
        // The upper bound of the draw is left out, so a common service comes in lots of 1 to 6 and
        // a rare one in lots of 1 to 3. Other rarities stay at one.
        number =
            1 + Random::Int(0, rarity == RareType::Rare ? kMostRareServices : kMostCommonServices);
    }
    return Deal(id, GameManager::GetPriceServiceItem(rarity), number);
}

void DealItems(const Stock& stock, std::vector<PlayerDailyDeal>& deals) {
    deals.clear();
    for (const int id : First(stock.equipment, kEquipmentDeals)) {
        deals.push_back(Deal(id, GameManager::GetPriceItem(DataHolder::Item(id)->rareType)));
    }
    for (const int id : First(stock.services, kServiceDeals)) {
        deals.push_back(ServiceDeal(id));
        // The first service of the shuffled list is the day's free one: its drawn lot is replaced
        // by a single piece at price 0.
        if (id == stock.services.front()) {
            deals.back() = Deal(id, 0);
        }
    }
}

// The first card is a pet and the second an item, so there is no combo without both.
void DealCombo(Stock& stock, std::vector<PlayerDailyDeal>& cards) {
    Utils::Shuffle(stock.legendEquipment);
    Utils::Shuffle(stock.legendPets);
    cards.clear();
    if (!stock.legendPets.empty() && !stock.legendEquipment.empty()) {
        cards = {Deal(stock.legendPets.front(), 0), Deal(stock.legendEquipment.front(), 0)};
    }
}

void DealQuests(GameManager& game) {
    auto ids = DataHolder::Achivements()->AvailableIds();
    Utils::Shuffle(ids);
    game.myPlayer.playerQuests.clear();
    for (const int id : First(ids, kQuests)) {
        const auto quest = std::make_shared<PlayerQuest>();
        quest->achivementId = id;
        // The value at the time of the draw is kept with the quest, so later progress can be told
        // from what came before.
        quest->startValue = game.GetAchivementValue(id);
        game.myPlayer.playerQuests.push_back(quest);
    }
}

// Measured against the tables, or small ones would start a new day at every visit to the house.
bool LacksDeals(const PlayerData& player) {
    const Stock stock;
    // With 4 rows of equipment and 5 services, 4 + 3 = 7 deals are enough. Only item deals are
    // counted, not pets or combos.
    const size_t wanted = First(stock.equipment, kEquipmentDeals).size() +
                          First(stock.services, kServiceDeals).size();
    return player.lastResetTime.empty() || player.dailyDealItemIds.size() < wanted;
}

}  // namespace

void HomeUI::CheckDailyReset() {
    if (LacksDeals(GameManager::instance->myPlayer)) {
        DailyReset();
    }
    TarnEngine::instance->CheckConnection(
        [self = Ref(this)](DateTime) {
            // The answer may come after this screen is gone, so the reference is tested first. The
            // reset time is read now, not when the question was sent, and so includes a reset made
            // just above.
            if (self && Utils::IsYesterDay(GameManager::instance->myPlayer.lastResetTime)) {
                DailyReset();
            }
        },
        [] { ApiUtils::Log("Check connection error callback"); },
        [] { ApiUtils::Log("Check connection timeout callback"); });
}

void HomeUI::DailyReset() {
    GameManager& game = *GameManager::instance;
    PlayerData& player = game.myPlayer;
    player.lastResetTime = ApiUtils::TimeToString(TarnEngine::instance->GetServerTimeStamp());
    LoadPlayerDailyDeal();
    DealQuests(game);
    player.minigamePlayNumber.assign(PlayerData::kMinigameSlots, 0);
    player.playerVisitor.Reset();
    // The deals were saved inside LoadPlayerDailyDeal; this save adds the quests and the cleared
    // counts.
    game.SavePlayer();
}

void HomeUI::LoadPlayerDailyDeal() {
    Stock stock;
    for (std::vector<int>* ids : {&stock.equipment, &stock.pets, &stock.services,
                                  &stock.legendEquipment, &stock.legendPets}) {
        // The lists are shuffled before any deal is taken, since First reads from the front and
        // would otherwise give the same rows every day.
        Utils::Shuffle(*ids);
    }
    PlayerData& player = GameManager::instance->myPlayer;
    player.dailyDealPetIds.clear();
    for (const int id : First(stock.pets, kPetDeals)) {
        PlayerDailyDeal deal = Deal(id, GameManager::GetPricePet(DataHolder::Pet(id)->rareType));
        SetDealPriceType(deal);
        player.dailyDealPetIds.push_back(deal);
    }
    DealItems(stock, player.dailyDealItemIds);
    DealCombo(stock, player.playerCombos);
    GameManager::instance->SavePlayer();
    GameManager::SetNotification(NotificationType::Shop);
}

void HomeUI::SetDealPriceType(PlayerDailyDeal& deal) {
    deal.priceType = PriceType::Coin;
    // The draw is from 0 to 99, so 20 of its 100 values lead to diamonds.
    if (Random::Int(0, 100) >= kDiamondDraw) {
        deal.priceType = PriceType::Diamond;
        // The division drops the remainder: 2550 coins become 25 diamonds.
        deal.price /= kCoinsPerDiamond;
    }
}

}  // namespace snug
