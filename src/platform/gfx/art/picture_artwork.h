#pragma once

#include "platform/gfx/art/artwork.h"
#include "platform/gfx/picture.h"

namespace snug {

// A picture about its centre, one px of art to a pixel.
class PictureArtwork : public Artwork {
public:
    explicit PictureArtwork(const Picture& picture);

    Box Extent() const override;
    float MaxScale() const override { return 1; }
    void Render(const Box& part, Bitmap& bitmap) const override;

private:
    Bitmap _pixels;
};

}  // namespace snug
