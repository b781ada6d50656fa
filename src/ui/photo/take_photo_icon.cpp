/*
 * Photographs a list of accessories into PNG files with clear backgrounds. One component keeps the
 * list and shows a single accessory at a time; the shoot goes once round it, from wherever its
 * index stands. Each accessory is captured over white and over black, and the two pictures are
 * compared pixel by pixel to recover colour and opacity.
 */
#include "ui/photo/take_photo_icon.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/camera.h"

namespace snug {

SNUG_COMPONENT(PetPhotoIcon, Component, SNUG_FIELDS(petBasic));
SNUG_COMPONENT(TakePhotoIcon, PhotoFrame, SNUG_FIELDS(petPhotoIcon), SNUG_MESSAGES(Close));

namespace {

constexpr int kMostAccessories = 20;

// A pixel's own colour and opacity, from how it looks over black and over white.
Pixel Unblend(Pixel onBlack, Pixel onWhite) {
    // A solid pixel looks the same on both, which gives 255; a clear one differs by 255, which
    // gives 0. Green 100 on black and 227 on white gives alpha 128 and an own green of 100 * 255 /
    // 128 = 199.
    const int alpha = std::clamp(255 - (onWhite.g - onBlack.g), 0, 255);
    // Divides by alpha, so it may be called only once alpha is known not to be 0.
    const auto own = [alpha](int shown) { return uint8_t(std::min(255, shown * 255 / alpha)); };
    return alpha == 0 ? Pixel{}
                      : Pixel{own(onBlack.r), own(onBlack.g), own(onBlack.b), uint8_t(alpha)};
}

}  // namespace

void PetPhotoIcon::OnCreated() {
    for (const Ref<Object>& body : petBasic) {
        for (int number = 1; number <= kMostAccessories; ++number) {
            if (auto accessory =
                    Owner().Find(body->name + "_Accessory_" + std::to_string(number))) {
                petAccessories.push_back(accessory);
            }
        }
    }
}

Object& PetPhotoIcon::NextPet() {
    // Throws on an empty list, before the modulo below could divide by zero.
    const Ref<Object> shown = petAccessories.at(index);
    for (const Ref<Object>& accessory : petAccessories) {
        accessory->SetActive(accessory == shown);
    }
    index = (index + 1) % petAccessories.size();
    return *shown;
}

Routine TakePhotoIcon::Shoot() {
    const auto folder = Runtime::Options().dataFolder / "Game/Resources/Icons/Accessory";
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < petPhotoIcon->petAccessories.size(); ++i) {
        // Showing and naming are one step, so the file's name matches its picture. The wait lets a
        // frame be drawn with this accessory before the capture.
        const std::string name = petPhotoIcon->NextPet().name;
        co_await EndOfFrame{};
        CaptureCutOut().Resized(cropSize, cropSize).SavePng(folder / (name + ".png"));
    }
}

Picture TakePhotoIcon::CaptureCutOut() const {
    // A reference, so that the assignments below reach the camera itself; its usual colour goes
    // back once both captures are done.
    Color& background = Camera::Main()->background;
    const Color usual = std::exchange(background, Color::Hex(0xFFFFFF));
    const Picture onWhite = CaptureFrame();
    background = Color::Hex(0x000000);
    Picture cutOut = CaptureFrame();
    background = usual;
    std::ranges::transform(cutOut.Pixels(), onWhite.Pixels(), cutOut.Pixels().begin(), Unblend);
    return cutOut;
}

}  // namespace snug
