#pragma once

#include "ui/photo/photo_frame.h"

namespace snug {

// Takes the player's portrait: a photo of the house.
class TakePhotoUI final : public PhotoFrame {
public:
    void Close();

private:
    Routine Shoot() override;
};

// Marks an object as part of a photo's set.
class PhotoUI final : public Component {};

}  // namespace snug
