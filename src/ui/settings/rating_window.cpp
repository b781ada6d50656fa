/*
 * Opens the store page and records that in the save store, both for the window's button and for
 * callers without a window.
 */
#include "ui/settings/rating_window.h"

#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"
#include "platform/io/save_store.h"

namespace snug {

SNUG_COMPONENT(RatingWindow, PopupPanel, SNUG_MESSAGES(Rate));

void RatingWindow::GoToStore() {
    OpenStorePage();
    SaveStore::Get().Save(kRatedKey, true);
}

void RatingWindow::Rate() {
    PlayTapSound();
    GoToStore();
    Close();
}

}  // namespace snug
