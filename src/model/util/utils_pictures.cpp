#include <algorithm>

#include "model/util/text.h"
#include "model/util/utils.h"
#include "platform/audio/audio_source.h"
#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/io/http.h"
#include "platform/io/save_store.h"
#include "platform/widgets/image.h"

namespace snug {
namespace {

int ShorterSide(const Picture& picture) {
    return std::min(picture.Width(), picture.Height());
}

Picture Sampled(const Picture& source, float scale, int width, int height) {
    Picture result(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            result.Set(x, y, source.At(static_cast<int>(x / scale), static_cast<int>(y / scale)));
        }
    }
    return result;
}

Picture ClearedOutside(Picture picture, Vec2 centre, float radius) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Vec2 offset = Vec2(x, y) - centre;
            if (glm::dot(offset, offset) > radius * radius) {
                picture.Set(x, y, {});
            }
        }
    }
    return picture;
}

glm::ivec2 CornerOfSquare(Vec2 centre, int size) {
    return glm::ivec2(centre) - size / 2;
}

void Show(const Ref<Image>& image, const Picture& picture) {
    if (image) {
        image->drawing = Utils::CreateSprite(picture);
        image->Owner().SetActive(true);
    }
}

// Leaves `body` empty when the download fails.
Routine Download(std::string url, std::string* body) {
    HttpRequest request = HttpRequest::Get(std::move(url));
    request.redirects = HttpRedirects::SameOrigin;
    const auto reply = HttpClient::Get().Send(std::move(request));
    while (!reply->IsDone()) {
        co_await NextFrame{};
    }
    if (reply->Succeeded()) {
        *body = reply->body;
    }
}

// Leaves `shown` empty when the bytes are no picture.
Routine Decode(std::string png, Utils::ShapeImage shape,
               std::shared_ptr<std::optional<Picture>> shown) {
    const auto work = [png = std::move(png), shape = std::move(shape), shown] {
        std::optional<Picture> picture = Picture::FromPng(png);
        if (picture && shape) {
            picture = shape(*std::move(picture));
        }
        *shown = std::move(picture);
    };
    Routine decoding = InBackground(work);
    co_await decoding;
}

Routine LoadCachedAudio(std::string url, Ref<AudioSource> audio) {
    const std::string name = LastPathSegment(url);
    AudioClip clip = AudioClip::FromWav(SaveStore::Get().LoadSound(name).value_or(""));
    if (!clip) {
        std::string body;
        co_await Download(url, &body);
        clip = AudioClip::FromWav(body);
        if (!clip) {
            co_return;
        }
        SaveStore::Get().SaveSound(name, std::move(body));
    }
    if (audio) {
        audio->clip = clip;
    }
}

}  // namespace

Picture Utils::Resize(float scale, const Picture& sourceTex) {
    return Sampled(sourceTex, scale, static_cast<int>(sourceTex.Width() * scale),
                   static_cast<int>(sourceTex.Height() * scale));
}

Picture Utils::Resize(int height, const Picture& sourceTex) {
    const int shorter = ShorterSide(sourceTex);
    if (shorter == 0) {
        return {};
    }
    // In whole numbers: a product of floats can fall just short, and lose a row.
    const auto scaled = [&](int side) {
        return static_cast<int>(
            std::min<int64_t>(int64_t{side} * height / shorter, Picture::kMaxSide));
    };
    return Sampled(sourceTex, static_cast<float>(height) / shorter, scaled(sourceTex.Width()),
                   scaled(sourceTex.Height()));
}

Picture Utils::CropSquare(const Picture& sourceTex) {
    const int side = ShorterSide(sourceTex);
    return sourceTex.Cropped((sourceTex.Width() - side) / 2, (sourceTex.Height() - side) / 2, side,
                             side);
}

Picture Utils::CropSquare(const Picture& sourceTex, Vec2 pos, int size) {
    const glm::ivec2 corner = CornerOfSquare(pos, size);
    return sourceTex.Cropped(corner.x, corner.y, size, size);
}

Picture Utils::CropCircle(const Picture& sourceTex) {
    const int radius = (sourceTex.Width() + sourceTex.Height()) / 4;
    return ClearedOutside(sourceTex, Vec2(sourceTex.Width() / 2, sourceTex.Height() / 2), radius);
}

Picture Utils::CropCircle(const Picture& sourceTex, Vec2 pos, int size) {
    return ClearedOutside(CropSquare(sourceTex, pos, size), pos - Vec2(CornerOfSquare(pos, size)),
                          size * 0.5f);
}

Drawing Utils::CreateSprite(const Picture& sourceTex) {
    return Drawing::FromPicture(sourceTex);
}

Drawing Utils::CreateCircleSprite(int height, const Picture& tex) {
    Log::Debug("{}", static_cast<float>(height) / ShorterSide(tex));
    return CreateSprite(CropCircle(CropSquare(Resize(height, tex))));
}

Routine Utils::LoadCachedPicture(std::string url, OnLoadedImage onLoaded, ShapeImage shape) {
    const std::string name = LastPathSegment(url);
    const auto shown = std::make_shared<std::optional<Picture>>();
    if (std::optional<std::string> cached = SaveStore::Get().LoadPictureFile(name)) {
        Routine decoding = Decode(std::move(*cached), shape, shown);
        co_await decoding;
    }
    if (!*shown) {
        Log::Debug("start Download");
        std::string body;
        co_await Download(url, &body);
        Routine decoding = Decode(body, shape, shown);
        co_await decoding;
        if (!*shown) {
            Log::Info("No picture arrived from {}", url);
            co_return;
        }
        Log::Debug("downloaded");
        SaveStore::Get().SavePictureFile(name, std::move(body));
        Log::Debug("saved");
    }
    onLoaded(**shown);
}

void Utils::LoadImage(std::string avatarUrl, Ref<Image> image) {
    Start(LoadCachedPicture(std::move(avatarUrl),
                            [image](const Picture& picture) { Show(image, picture); }));
}

void Utils::LoadImage(int size, std::string avatarUrl) {
    const auto deliver = [this](const Picture& resized) {
        // A subscriber may change the list.
        for (const OnLoadedImage& subscriber : std::vector(onLoadedImage)) {
            subscriber(resized);
        }
    };
    Start(LoadCachedPicture(std::move(avatarUrl), deliver,
                            [size](const Picture& picture) { return Resize(size, picture); }));
}

void Utils::LoadImage(int size, std::string avatarUrl, Ref<Image> image) {
    Start(LoadCachedPicture(
        std::move(avatarUrl), [image](const Picture& resized) { Show(image, resized); },
        [size](const Picture& picture) { return Resize(size, picture); }));
}

void Utils::LoadAudio(std::string url, Ref<AudioSource> audio) {
    Start(LoadCachedAudio(std::move(url), std::move(audio)));
}

}  // namespace snug
