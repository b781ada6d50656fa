#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/object.h"
#include "platform/core/template.h"

namespace snug {

class AudioSource;
class ConfirmationPopup;
class Image;
class InformationPopup;
class NotificationPopup;
class Sound;
class Tprogress;
struct SceneLoad;

// The app shell, which lives for the whole run: sound and music, the language, changes of scene,
// the waiting screen and the common popups ("game/shell/common_popups.h").
class TarnManager : public Component {
public:
    static inline Ref<TarnManager> instance;

    // An object with a Sound and an AudioSource.
    Template soundPrefab;
    Ref<AudioSource> voice;
    Ref<AudioSource> music;
    Ref<Image> fadeScreen;
    Ref<Object> waitingScreen;
    Ref<Tprogress> loadingBar;
    Template notificationPopupPrefab;
    Template confirmationPopUpPrefab;
    Template warningPopupPrefab;
    Ref<NotificationPopup> notificationPopup;
    Ref<ConfirmationPopup> confirmationPopup;
    Ref<InformationPopup> warningPopup;

    // The player is loaded and the language chosen.
    bool isLoad = false;
    bool isRate = false;
    // A slot of the offered languages.
    int currentLanguage = 0;
    // Given to each new sound effect.
    float soundVolume = 1;
    // What switching them on sets.
    float originalSoundVolume = 0.6f;
    float originalMusicVolume = 0.2f;

    void OnCreated() override;
    void OnStarted() override { Start(ChooseLanguage()); }
    // Reads the saved settings.
    void Load();

    // --- Sound effects. Playing gives the effect's id, or -1 when nothing is played.

    // The clip "Sound/" + clipName.
    int PlaySound(std::string_view clipName, bool loop = false);
    // Only when the position is in the camera's view.
    int PlaySound3D(std::string_view clipName, bool loop, Vec2 position);
    // Gives the clip's length in seconds.
    float PlaySoundClip(const AudioClip& clip);
    // Sound events of animations are silent.
    int PlayAnimationSound(const AudioClip& /*clip*/, float /*volume*/, Object& /*sender*/) {
        return -1;
    }
    // Beware: an id that is not playing, such as -1, stops every sound effect.
    void StopSound(int id);
    // Stops that one effect, and no other. False when it is not playing.
    bool EndSound(int id);
    // These three reach the music and the voice too.
    void PauseAllSound();
    void UnPauseAllSound();
    void StopAllSound();

    // --- Music and voice. Delays are in seconds.

    void PlayMusic(const AudioClip& clip, uint64_t delay, bool isLoop);
    // The clip "Music/" + clipName.
    void PlayMusicName(std::string_view clipName, bool loop);
    void StopMusic();
    void PlayVoice(const AudioClip& clip, uint64_t delay);
    void StopVoice();

    // --- Saved settings. Sound and music are switches: anything above 0 is on, and reads as 1.

    void SetSoundVolume(float v);
    float GetSoundVolume() const { return soundVolume > 0 ? 1 : 0; }
    void SetMusicVolume(float v);
    float GetMusicVolume() const;
    void SetVoiceVolume(float v);
    float GetVoiceVolume() const;
    // The caller then broadcasts "ChangeLanguage".
    void SetLanguage(int lan);
    int GetLanguage() const { return currentLanguage; }
    std::string GetLanguageName() const { return {}; }

    // --- Scenes, fades and waiting

    void LoadScene(const std::string& sceneName, float time) { LoadScene(sceneName, time, time); }
    void LoadScene(const std::string& sceneName, float fadeOutTime, float fadeInTime);
    // The bar stays until the scene is there, and a house until it is restored.
    void LoadSceneWithLoading(const std::string& sceneName);
    // A change of scene is under way, or the loading bar is up.
    bool IsLoadingScene() const;
    // The loading bar is up, and the scene that it brings is not built yet.
    bool IsBuildingScene() const;
    Routine FadeOut(float time);
    Routine FadeIn(float time);
    void ScreenFadeOut(float time) { Start(FadeOut(time)); }
    void ScreenFadeIn(float time) { Start(FadeIn(time)); }
    // Out, a pause, and in again.
    void Fade(float time) { Start(FadeOutAndIn(time)); }
    void OnWaiting() { waitingScreen->SetActive(true); }
    void OffWaiting() { waitingScreen->SetActive(false); }

    // --- Popups. While one of its kind is open, that one is returned as it is.

    Ref<NotificationPopup> OnNotificationPopup(const std::string& description);
    Ref<NotificationPopup> OnNotificationPopup(int dialogId);
    Ref<InformationPopup> OnWarningPopup(const std::string& text);
    Ref<InformationPopup> OnWarningPopup(int dialogId);
    Ref<ConfirmationPopup> OnConfirmationPopup(const std::string& title,
                                               const std::string& description);

private:
    // It outlives its sound when that is cut short.
    struct SoundEntry {
        int id;
        Ref<Sound> sound;
    };

    Routine ChooseLanguage();
    int StartSound(const AudioClip& clip, bool loop);
    void ChangeScene(Routine change);
    Routine LoadBehindFade(std::string sceneName, float fadeOutTime, float fadeInTime);
    Routine LoadBehindBar(std::string sceneName);
    Routine ChangeCover(float from, float to, float time);
    Routine FadeOutAndIn(float time);

    int _currentID = 1;
    std::vector<SoundEntry> _audioSounds;
    RoutineHandle _sceneChange;
    std::shared_ptr<SceneLoad> _building;
};

// Opens the game's page in the app store, whose address is the setting `StorePageUrl`.
void OpenStorePage();

}  // namespace snug
