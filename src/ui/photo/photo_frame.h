#pragma once

#include "platform/gfx/picture.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/slider.h"

namespace snug {

// The base of the overlays that photograph what lies under a square frame, which the player moves
// and sizes. Its place and size are kept from one opening to the next.
class PhotoFrame : public Component {
public:
    // The frame's side now and at the slider's left end, in px of the canvas.
    int defaultCropSize = 256;
    int minCropSize = 128;
    // A photo's largest side, in pixels.
    int cropSize = 256;
    bool isDragging = false;
    Vec2 dragOffset{0};
    Ref<Rect> crop;
    Ref<Slider> slide;
    // All of the overlay, which must not be in the photo.
    Ref<Object> controls;

    void OnStarted() override { Load(); }
    void OnFrame() override;

    void Load();
    void ChangeCropSize();
    void OnDrag();
    void OnDrop();
    void TakePhoto();

protected:
    // Runs while the overlay is hidden.
    virtual Routine Shoot() = 0;
    // What is under the frame now, at the screen's own sharpness.
    Picture CaptureFrame() const;

private:
    Routine ShootUnobscured();
    // Gives the frame its size, and puts it as near to a point as it fits on the screen.
    void PlaceFrame(Vec2 centre);
};

}  // namespace snug
