// Random runs of three games on one Google account against the development backend, behind a relay
// that can go silent or lose an answer. After every step the account rules of docs/backend.md are
// checked against the games and the backend's database. A failing run is cut down to the fewest
// steps that still fail, and printed so that it can be kept as a case of its own.
//
// SNUGGERY_ACCOUNT_SEED and SNUGGERY_ACCOUNT_STEPS give a longer run: see docs/endurance.md.

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "backend/events/tarn_event_helper.h"
#include "e2e/account_change.h"
#include "model/util/text.h"
#include "platform/core/scene.h"
#include "platform/core/text.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kGames = 3;
constexpr int kDeletedText = 392;
constexpr int kDeletedElsewhereText = 393;
constexpr int kDeletionFailedText = 390;
constexpr const char* kOperations[] = {"Login", "DeleteUserData", "UpdateUserData"};

int Setting(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    return ParseNumber<int>(text ? text : "").value_or(fallback);
}

enum class Move {
    Start,           // the game starts, or starts again after a quit
    Play,            // earns coins, under a name of the run's own, and waits for the push
    QuickLogin,      // on the welcome screen
    Google,          // signs in, from the welcome screen or the profile
    SignOut,         // of Google
    Delete,          // confirms the deletion of the account
    Offline,         // the backend hears nothing more, until Online
    Online,          //
    LoseAnswer,      // the next request of an operation fails, before the backend has it or after
    KillAfterSent,   // deletes, is killed once the backend has the request, and starts again
    KillBeforeSent,  // the same, killed before the request gets anywhere
    RestartBackend,  //
};

constexpr std::array kMoveNames = {
    "start",   "play",   "quick-login", "google",          "sign-out",         "delete",
    "offline", "online", "lose",        "kill-after-sent", "kill-before-sent", "restart-backend"};

struct Step {
    Move move;
    int game;
    int value;
};

// One line of a listing, as Steps reads it back: "MOVE game N [OPERATION answer|request] [N
// coins]".
std::string Describe(const Step& step) {
    std::string text =
        fmt::format("{} game {}", kMoveNames[static_cast<int>(step.move)], step.game);
    if (step.move == Move::LoseAnswer) {
        text += fmt::format(" {} {}", kOperations[step.value % std::size(kOperations)],
                            step.value % 2 == 0 ? "answer" : "request");
    } else if (step.move == Move::Play) {
        text += fmt::format(" {} coins", step.value);
    }
    return text;
}

// A listing that Describe wrote, one step to a line, so that a failing run can be kept as a case.
std::vector<Step> Steps(std::string_view listing) {
    std::vector<Step> steps;
    for (const std::string_view line : Split(listing, '\n')) {
        const std::vector<std::string_view> words = Split(Trim(line), ' ');
        if (words.size() < 3) {
            continue;
        }
        Step step{Move::Start, ParseNumber<int>(words[2]).value(), 1};
        step.move = static_cast<Move>(std::ranges::find(kMoveNames, words[0]) - kMoveNames.begin());
        if (step.move == Move::LoseAnswer) {
            const auto operation = std::ranges::find(kOperations, words.at(3)) - kOperations;
            const int reached = words.at(4) == "answer" ? 0 : 1;
            while (step.value % 3 != operation || step.value % 2 != reached) {
                ++step.value;
            }
        } else if (step.move == Move::Play) {
            step.value = ParseNumber<int>(words.at(3)).value();
        }
        steps.push_back(step);
    }
    return steps;
}

std::vector<Step> RandomSteps(unsigned seed, int count) {
    // Weights: the account changes come often enough to meet each other.
    constexpr std::array<int, kMoveNames.size()> kWeights = {6, 6, 3, 5, 2, 3, 1, 2, 2, 1, 1, 1};
    std::mt19937 random(seed);
    std::discrete_distribution<int> moves(kWeights.begin(), kWeights.end());
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back({static_cast<Move>(moves(random)), static_cast<int>(random() % kGames),
                         static_cast<int>(1 + random() % 500)});
    }
    return steps;
}

// Where the relay sends a request, and what it does with the answer.
enum class Passage { Through, Offline, Swallow, SwallowUnsent };

// A backend, a relay before it and the games' folders: all that one run starts from.
class World {
public:
    World() {
        relay.On("", [this](const PeerRequest& request) { return Pass(request); });
    }

    void SetPassage(Passage passage) {
        const std::scoped_lock held(_lock);
        _passage = passage;
    }
    // The next request of that operation fails on the way: before the backend has it, or after.
    void LoseNext(std::string operation, bool reachesBackend) {
        const std::scoped_lock held(_lock);
        _lost = "/" + std::move(operation);
        _lostReachesBackend = reachesBackend;
    }
    // The logins whose answer reached a game, by the account that they gave.
    std::map<std::string, int> AcceptedLogins() {
        const std::scoped_lock held(_lock);
        return _acceptedLogins;
    }
    // Whether the backend gave that account to a login whose answer was lost on the way.
    bool WasLostInTransit(const std::string& userId) {
        const std::scoped_lock held(_lock);
        return _unheardLogins.contains(userId);
    }
    // How many requests the backend has answered.
    int Forwarded() const { return _forwarded; }
    int Requests(std::string_view operation) {
        return static_cast<int>(relay.Requests("/" + std::string(operation)).size());
    }

    TestServer server;
    ScriptedPeer relay;
    TempFolder games;

private:
    PeerAnswer Pass(const PeerRequest& request) {
        Passage passage;
        bool isLost = false;
        {
            const std::scoped_lock held(_lock);
            passage = _passage;
            if (!_lost.empty() && request.path.ends_with(_lost)) {
                isLost = true;
                _lost.clear();
                if (!_lostReachesBackend) {
                    passage = Passage::SwallowUnsent;
                }
            }
        }
        // Cut short rather than silent, which would hold each request for its whole time-out.
        if (passage == Passage::Offline || passage == Passage::SwallowUnsent) {
            return PeerAnswer{.manner = PeerAnswer::Manner::CutShort};
        }
        const std::string url = server->Origin() + request.path;
        HttpRequest onward = request.form.empty() ? HttpRequest::PostJson(url, request.body)
                                                  : HttpRequest::PostForm(url, request.form);
        PeerAnswer answer{HttpClient().SendAndWait(std::move(onward)).body};
        ++_forwarded;
        const bool isHeard = !isLost && passage != Passage::Swallow;
        if (request.path.ends_with("/Login")) {
            const std::optional<Json> reply = Json::Parse(answer.body);
            const int status = reply ? (*reply)["status"].AsInt() : -1;
            if (reply && (status == 0 || status == 50)) {
                const std::scoped_lock held(_lock);
                const std::string user = (*reply)["data"]["User"]["id"].AsString();
                ++(isHeard ? _acceptedLogins[user] : _unheardLogins[user]);
            }
        }
        return isHeard ? answer : PeerAnswer{.manner = PeerAnswer::Manner::CutShort};
    }

    std::mutex _lock;
    std::atomic<int> _forwarded = 0;
    Passage _passage = Passage::Through;
    std::string _lost;
    bool _lostReachesBackend = true;
    std::map<std::string, int> _acceptedLogins;
    std::map<std::string, int> _unheardLogins;
};

// What the run last saw of a game's local player.
struct GameView {
    std::string userId = User().id;
    std::string name;
    int logins = 0;
};

// What the backend holds of a user.
struct Held {
    std::string name;
    int logins = 0;
};

int LoginCount(const std::vector<EventCounter>& counters) {
    int count = 0;
    for (const EventCounter& counter : counters) {
        count += counter.Key.starts_with("Login_") ? counter.Value : 0;
    }
    return count;
}

class AccountExplorer : public GameTest {
protected:
    AccountExplorer() {
        options.runtime.settings.Set("TestEmail", "ana@example.org");
        AllowErrors("URL: http://127.0.0.1");
    }
    ~AccountExplorer() override { driver.reset(); }

    // The first step at which a rule broke, and what broke; none when all held.
    std::optional<std::pair<size_t, std::string>> Run(const std::vector<Step>& steps) {
        Begin();
        std::optional<std::pair<size_t, std::string>> broken;
        for (size_t i = 0; i < steps.size() && !broken; ++i) {
            if (std::string fault = Take(steps[i], i); !fault.empty()) {
                broken.emplace(i, std::move(fault));
            }
        }
        if (!broken) {
            if (std::string fault = Calm(); !fault.empty()) {
                broken.emplace(steps.size(), std::move(fault));
            }
        }
        End();
        return broken;
    }

    // The fewest steps, in their order, that still break a rule.
    std::vector<Step> Shrink(std::vector<Step> steps) {
        for (size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
            for (size_t from = 0; from + chunk <= steps.size();) {
                std::vector<Step> fewer = steps;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(from),
                            fewer.begin() + static_cast<std::ptrdiff_t>(from + chunk));
                if (Run(fewer)) {
                    steps = std::move(fewer);
                } else {
                    from += chunk;
                }
            }
        }
        return steps;
    }

    void Explore(unsigned seed, int count) {
        const std::vector<Step> steps = RandomSteps(seed, count);
        const auto broken = Run(steps);
        if (!broken) {
            return;
        }
        std::vector<Step> ran(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                 broken->first + 1, steps.size())));
        const std::vector<Step> fewest = Shrink(ran);
        std::string listing;
        for (const Step& step : fewest) {
            listing += "\n    " + Describe(step);
        }
        const auto last = Run(fewest);
        ADD_FAILURE() << "Seed " << seed << ", step " << broken->first << ": " << broken->second
                      << "\nThe fewest steps that still fail (" << fewest.size() << "):" << listing
                      << "\n... which end in: " << (last ? last->second : "(no failure this time)");
    }

private:
    void Begin() {
        driver.reset();
        Clock::Simulate(TestStartTime());
        _passage = Passage::Through;
        _world.reset();
        _world.emplace();
        options.runtime.settings.Set("ApiUrl", _world->relay.Url("/api"));
        _recorded.clear();
        _running = -1;
        _givenNames.clear();
        _acceptedBefore = 0;
        _deletedNames.clear();
        _toRetire.clear();
        _everHeld.clear();
        _nextName = 1;
    }

    void End() {
        driver.reset();
        _world.reset();
    }

    // --- The steps

    std::string Take(const Step& step, size_t index) {
        if (std::getenv("SNUGGERY_ACCOUNT_TRACE")) {
            fmt::print(stderr, "step {}: {}\n", index, Describe(step));
        }
        const Before before = Look();
        _told.clear();
        _why = Describe(step);
        const bool isOfTheBackend = step.move == Move::Offline || step.move == Move::Online ||
                                    step.move == Move::LoseAnswer ||
                                    step.move == Move::RestartBackend;
        if (!isOfTheBackend && step.move != Move::Start && !IsRunning()) {
            StartGame(step.game);
        }
        switch (step.move) {
            case Move::Start:
                StartGame(step.game);
                break;
            case Move::Play:
                PlayFor(step.value);
                break;
            case Move::QuickLogin:
                if (IsRunning() && Sees("OnQuickLogin")) {
                    Try("tap OnQuickLogin");
                    Settle(5);
                }
                break;
            case Move::Google:
                SignIn();
                break;
            case Move::SignOut:
                if (IsRunning() && IsLinked() && Try("tap OnUserInfoPanel") &&
                    Try("until ConnectGoogle 3")) {
                    Try("tap ConnectGoogle");
                    Settle(5);
                }
                break;
            case Move::Delete:
                Delete();
                Settle(5);
                break;
            case Move::Offline:
                SetPassage(Passage::Offline);
                if (IsRunning()) {
                    Settle(12);
                }
                break;
            case Move::Online:
                SetPassage(Passage::Through);
                if (IsRunning()) {
                    Settle(12);
                }
                break;
            case Move::LoseAnswer:
                _world->LoseNext(kOperations[step.value % std::size(kOperations)],
                                 step.value % 2 == 0);
                break;
            case Move::KillAfterSent:
            case Move::KillBeforeSent:
                KillWhileDeleting(step.move == Move::KillAfterSent);
                break;
            case Move::RestartBackend:
                _world->server.Start();
                break;
        }
        Observe();
        std::string fault = Check(before);
        if (std::getenv("SNUGGERY_ACCOUNT_TRACE")) {
            const GameView view = _running >= 0 ? _recorded[_running] : GameView();
            fmt::print(stderr, "    game {}: user {} {} logins {}; told {}; backend has {}\n",
                       _running, view.userId, view.name, view.logins, fmt::join(_told, " / "),
                       Backend().size());
        }
        return fault.empty() ? "" : fmt::format("after step {} ({}): {}", index, _why, fault);
    }

    bool IsRunning() const { return _running >= 0 && driver; }
    static bool IsLinked() { return TarnEngine::instance->GetUser()->authentication_method == "2"; }

    void SetPassage(Passage passage) {
        _passage = passage;
        _world->SetPassage(passage);
    }

    void StartGame(int game) {
        StopGame();
        options.runtime.dataFolder = _world->games.Path() / fmt::format("game-{}", game);
        options.runtime.settings.Set("DeviceId", fmt::format("device-{}", game));
        Launch();
        _running = game;
        AwaitScene("House");
        Settle(5);
    }

    void StopGame() {
        if (IsRunning()) {
            Observe();
        }
        driver.reset();
        _running = -1;
    }

    // Lets game time pass, answering what the game asks meanwhile.
    void Settle(int seconds) {
        for (int second = 0; second < seconds && IsRunning(); ++second) {
            Try("wait 1");
            HearNotices();
        }
    }

    void HearNotices() {
        for (int i = 0; i < 4; ++i) {
            const Ref<TarnManager>& shell = TarnManager::instance;
            if (shell && shell->notificationPopup && shell->notificationPopup->IsOpen()) {
                _told.push_back(shell->notificationPopup->description->text);
                Try("tap OK");
            } else if (shell && shell->confirmationPopup && shell->confirmationPopup->IsOpen()) {
                _told.push_back(shell->confirmationPopup->description->text);
                Try("tap OK");
            } else {
                return;
            }
            Try("wait 1");
        }
    }

    void PlayFor(int coins) {
        if (!IsRunning() || Sees("OnQuickLogin")) {
            return;
        }
        GameManager& game = *GameManager::instance;
        if (!_givenNames.contains(game.myPlayer.playerName)) {
            const std::string name = fmt::format("Player{}", _nextName++);
            _givenNames.insert(name);
            RenamePlayer(name);
        }
        game.AddCoin(coins);
        Settle(12);
    }

    void SignIn() {
        if (!IsRunning()) {
            return;
        }
        if (Sees("OnLoginGoogle")) {
            Try("tap OnLoginGoogle");
        } else if (!IsLinked() && Try("tap OnUserInfoPanel") && Try("until ConnectGoogle 3")) {
            Try("tap ConnectGoogle");
        } else {
            return;
        }
        Settle(5);
        if (Scene::Name() != "House" || TarnManager::instance->IsLoadingScene()) {
            Try("wait 5");
        }
        Settle(3);
    }

    bool OpenDeletion() {
        return IsRunning() && !Sees("OnQuickLogin") && Try("tap OnUserInfoPanel") &&
               Try("until OnDelete 3") && Try("tap OnDelete") && Try("until OnConfirmDelete 3");
    }

    void Delete() {
        if (OpenDeletion()) {
            Try("tap OnConfirmDelete");
        }
    }

    void KillWhileDeleting(bool isSent) {
        if (!OpenDeletion()) {
            return;
        }
        const int sent = _world->Requests("DeleteUserData");
        const int forwarded = _world->Forwarded();
        _world->SetPassage(isSent ? Passage::Swallow : Passage::SwallowUnsent);
        Try("tap OnConfirmDelete");
        for (int frame = 0; frame < 120 && _world->Requests("DeleteUserData") == sent; ++frame) {
            driver->Frames();
        }
        // The backend has done what it was asked before the game ends, however slowly the machine
        // passes it on. The bound only ends a hang.
        const bool wentOut = _world->Requests("DeleteUserData") != sent;
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (isSent && wentOut && _world->Forwarded() == forwarded) {
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "the deletion never reached the backend";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const int game = _running;
        Observe();
        driver.reset();
        _running = -1;
        _world->SetPassage(_passage);
        StartGame(game);
    }

    // --- What is seen

    struct Before {
        int game;
        std::map<int, GameView> games;
        std::map<std::string, Held> backend;
    };

    Before Look() {
        Observe();
        return {_running, _recorded, Backend()};
    }

    std::map<std::string, Held> Backend() {
        std::map<std::string, Held> held;
        // As User::TypedRowName names them, which needs a running game.
        const std::string prefix = options.runtime.settings["ApplicationKey"].AsString() + "_";
        for (const User& user : _world->server.AllUsers()) {
            const UserData* playerRow = user.FindUserData(prefix + "PlayerData");
            const std::optional<PlayerData> player =
                playerRow ? playerRow->Parse<PlayerData>() : std::nullopt;
            Held& one = held[user.id];
            one.name = player ? player->playerName : "";
            const UserData* row = user.FindUserData(prefix + "TarnEventCounterCache");
            const std::optional<Json> counts = row ? Json::Parse(row->attr_value) : std::nullopt;
            if (counts && counts->IsObject()) {
                for (const auto& [key, count] : counts->AsObject()) {
                    one.logins +=
                        key.starts_with("eventCounter_Login_") && count.IsInt() ? count.AsInt() : 0;
                }
            }
        }
        return held;
    }

    void Observe() {
        if (!IsRunning()) {
            return;
        }
        GameView& view = _recorded[_running];
        view.userId = TarnEngine::instance->GetUser()->id;
        view.name = GameManager::instance->myPlayer.playerName;
        view.logins = LoginCount(*TarnEventHelper::GetInstance().GetEventCounterList());
        if (view.userId != User().id) {
            _everHeld.insert(view.userId);
        }
    }

    bool WasDeletedByPlayer(const std::string& id) {
        bool was = false;
        _world->server->WithStore(
            [&](ServerStore& store) { was = store.accounts.WasDeletedByPlayer(id); });
        return was;
    }

    bool WasTold(int text) const {
        return std::ranges::count(_told, GameManager::Dialog(text)) > 0;
    }

    // --- The rules

    std::string Check(const Before& before) {
        const std::map<std::string, Held> now = Backend();
        std::vector<std::string> faults;
        // A player's deletion, as the backend's database records it.
        for (const auto& [id, held] : before.backend) {
            if (!now.contains(id) && WasDeletedByPlayer(id) && _givenNames.contains(held.name)) {
                std::set<std::string>& already = _deletedNames[held.name];
                for (const auto& [other, otherHeld] : now) {
                    if (otherHeld.name == held.name) {
                        already.insert(other);
                    }
                }
            }
        }
        // (a)
        for (const auto& [name, exempt] : _deletedNames) {
            for (const auto& [id, held] : now) {
                if (held.name == name && !exempt.contains(id)) {
                    faults.push_back(
                        fmt::format("(a) the deleted player {} is back as user {}", name, id));
                }
            }
        }
        if (_running < 0) {
            return Joined(faults);
        }
        // The same game before the step, or as it was when it last ran.
        const auto found = before.games.find(_running);
        const GameView base = found == before.games.end() ? GameView() : found->second;
        const GameView after = _recorded[_running];
        const std::string& was = base.userId;
        const bool hadAccount = was != User().id;
        // (b) and (f): a refusal leaves the player with everything, here and there.
        if (hadAccount && WasTold(kDeletionFailedText)) {
            if (after.userId != was || after.name != base.name) {
                faults.push_back("(b) told that the deletion failed, but the player changed");
            }
            // Another game may have deleted it before, which this one could not know.
            if (before.backend.contains(was) && !now.contains(was)) {
                faults.push_back("(f) told that the deletion failed, but the backend deleted it");
            }
        }
        // (f)
        const bool isToldDeleted = WasTold(kDeletedText) || WasTold(kDeletedElsewhereText);
        if (hadAccount && isToldDeleted && now.contains(was)) {
            faults.push_back("(f) told that the account is deleted, but the backend has it");
        }
        if (hadAccount && after.userId == User().id && !isToldDeleted &&
            !_why.starts_with("sign-out")) {
            faults.push_back("(f) the player was dropped without a word");
        }
        // (c): a merge leaves the data on the social account, and the device account to retire.
        if (hadAccount && after.userId != was && after.userId != User().id && IsLinked() &&
            after.name == base.name && before.backend.contains(was) &&
            !before.backend.contains(after.userId)) {
            _toRetire.insert(was);
        }
        // (e): the count that the login settled on, the local one or the account's, and one more.
        const int accepted = Accepted() - _acceptedBefore;
        _acceptedBefore = Accepted();
        const auto server = before.backend.find(after.userId);
        if (accepted == 1 && after.userId != User().id) {
            // The reload flag lasts until the next login's request, which a question about a
            // deletion does not clear: with it, either count may be the one that was settled on.
            const bool mayHaveTakenCopy =
                TarnEngine::instance->IsReloadRequired() && server != before.backend.end();
            const bool isOneMore = after.logins == base.logins + 1 ||
                                   (mayHaveTakenCopy && after.logins == server->second.logins + 1);
            if (!isOneMore) {
                faults.push_back(fmt::format("(e) one login, and {} counted after {}", after.logins,
                                             base.logins));
            }
        }
        return Joined(faults);
    }

    static std::string Joined(const std::vector<std::string>& faults) {
        std::string text;
        for (const std::string& fault : faults) {
            text += (text.empty() ? "" : "; ") + fault;
        }
        return text;
    }

    int Accepted() {
        int count = 0;
        for (const auto& [id, logins] : _world->AcceptedLogins()) {
            count += logins;
        }
        return count;
    }

    // The backend is reached again, and each game starts once more: what was left unsettled
    // settles, and then the rules that hold "in the end" are checked.
    std::string Calm() {
        SetPassage(Passage::Through);
        for (int round = 0; round < 2; ++round) {
            for (int game = 0; game < kGames; ++game) {
                if (!std::filesystem::exists(_world->games.Path() / fmt::format("game-{}", game))) {
                    continue;
                }
                const Before before = Look();
                _told.clear();
                _why = fmt::format("start game {} at the end", game);
                StartGame(game);
                Settle(12);
                Observe();
                if (std::string fault = Check(before); !fault.empty()) {
                    return "at the end: " + fault;
                }
            }
        }
        StopGame();
        const std::map<std::string, Held> now = Backend();
        for (const std::string& device : _toRetire) {
            if (now.contains(device)) {
                return fmt::format("(c) the merged device account {} is still there", device);
            }
        }
        for (const auto& [id, held] : now) {
            // One whose login's answer was lost waits for the player to log in again.
            if (!_everHeld.contains(id) && !_world->WasLostInTransit(id)) {
                return fmt::format("(d) user {} was made, and no game ever held it", id);
            }
        }
        return "";
    }

    std::optional<World> _world;
    Passage _passage = Passage::Through;
    // What each game held when it was last seen.
    std::map<int, GameView> _recorded;
    int _running = -1;
    std::vector<std::string> _told;
    std::string _why;
    // A deleted player's name, and the users that held it at the time.
    std::map<std::string, std::set<std::string>> _deletedNames;
    std::set<std::string> _toRetire;
    std::set<std::string> _everHeld;
    std::set<std::string> _givenNames;
    int _nextName = 1;
    int _acceptedBefore = 0;
};

// Runs that once broke a rule, cut down to their fewest steps.
struct KeptRun {
    const char* name;
    const char* steps;

    friend void PrintTo(const KeptRun& run, std::ostream* out) { *out << run.name; }
};

class KeptRunTest : public AccountExplorer, public testing::WithParamInterface<KeptRun> {};

TEST_P(KeptRunTest, KeepsEveryAccountRule) {
    const auto broken = Run(Steps(GetParam().steps));
    EXPECT_FALSE(broken) << "step " << broken->first << ": " << broken->second;
}

INSTANTIATE_TEST_SUITE_P(Account, KeptRunTest,
                         testing::Values(
                             // The second game brought the deleted player back under a new id.
                             KeptRun{"TheOtherGamesCopy", R"(start game 2
            google game 2
            play game 2 444 coins
            start game 0
            google game 0
            kill-after-sent game 0)"},
                             // Asking whether the account was still there made a new one.
                             KeptRun{"TheQuestionsAccount", R"(google game 0
            kill-after-sent game 0)"},
                             // The login that found the account still there, after a deletion that
                             // never left, was not counted.
                             KeptRun{"TheQuestionsLogin", R"(quick-login game 0
            lose game 1 DeleteUserData request
            delete game 0)"},
                             // A device login that had waited out the time offline was answered
                             // after the retried Google sign-in had merged the player, and gave
                             // the record the device account's id: the failed deletion that
                             // followed left the player on another account.
                             KeptRun{"ARetriedSignInBeforeAKill", R"(start game 2
            quick-login game 2
            offline game 2
            start game 2
            google game 2
            lose game 2 Login answer
            online game 2
            kill-before-sent game 2)"}),
                         [](const auto& info) { return info.param.name; });

class AccountExploration : public AccountExplorer, public testing::WithParamInterface<unsigned> {};

TEST_P(AccountExploration, KeepsEveryAccountRuleAfterEveryStep) {
    Explore(GetParam(), Setting("SNUGGERY_ACCOUNT_STEPS", 50));
}

INSTANTIATE_TEST_SUITE_P(Seeds, AccountExploration, testing::ValuesIn([] {
                             const int first = Setting("SNUGGERY_ACCOUNT_SEED", 1);
                             std::vector<unsigned> seeds;
                             for (int seed = first;
                                  seed < first + Setting("SNUGGERY_ACCOUNT_SEEDS", 5); ++seed) {
                                 seeds.push_back(static_cast<unsigned>(seed));
                             }
                             return seeds;
                         }()));

}  // namespace
}  // namespace snug
