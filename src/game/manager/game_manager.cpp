// Start-up, and loading, converting and saving the player.

#include "game/manager/game_manager.h"

#include "backend/api/api_utils.h"
#include "backend/engine/engine_settings.h"
#include "backend/tarn_engine.h"
#include "game/player/levels.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "game/tables/known_rows.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/core/text.h"
#include "platform/io/device.h"
#include "platform/io/save_store.h"
#include "platform/services/outside_services.h"

namespace snug {
namespace {

constexpr const char* kConfigurationItem = "GameEngine_DataConfiguration";
constexpr int kUpdateRequiredText = 305;

constexpr int kStartCoins = 500;
using KnownRows::kStartItems;
using KnownRows::kStartMedicineBox;
using KnownRows::kStartPet;
using KnownRows::kStartRoom;

constexpr double kFirstCurrentVersion = 2;
// Apart from the bound above: a record at 2.5 is no longer "previous" for IsPreviousData, yet
// MatchTables still upgrades it.
constexpr int kUpgradedVersion = 3;

// Versions are decimal numbers, so 1.10 is below 1.9.
std::optional<double> ReadVersion(const std::string& text) {
    return ParseNumber<double>(Trim(text));
}

// A record that names none is an old one.
bool IsBelow(const std::string& recordVersion, double version) {
    // A text that gives no number counts as 0, and so lies below both bounds used here.
    return ReadVersion(recordVersion).value_or(0) < version;
}

// The first save of a new player overwrites the row, which may still be of use to support. False
// when there was no row to keep: the player is new.
bool KeepUnreadableRow(const User& user) {
    const UserData* row = user.FindUserData(User::TypedRowName(PlayerData::kTypeName));
    if (!row || row->attr_value.empty()) {
        return false;
    }
    const std::string key =
        SaveStore::Get().KeepUnreadable(GameManager::kUnreadablePlayerKey, row->attr_value);
    Log::Error("The saved player cannot be read; its text is kept under \"{}\"", key);
    return true;
}

// Puts away the first of the entries that are in the house, until `limit` are left.
template <class Entry>
void PutAwayExcess(const std::vector<std::shared_ptr<Entry>>& entries, ItemState Entry::*state,
                   int limit) {
    // With seven entries in the house and a limit of five the excess is 2, so the first two placed
    // ones in list order go back to Have. An excess of zero or less changes nothing.
    int excess = static_cast<int>(std::ranges::count(entries, ItemState::Equiped, state)) - limit;
    for (const auto& entry : entries) {
        if (excess > 0 && (*entry).*state == ItemState::Equiped) {
            (*entry).*state = ItemState::Have;
            --excess;
        }
    }
}

bool SurvivesUpgrade(const std::shared_ptr<Item>& row) {
    using enum ItemType;
    constexpr ItemType kDropped[] = {Diamond, MagicBox, Chest, QuestItem};
    // An item whose id has no row fails the first test, so the upgrade drops it as well.
    return row && row->isAvailable && std::ranges::count(kDropped, row->itemType) == 0;
}

}  // namespace

SNUG_COMPONENT(GameManager, Component, SNUG_FIELDS(expScale, sectionCount));

void GameManager::OnCreated() {
    // The component stays alive across scenes only if it became the instance.
    if (BecomeInstance(instance, *this)) {
        Owner().KeepAcrossScenes();
    }
}

void GameManager::OnStarted() {
    InitFacebook();
    ResumeLevelUps();
    // The engine holds this callback, perhaps for longer than this object lives, so it captures a
    // Ref and tests it instead of using a bare this.
    TarnEngine::instance->AddApplicationDataReload([self = Ref(this)] {
        if (self) {
            self->OnApplicationDataInitialize();
        }
    });
}

void GameManager::OnFrame() {
    gameTime += Time::Delta();
}

void GameManager::InitFacebook() {
    FacebookService& facebook = *OutsideServices::Get().facebook;
    const auto activate = [&facebook] {
        if (facebook.IsInitialized()) {
            facebook.ActivateApp();
        } else {
            Log::Debug("Failed to Initialize the Facebook SDK");
        }
    };
    if (facebook.IsInitialized()) {
        activate();
    } else {
        facebook.Init(activate, [](bool isGameShown) { Time::SetScale(isGameShown ? 1 : 0); });
    }
}

void GameManager::OnApplicationDataInitialize() {
    const TarnEngine& engine = *TarnEngine::instance;
    // When the application data lacks the item, the settings in hand stay: the defaults, or those
    // delivered before.
    _dataConfiguration = engine.GetApplicationDataItem<DataConfiguration>(kConfigurationItem)
                             .value_or(_dataConfiguration);
    ApiUtils::Log("{}", _dataConfiguration.ToJson());
    DataHolder::Instance().Init();
    isMaintenance = _dataConfiguration.isMaintenance;
    // Before the player is loaded there is no record to complete; MatchTables adds the same
    // entries during the load.
    if (isLoad) {
        // A newer table may have achievements that today's quests can draw.
        AddMissingAchivements();
    }

    const std::string& version = Device::Get().applicationVersion;
    Log::Debug("Version {} minimum version {}", version,
               _dataConfiguration.minimumSupportedVersion);
    const std::optional<double> own = ReadVersion(version);
    const std::optional<double> minimum = ReadVersion(_dataConfiguration.minimumSupportedVersion);
    // An app at 1.05 with a minimum of 1.1 is asked to update. If either text gives no number,
    // nobody is asked.
    if (own && minimum && *own < *minimum) {
        Start(AskForUpdate());
    }
    // Set even when an update is called for: AskForUpdate runs as a routine of its own and does
    // not hold this up.
    isApplicationDataLoaded = true;
}

Routine GameManager::AskForUpdate() {
    // A popup would go with the scene that is being left.
    while (TarnManager::instance->IsLoadingScene()) {
        co_await EndOfFrame{};
    }
    Listeners& onOk =
        TarnManager::instance->OnNotificationPopup(kUpdateRequiredText)->okButton->onClick;
    // Adds the store link only to a button without a listener, so that one press cannot open the
    // page twice.
    if (onOk.IsEmpty()) {
        onOk.Add(OpenStorePage);
    }
}

// Takes the record from the user's data, or makes a new one, and sends both through ConvertPlayer,
// which saves the result. The engine's user must be in place first, as it supplies the data and
// the id.
void GameManager::LoadPlayer(bool /*isReload*/) {
    TarnEngine& engine = *TarnEngine::instance;
    if (engine.settings.TestMode && engine.GetUser()->is_test_user != "true") {
        engine.GetUser()->is_test_user = "true";
        engine.UpdateUserProfile(*engine.GetUser());
    }
    if (std::optional<PlayerData> saved = engine.GetUserData<PlayerData>()) {
        myPlayer = std::move(*saved);
    } else {
        // What the account holds comes back at the login, as the notice of the damage says.
        if (KeepUnreadableRow(*engine.GetUser())) {
            // This and the keeping of the row must come before LoadNewUser, which saves and so
            // replaces the row.
            engine.MarkUserDataAsFresh();
        }
        LoadNewUser();
    }
    myPlayer.userId = engine.GetUser()->id;
    Log::Debug("Load Player COmplete");
    ConvertPlayer();
    Log::Debug("Convert Player COmplete");
}

void GameManager::LoadNewUser() {
    // Starts from an empty record, so that nothing of the player in hand before, such as balances,
    // pets or items, passes to the new one.
    myPlayer = PlayerData();
    // Both versions start equal. MatchTables later raises only the first, so the second goes on
    // telling which version the player began with.
    myPlayer.version = myPlayer.originalVersion = Device::Get().applicationVersion;
    Log::Debug("Version {}", myPlayer.version);
    AddCoin(kStartCoins);
    for (const int id : kStartItems) {
        AddItem(id);
    }
    AddPet(kStartPet);
    for (const auto& item : myPlayer.items) {
        // Sets the state directly, without the check for room and the use of consumables that
        // EquipItem brings.
        item->state = ItemState::Equiped;
    }
    SavePlayer();
}

void GameManager::ConvertPlayer() {
    Log::Debug("Convert Player");
    myPlayer.Repair();
    if (myPlayer.playerName.empty()) {
        TarnEngine& engine = *TarnEngine::instance;
        // The made-up name goes to the user's profile too, so that the record and the profile
        // agree.
        myPlayer.playerName = fmt::format("Player{}", Random::Int(100000, 1000000));
        engine.GetUser()->fullname = myPlayer.playerName;
        engine.UpdateUserProfile(*engine.GetUser());
    }
    CalculatePlayerLevel();
    // Without tables every entry would look unknown, and be thrown away.
    if (DataHolder::Instance().gameConfigurations) {
        MatchTables();
    }
    SavePlayer();
}

void GameManager::MatchTables() {
    // Runs once per record: the version then becomes "3", which is no longer below the bound, and
    // the save in ConvertPlayer keeps it.
    if (IsBelow(myPlayer.version, kUpgradedVersion)) {
        UpgradePlayer();
        myPlayer.version = std::to_string(kUpgradedVersion);
    }
    // Counted after the upgrade, which can drop items, so that a player who lost the last medicine
    // box or room there gets one back.
    if (GetPlayerItemNumber(ItemType::MedicineBox) == 0) {
        AddItem(kStartMedicineBox);
    }
    if (GetPlayerItemNumber(ItemType::Room) == 0) {
        AddItem(kStartRoom);
    }
    AddMissingAchivements();
    // Drops entries whose achievement has no row in the table, the reverse of the step before.
    std::erase_if(myPlayer.playerAchivements,
                  [](const auto& entry) { return !DataHolder::Achivement(entry->achivementId); });
}

void GameManager::UpgradePlayer() {
    for (const auto& pet : myPlayer.petDatas) {
        // Replaces the old experience with one point above the start of the pet's level. The sum
        // is made in 64 bits and then clamped, so a very high level cannot overflow it.
        pet->exp = Saturate(int64_t{ExpOfLevel(pet->level)} + 1);
        pet->CalculateLevel();
    }
    PutAwayExcess(myPlayer.items, &PlayerItem::state, GetMaxEquipedItem());
    std::erase_if(myPlayer.items, [](const auto& item) {
        return !SurvivesUpgrade(DataHolder::Item(item->itemId));
    });
    for (const auto& item : myPlayer.items) {
        // The row can be used without a null check only because the erasing above has removed each
        // item that has none.
        if (!DataHolder::Item(item->itemId)->consume) {
            // Five pieces of an item that is not consumed become one; a count of 0 stays 0.
            item->number = std::min(item->number, 1);
        }
    }
    // Comes after the erasing, so the last placed item, which is the one that stays, is not one
    // that the upgrade drops.
    for (const ItemType kind : {ItemType::Room, ItemType::Gate, ItemType::Board}) {
        FixItemDuplicate(kind);
    }
    PutAwayExcess(myPlayer.petDatas, &PlayerPet::itemState, GetMaxEquipedPet());
}

// Treats ids as running from 0 to the row count less one. With three rows and entries for 0 and 2,
// only 1 is added; existing entries keep their progress. It does not save, which is left to the
// caller.
void GameManager::AddMissingAchivements() {
    auto& entries = myPlayer.playerAchivements;
    for (int id = 0; id < DataHolder::Achivements()->GetDataCount(); ++id) {
        if (!FindShared(entries, &PlayerAchivement::achivementId, id)) {
            entries.emplace_back(std::make_shared<PlayerAchivement>())->achivementId = id;
        }
    }
}

void GameManager::SavePlayer() {
    TarnEngine& engine = *TarnEngine::instance;
    const std::shared_ptr<User> user = engine.GetUser();
    // The counts and the user's id are derived, so they are set afresh here before anything is
    // stored; changing them elsewhere has no lasting effect.
    myPlayer.petCount = static_cast<int>(myPlayer.petDatas.size());
    myPlayer.itemCount = static_cast<int>(myPlayer.items.size());
    myPlayer.userId = user->id;
    PlayerInfo summary = myPlayer.Summary();
    // The avatar and the test mark are taken from the user, and have to be set on the summary
    // before both records go out in one call.
    summary.avatar = user->avatar;
    summary.is_test_user = user->is_test_user;
    engine.UpdateUserData({&myPlayer, &summary});
}

// Turns false once MatchTables has raised the version to 3.
bool GameManager::IsPreviousData() const {
    return IsBelow(myPlayer.version, kFirstCurrentVersion);
}

// Stays true after an upgrade: a player who began at 1.9 has the version "3" afterwards, but the
// original one is still below 2.
bool GameManager::IsOldVersion() const {
    return IsBelow(myPlayer.originalVersion, kFirstCurrentVersion);
}

}  // namespace snug
