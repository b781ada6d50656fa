/*
 * Turns the guide's pages and hands over to the game: stepping past the last page and closing
 * early both end in `Close`, which starts play.
 */
#include "minigames/framework/guide_ui.h"

#include "minigames/framework/minigame.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(GuideUI, PopupPanel, SNUG_FIELDS(pages, nextText, playText),
               SNUG_MESSAGES(OnPage, Next));

void GuideUI::OnPage(int id) {
    for (int i = 0; i < std::ssize(pages); ++i) {
        pages[i]->SetActive(i == id);
    }
    // With three pages, id 2 is the last. With no pages, id 0 counts as the last too.
    const bool isLast = id + 1 >= std::ssize(pages);
    nextText->SetActive(!isLast);
    playText->SetActive(isLast);
}

void GuideUI::Next() {
    PlayTapSound();
    if (++currentPage < std::ssize(pages)) {
        OnPage(currentPage);
        return;
    }
    Close();
}

void GuideUI::Close() {
    PopupPanel::Close();
    if (Minigame::instance) {
        Minigame::instance->StartGame();
    }
}

}  // namespace snug
