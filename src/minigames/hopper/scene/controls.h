#pragma once

#include <string>
#include <vector>

#include "minigames/hopper/types.h"

// The buttons and texts that a hopper scene can carry.
namespace snug::Skyleap {

// Passes a button's press and release on as messages.
class SKLButtonFunction final : public Component {
public:
    // The target is found by its tag unless it is set.
    std::string targetTag = kControllerTag;
    Ref<Object> targetObject;
    std::string mouseDownFunction = "StartJump";
    std::string mouseUpFunction = "EndJump";

    void OnStarted() override;
    void ExecuteMouseDown() { Send(mouseDownFunction); }
    void ExecuteMouseUp() { Send(mouseUpFunction); }

private:
    void Send(const std::string& message);
};

// For buttons that lead elsewhere.
class SKLLoadLevel final : public Component {
public:
    void LoadURL(const std::string& urlName);
    void LoadLevel(const std::string& levelName);
    void RestartLevel();
};

// Pages through the characters, and remembers the last one that the player's tokens unlock.
class SKLPlayerSelection final : public Component {
public:
    std::vector<Types::PlayerUnlock> playerList;
    int currentPlayer = 0;
    std::string currentPlayerKey = "CurrentPlayer";
    float tokens = 0;
    std::string tokensKey = kTokensKey;
    // Shown with a locked character; its child "Text" says how many tokens are missing.
    Ref<Object> tokenIcon;

    void OnStarted() override;
    void SetPlayer(int playerNumber);
    // Goes round at both ends.
    void ChangePlayer(int changeValue);
};

// Writes the player's records into the texts "TextDistance", "TextStreak" and so on.
class SKLStatistics final : public Component {
public:
    void OnStarted() override;
};

// Says how to start in the words of the device's controls.
class SKLTextByPlatform final : public Component {
public:
    std::string computerText = "CLICK TO START";
    std::string mobileText = "TAP TO START";
    std::string consoleText = "PRESS 'A' TO START";

    void OnStarted() override;
};

}  // namespace snug::Skyleap
