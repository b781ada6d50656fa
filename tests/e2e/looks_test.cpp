#include <cstdlib>
#include <filesystem>
#include <functional>

#include "game/manager/game_manager.h"
#include "platform/core/resources.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/screen.h"
#include "support/game_test.h"
#include "ui/panel_openings.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// Where the pictures of the screens as they should look are kept. A change of looks that is meant
// is made by running this test with SNUGGERY_NEW_SCREENS=FOLDER, looking at what it writes there
// and putting that in place of these.
std::filesystem::path KeptScreens() {
    return Resources::ProgramFolder().parent_path() / "test-content" / "screens";
}

// Where the pictures that differ are written, to be looked at beside the kept ones.
std::filesystem::path SeenScreens() {
    return Resources::ProgramFolder().parent_path() / "screens-seen";
}

int PixelsApart(const Picture& one, const Picture& other) {
    if (one.Width() != other.Width() || one.Height() != other.Height()) {
        return one.Width() * one.Height();
    }
    int apart = 0;
    for (size_t i = 0; i < one.Pixels().size(); ++i) {
        apart += !(one.Pixels()[i] == other.Pixels()[i]);
    }
    return apart;
}

class LooksTest : public GameTest {
protected:
    LooksTest() {
        // Small, so that the kept pictures are; every part of the interface is still there.
        screenSize = {640, 360};
        EnterHouse();
    }

    void ExpectLooksAsKept(const std::string& name) {
        Do("wait 1");
        const Picture seen = Screen::Capture();
        const std::string file = name + ".png";
        if (const char* folder = std::getenv("SNUGGERY_NEW_SCREENS")) {
            std::filesystem::create_directories(folder);
            seen.SavePng(std::filesystem::path(folder) / file);
            return;
        }
        const std::optional<std::string> bytes = ReadFile(KeptScreens() / file);
        const std::optional<Picture> kept = bytes ? Picture::FromPng(*bytes) : std::nullopt;
        const int apart = kept ? PixelsApart(seen, *kept) : -1;
        if (apart != 0) {
            std::filesystem::create_directories(SeenScreens());
            seen.SavePng(SeenScreens() / file);
        }
        EXPECT_EQ(apart, 0) << name << ": compare " << (SeenScreens() / file) << " with "
                            << (KeptScreens() / file);
    }

    // Escape, as a player would press it, until the house is bare again.
    void CloseAll() {
        for (int step = 0; step < 3 && IsAnyPanelOpen(); ++step) {
            Do("key Escape\n wait 1");
        }
    }
};

// The house, and each panel and popup that it opens with the player's first pets and items.
TEST_F(LooksTest, TheHouseAndEachPanelLookAsTheyDid) {
    // The house, the Shop, and of the panels that it opens all but the photo, the reward, the
    // battle's question and the level-up, whose pictures were never kept.
    const char* const panels[] = {"pets",       "items",    "inventory",      "achievements",
                                  "games",      "pet_info", "item_info",      "leaderboard",
                                  "settings",   "profile",  "delete_account", "house_name",
                                  "neighbours", "offer",    "rating"};
    std::vector<PanelOpening> screens = {{"house", [] {}},
                                         {"shop", [] { Screens().OnShopPanel(); }}};
    for (const char* panel : panels) {
        screens.push_back(PanelOpeningNamed(panel));
    }
    ASSERT_FALSE(Game().myPlayer.petDatas.empty() || Game().myPlayer.items.empty());
    for (const auto& [name, open] : screens) {
        open();
        ExpectLooksAsKept(name);
        CloseAll();
    }
}

}  // namespace
}  // namespace snug
