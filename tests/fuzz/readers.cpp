/*
 * Builds the readers that the fuzzer runs, each made of samples, a read function that calls the
 * parsers directly and a play function that puts the input before a whole game. The functions of a
 * reader share a Bench, which plays one game at the start to obtain a user, a player, tables and
 * saves. A play function calls Reset first, then places the spoilt save or answer, and then calls
 * Play. An exception that leaves either function is the sign of a fault.
 */
#include "fuzz/readers.h"

#include <cstdlib>
#include <map>

#include "app/drive/driver.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/records/account_records.h"
#include "backend/records/application_records.h"
#include "backend/records/leaderboard_records.h"
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "model/records/build_configuration_info.h"
#include "model/util/cipher.h"
#include "platform/io/digest.h"
#include "platform/io/gzip.h"
#include "platform/io/save_store.h"
#include "platform/io/settings_file.h"
#include "server/api/api_request.h"
#include "support/scripted_peer.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

namespace fs = std::filesystem;
using Keys = TarnEngineSettings;

constexpr Vec2 kScreen{640, 360};
// The daily reset and the server's tables have come by then.
constexpr float kStartSeconds = 3;
constexpr const char* kDownloadPath = "/files/tables.gz";

// Turns a broken rule into an exception, the one thing the fuzzer notes as a fault. The text
// serves as the fault's name, so the same text counts once.
void Require(bool holds, const char* what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

// Whatever was read must come back the same once it is saved, or a player would lose it.
template <class Record>
void ReadAndWriteBack(std::string_view json) {
    // Input that gives no record is passed over, since refusing it is allowed.
    if (const std::optional<Record> record = BaseModel::CreateFromJSON<Record>(json)) {
        const std::string written = record->ToJson();
        // Compares two written forms, not the input, whose spacing may rightly differ. If the
        // written form cannot be read at all, value() throws, which is a fault as well.
        Require(BaseModel::CreateFromJSON<Record>(written).value().ToJson() == written,
                "a record changes when it is written and read again");
    }
}

// Wraps data in the outer form of a reply. The timestamp names the same date and hour that Options
// gives to the simulated clock.
std::string Envelope(Json data) {
    return Json::Object({{"code", 200},
                         {"status", 0},
                         {"data", std::move(data)},
                         {"timestamp", "2026-04-15T10:00:00.000Z"},
                         {"cache", JsonOf(ApiCache())}})
        .Dump();
}

// A player who has played for a while, and a backend that says what it is told to.
class Bench {
public:
    explicit Bench(const fs::path& folder) : _folder(folder) {
        // A spoilt address may name any host, and must not leave this machine.
        setenv("all_proxy", _deadEnd.Url().c_str(), 1);
        // These would come before all_proxy, or exempt hosts from it.
        for (const char* other :
             {"http_proxy", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"}) {
            unsetenv(other);
        }
        // This game writes the "played" folder, which Reset copies from then on.
        Driver driver(Options(_folder / "played"), kScreen);
        for (const char* command : {"until OnQuickLogin", "tap OnQuickLogin", "wait 10"}) {
            Require(driver.Do(command)["ok"].AsBool(), "the game does not start");
        }
        GameManager& game = *GameManager::instance;
        // Gives the player three pets and three items, so that the samples have lists with
        // something in them to spoil.
        for (int id = 1; id <= 3; ++id) {
            game.EquipPet(game.AddPet(id));
            game.AddItem(GameManager::GetRandomItemID());
        }
        driver.Play(kStartSeconds);
        const TarnEngine& engine = *TarnEngine::instance;
        // Copied out here, because the driver and its game end with this constructor while the
        // samples are needed later.
        user = *engine.GetUser();
        player = game.myPlayer.ToJson();
        holder = engine.GameConfigText().value();
        // The key for the user's saved record, which SaveUser needs in order to write one that the
        // game can decipher.
        userKey = RuntimeParameters::GetInstance().GetStringValule(ApiSettings::API_KEY) +
                  engine.GetEncryptKey();
        _playerRow = User::TypedRowName(PlayerData::kTypeName);
    }

    // One reply that suits every operation.
    Json GoodData() const {
        Message message;
        message.id = "1";
        message.message = "Hello";
        LeaderBoardItem leader;
        leader.user_id = "2";
        leader.avatar = "/files/avatar.png";
        leader.player_info = PlayerInfo("2").ToJson();
        const ApplicationData items[] = {
            {"GameEngine_DataConfiguration", DataConfiguration().ToJson(), ""},
            {Keys::GAME_ENGINE_MIN_USER_DATA_UPDATE_DURATION, "1", ""}};
        // Takes the user as it is at the time of the call, so a later change to it shows in the
        // next reply.
        return Json::Object({{"User", JsonOf(user)},
                             {"Token", "token"},
                             {"UserMessages", Json::Array{JsonOf(message)}},
                             {"ApplicationDatas", Json::Array{JsonOf(items[0]), JsonOf(items[1])}},
                             {"Leaders", Json::Array{JsonOf(leader), JsonOf(leader)}}});
    }

    // Puts the player's saves back, and has the backend answer well.
    void Reset() {
        // The old copy has to go first, since this kind of copy fails on files that exist already.
        fs::remove_all(_folder / "data");
        fs::copy(_folder / "played", _folder / "data", fs::copy_options::recursive);
        // Answer and Play use the backend without a check, so Reset must come before them.
        _backend.emplace();
        Answer("", Envelope(GoodData()));
    }

    void Answer(const char* pathEnding, std::string body) {
        _backend->On(pathEnding, PeerAnswer{std::move(body)});
    }

    // The checksum is passed apart from the download, so that a caller can let the two agree, as
    // HolderReader does, or disagree, as GzipReader does.
    void PublishTables(const std::string& download, uint32_t checksum) {
        BuildConfigurationInfo build;
        build.ConfigurationName = Keys::GAME_ENGINE_CONFIGURATION_HOLDER;
        build.UploadedURL = kDownloadPath;
        build.Checksum = checksum;
        const ApplicationData item(Keys::GAME_ENGINE_BUILD_CONFIGURATION_LOCATION, build.ToJson(),
                                   "");
        Answer("/GetApplicationData",
               Envelope(Json::Object({{"ApplicationDatas", Json::Array{JsonOf(item)}}})));
        Answer(kDownloadPath, download);
    }

    void ShowFriend(const std::string& playerJson) {
        // A copy, so that the bench's own user keeps its data.
        User other = user;
        other.SetUserData(UserData(_playerRow, playerJson, "PlayerData"));
        Answer("/GetUserProfile", Envelope(Json::Object({{"UserProfile", JsonOf(other)}})));
    }

    void SaveUser(const std::string& json) {
        // Enciphers the spoilt text properly, so that it gets as far as the parser. It writes into
        // the folder that Reset replaces, and so must come after it.
        SaveStore(_folder / "data/save.db")
            .SaveRaw(Keys::GAME_ENGINE_USER, Encipher(json, userKey));
    }

    // Starts the game, does each step with a little play after it, and ends with random play.
    void Play(std::initializer_list<void (*)(UIManager&)> steps) {
        AppOptions options = Options(_folder / "data");
        // Asked for at each start, as Reset has made a new peer.
        options.runtime.settings.Set("ApiUrl", _backend->Url("/api"));
        Driver driver(options, kScreen);
        driver.Play(kStartSeconds);
        for (const auto step : steps) {
            step(*UIManager::instance);
            driver.Play(1.5f);
        }
        driver.Do("monkey 2");
        // Exceptions that the game catches and counts would not reach the caller, so the count is
        // turned into one here.
        Require(Runtime::ExceptionCount() == 0, "the game has thrown");
    }

    User user;
    std::string userKey;
    std::string player;
    std::string holder;

private:
    static AppOptions Options(const fs::path& dataFolder) {
        // Every game starts at the same time and with the same seed, so that an input which shows
        // a fault can show it again.
        Clock::Simulate(DateTime::From({.year = 2026, .month = 4, .day = 15, .hour = 10}).value());
        return {{.dataFolder = dataFolder, .settings = ReadSettings(), .seed = 1}};
    }

    fs::path _folder;
    std::string _playerRow;
    // Lives as long as the bench, because all_proxy goes on naming it.
    ScriptedPeer _deadEnd;
    // Made anew for each game, since it remembers every request.
    std::optional<ScriptedPeer> _backend;
};

void OpenTabs(Bench& bench) {
    // Five panels at 1.5 seconds each give the spoilt data 7.5 seconds of use before the random
    // play.
    bench.Play({[](UIManager& ui) { ui.OnShopPanel(); }, [](UIManager& ui) { ui.OnPetPanel(); },
                [](UIManager& ui) { ui.OnItemPanel(); },
                [](UIManager& ui) { ui.OnAchivementPanel(); },
                [](UIManager& ui) { ui.OnInventoryPanel(); }});
}

Reader ReplyReader(std::shared_ptr<Bench> bench) {
    const auto read = [](const std::string& bytes) {
        ApiUtils::MaskJson(bytes);
        ReadAndWriteBack<GenericResponse<GetApplicationDataResponse>>(bytes);
        ReadAndWriteBack<GenericResponse<GetLeaderBoardResponse>>(bytes);
        GenericResponse<LoginResponse> login;
        login.ReadJsonText(bytes);
        ApiUtils::StringToTime(login.timestamp.value_or(""));
    };
    const auto play = [bench](const std::string& bytes) {
        bench->Reset();
        bench->Answer("", bytes);
        bench->Play({[](UIManager& ui) { ui.OnLeaderBoardPanel(0); }});
    };
    // Must be made before the next line changes the user. The two samples then differ in the
    // user's "Version" row, and the 2 at the end has both of them played.
    const std::string sameUser = Envelope(bench->GoodData());
    bench->user.SetUserData(UserData("Version", "100000", User::kEngineRowType));
    return {{sameUser, Envelope(bench->GoodData())}, read, play, 2};
}

Reader SavedRecordReader(std::shared_ptr<Bench> bench) {
    const auto read = [bench](const std::string& bytes) {
        // The same bytes are tried as an enciphered record, as JSON and as a stored list,
        // whichever sample they came from.
        BaseModel::CreatFromEncryptJson<User>(bytes, bench->userKey);
        ReadAndWriteBack<User>(bytes);
        try {
            SaveReader stored(bytes);
            SaveType<std::vector<Message>>::Read(stored);
        } catch (const SaveError&) {
            // The one way in which it may refuse.
        }
    };
    const auto play = [bench](const std::string& bytes) {
        bench->Reset();
        bench->SaveUser(bytes);
        bench->Answer("/Login", "");
        OpenTabs(*bench);
    };
    // Three blank messages give the stored form a sample with several entries.
    SaveWriter inbox;
    SaveType<std::vector<Message>>::Write(std::vector<Message>(3), inbox);
    const User& user = bench->user;
    return {{user.ToJson(), user.ToEncryptedJson(bench->userKey), inbox.TakeBytes()}, read, play};
}

Reader HolderReader(std::shared_ptr<Bench> bench) {
    const auto read = [](const std::string& bytes) {
        if (auto holder = BaseModel::CreateFromJSON<GameConfigurationHolder>(bytes)) {
            // Building may fail by a runtime_error only. An out_of_range, for one, is a
            // logic_error and goes through as a fault.
            try {
                DataHolder().Build(std::move(*holder));
            } catch (const std::runtime_error&) {
                // The one way in which it may refuse.
            }
        }
    };
    const auto play = [bench](const std::string& bytes) {
        bench->Reset();
        // Zipped and summed after the spoiling, so that the download is accepted and the tables
        // themselves are put to the test.
        bench->PublishTables(Gzip(bytes), Crc32(bytes));
        OpenTabs(*bench);
    };
    return {{bench->holder}, read, play};
}

Reader FriendReader(std::shared_ptr<Bench> bench) {
    const auto play = [bench](const std::string& bytes) {
        bench->Reset();
        bench->ShowFriend(bytes);
        // The second step does nothing, but adds another 1.5 seconds of play after the visit
        // begins.
        bench->Play({[](UIManager& ui) { ui.OnFriendHouse("2"); }, [](UIManager&) {}});
    };
    return {{bench->player}, ReadAndWriteBack<PlayerData>, play};
}

Reader GzipReader(std::shared_ptr<Bench> bench) {
    const auto read = [](const std::string& bytes) {
        constexpr size_t kLimit = 100'000;
        // Refused bytes count as an empty text and pass the next check.
        const std::string plain = Gunzip(bytes, kLimit).value_or("");
        Require(plain.size() <= kLimit, "more than the limit was unzipped");
        // Holds for any bytes, so the spoilt input serves here as plain data.
        Require(Gunzip(Gzip(bytes)) == bytes, "bytes change when they are zipped and unzipped");
    };
    const auto play = [bench](const std::string& bytes) {
        bench->Reset();
        // The sum is that of the real tables, so bytes that still unzip to something else do not
        // match it.
        bench->PublishTables(bytes, Crc32(bench->holder));
        // No steps are given, so the download meets only the start of the game and the random
        // play.
        bench->Play({});
    };
    // The last sample is tiny but unzips to 1,000,000 bytes, ten times the limit in read.
    return {{Gzip(bench->player), Gzip(""), Gzip(std::string(1'000'000, '0'))}, read, play};
}

// To add a reader, add its function here: ReaderNames and MakeReader both work from this map.
const std::map<std::string_view, Reader (*)(std::shared_ptr<Bench>)> kReaders = {
    {"reply", ReplyReader},
    {"saved-record", SavedRecordReader},
    {"holder", HolderReader},
    {"friend", FriendReader},
    {"gzip", GzipReader}};

}  // namespace

std::vector<std::string> ReaderNames() {
    std::vector<std::string> names;
    for (const auto& reader : kReaders) {
        names.emplace_back(reader.first);
    }
    return names;
}

Reader MakeReader(std::string_view name, const fs::path& folder) {
    // An unknown name throws out_of_range. The reader's functions hold the bench by shared
    // pointer, so it lives as long as they do.
    return kReaders.at(name)(std::make_shared<Bench>(folder));
}

}  // namespace snug
