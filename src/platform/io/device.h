#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace snug {

// The locales that the desktop asks for, most wanted first: the GNU `LANGUAGE` list, as desktop
// programs read it, and then the locale ("C" when none is set). Any thread, with or without a run.
std::vector<std::string> LocaleNames();

// What the game knows of the machine it runs on. The facts are found once for a run, and a test
// replaces any of them by assignment.
class Device {
public:
    static Device& Get();

    Device();

    // Shows a web or mail address in the player's own program; any other kind is refused.
    void OpenUrl(const std::string& url) const;

    // The `DeviceId` setting, or else a random id kept both in the save and beside it.
    std::string uniqueIdentifier;
    // When the two copies are good ids that differ: the one beside the save, while the id is the
    // save's. The saved user, enciphered with one of them, settles which is the device's.
    std::optional<std::string> otherIdentifier;
    // Keeps `id`, one of the two, as the device's id in both places. Nothing when they agree.
    void SettleIdentifier(const std::string& id);
    std::string model;
    std::string platform;
    // The player's languages in English, such as "Vietnamese", most wanted first: those of the
    // `LANGUAGE` list, then that of the locale. Languages the game has no name for are left out.
    std::vector<std::string> systemLanguages;
    // The first of them, or "Unknown".
    std::string systemLanguage;
    // The `ApplicationVersion` and `ApplicationIdentifier` settings.
    std::string applicationVersion;
    std::string applicationIdentifier;
    // A desktop always reaches the backend on its own loopback, so only a test clears this.
    bool isNetworkReachable = true;
    // Starts the browser. Absent in a run without a window, which only logs the address.
    std::function<void(const std::string& url)> urlOpener;
};

}  // namespace snug
