/*
 * Checks the rules of the individual records: the exact JSON of a user, lookups that add missing
 * rows, the checksum, what the save store keeps, counted statistics, transfers and embedded lists.
 * Many records carry another record as JSON text inside a row, and the tests write such a row and
 * read it back as its type. The fixture supplies a fixed application key and user id, which show
 * up in row names and as the stamp on transfers.
 */
#include "model/base/engine_link.h"
#include "model/records/analytics.h"
#include "model/records/clan.h"
#include "model/records/league.h"
#include "model/records/message.h"
#include "model/records/monetisation.h"
#include "model/records/player_match.h"
#include "model/records/transfer.h"
#include "model/records/typed_values.h"
#include "model/records/user.h"
#include "platform/io/save_store.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::ElementsAre;

class Records : public RuntimeTest {
protected:
    Records() {
        EngineLink::Get().applicationKey = [] { return "app"; };
        EngineLink::Get().currentUserId = [] { return "42"; };
    }

    template <class T>
    static T Reloaded(const T& record) {
        // The record travels in a list of one, and value() throws if nothing was stored. The same
        // key is overwritten at each call.
        SaveStore::Get().Save("key", std::vector{record});
        return SaveStore::Get().Load<std::vector<T>>("key").value().at(0);
    }
};

TEST_F(Records, ANewUserHasTheWireFormOfTheBackend) {
    // The login method is a number written as text, while the status is a bare number.
    EXPECT_EQ(User().ToJson(),
              R"({"id":"0","uuid":"","username":"","password":"","facebook_id":"",)"
              R"("authentication_method":"0","fullname":"","phone":"","email":"","email_token":"",)"
              R"("avatar":"","status":5,"notification_token":"","country_code":"",)"
              R"("last_run_app_version":"","app_version":"","is_test_user":"","user_ages":0,)"
              R"("user_datas":[],"characters":[],"character_items":[],"related_accounts":[],)"
              R"("game_social_id":""})");
}

TEST_F(Records, AUsersLookupsAddTheRowsThatTheyMiss) {
    User user;
    // Reading is not free of effects: a missing Version gives 0 and leaves a row holding 0 behind.
    // The typed lookup below finds nothing to return, yet the key exists afterwards.
    EXPECT_EQ(user.GetUserDataInt(UserBasicData::Version), 0);
    EXPECT_FALSE(user.GetUserData<TarnInt>());
    EXPECT_TRUE(user.ExistKey<TarnInt>());
    // Row 1 is the one that the typed lookup added. Giving it an id shows that SetUserData changes
    // the existing row and neither replaces nor repeats it.
    user.user_datas[1].id = "9";
    user.SetUserData(UserData("app_TarnInt", TarnInt(5).ToJson(), "TarnInt"));

    EXPECT_EQ(user.GetUserData<TarnInt>()->Add(3), 8);
    ASSERT_EQ(user.user_datas.size(), 2u);
    EXPECT_EQ(user.user_datas[0].ToJson(), UserData("Version", "0", "TarnEngine").ToJson());
    EXPECT_EQ(user.user_datas[1].id, "9");
    // This row holds a record as JSON, which can't be read as a plain whole number.
    EXPECT_THROW(user.GetUserDataInt("app_TarnInt"), std::invalid_argument);
}

TEST_F(Records, TheChecksumChainsTheRows) {
    User user;
    EXPECT_EQ(user.Checksum(), "");
    user.user_datas.emplace_back("a", "b").user_id = "7";
    // The expected sums are fixed, so a change in which parts of a row are summed, or in their
    // order, shows up here.
    EXPECT_EQ(user.Checksum(), "334ebf00c1438ad4bcce288e99eb20c2");
    user.user_datas.emplace_back("Version", "2");
    EXPECT_EQ(user.Checksum(), "fbb31b76cf1804debcf018891dd5e9da");
}

TEST_F(Records, TheLoginMethodIsReadByNameOrNumber) {
    User user;
    // The text may be the name of a method or its number, and anything else falls back to 0.
    for (const auto& [text, number] : {std::pair{"LOGIN_FACEBOOK", 1}, {"5", 5}, {"abc", 0}}) {
        user.authentication_method = text;
        EXPECT_EQ(static_cast<int>(user.AuthenticationMethod()), number);
    }
}

TEST_F(Records, TheSaveStoreKeepsTheStoredFieldsOnly) {
    const TarnEvent event = Reloaded(TarnEvent(TarnEventType::CollectedCoin, "house", "12"));
    // The value 12 is missing from the joined text because eventValue is not among the stored
    // fields.
    EXPECT_EQ(event.eventName + event.eventDetail + event.eventValue, "CollectedCoinhouse");

    User user;
    user.status = UserStatus::DELETED;
    user.SetUserData(UserData("a", "b", "c"));
    user.characters.emplace_back().SetCharacterData(CharacterData("hat", "red"));
    // The expected text is taken before the token is set, which proves that the token is not saved
    // while the rest, nested character data included, is.
    const std::string stored = user.ToJson();
    user.email_token = "secret";
    EXPECT_EQ(Reloaded(user).ToJson(), stored);

    Message message;
    message.status = MessageStatus::Read;
    message.other_details = "link";
    message.sender_info.attr_value = "friend";
    EXPECT_EQ(Reloaded(message).ToJson(), message.ToJson());
}

TEST_F(Records, CountedStatsAreAddedAndNoted) {
    Clan clan;
    clan.UpdateStat(ClanField::clan_xp, 25).UpdateStat(ClanField::clan_xp, 25);
    EXPECT_EQ(clan.clan_xp, 50);
    // Each change is noted by itself, so the second entry holds the 25 that was added and not the
    // total of 50.
    EXPECT_EQ(clan.GetStatChanges().at(1).ToJson(), R"({"name":"clan_xp","value":25})");

    const auto everyMemberNamesAField = []<class Counted>(auto record, Counted) {
        // The name of each enumerator must also be the JSON name of a number field that starts at
        // 0. Adding an enumerator without such a field makes this fail.
        for (const Counted member : EnumValues<Counted>()) {
            EXPECT_EQ((*Json::Parse(record.UpdateStat(member, 3).ToJson()))[EnumName(member)], 3);
        }
    };
    everyMemberNamesAField(Clan(), ClanField());
    everyMemberNamesAField(ClanMember(), ClanMemberField());
    everyMemberNamesAField(LeagueClanInfo(), LeagueClanInfoField());
}

TEST_F(Records, TransfersAreStampedWithTheCurrentUser) {
    TransferOrder order;
    // Adding the buyer's detail also fills in the buyer and marks the order as accepted.
    order.AddBuyerDetail(TarnInt(3));
    EXPECT_EQ(order.buyer_id, "42");
    EXPECT_EQ(order.status, TransferOrderStatus::Accepted);
    EXPECT_EQ(order.GetOrderDetail<TarnInt>()->Get(), 3);

    ClanTransferRequest request;
    EXPECT_EQ(request.CreateTransferRequest("7", TarnBool(true)).requester_id, "42");
    // The stamp is compared with the current time exactly, so the clock must not move between the
    // two calls.
    EXPECT_EQ(ParseServerTime(request.timestamp), Clock::Now());
}

TEST_F(Records, WithoutAPlayerRecordThereIsNoPlayerInfo) {
    const auto hasNone = [](const auto& record) {
        // Three ways of having no player are tried: a new record, its clone, and one read from an
        // empty object. The clone matters because an unset record may be written with default
        // values and come back as present but empty.
        return !record.template GetPlayerInfo<TarnInt>() &&
               !BaseModel::Clone(record).template GetPlayerInfo<TarnInt>() &&
               !BaseModel::CreateFromJSON<std::decay_t<decltype(record)>>("{}")
                    ->template GetPlayerInfo<TarnInt>();
    };
    EXPECT_TRUE(hasNone(ClanMember()));
    EXPECT_TRUE(hasNone(ClanTransferRequest()));
    EXPECT_TRUE(hasNone(ClanTransferResponse()));
    ClanMember member;
    member.player_info.emplace().attr_value = TarnInt(5).ToJson();
    EXPECT_EQ(member.GetPlayerInfo<TarnInt>()->Get(), 5);
}

TEST_F(Records, EmbeddedListsAndDetailsAreReplacedNotRepeated) {
    PlayerMatch match;
    // Details are kept by user id, so the second call for the same id takes the place of the
    // first.
    match.SetPlayerDetails(TarnInt(1), "a");
    match.SetPlayerDetails(TarnInt(2), "a");
    EXPECT_EQ(match.users.size(), 1u);
    EXPECT_EQ(match.GetUserDetails<TarnInt>("a")->Get(), 2);
    EXPECT_FALSE(match.GetUserDetails<TarnInt>("b"));

    Message message;
    message.SetReceiverIds({" a ", "", "b"});
    // The ids are joined as they are given. Trimming and dropping empty ones happens only on
    // reading.
    EXPECT_EQ(message.receiver_ids, " a ,,b");
    EXPECT_THAT(message.GetReceiverId(), ElementsAre("a", "b"));

    EXPECT_THAT(
        BaseModel::CreateFromJSON<AdsConfigurations>(R"({"adDistributors":[3]})")->adDistributors,
        ElementsAre(AdDistribute::IronSource));
}

}  // namespace
}  // namespace snug
