/*
 * Lets the player size and drag a square crop over the screen, remembers both choices, and cuts
 * the photo out of a screen capture. Changes of size or place pass through PlaceFrame, which keeps
 * the square on the canvas.
 */
#include "ui/photo/photo_frame.h"

#include "model/util/utils.h"
#include "platform/core/registry.h"
#include "platform/gfx/screen.h"
#include "platform/input/input.h"
#include "platform/io/save_store.h"
#include "platform/widgets/canvas.h"
#include "ui/common/panel.h"

namespace snug {

SNUG_COMPONENT(PhotoFrame, Component, SNUG_FIELDS(minCropSize, cropSize, crop, slide, controls),
               SNUG_MESSAGES(ChangeCropSize, OnDrag, OnDrop, TakePhoto));

namespace {

constexpr const char* kPositionKey = "TakePhotoPosition";
constexpr const char* kSideKey = "TakePhotoScale";
// The slider's right end adds this many times the smallest side.
constexpr float kGrowth = 7;
constexpr int kSmallestSide = 128;
constexpr int kLargestSide = 1080;

Vec2 Pointer() {
    return Canvas::FromScreen(Input::ScreenPosition());
}

}  // namespace

void PhotoFrame::Load() {
    const SaveStore& store = SaveStore::Get();
    defaultCropSize =
        std::clamp(store.Load(kSideKey, 2 * minCropSize), kSmallestSide, kLargestSide);
    // This is the inverse of ChangeCropSize: with a smallest side of 100, a crop of 450 puts the
    // slider at (4.5 - 1) / 7 = 0.5.
    slide->value = (float(defaultCropSize) / float(minCropSize) - 1) / kGrowth;
    PlaceFrame(store.Load(kPositionKey, crop->Owner().LocalPosition()));
}

void PhotoFrame::PlaceFrame(Vec2 centre) {
    crop->size = Vec2(defaultCropSize);
    // On a canvas 1000 wide, a crop of 400 may move 300 either way. A crop larger than the canvas
    // gets 0 and stays centred.
    const Vec2 reach = glm::max((Canvas::Size() - crop->size) / 2.0f, Vec2(0));
    crop->Owner().SetLocalPosition(glm::clamp(centre, -reach, reach));
}

void PhotoFrame::ChangeCropSize() {
    const auto side = static_cast<int>((1 + kGrowth * slide->value) * float(minCropSize));
    defaultCropSize = std::clamp(side, kSmallestSide, kLargestSide);
    PlaceFrame(crop->Owner().LocalPosition());
    SaveStore::Get().Save(kSideKey, defaultCropSize);
}

void PhotoFrame::OnDrag() {
    isDragging = true;
    // Keeping the offset stops the frame from jumping its centre to the pointer.
    dragOffset = Pointer() - Vec2(crop->Owner().LocalPosition());
}

void PhotoFrame::OnFrame() {
    if (isDragging) {
        PlaceFrame(Pointer() - dragOffset);
    }
}

void PhotoFrame::OnDrop() {
    isDragging = false;
    SaveStore::Get().Save(kPositionKey, crop->Owner().LocalPosition());
}

void PhotoFrame::TakePhoto() {
    Start(ShootUnobscured());
}

Routine PhotoFrame::ShootUnobscured() {
    controls->SetActive(false);
    PlayTapSound();
    co_await Shoot();
    // The controls may have gone while the shot was awaited.
    if (controls) {
        controls->SetActive(true);
    }
}

Picture PhotoFrame::CaptureFrame() const {
    // The side is in canvas units and the capture in pixels, hence the scale.
    const auto side = static_cast<int>(Canvas::Scale() * float(defaultCropSize));
    return Utils::CropSquare(Screen::Capture(), Canvas::ToScreen(crop->Position()), side);
}

}  // namespace snug
