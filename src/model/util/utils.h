#pragma once

#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/gfx/drawing.h"
#include "platform/gfx/picture.h"

namespace snug {

class AudioSource;
class Image;

// General helpers of the screens and the house. Only the downloads need the scene to hold one.
class Utils : public Component {
public:
    using OnLoadedImage = std::function<void(const Picture&)>;
    // Turns a picture into the one shown, on a helper thread: it must own what it uses.
    using ShapeImage = std::function<Picture(Picture)>;
    static constexpr size_t kLanguageCount = 46;

    static inline Ref<Utils> instance;
    // English names, and the translation service's codes in the same order.
    static const std::array<std::string_view, kLanguageCount> languageName;
    static const std::array<std::string_view, kLanguageCount> languageCode;

    void OnCreated() override;

    // --- Pictures. Scaling takes the nearest pixel; a crop that overhangs repeats the edge.

    static Picture Resize(float scale, const Picture& sourceTex);
    // The shorter side becomes `height`.
    static Picture Resize(int height, const Picture& sourceTex);
    static Picture CropSquare(const Picture& sourceTex);
    static Picture CropSquare(const Picture& sourceTex, Vec2 pos, int size);
    static Picture CropCircle(const Picture& sourceTex);
    static Picture CropCircle(const Picture& sourceTex, Vec2 pos, int size);
    static Drawing CreateSprite(const Picture& sourceTex);
    static Drawing CreateCircleSprite(int height, const Picture& tex);

    // --- Downloads, cached under the last segment of the URL. What fails to arrive or to decode is
    // neither cached nor delivered.

    void LoadImage(std::string avatarUrl, Ref<Image> image);
    // Hands the picture to `onLoadedImage`.
    void LoadImage(int size, std::string avatarUrl);
    void LoadImage(int size, std::string avatarUrl, Ref<Image> image);
    void LoadAudio(std::string url, Ref<AudioSource> audio);
    // The routine behind every cached picture, for any component to start. The picture is decoded,
    // and shaped if `shape` is given, off the frames, as a list brings many at once.
    static Routine LoadCachedPicture(std::string url, OnLoadedImage onLoaded,
                                     ShapeImage shape = {});

    // --- Texts

    static std::string Md5Sum(std::string_view strToEncrypt);
    static std::string encrypt(std::string_view plainText, std::string_view key);
    // Throws when the text is not Base64.
    static std::string decrypt(std::string_view plainTextString, std::string_view secretKey);

    // --- The device

    static std::string GetDeviceID();
    static std::string GetDeviceType() { return "Android"; }
    // Whether the `ConnectionProbeUrl` setting's address answers. Blocks for up to five seconds.
    static bool CheckConnection();
    static bool IsPointerOverUIObject();

    // --- Days, in UTC on the server's clock. A text that is no time counts as true for both tests.

    // Until midnight: "05:07:09", "07:09", "09" or "00:00".
    static std::string GetTimeRemain();
    // Whether t lies on any earlier day.
    static bool IsYesterDay(std::string_view t);
    static bool IsYesterDay(std::string_view t, DateTime serverTime);
    static bool IsToday(std::string_view t);

    // Moves every element to another place.
    template <class List>
    static void Shuffle(List& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) {
            std::swap(list[Random::Int(0, i)], list[i]);
        }
    }

    std::vector<OnLoadedImage> onLoadedImage;
};

}  // namespace snug
