#pragma once

#include <optional>

#include "model/records/player_info.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace snug {

// A player's portrait, name, level and experience: the player's own strip on the home screen, or
// another's in a list. A template may lack any part.
class UserProfilePanel final : public Component {
public:
    Ref<Text> levelText;
    Ref<Text> exp;
    Ref<Image> expProgress;
    Ref<Image> avatar;
    Ref<Text> playerName;
    // Set while it shows another player.
    std::optional<PlayerInfo> playerInfo;

    void Load();
    void Load(std::optional<PlayerInfo> info);
    // All but the portrait, which experience does not change.
    void ReLoad();
    void LoadAvatar();
    void LoadAvatar(const Picture& picture);

    void OnUserInfoPanel();
    // Shows the portrait large.
    void OnRemotePlayerPanel();

private:
    // Cut round and scaled, as shown; on any thread.
    static Picture Portrait(const Picture& picture);
    void ShowPortrait(const Picture& portrait);
    void Show(const std::string& name, int level, int experience);
    // Takes the portrait that `Portrait` made.
    std::function<void(const Picture&)> AvatarReceiver();
};

// Gives the player a new name, here and at the backend.
void RenamePlayer(const std::string& name);

}  // namespace snug
