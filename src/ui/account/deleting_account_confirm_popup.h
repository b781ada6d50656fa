#pragma once

#include <memory>

#include "ui/common/panel.h"

namespace snug {

struct User;

// Asks whether the account is really to be deleted, and deletes it.
class DeletingAccountConfirmPopup final : public PopupPanel {
public:
    std::shared_ptr<User> userToDelete;

    void Load(std::shared_ptr<User> user) { userToDelete = std::move(user); }
    void OnConfirmDelete();
};

}  // namespace snug
