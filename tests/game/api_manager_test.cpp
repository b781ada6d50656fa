/*
 * Runs the whole game against a test server and checks how a launch takes in what the server
 * holds: messages, player rows and application data. A test writes into the server's store, calls
 * Relaunch so that the game fetches it, and then looks at the popups, the opened links or the
 * loaded tables. What is published stays in the store, so later launches in the same test meet it
 * again.
 */
#include "backend/tarn_engine.h"
#include "game_state_test.h"
#include "platform/io/device.h"

namespace snug {
namespace {

class BackendHooksTest : public GameStateTest {
protected:
    // Each caller relaunches afterwards, since the launch is what loads the value.
    void Publish(const std::string& name, const std::string& value) {
        ApplicationData item;
        item.attr_name = name;
        item.attr_value = value;
        server->WithStore([&](ServerStore& store) { store.application.SetItem(item); });
    }

    // The opener holds this fixture's address, and clicks then fill openedLinks instead of leaving
    // the game.
    void WatchLinks() {
        Device::Get().urlOpener = [this](const std::string& url) { openedLinks.push_back(url); };
    }

    size_t UnreadOnServer() {
        size_t count = 0;
        server->WithStore([&](ServerStore& store) {
            count = store.accounts.UnreadMessages(TarnEngine::instance->GetUser()->id).size();
        });
        return count;
    }

    std::vector<std::string> openedLinks;
};

TEST_F(BackendHooksTest, InboxMessagesAreShownAndReportedOneAfterAnother) {
    const std::string userId = TarnEngine::instance->GetUser()->id;
    for (const std::string name : {"one", "two"}) {
        Message message;
        message.message = name;
        message.action_android = "https://example.com/" + name;
        server->WithStore([&](ServerStore& store) { store.accounts.AddMessage(userId, message); });
    }
    Relaunch();
    WatchLinks();

    // A message counts as read once it is shown, not once it is confirmed: while "one" is up only
    // "two" is unread, so the count is 1, and then 0.
    for (size_t unread = 1; const std::string name : {"one", "two"}) {
        EXPECT_EQ(Shell().confirmationPopup->description->text, name);
        EXPECT_EQ(UnreadOnServer(), unread--);
        Shell().confirmationPopup->okButton->Click();
        Play(2);
    }
    EXPECT_FALSE(Shell().confirmationPopup);
    EXPECT_THAT(openedLinks,
                testing::ElementsAre("https://example.com/one", "https://example.com/two"));
}

TEST_F(BackendHooksTest, ANewerRecordOnTheServerReplacesThePlayer) {
    Play(30);
    const std::string userId = TarnEngine::instance->GetUser()->id;
    PlayerData elsewhere = Player();
    elsewhere.coin = 4321;
    // Only the coin differs from the current player, and the Version row carries a high number to
    // make this record the newer one.
    std::vector<UserData> rows(2);
    rows[0].attr_name = User::TypedRowName(PlayerData::kTypeName);
    rows[0].attr_value = elsewhere.ToJson();
    rows[1].attr_name = "Version";
    rows[1].attr_value = "100000";
    server->WithStore([&](ServerStore& store) { store.accounts.SaveRows(userId, rows); });

    Relaunch();

    EXPECT_EQ(Game().GetCoin(), 4321);
}

TEST_F(BackendHooksTest, OnlyAVersionBelowTheMinimumIsToldToUpdate) {
    // The last row fixes the order as that of decimal numbers, not of dotted parts: 1.10 is below
    // 1.9. It has to stay last, because its popup is clicked after the loop. A text that is no
    // number, on either side, brings no notice.
    const std::tuple<const char*, const char*, bool> cases[] = {{"2.0", "1.00", false},
                                                                {"beta", "1.9", false},
                                                                {"2.0", "soon", false},
                                                                {"1.10", "1.9", true}};
    for (const auto& [version, minimum, isTold] : cases) {
        options.settings.Set("ApplicationVersion", version);
        Publish("GameEngine_DataConfiguration",
                Json::Object({{"minimumSupportedVersion", minimum}, {"maxVisit", 3}}).Dump());
        Relaunch();
        // Proves that the published settings arrived, so a missing popup is a decision and not a
        // failed load.
        EXPECT_EQ(Game().GetDataConfiguration().maxVisit, 3);
        ASSERT_EQ(static_cast<bool>(Shell().notificationPopup), isTold) << version;
    }
    WatchLinks();
    Shell().notificationPopup->okButton->Click();
    EXPECT_THAT(openedLinks, testing::ElementsAre(options.settings["StorePageUrl"].AsString()));
}

// The shipped tables, read through the backend client, hold the one shipped holder, shared.
TEST_F(BackendHooksTest, NewerTablesAreTakenAndBrokenOnesAreNot) {
    EXPECT_EQ(DataHolder::Instance().gameConfigurations, GameConfigurationHolder::Shipped());
    // A copy, so that the shared shipped holder stays as it is for the comparison at the end.
    GameConfigurationHolder holder = *DataHolder::Instance().gameConfigurations;
    holder.Incremental += 1;
    holder.Version = "newer";
    Publish("GameConfig_GameConfigurationHolder", holder.ToJson());
    Relaunch();
    EXPECT_EQ(DataHolder::Instance().gameConfigurations->Version, "newer");

    ExpectError("The data tables were not replaced");
    holder.Version = "broken";
    holder.PetData = "[{";
    Publish("GameConfig_GameConfigurationHolder", holder.ToJson());
    Relaunch();
    EXPECT_EQ(DataHolder::Instance().gameConfigurations->Version, "newer");

    // The broken one is now the saved one, and there are no earlier tables to keep.
    Relaunch();
    // The launch falls back on the shipped tables, and the player's one pet is still there.
    EXPECT_EQ(DataHolder::Instance().gameConfigurations, GameConfigurationHolder::Shipped());
    EXPECT_EQ(Game().GetPets().size(), 1u);
}

}  // namespace
}  // namespace snug
