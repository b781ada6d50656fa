#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace snug {

// Eight bits a channel, not premultiplied.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

// A grid of pixels in memory: a photo, an avatar, a screenshot. Like the screen, it counts x from
// the left edge and y from the bottom edge. Needs no window, and works on any thread.
class Picture {
public:
    static constexpr int kMaxSide = 8192;

    Picture() = default;
    // Throws std::invalid_argument if a side is negative or longer than kMaxSide.
    Picture(int width, int height, Pixel fill = {});

    // None if the bytes are not a whole PNG of an acceptable size.
    static std::optional<Picture> FromPng(std::string_view bytes);
    // No bytes for an empty picture.
    std::string ToPng() const;
    // Throws std::runtime_error, naming the file, if it cannot be written.
    void SavePng(const std::filesystem::path& file) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _pixels.empty(); }

    // Reading outside the picture gives the nearest edge pixel; writing there does nothing.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel pixel);
    // Row after row, the bottom one first.
    std::span<const Pixel> Pixels() const { return _pixels; }
    std::span<Pixel> Pixels() { return _pixels; }

    // The part whose lower left corner is (x, y), read as by At.
    Picture Cropped(int x, int y, int width, int height) const;
    // Smoothly scaled.
    Picture Resized(int width, int height) const;

    bool operator==(const Picture&) const = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

}  // namespace snug
