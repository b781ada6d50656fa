#include "ui/settings/setting_pop_up.h"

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

SNUG_COMPONENT(SettingPopUp, Component, SNUG_FIELDS(sound, music, language),
               SNUG_MESSAGES(OnChangeSound, OnChangeMusic, OnChangeLanguage, OnHome, OnRate, Quit,
                             Close));

void SettingPopUp::OnStarted() {
    Load();
    if (!isClose) {
        Time::SetScale(0);
    }
}

void SettingPopUp::Load() {
    const TarnManager& shell = *TarnManager::instance;
    if (language) {
        // The master list spells one name with a leading space, which the list does not show.
        language->options.clear();
        for (const std::string& name : DataHolder::Languages()->GetNameList(false)) {
            language->options.emplace_back(Trim(name));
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
    if (value != shell.GetSoundVolume()) {
        shell.SetSoundVolume(value);
        shell.SetVoiceVolume(value);
    }
    Scene::Broadcast("ChangeVoice");
    for (const Ref<AudioSource>& source : Scene::FindAll<AudioSource>(Search::All)) {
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
    if (!std::exchange(isClose, true)) {
        Time::SetScale(1);
    }
}

}  // namespace snug
