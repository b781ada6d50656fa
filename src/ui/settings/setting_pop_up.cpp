/*
 * Pauses the game while the popup is open, and passes the player's choices on to the shell. The
 * controls are filled from the shell's present values, and each change goes back to it, followed
 * by a broadcast to the scene. Every way out ends in Resume, which restarts time once.
 */
#include "ui/settings/setting_pop_up.h"

#include <map>
#include <string>

#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/core/text.h"
#include "ui/settings/rating_window.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// A player who chose a language by mistake finds their own by the name they read it under, so the
// list names each in itself, whatever the language now shown.
std::string OwnName(int language) {
    // Built on the first call and kept for later ones. A language whose code is not here falls
    // back to its name in the master list.
    static const std::map<std::string, std::string, std::less<>> names = {
        {"en", "English"},     {"es", "Español"},   {"vi", "Tiếng Việt"}, {"ar", "العربية"},
        {"zh-CN", "简体中文"}, {"fr", "Français"},  {"de", "Deutsch"},    {"ja", "日本語"},
        {"ko", "한국어"},      {"pt", "Português"}, {"ru", "Русский"}};
    const LanguageData& languages = *DataHolder::Languages();
    const auto found = names.find(languages.GetLanguageCode(language));
    if (found != names.end()) {
        return found->second;
    }
    // The master list spells one name with a leading space, which the list does not show.
    const std::string name = languages.GetName(language);
    // Copied into a string of its own, since name ends with this function.
    return std::string(Trim(name));
}

}  // namespace

SNUG_COMPONENT(SettingPopUp, Component, SNUG_FIELDS(sound, music, language),
               SNUG_MESSAGES(OnChangeSound, OnChangeMusic, OnChangeLanguage, OnHome, OnRate, Quit,
                             Close));

void SettingPopUp::OnStarted() {
    Load();
    // A popup closed before it started has already used its one Resume, so stopping time now would
    // leave the game paused.
    if (!isClose) {
        Time::SetScale(0);
    }
}

void SettingPopUp::Load() {
    const TarnManager& shell = *TarnManager::instance;
    if (language) {
        language->options.clear();
        // The options follow the order of the table, so an option's position is the language's
        // number. Both the value set below and OnChangeLanguage rely on that. The list is cleared
        // first, so a second Load does not double it.
        for (int index = 0; index < DataHolder::Languages()->GetDataCount(); ++index) {
            language->options.push_back(OwnName(index));
        }
        language->value = shell.currentLanguage;
    }
    if (music) {
        music->value = shell.GetMusicVolume();
    }
    if (sound) {
        sound->value = shell.GetSoundVolume();
    }
}

void SettingPopUp::OnChangeSound(float value) {
    TarnManager& shell = *TarnManager::instance;
    // One slider drives both the sound and the voice volume. An unchanged value skips the setters,
    // but the broadcast and the loop still run.
    if (value != shell.GetSoundVolume()) {
        shell.SetSoundVolume(value);
        shell.SetVoiceVolume(value);
    }
    Scene::Broadcast("ChangeVoice");
    for (const Ref<AudioSource>& source : Scene::FindAll<AudioSource>(Search::All)) {
        // The shell's own music and voice sources are left alone; the others are off at volume 0
        // and on at any volume above it.
        if (source != shell.music && source != shell.voice) {
            source->SetEnabled(shell.GetSoundVolume() > 0);
        }
    }
}

void SettingPopUp::OnChangeMusic(float value) {
    if (value != TarnManager::instance->GetMusicVolume()) {
        TarnManager::instance->SetMusicVolume(value);
    }
    Scene::Broadcast("ChangeMusic");
}

void SettingPopUp::OnChangeLanguage() {
    TarnManager::instance->SetLanguage(language->value);
    Scene::Broadcast("ChangeLanguage");
}

void SettingPopUp::OnHome() {
    UIManager::instance->OnHome();
    Close();
}

void SettingPopUp::OnRate() {
    // This also sets the key that the rating window sets, so going to the store from here counts
    // as having rated.
    RatingWindow::GoToStore();
}

void SettingPopUp::Quit() {
    Runtime::RequestQuit();
}

void SettingPopUp::Close() {
    Resume();
    PlayTapSound();
    Owner().Remove();
}

void SettingPopUp::Resume() {
    // The exchange returns the old flag, so only the first call restarts time. When removal
    // follows Close, the second call cannot undo a pause begun in between.
    if (!std::exchange(isClose, true)) {
        Time::SetScale(1);
    }
}

}  // namespace snug
