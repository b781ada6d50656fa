#pragma once

#include <vector>

#include "ui/photo/photo_frame.h"

namespace snug {

// The accessories of some pets, of which it shows one at a time.
class PetPhotoIcon final : public Component {
public:
    std::vector<Ref<Object>> petBasic;
    // Those named after a body, as "Dog_Accessory_1" is.
    std::vector<Ref<Object>> petAccessories;
    // The one that is shown next.
    size_t index = 0;

    void OnCreated() override;
    // Returns the one that it shows.
    Object& NextPet();
};

// For artists: photographs each accessory into Game/Resources/Icons/Accessory of the data folder.
class TakePhotoIcon final : public PhotoFrame {
public:
    Ref<PetPhotoIcon> petPhotoIcon;

    TakePhotoIcon() { minCropSize = 256; }

    void Close() { Owner().Remove(); }

private:
    Routine Shoot() override;
    Picture CaptureCutOut() const;
};

}  // namespace snug
