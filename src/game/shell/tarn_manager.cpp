#include "game/shell/tarn_manager.h"

#include "backend/tarn_engine.h"
#include "game/links/house_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tprogress.h"
#include "game/tables/data_holder.h"
#include "platform/audio/audio_source.h"
#include "platform/core/loading_frame.h"
#include "platform/core/log.h"
#include "platform/core/memory.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gfx/drawing.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/text.h"
#include "platform/io/device.h"
#include "platform/io/preferences.h"
#include "platform/io/save_store.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

constexpr const char* kSoundVolumeKey = "SoundVolume";
constexpr const char* kMusicVolumeKey = "MusicVolume";
constexpr const char* kVoiceVolumeKey = "VoiceVolume";
constexpr const char* kLanguageKey = "Language";
constexpr const char* kIsRateKey = "IsRate";

constexpr float kFadePause = 0.5f;
// Where a scene's own progress stops, and how the bar creeps on from there in each frame.
constexpr float kSceneReadProgress = 0.9f;
constexpr float kProgressCreep = 0.001f;
// The longest that the bar waits for a new scene's art, once its drawings have been measured, and
// the longest that it waits for their measuring, which comes first: a scene of many drawings is
// still being measured when a fast machine has shown the bar for as many frames as it would wait.
constexpr int kMaxPreparingFrames = 90;
constexpr int kMaxMeasuringFrames = 600;

// A popup that is closing can take no answer, so a new one is opened over it.
template <class Kind>
Ref<Kind> OpenOnce(Ref<Kind>& popup, const Template& prefab, const std::string& title,
                   const std::string& description) {
    if (!popup || !popup->IsOpen()) {
        popup = prefab.Instantiate<Kind>(&*Scene::Find("Canvas"));
        popup->Load(title, description);
    }
    return popup;
}

// The choice is kept apart from the save as well, so that it outlives a damaged save that is set
// aside; either copy brings the other back.
std::optional<int> SavedLanguage() {
    SaveStore& store = SaveStore::Get();
    Preferences& preferences = Preferences::Get();
    std::optional<int> saved = store.Load<int>(kLanguageKey);
    if (!saved && preferences.HasKey(kLanguageKey)) {
        saved = preferences.GetInt(kLanguageKey);
        store.Save(kLanguageKey, *saved);
    } else if (saved &&
               (!preferences.HasKey(kLanguageKey) || preferences.GetInt(kLanguageKey) != *saved)) {
        preferences.SetInt(kLanguageKey, *saved);
    }
    return saved;
}

}  // namespace

SNUG_COMPONENT(TarnManager, Component,
               SNUG_FIELDS(soundPrefab, voice, music, fadeScreen, waitingScreen, loadingBar,
                           notificationPopupPrefab, confirmationPopUpPrefab, warningPopupPrefab,
                           originalSoundVolume, originalMusicVolume));

void TarnManager::OnCreated() {
    if (BecomeInstance(instance, *this)) {
        Owner().KeepAcrossScenes();
        Load();
        loadingBar->Owner().SetActive(true);
    }
}

void TarnManager::Load() {
    const SaveStore& store = SaveStore::Get();
    soundVolume = store.Load(kSoundVolumeKey, soundVolume);
    music->SetVolume(store.Load(kMusicVolumeKey, music->volume));
    voice->SetVolume(store.Load(kVoiceVolumeKey, voice->volume));
    isRate = store.Load(kIsRateKey, isRate);
    fadeScreen->Owner().SetActive(false);
    waitingScreen->SetActive(false);
    loadingBar->Owner().SetActive(false);
}

Routine TarnManager::ChooseLanguage() {
    while (!GameManager::instance->isLoad) {
        co_await EndOfFrame{};
    }
    int devices = -1;
    for (const std::string& language : Device::Get().systemLanguages) {
        devices = GameManager::GetLanguageIndexbyName(language);
        if (devices >= 0) {
            break;
        }
    }
    const int wanted = SavedLanguage().value_or(devices);
    currentLanguage = wanted >= 0 && wanted < DataHolder::Languages()->GetDataCount() ? wanted : 0;
    TextLayout::SetLanguage(DataHolder::Languages()->GetLanguageCode(currentLanguage));
    Scene::Broadcast("ChangeLanguage");
    isLoad = true;
}

void TarnManager::SetSoundVolume(float v) {
    soundVolume = v > 0 ? originalSoundVolume : 0;
    SaveStore::Get().Save(kSoundVolumeKey, soundVolume);
}

void TarnManager::SetMusicVolume(float v) {
    music->SetVolume(v > 0 ? originalMusicVolume : 0);
    SaveStore::Get().Save(kMusicVolumeKey, music->volume);
}

float TarnManager::GetMusicVolume() const {
    return music->volume > 0 ? 1 : 0;
}

void TarnManager::SetVoiceVolume(float v) {
    voice->SetVolume(v);
    SaveStore::Get().Save(kVoiceVolumeKey, voice->volume);
}

float TarnManager::GetVoiceVolume() const {
    return voice->volume;
}

void TarnManager::SetLanguage(int lan) {
    currentLanguage = lan;
    SaveStore::Get().Save(kLanguageKey, lan);
    Preferences::Get().SetInt(kLanguageKey, lan);
    if (lan >= 0 && lan < DataHolder::Languages()->GetDataCount()) {
        TextLayout::SetLanguage(DataHolder::Languages()->GetLanguageCode(lan));
    }
}

void TarnManager::LoadScene(const std::string& sceneName, float fadeOutTime, float fadeInTime) {
    ChangeScene(LoadBehindFade(sceneName, fadeOutTime, fadeInTime));
}

void TarnManager::LoadSceneWithLoading(const std::string& sceneName) {
    ChangeScene(LoadBehindBar(sceneName));
}

void TarnManager::ChangeScene(Routine change) {
    // The latest wish wins; an earlier change would take the cover down in the middle of this one.
    if (_sceneChange.IsRunning()) {
        _sceneChange.Stop();
        _building = nullptr;
        fadeScreen->Owner().SetActive(false);
        loadingBar->Owner().SetActive(false);
    }
    _sceneChange = Start(std::move(change));
}

bool TarnManager::IsLoadingScene() const {
    return _sceneChange.IsRunning() || loadingBar->Owner().IsActive();
}

bool TarnManager::IsBuildingScene() const {
    return _building && !_building->isDone;
}

Routine TarnManager::LoadBehindFade(std::string sceneName, float fadeOutTime, float fadeInTime) {
    StopAllSound();
    co_await FadeOut(fadeOutTime);
    Scene::Load(sceneName);
    co_await FadeIn(fadeInTime);
    Memory::GiveBackFreed();
}

Routine TarnManager::LoadBehindBar(std::string sceneName) {
    TarnEngine::instance->OnEvent(TarnEventType::OpenScreen, sceneName);
    StopAllSound();
    loadingBar->Owner().SetActive(true);
    co_await NextFrame{};
    // Behind the bar, and on while the scene is up, rather than all at once in the frame that
    // first lays out the scene's texts, or in a panel's first frame. Not before the bar's second
    // frame: the first font that a run loads takes a good part of a frame, and the first frame of
    // a run has the bar's first painting.
    Start(Text::LoadFontsAhead());

    const std::shared_ptr<SceneLoad> load = Scene::LoadAsync(sceneName);
    _building = load;
    load->allowActivation = false;
    float progress = 0;
    // The scene's components read the game's tables and player as they start, so it is built only
    // once they are read, and in a frame of its own: not in the one that read them.
    while (!load->isDone) {
        load->allowActivation = load->progress >= kSceneReadProgress &&
                                GameManager::instance->isLoad && !LoadingFrame::IsTaken();
        if (load->allowActivation) {
            LoadingFrame::Take();
        }
        progress = std::max(load->progress, progress + kProgressCreep);
        loadingBar->UpdateProgress(progress);
        co_await NextFrame{};
    }
    // Where the scene's components started.
    LoadingFrame::Take();
    while (HouseLink::current && !HouseLink::current->isLoad) {
        progress += kProgressCreep;
        loadingBar->UpdateProgress(progress);
        co_await EndOfFrame{};
    }
    int preparing = 0;
    int measuring = 0;
    while (preparing < kMaxPreparingFrames && measuring < kMaxMeasuringFrames &&
           !Screen::Prepare()) {
        ++(Drawing::IsAnyMeasuring() ? measuring : preparing);
        co_await NextFrame{};
    }
    loadingBar->Owner().SetActive(false);
    // The new scene would carry what loading it freed for as long as it stays open.
    Memory::GiveBackFreed();
}

Routine TarnManager::ChangeCover(float from, float to, float time) {
    fadeScreen->Owner().SetActive(true);
    fadeScreen->color = Color::Hex(0x000000, from);
    for (float elapsed = 0; elapsed < time; elapsed += Time::kFixedStep) {
        fadeScreen->color.a = Clamp01(fadeScreen->color.a + (to - from) * Time::kFixedStep / time);
        co_await PhysicsStep{};
    }
}

Routine TarnManager::FadeOut(float time) {
    return ChangeCover(0, 1, time);
}

Routine TarnManager::FadeIn(float time) {
    co_await ChangeCover(1, 0, time);
    Log::Debug("Fade In");
    fadeScreen->Owner().SetActive(false);
}

Routine TarnManager::FadeOutAndIn(float time) {
    Log::Debug("StartFade");
    co_await ChangeCover(0, 1, time);
    Log::Debug("EndFade");
    co_await Seconds{kFadePause};
    co_await ChangeCover(1, 0, time);
    fadeScreen->Owner().SetActive(false);
}

Ref<NotificationPopup> TarnManager::OnNotificationPopup(const std::string& description) {
    return OpenOnce(notificationPopup, notificationPopupPrefab, "", description);
}

Ref<NotificationPopup> TarnManager::OnNotificationPopup(int dialogId) {
    return OnNotificationPopup(GameManager::Dialog(dialogId));
}

Ref<InformationPopup> TarnManager::OnWarningPopup(const std::string& text) {
    return OpenOnce(warningPopup, warningPopupPrefab, "", text);
}

Ref<InformationPopup> TarnManager::OnWarningPopup(int dialogId) {
    return OnWarningPopup(GameManager::Dialog(dialogId));
}

Ref<ConfirmationPopup> TarnManager::OnConfirmationPopup(const std::string& title,
                                                        const std::string& description) {
    return OpenOnce(confirmationPopup, confirmationPopUpPrefab, title, description);
}

void OpenStorePage() {
    const Json& address = Runtime::Settings()["StorePageUrl"];
    if (address.IsString()) {
        Device::Get().OpenUrl(address.AsString());
    }
}

}  // namespace snug
