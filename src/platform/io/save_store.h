#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/io/key_value_file.h"
#include "platform/io/save_type.h"

namespace snug {

class Picture;

// The game's saved state: values by key, in "save.db" of the data folder. Saving is cheap enough
// for any frame and never fails its caller (see KeyValueFile). Main thread only.
class SaveStore {
public:
    // This run's store. The first call throws when another game is using the data folder.
    static SaveStore& Get();

    // Opens the store of the run that is about to start on a data folder, ahead of that run, so
    // that a second game is refused before it starts anything else. The run's store takes the file
    // over, and if none did, it closes with this.
    class Ahead {
    public:
        explicit Ahead(const std::filesystem::path& dataFolder);
        Ahead(const Ahead&) = delete;
        Ahead& operator=(const Ahead&) = delete;
        ~Ahead();
    };

    SaveStore();
    explicit SaveStore(const std::filesystem::path& file);

    // T is anything that has a SaveType.
    template <class T>
    void Save(std::string_view key, const T& value) {
        using Stored = std::conditional_t<std::is_convertible_v<T, std::string>, std::string, T>;
        SaveWriter writer;
        SaveType<Stored>::Write(value, writer);
        SaveRaw(key, writer.TakeBytes());
    }

    // None when the key is absent, or holds something else than a T (which is logged).
    template <class T>
    std::optional<T> Load(std::string_view key) const {
        const std::optional<std::string> bytes = LoadRaw(key);
        if (!bytes) {
            return std::nullopt;
        }
        try {
            SaveReader reader(*bytes);
            T value = SaveType<T>::Read(reader);
            reader.ExpectEnd();
            return value;
        } catch (const SaveError& error) {
            ReportUnreadable(key, error);
            return std::nullopt;
        }
    }

    template <class T>
    T Load(std::string_view key, T fallback) const {
        return Load<T>(key).value_or(std::move(fallback));
    }

    void SaveRaw(std::string_view key, std::string text);
    std::optional<std::string> LoadRaw(std::string_view key) const;
    bool Exists(std::string_view key) const;
    void Delete(std::string_view key);

    // Cached pictures and sounds. Their names come from outside, so each kind has names of its own:
    // none of them is a key above, or a path.
    void SavePicture(std::string_view name, const Picture& picture);
    std::optional<Picture> LoadPicture(std::string_view name) const;
    // The same pictures as the bytes of their PNG files, for a reader that decodes them elsewhere.
    // What is saved so must decode.
    void SavePictureFile(std::string_view name, std::string pngBytes);
    std::optional<std::string> LoadPictureFile(std::string_view name) const;
    // A sound is kept as the bytes of its file.
    void SaveSound(std::string_view name, std::string fileBytes);
    std::optional<std::string> LoadSound(std::string_view name) const;

    // Waits until all that was saved is in the file, as the store's end does; false if it is not.
    bool Flush();
    // What is saved does not reach the disk at present. It is kept in memory and tried again.
    bool IsFailing() const { return _file.IsFailing(); }

    // For a value that its owner cannot read and is about to replace, so that the player can still
    // be helped. It goes under `key`, with a number after it if an earlier one is there already.
    // Gives the key that it took.
    std::string KeepUnreadable(const std::string& key, std::string text);
    // In this run, the whole file or a value in it had to be set aside.
    bool WasDamaged() const { return _file.IsReplacement() || _hasKeptUnreadable; }
    // Where the damaged file was put in this run, if it was.
    std::filesystem::path DamagedFileKeptAs() const { return _file.KeptAs(); }
    // In this run, a value was kept in the file by `KeepUnreadable`.
    bool HasKeptUnreadable() const { return _hasKeptUnreadable; }
    const std::filesystem::path& File() const { return _file.File(); }

private:
    static void ReportUnreadable(std::string_view key, const SaveError& error);

    KeyValueFile _file;
    bool _hasKeptUnreadable = false;
};

}  // namespace snug
