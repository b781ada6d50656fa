/*
 * Follows player events from OnEvent and LogAction to what they leave behind: batches sent to the
 * backend, lines in outside analytics, counters, purchase and ad totals, and screen times. Events
 * and logs wait in caches that belong to shared helpers and are saved, so several tests restart
 * the engine and look at what comes back. Batching depends on the test clock, which moves only
 * when a test advances it or plays time.
 */
#include "backend/events/scene_tracker_helper.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/events/tarn_log_helper.h"
#include "platform/services/outside_services.h"
#include "support/engine_test.h"

namespace snug {
namespace {

using enum TarnEventType;

class EventsTest : public ScriptedEngineTest {
protected:
    // Returns the helper's live list by reference, so its content changes with the next event or
    // finished send. It is fetched anew at each use, also after a restart.
    static std::vector<TarnEvent>& Cached() {
        return *TarnEventHelper::GetInstance().GetTarnEventsList();
    }

    // A second later, so that a batch may go.
    void Open(const std::string& screen) {
        Clock::Advance(1);
        engine->OnEvent(OpenScreen, screen);
    }
};

// Events a and b each leave in a batch of their own. An event starts a send, while time alone does
// not: c, d and e are still cached after two ticks.
TEST_F(EventsTest, ASuccessRemovesExactlyTheEventsThatItCarried) {
    StartLoggedIn();
    Open("a");
    Open("b");
    // These come in the same instant as the second batch, so they wait for a third.
    engine->OnEvent(OpenScreen, "c");
    engine->OnEvent(OpenScreen, "d");
    engine->OnEvent(OpenScreen, "e");
    Play(2 * kTick);
    ASSERT_EQ(Cached().size(), 3u);
    EXPECT_EQ(Cached()[0].eventDetail, "c");

    // The batch that f sets off is refused, so c, d, e and f all stay, and the restart finds 4.
    // The counter is separate from the cache and has counted the six screens a to f.
    Answer("/SendUserEventList", "{}", 1);
    Open("f");
    Play(2 * kTick);
    StartEngine();
    EXPECT_EQ(Cached().size(), 4u);
    EXPECT_EQ(TarnEventHelper::GetInstance().GetEventCounter("OpenScreen"), 6);
}

// At Version 10 the eight screens give eight batches. At Version 100, with the shipped limit of 3,
// the same eight give two.
TEST_F(EventsTest, TheThrottleHoldsBackOnlySeasonedPlayers) {
    ShipItem("MaxEventCounterQueue", "3");
    StartLoggedIn();
    for (const auto& [version, batches] : {std::pair("10", 8u), {"100", 2u}}) {
        engine->UpdateUserData(UserData("Version", version));
        // Requests pile up over both rounds, so each round subtracts what was there before it.
        const size_t before = Sent("/SendUserEventList").size();
        for (int i = 0; i < 8; ++i) {
            Open("a");
        }
        Frames();
        EXPECT_EQ(Sent("/SendUserEventList").size() - before, batches);
    }
}

// The value is 128 characters of several UTF-8 bytes each, plus an exclamation mark as the 129th.
// The cut removes just that mark and leaves no broken character at the end.
TEST_F(EventsTest, ValuesAreCutBetweenCharactersAndCounterNamesAreEscaped) {
    StartEngine();
    std::string value;
    for (int i = 0; i < 128; ++i) {
        value += "ế";
    }
    engine->OnEvent("say \"hi\"", "", value + "!", EventTargetOption::Tarn);
    EXPECT_EQ(Cached().back().eventValue, value);

    // Storing another record also writes the counter row. Known event names are listed even at 0,
    // and the quotes in the custom name must be escaped for the row to stay readable JSON.
    engine->UpdateUserData(Purse());
    const std::string counters = Row("snuggery_TarnEventCounterCache");
    EXPECT_THAT(counters, testing::StartsWith(R"({"eventCounter_OpenExternalLink": 0, "eventC)"));
    EXPECT_THAT(counters, testing::EndsWith(R"(ArenaUp": 0, "eventCounter_say \"hi\"": 1})"));
}

// Each letter stands for one service whose log line appeared: G, F or C. Facebook and GameAnalytic
// as targets reach none of the three, while Tarn reaches two.
TEST_F(EventsTest, EachTargetReachesItsOwnServices) {
    using enum EventTargetOption;
    Set("useFirebaseAnalytic", true);
    StartEngine([] { OutsideServices::Get().facebook->Init({}, {}); });
    Frames();
    for (const auto& [target, expected] : {std::pair(All, "GFC"),
                                           {Tarn, "GF"},
                                           {Firebase, "C"},
                                           {Facebook, ""},
                                           {GameAnalytic, ""}}) {
        // The target's number serves as the level, which makes the log lines differ by round. With
        // a fixed level, a line from the first round would satisfy the later ones.
        const std::string level = std::to_string(static_cast<int>(target));
        engine->OnEvent(LevelUp, level, "", target);
        std::string reached;
        reached += WasLogged(fmt::format("Complete Level{0}:: score {0}", level)) ? "G" : "";
        reached += WasLogged("Facebook: LevelUp [level=" + level + "]") ? "F" : "";
        reached += WasLogged("Cloud analytics: LevelUp [" + level + "=Empty]") ? "C" : "";
        EXPECT_EQ(reached, expected);
    }
}

TEST_F(EventsTest, PurchasesArePricedAndOnlyTheFirstIsAnnounced) {
    ShipItem("ProductStoreConfigurations", R"({"products":[{"ProductId":"gems","Price":0.99}]})");
    StartEngine();
    engine->OnEvent(ConfirmPaymentItem, "gems");
    engine->OnEvent(ConfirmPaymentItem, "unknown");
    // Two purchases make three events, because the first one is preceded by FirstIAPAction.
    ASSERT_EQ(Cached().size(), 3u);
    EXPECT_EQ(Cached()[0].eventName, "FirstIAPAction");
    EXPECT_TRUE(WasLogged("bought gems in Shop for 99 USD cents"));

    StartEngine();
    // The price 0.99 is logged as 99 cents. The unknown product has no price: it adds nothing to
    // the value but still counts as the second transaction.
    EXPECT_FLOAT_EQ(engine->GetUserValueProfile()->totalValue, 0.99f);
    EXPECT_EQ(engine->GetUserValueProfile()->totalPurchaseTransactions, 2);
}

TEST_F(EventsTest, AdCountsRollOverWithTheFirstAdOfANewDay) {
    StartEngine();
    for (const TarnEventType type : {VideoAdRewarded, VideoAdRewarded, InterstitialAdShow}) {
        engine->OnEvent(type);
    }
    // Three days pass, yet the counts of the last day with ads move to the "yesterday" fields: 2
    // rewarded and 3 ads in total. The new ad then makes today's count 1 and the overall count 4.
    Clock::Advance(3 * 24 * 60 * 60);
    engine->OnEvent(InterstitialAdShow);
    const UserValueProfile& profile = *engine->GetUserValueProfile();
    EXPECT_EQ(std::tuple(profile.yesterdayRewardedAds, profile.yesterdayAds, profile.todayAds,
                         profile.totalAds),
              std::tuple(2, 3, 1, 4));
    EXPECT_EQ(profile.TimeFromLastInterstitialAdsView(), 0);
}

// Actions 4 and 8 each start a send. What remains is 9, 10 and 11, so a success must remove only
// the entries that its own request carried, not those added meanwhile.
TEST_F(EventsTest, EveryFourthActionSendsItsLogAndOverlappingSendsLoseNothing) {
    StartLoggedIn();
    for (int i = 1; i <= 11; ++i) {
        engine->LogAction(Purse(i));
        runtime->Settle();
    }
    Play(2 * kTick);
    const std::vector<Json> sent = Sent("/SendGameUserActionLog");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["ActionList"].Size(), 4u);

    StartEngine();
    // The saved logs are read back explicitly here before the logger is looked at.
    TarnLogHelper::GetInstance().LoadActionLogCache();
    const std::vector<ActionLog>& left =
        TarnLogHelper::GetInstance().GetLogger("TarnActionLogs_Purse");
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].GetAction<Purse>()->coins, 9);
}

// House gets 0.25 + 1 + 0.5 = 1.75. A screen's first call only opens its entry at 0, as with Shop;
// the stay of 10 counts as 1; and the call without focus adds nothing.
TEST_F(EventsTest, ScreenTimeCountsAtMostASecondACallAndOnlyWhileActive) {
    StartEngine();
    const auto stay = [](const std::string& screen, double seconds) {
        Clock::Advance(seconds);
        SceneTrackerHelper::AddScreenTime(screen);
    };
    stay("House", 5);
    stay("House", 0.25);
    stay("House", 10);
    runtime->SetFocus(false);
    stay("House", 1);
    // Starts the measuring afresh, so the next call counts its own 0.5 and not the time away as
    // well.
    SceneTrackerHelper::ResetScreenTime();
    stay("House", 0.5);
    stay("\"Shop\"", 1);

    StartEngine();
    SceneTrackerHelper::LoadSceneCacheListData();
    EXPECT_EQ(SceneTrackerHelper::ConvertCacheScreenJson(),
              R"({"screenTime_House": 1.75, "screenTime_\"Shop\"": 0})");
}

}  // namespace
}  // namespace snug
