/*
 * Keeps RGBA pixels in memory, reads and writes them as PNG through libpng's simplified interface,
 * and crops and scales them. The pixels lie row after row with the bottom row first, so both PNG
 * directions pass a negative stride. Bytes that cannot be read give no picture, while failures to
 * encode or save throw.
 */
#include "platform/gfx/picture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace snug {
namespace {

constexpr int kChannels = 4;

// libpng takes a negative stride to mean that the bottom row comes first.
int BottomUpStride(int width) {
    return -width * kChannels;
}

// Scales the rows of a picture to a new length and makes them its columns, so that doing it twice
// scales both ways. A tent filter, widened when shrinking, weighs the colours by their alpha. The
// filter's taps depend on the column alone, so they are worked out once for all the rows.
Picture ResizeRowsIntoColumns(const Picture& source, int length) {
    struct Tap {
        int at;
        float weight;
    };
    // The sides are swapped: the source's height becomes the width, and the new length the height.
    Picture result(source.Height(), length);
    const int width = source.Width();
    const float step = static_cast<float>(width) / static_cast<float>(length);
    // In source pixels. Enlarging keeps a radius of 1, which blends neighbouring columns;
    // shrinking widens it to the step, so that no column is skipped.
    const float radius = std::max(1.0f, step);
    std::vector<Tap> taps;
    // The extra entry ends the last column's taps, so that firstTap[x + 1] is valid for each x.
    std::vector<size_t> firstTap(static_cast<size_t>(length) + 1);
    std::vector<float> totals(length);
    for (int x = 0; x < length; ++x) {
        firstTap[x] = taps.size();
        // Lines up pixel centres, not edges: from 4 columns to 2 the step is 2, and column 0 is
        // centred at 0.5, midway between source columns 0 and 1.
        const float centre = (static_cast<float>(x) + 0.5f) * step - 0.5f;
        float total = 0;
        for (float at = std::ceil(centre - radius); at <= centre + radius; ++at) {
            const float weight = 1 - std::abs(at - centre) / radius;
            // Taps beyond an edge repeat the edge column. In the same example, columns -1 to 2
            // weigh 0.25, 0.75, 0.75 and 0.25, and the first of them reads column 0.
            taps.push_back({std::clamp(static_cast<int>(at), 0, width - 1), weight});
            total += weight;
        }
        totals[x] = total;
    }
    firstTap[length] = taps.size();
    const std::span<const Pixel> from = source.Pixels();
    const std::span<Pixel> to = result.Pixels();
    for (int y = 0; y < source.Height(); ++y) {
        const Pixel* row = from.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < length; ++x) {
            std::array<float, kChannels> sum{};
            for (size_t tap = firstTap[x]; tap < firstTap[x + 1]; ++tap) {
                const Pixel pixel = row[taps[tap].at];
                const float cover = taps[tap].weight * pixel.a;
                sum = {sum[0] + cover * pixel.r, sum[1] + cover * pixel.g, sum[2] + cover * pixel.b,
                       sum[3] + cover};
            }
            // Where all is transparent there is no colour to divide by, and the pixel stays as the
            // constructor filled it.
            if (sum[3] > 0) {
                // As std::lround, which costs a call: a float plus a half is exact as a double.
                auto byte = [](float value) {
                    return static_cast<std::uint8_t>(
                        value >= 0 ? static_cast<long>(static_cast<double>(value) + 0.5)
                                   : std::lround(value));
                };
                // Colour is divided by the alpha gathered, alpha by the plain weights. An opaque
                // red and a clear pixel of equal weight give full red at alpha 128, not a darkened
                // red.
                to[static_cast<size_t>(x) * source.Height() + y] = {
                    byte(sum[0] / sum[3]), byte(sum[1] / sum[3]), byte(sum[2] / sum[3]),
                    byte(sum[3] / totals[x])};
            }
        }
    }
    return result;
}

}  // namespace

Picture::Picture(int width, int height, Pixel fill) : _width(width), _height(height) {
    // Must come before the conversion to size_t below, which would turn a negative side into a
    // huge one. A side of 0 is allowed and gives an empty picture.
    if (std::min(width, height) < 0 || std::max(width, height) > kMaxSide) {
        throw std::invalid_argument("A picture cannot be " + std::to_string(width) + " by " +
                                    std::to_string(height) + " pixels");
    }
    _pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

std::optional<Picture> Picture::FromPng(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return std::nullopt;
    }
    // Tested from the header alone, before memory is taken for the pixels. The finishing call
    // would release libpng's state, so leaving early has to do it here.
    if (std::max(image.width, image.height) > kMaxSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, picture._pixels.data(),
                              BottomUpStride(picture._width), nullptr) == 0) {
        return std::nullopt;
    }
    return picture;
}

std::string Picture::ToPng() const {
    if (IsEmpty()) {
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = _width;
    image.height = _height;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound for the encoded size. The write replaces it with the number of bytes used, to
    // which the result is cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, _pixels.data(),
                                  BottomUpStride(_width), nullptr) == 0) {
        throw std::runtime_error(std::string("Cannot encode a picture: ") + image.message);
    }
    return bytes.substr(0, size);
}

void Picture::SavePng(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    out << ToPng();
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only then, as well as a file that never opened.
    out.close();
    if (!out) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

Pixel Picture::At(int x, int y) const {
    // With no pixels the upper bounds of the clamps would be -1, below their lower bounds.
    if (IsEmpty()) {
        return {};
    }
    return _pixels[std::clamp(y, 0, _height - 1) * _width + std::clamp(x, 0, _width - 1)];
}

void Picture::Set(int x, int y, Pixel pixel) {
    if (x >= 0 && x < _width && y >= 0 && y < _height) {
        _pixels[y * _width + x] = pixel;
    }
}

// Parts outside the picture repeat its edge: a crop from x = -1, 3 wide, reads columns 0, 0 and 1.
Picture Picture::Cropped(int x, int y, int width, int height) const {
    Picture part(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            part.Set(column, row, At(x + column, y + row));
        }
    }
    return part;
}

Picture Picture::Resized(int width, int height) const {
    if (IsEmpty() || width <= 0 || height <= 0) {
        return {width, height};
    }
    // From 400 by 300 to 200 by 100, the first pass gives 300 by 200, on its side, and the second
    // gives 200 by 100, upright again.
    return ResizeRowsIntoColumns(ResizeRowsIntoColumns(*this, width), height);
}

}  // namespace snug
