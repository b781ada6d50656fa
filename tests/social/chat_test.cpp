/*
 * Tests clan chat through the engine and the chat facade, against a message tree whose reads and
 * writes can be made to fail. Messages are put in under chosen user ids, then read back by fetches
 * whose direction depends on whether a last seen key has been set. Work finishes in the
 * background, so the tests wait for a result or call Finish before they count news or look at what
 * is stored.
 */
#include <future>

#include "model/records/clan.h"
#include "social/chat/chat_facade.h"
#include "social/cloud_test.h"

namespace snug {
namespace {

using Messages = ChatFacade::Messages;

class ChatTest : public CloudTest {
protected:
    // The same id is Say's default, so messages can be sent and fetched without opening a group
    // first.
    ChatTest() { group.ChatID = "c"; }

    // Builds a clan in memory only, with the engine's own user, "42", as its member.
    static Clan ClanWithId(const char* id, const char* name = "Owls") {
        Clan clan;
        clan.id = id;
        clan.clan_name = name;
        clan.clan_members.emplace_back().user_id = "42";
        return clan;
    }
    // Founds the clan on the backend, whose reply overwrites the local clan and so supplies the
    // id.
    std::string Found(const char* name) {
        Clan clan;
        clan.clan_name = name;
        engine->AddGameClan(clan, Into(clan), Failed());
        EXPECT_EQ(Status(), 0);
        return clan.id;
    }
    FBMessageGroupInfo Open(const Clan& clan) {
        return Result<FBMessageGroupInfo>([&](auto done) { engine->GetClanChatInfo(clan, done); });
    }
    // Writes as any user, which lets a test play the other members. The completion callback is
    // empty, so nothing here waits for the message to arrive.
    void Say(const char* user, std::string text, const char* clanId = "c") {
        FBMessage message(std::move(text), FBMessageType::Chat, "");
        message.UserID = user;
        engine->SendOtherClanMessage(clanId, message, {});
    }
    // The texts "0", "1" and so on.
    void SayNumbers(int count) {
        for (int i = 0; i < count; ++i) {
            Say("7", std::to_string(i));
        }
    }
    Messages Fetch(int count) {
        return Result<Messages>([&](auto done) { engine->GetLastClanMessage(group, done, count); });
    }
    // Expects consecutive texts: first 70 and count 50 mean "70" to "119". The size is asserted
    // before the loop so that the indexing stays in range.
    static void ExpectNumbers(const Messages& messages, int first, int count) {
        ASSERT_EQ(std::ssize(messages), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(messages[i].Message, std::to_string(first + i));
        }
    }
    void MarkSeen(const std::string& key) {
        // A key set too soon after the previous one is ignored, so time is played forward first.
        Play(5.1f);
        engine->SetLastMessageKey(key);
    }

    FBMessageGroupInfo group;
};

TEST_F(ChatTest, PagesBackwardsAndForwardsWithoutLossOrRepeat) {
    EXPECT_TRUE(Fetch(50).empty());
    SayNumbers(120);
    // With no key seen, a fetch reads back from the end and takes at least 50: asking for 20 of
    // 120 gives 70 to 119.
    ExpectNumbers(Fetch(20), 70, 50);
    ExpectNumbers(Fetch(100), 20, 100);
    const Messages all = Fetch(1000);
    ExpectNumbers(all, 0, 120);
    // This scan has no such minimum: 7 gives exactly 113 to 119.
    ExpectNumbers(
        Result<Messages>([&](auto done) { engine->ScanMissingMessageFromEnd(group, done, 7); }),
        113, 7);

    // Once a key is seen, a fetch gives what follows it, whatever count is asked: after 19 come
    // the 100 messages 20 to 119, and after 119 none.
    for (const int seen : {0, 19, 69, 119}) {
        MarkSeen(all[seen].Key);
        // Must be ignored; if it replaced the key just marked, the fetch would not start at seen +
        // 1.
        engine->SetLastMessageKey("too soon after the last");
        ExpectNumbers(Fetch(1), seen + 1, 119 - seen);
    }
    MarkSeen(all[10].Key);
    // The seen message itself is gone, yet its key still marks the place: 11 to 119 are 109
    // messages.
    Tree().Remove(At("Clans/c/UserMessages") / all[10].Key);
    ExpectNumbers(Fetch(1), 11, 109);
}

TEST_F(ChatTest, AnUnreadMessageIsLeftOutBackwardsAndFailsAForwardFetch) {
    SayNumbers(3);
    const Messages all = Fetch(1);
    const std::string last = "Clans/c/UserMessages/" + all.at(2).Key;
    Break(Access::Read, last.c_str());
    ExpectNumbers(Fetch(1), 0, 2);
    MarkSeen(all[0].Key);
    // Message 1 is readable, but the fetch gives nothing rather than a part with a gap after it.
    EXPECT_TRUE(Fetch(1).empty());
    Break(Access::Read, nullptr);
}

TEST_F(ChatTest, ASecondFetchIsDroppedWhileOneRuns) {
    std::promise<void> release;
    // Keeps the worker busy so that the first fetch cannot finish before the second is asked for.
    // The future is shared to make the lambda copyable.
    OutsideServices::Get().worker.Post([held = release.get_future().share()] { held.wait(); });
    Result<Messages>([&](auto done) {
        engine->GetLastClanMessage(group, done, 1);
        engine->ScanMissingMessageFromEnd(group, done, 1);
        // Released inside the lambda, because Result waits for the reply afterwards and none could
        // come while the worker is held.
        release.set_value();
    });
}

TEST_F(ChatTest, AGroupIsCreatedOnceAndAnnouncedOnlyIfThatWorked) {
    const auto tryToOpen = [&](const Clan& clan) {
        return Outcome([&](auto, auto error) { engine->GetClanChatInfo(clan, {}, error); });
    };
    EXPECT_EQ(tryToOpen(ClanWithId("")), "error");
    // A slash separates the levels of a tree path, so it cannot be part of an id.
    EXPECT_EQ(tryToOpen(ClanWithId("c/x")), "error");
    Break(Access::Write, "UserMessagesGroups");
    EXPECT_EQ(tryToOpen(ClanWithId("c")), "error");
    // The group's record failed to be written, so no announcement may have been stored either.
    EXPECT_EQ(Stored("Clans"), Json());

    Break(Access::Write, nullptr);
    Open(ClanWithId("c"));
    // The second opening finds the stored group, so the old name stays and the single message
    // below is not repeated.
    EXPECT_EQ(Open(ClanWithId("c", "Renamed")).ToJson(),
              R"({"ChatID":"c","ChatName":"Owls","Users":["42"],"Type":0})");
    const Messages messages = Fetch(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message + " by " + messages[0].UserID, "Clan created: Owls by 42");
    EXPECT_EQ(messages[0].Type, FBMessageType::System);
}

TEST_F(ChatTest, ASendEchoesAtOnceAndCompletesEvenWhenItFails) {
    Break(Access::Write, "Clans");
    std::string echo;
    const std::string outcome = Outcome([&](auto ok, auto) {
        engine->SendClanMessage(
            group, "hi", [&](const FBMessage& one) { echo = one.UserID + one.Message; }, ok);
        // Checked before any waiting, which shows that the echo comes during the call itself.
        EXPECT_EQ(echo, "42hi");
    });
    EXPECT_EQ(outcome, "ok");
    EXPECT_TRUE(WasLogged("ChatFacade: Send mesage failed: "));
}

TEST_F(ChatTest, OnlyOthersMessagesInTheLatestGroupAreNews) {
    int news = 0;
    const auto newsAfter = [&](const char* user, const char* clanId) {
        Say(user, "hello", clanId);
        Finish();
        // Returns the count and resets it, so each send is judged alone; the first also covers any
        // news from the two openings.
        return std::exchange(news, 0);
    };
    engine->AddNewMessageHandler([&] { ++news; });
    Open(ClanWithId("earlier"));
    Open(ClanWithId("c"));
    EXPECT_EQ(newsAfter("7", "earlier"), 0);
    EXPECT_EQ(newsAfter("42", "c"), 0);
    EXPECT_EQ(newsAfter("", "c"), 0);
    EXPECT_EQ(newsAfter("7", "c"), 1);

    engine->ResetNewMessageListener([&] { news += 10; });
    Finish();
    // Adding 10 tells the handlers apart: 11 would mean that the old one was called too.
    EXPECT_EQ(std::exchange(news, 0), 10);
    engine->RemoveNewMessageHandler();
    EXPECT_EQ(newsAfter("7", "c"), 0);
}

TEST_F(ChatTest, WhatArrivesAfterListeningBeginsIsNewsAndWhatWasStoredIsNot) {
    int news = 0;
    engine->AddNewMessageHandler([&] { ++news; });
    Say("7", "before", "stored");
    Finish();
    for (const char* clanId : {"empty", "stored"}) {
        ChatFacade::GetInstance().AddMessageListener(clanId);
        Finish();
        EXPECT_EQ(std::exchange(news, 0), 0) << clanId;
        Say("7", "after", clanId);
        Finish();
        EXPECT_EQ(std::exchange(news, 0), 1) << clanId;
    }
}

TEST_F(ChatTest, TrimmingKeepsTheNewestThousand) {
    SayNumbers(1003);
    ChatFacade::GetInstance().RemoveChatMessages(group);
    Finish();
    // Messages 0 to 2 are gone. Asking for 2000 would reveal any left beyond the thousand.
    ExpectNumbers(Fetch(2000), 3, 1000);
}

// The clan that Ann has left keeps her old id; the one she is in takes her new one, wherever it
// stands alone.
TEST_F(ChatTest, AProfileMergeReKeysTheIdsAndLeavesWhatWasSaid) {
    const std::string former = Found("Former");
    // Ann has to leave first, as a player who is in a clan is refused a second one.
    engine->UpdateClanMemberStatus(former, "42", ClanMemberStatus::Left, Done(), Failed());
    ASSERT_EQ(Status(), 0);
    const std::string owls = Found("Owls");
    Clan clan;
    engine->GetClanInfo(owls, true, Into(clan), Failed());
    ASSERT_EQ(Status(), 0);
    group = Open(clan);
    // The three messages probe the edges: a plain text of "42" stays, the sender "420" merely
    // begins with the id, and in JSON the string "42" changes, even in nested JSON, while the
    // number 42 and "421" do not.
    Say("42", "42", owls.c_str());
    Say("420", R"(I am "42")", owls.c_str());
    Say("7", R"({"from":"42","count":42,"inner":"[\"42\",\"421\"]"})", owls.c_str());
    Say("42", "left long ago", former.c_str());
    Finish();
    engine->LoginToTarnWithSocialId("123456789012", ClientLoginMethod::LOGIN_FACEBOOK, "", "");
    ASSERT_TRUE(Await("Merged"));
    Play(4 * kTick);
    ASSERT_EQ(engine->GetUser()->id, "43");

    std::vector<std::string> lines;
    for (const FBMessage& message : Fetch(1)) {
        lines.push_back(message.UserID + ": " + message.Message);
    }
    EXPECT_THAT(lines,
                testing::ElementsAre("43: Clan created: Owls", "43: 42", R"(420: I am "42")",
                                     R"(7: {"from":"43","count":42,"inner":"[\"43\",\"421\"]"})"));
    // This clan's chat was never opened, so it has no announcement and its first message is the
    // one said above.
    group.ChatID = former;
    EXPECT_EQ(Fetch(1).at(0).UserID, "42");
}

}  // namespace
}  // namespace snug
