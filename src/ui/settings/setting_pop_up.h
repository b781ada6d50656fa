#pragma once

#include "platform/widgets/dropdown.h"
#include "platform/widgets/slider.h"

namespace snug {

// The settings of the house and of the minigames. The game is paused for as long as it is open.
class SettingPopUp final : public Component {
public:
    // A template may lack any of these.
    Ref<Slider> sound;
    Ref<Slider> music;
    Ref<Dropdown> language;
    bool isClose = false;

    void OnStarted() override;
    // The game goes on too when the popup goes with its scene.
    void OnRemoved() override { Resume(); }

    void Load();
    void OnChangeSound(float value);
    void OnChangeMusic(float value);
    void OnChangeLanguage();
    void OnHome();
    void OnRate();
    void Quit();
    void Close();

private:
    void Resume();
};

}  // namespace snug
