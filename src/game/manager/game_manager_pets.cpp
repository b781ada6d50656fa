// The player's pets, and the pets in the house.

#include <array>
#include <utility>

#include "game/links/house_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/random.h"

namespace snug {
namespace {

constexpr int kPetsAtLevelZero = 5;
constexpr int kTooManyPetsText = 299;
// Turns a ground position into a whole-number depth: 3.27 becomes 32.7 and is cut to 32.
constexpr float kDepthPerUnit = 10;
constexpr int kDepthStep = 5;
// Keeps a pet that a bad record put far away within what a float counts exactly.
constexpr Range kDepthRange{-1e6, 1e6};

// Pets whose id has no row in the table are not counted, the same rule that GetPets applies.
int CountPets(const PlayerData& player, auto test) {
    return static_cast<int>(std::ranges::count_if(
        player.petDatas, [&](const auto& pet) { return test(*pet) && DataHolder::Pet(pet->iD); }));
}

// Lives for one frame only, so a plain pointer to the object is enough. The depth is an integer so
// that two pets can be compared for exactly equal depth.
struct IdlePet {
    Object* object;
    float y;
    int z;
};

// Of two pets at one depth, the lower gives way, until no two share a depth. Each pet meets its
// rivals in the order of the list, so each depth keeps a chain of its pets in that order.
void SpreadInDepth(std::vector<IdlePet>& pets) {
    // Depths that are equal modulo the count share a chain.
    constexpr size_t kChains = 512;
    constexpr int kEnd = -1;
    // Linked lists held in two arrays: first has the head of each chain and next the follower of
    // each pet, both as places in the list, with -1 as the end.
    std::array<int, kChains> first{};
    first.fill(kEnd);
    std::vector<int> next(pets.size(), kEnd);
    // Depths 10 and 522 land in the same chain, so sharing a chain does not yet mean sharing a
    // depth. A negative depth wraps around in size_t, which 512 divides evenly, so it still gets a
    // valid place: -3 goes to 509.
    const auto chainOf = [&](int pet) -> int& { return first[size_t(pets[pet].z) % kChains]; };
    // Walks along the links themselves, so that inserting at the head needs no special case.
    // Joining 2 to the chain 0, 4 gives 0, 2, 4.
    const auto join = [&](int pet) {
        int* link = &chainOf(pet);
        while (*link != kEnd && *link < pet) {
            link = &next[*link];
        }
        next[pet] = std::exchange(*link, pet);
    };
    // The pet must be in the chain that its current depth leads to, or the walk would run past the
    // end. Hence a pet leaves before its depth changes and joins again afterwards.
    const auto leave = [&](int pet) {
        int* link = &chainOf(pet);
        while (*link != pet) {
            link = &next[*link];
        }
        *link = next[pet];
    };
    // The first other pet at its depth, from that place in the list on.
    const auto rivalOf = [&](int pet, int from) {
        int rival = chainOf(pet);
        while (rival != kEnd && (rival < from || rival == pet || pets[rival].z != pets[pet].z)) {
            rival = next[rival];
        }
        return rival;
    };
    const int count = static_cast<int>(pets.size());
    for (int pet = 0; pet < count; ++pet) {
        join(pet);
    }
    // A pet that moves may land on a depth already passed, so the rounds go on until one changes
    // nothing. Three pets at 20 with heights 1, 2 and 3 become 25, 25, 20 in the first round and
    // 30, 25, 20 in the second. Depths only grow, so this comes to an end.
    for (bool isChanged = true; isChanged;) {
        isChanged = false;
        for (int a = 0; a < count; ++a) {
            // If a itself was moved, the search goes on from the next place but at its new depth;
            // rivals earlier in the list are met in the next round.
            for (int b = rivalOf(a, 0); b != kEnd; b = rivalOf(a, b + 1)) {
                // At equal height the pet with index a gives way.
                const int lower = pets[a].y <= pets[b].y ? a : b;
                leave(lower);
                pets[lower].z += kDepthStep;
                join(lower);
                isChanged = true;
            }
        }
    }
}

}  // namespace

void GameManager::OnAfterFrame() {
    // The loop below uses each pet without a check, so empty references must go first.
    std::erase(charController, nullptr);
    std::vector<IdlePet> idlePets;
    for (const Ref<LivePet>& pet : charController) {
        // Clamped before the cast, because converting a float outside the range of int is
        // undefined.
        const int z = static_cast<int>(kDepthRange.Clamp(kDepthPerUnit * pet->GroundPosition().y));
        if (pet->Interaction() == InteractType::None) {
            // Only idle pets are spread apart. Pets in another interaction take their plain depth,
            // and those on equipment keep the depth they have.
            idlePets.push_back({&pet->Owner(), pet->Position().y, z});
        } else if (pet->Interaction() != InteractType::Equipment) {
            pet->Owner().SetZ(static_cast<float>(z));
        }
    }
    SpreadInDepth(idlePets);
    for (const IdlePet& pet : idlePets) {
        pet.object->SetZ(static_cast<float>(pet.z));
    }
}

int GameManager::AddPet(int itemId) {
    const std::shared_ptr<Pet> row = DataHolder::Pet(itemId);
    if (!row) {
        return -1;
    }
    const auto pet = std::make_shared<PlayerPet>(itemId);
    pet->realId = GetRealPetId();
    pet->petName = row->GetName(0);
    // A new pet is not yet Equiped, so it does not count towards the limit in EquipPet.
    pet->itemState = ItemState::New;
    myPlayer.petDatas.push_back(pet);
    if (HouseLink::current) {
        HouseLink::current->LoadPetObject(pet);
    }
    SavePlayer();
    return pet->realId;
}

void GameManager::AddRandomPet(RareType rareType) {
    // If no pet of that rarity is available, the id is -1, and AddPet adds nothing for an id
    // without a row.
    AddPet(GetRandomPet(rareType));
}

void GameManager::EquipPet(int realId) {
    // The limit comes before the lookup, so with a full house the popup appears whichever pet is
    // asked for. Level 2 allows 2 + 5 = 7.
    if (GetPlayerPetNumber(ItemState::Equiped) >= GetMaxEquipedPet()) {
        TarnManager::instance->OnNotificationPopup(kTooManyPetsText);
        return;
    }
    const auto pet = FindShared(myPlayer.petDatas, &PlayerPet::realId, realId);
    // A pet already in the house stops here, or a second object would be loaded for it.
    if (!pet || pet->itemState == ItemState::Equiped) {
        return;
    }
    pet->itemState = ItemState::Equiped;
    if (HouseLink::current) {
        HouseLink::current->LoadPetObject(pet);
    }
    SavePlayer();
}

void GameManager::UnEquipPet(int realId) {
    if (const auto pet = FindShared(myPlayer.petDatas, &PlayerPet::realId, realId)) {
        pet->itemState = ItemState::Have;
        TakeOutOfHouse(realId);
        SavePlayer();
    }
}

// Changes states alone: the limit is not checked, no objects are loaded and nothing is saved.
void GameManager::EquipPets() {
    for (const auto& pet : myPlayer.petDatas) {
        pet->itemState = ItemState::Equiped;
    }
}

void GameManager::UnEquipPets() {
    for (const auto& pet : myPlayer.petDatas) {
        pet->itemState = ItemState::Have;
        // This erases from charController and not from petDatas, so the loop over petDatas stays
        // valid.
        TakeOutOfHouse(pet->realId);
    }
}

void GameManager::SellPet(int realId) {
    const auto pet = FindShared(myPlayer.petDatas, &PlayerPet::realId, realId);
    if (const auto row = pet ? DataHolder::Pet(pet->iD) : nullptr) {
        // The row was fetched beforehand, so the price is still known once the pet is gone.
        // AddCoin saves last, with both the removal and the coins in place.
        RemovePet(realId);
        AddCoin(GetPricePet(row->rareType) / 2);
    }
}

void GameManager::RemovePet(int realId) {
    if (const auto pet = FindShared(myPlayer.petDatas, &PlayerPet::realId, realId)) {
        // The local pointer keeps the record alive through both steps, and the live pet is found
        // by the realId in its record.
        TakeOutOfHouse(realId);
        std::erase(myPlayer.petDatas, pet);
        SavePlayer();
    }
}

void GameManager::TakeOutOfHouse(int realId) {
    // This reference holds on to the pet after it is erased from charController, so it can still
    // be handed to the house for unloading. Without a house the pet stays registered.
    const Ref<LivePet> pet = GetPetObject(realId);
    if (pet && HouseLink::current) {
        pet->ReleaseEquipment();
        std::erase(charController, pet);
        HouseLink::current->UnLoadPetObject(pet);
    }
}

void GameManager::LoadAccessory(const PlayerPet& playerPet) {
    if (const Ref<LivePet> pet = GetPetObject(playerPet.realId)) {
        pet->LoadCharObject();
    }
}

GameManager::OwnedPets GameManager::GetPets() const {
    // The list is a copy, so dropping unusable entries does not touch the player's data, though
    // the pets in it are shared.
    OwnedPets pets = (isGuest ? guest : myPlayer).petDatas;
    std::erase_if(pets, [](const auto& pet) { return !pet || !DataHolder::Pet(pet->iD); });
    return pets;
}

std::shared_ptr<PlayerPet> GameManager::GetPlayerPet(int realId) const {
    // In a friend's house the friend's pets are searched first, so they win if the same realId
    // exists in both lists. The player's own pets are the fallback.
    const auto friends = isGuest ? FindShared(GetPets(), &PlayerPet::realId, realId) : nullptr;
    return friends ? friends : FindShared(myPlayer.petDatas, &PlayerPet::realId, realId);
}

// Takes the table's id, not the realId of one pet, and so asks about the species.
bool GameManager::IsHavePet(int petId) const {
    return CountPets(myPlayer,
                     [=](auto& pet) { return pet.iD == petId && IsOwned(pet.itemState); });
}

bool GameManager::IsEquipPet(int petId) const {
    return CountPets(myPlayer, [=](auto& pet) {
        return pet.iD == petId && pet.itemState == ItemState::Equiped;
    });
}

bool GameManager::IsHaveAccessory(int petId, int itemId) const {
    return CountPets(myPlayer,
                     [=](auto& pet) { return pet.iD == petId && pet.accessoryId == itemId; });
}

// Counts pets in any state, including new ones.
int GameManager::GetPetNumber(int petId) const {
    return CountPets(myPlayer, [=](auto& pet) { return pet.iD == petId; });
}

int GameManager::GetPlayerPetNumber(ItemState itemState) const {
    return CountPets(myPlayer, [=](auto& pet) { return pet.itemState == itemState; });
}

int GameManager::GetMaxEquipedPet() const {
    return myPlayer.level + kPetsAtLevelZero;
}

void GameManager::AddPetObject(const Ref<LivePet>& petObject) {
    // A pet registered twice would be treated as two in OnAfterFrame, which would then keep
    // pushing it away from itself.
    if (petObject && std::ranges::count(charController, petObject) == 0) {
        charController.push_back(petObject);
    }
}

LivePet* GameManager::FindPetObject(int realId) const {
    for (const Ref<LivePet>& pet : charController) {
        // References can be empty until OnAfterFrame clears them out, hence the check.
        if (pet && pet->playerPet && pet->playerPet->realId == realId) {
            return pet.Get();
        }
    }
    return nullptr;
}

LivePet* GameManager::DrawPetObject() const {
    const std::vector<Ref<LivePet>> pets = GetPetObjects();
    // Null when no pet is there to draw, so callers must check.
    return pets.empty() ? nullptr : Random::Pick(pets).Get();
}

void GameManager::UnLoadPets() {
    for (const Ref<LivePet>& pet : GetPetObjects()) {
        pet->Dismiss();
    }
    charController.clear();
}

}  // namespace snug
