/*
 * Puts each kind of saved data on its own shelf of one KeyValueFile, so a value, a picture and a
 * sound may share a name. An Ahead opens the file early and parks it in a slot of this file; the
 * default constructor takes it from there, or opens the file itself when the slot is empty or
 * holds another path. Typed values come from the header's templates as bytes and pass through
 * SaveRaw and LoadRaw.
 */
#include "platform/io/save_store.h"

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/gfx/picture.h"

namespace snug {

using Shelf = KeyValueFile::Shelf;

namespace {

std::filesystem::path FileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "save.db";
}

// The file that an Ahead opened, until a run's store takes it over.
std::optional<std::pair<std::filesystem::path, KeyValueFile>> openedAhead;

KeyValueFile OpenedAheadOr(const std::filesystem::path& file) {
    // Paths compare as they are written, so the run must name its data folder just as the Ahead
    // did to get the parked file.
    if (!openedAhead || openedAhead->first != file) {
        return KeyValueFile(file);
    }
    KeyValueFile taken = std::move(openedAhead->second);
    // A moved-from file would still fill the slot, so it is emptied here; ~Ahead then has nothing
    // left to close.
    openedAhead.reset();
    return taken;
}

}  // namespace

SaveStore::Ahead::Ahead(const std::filesystem::path& dataFolder) {
    openedAhead.emplace(FileIn(dataFolder), FileIn(dataFolder));
}

SaveStore::Ahead::~Ahead() {
    openedAhead.reset();
}

SaveStore& SaveStore::Get() {
    return Runtime::Service<SaveStore>();
}

SaveStore::SaveStore() : _file(OpenedAheadOr(FileIn(Runtime::Options().dataFolder))) {
    // Only this constructor subscribes; a store made from an explicit path is not flushed on
    // suspend.
    Runtime::Subscribe(Phase::Suspend, [this] { Flush(); });
}

SaveStore::SaveStore(const std::filesystem::path& file) : _file(file) {}

void SaveStore::SaveRaw(std::string_view key, std::string text) {
    _file.Put(Shelf::Values, key, std::move(text));
}

std::optional<std::string> SaveStore::LoadRaw(std::string_view key) const {
    return _file.Get(Shelf::Values, key);
}

bool SaveStore::Exists(std::string_view key) const {
    return LoadRaw(key).has_value();
}

void SaveStore::Delete(std::string_view key) {
    _file.Erase(Shelf::Values, key);
}

void SaveStore::SavePicture(std::string_view name, const Picture& picture) {
    _file.Put(Shelf::Pictures, name, picture.ToPng());
}

std::optional<Picture> SaveStore::LoadPicture(std::string_view name) const {
    const std::optional<std::string> png = LoadPictureFile(name);
    return png ? Picture::FromPng(*png) : std::nullopt;
}

void SaveStore::SavePictureFile(std::string_view name, std::string pngBytes) {
    _file.Put(Shelf::Pictures, name, std::move(pngBytes));
}

std::optional<std::string> SaveStore::LoadPictureFile(std::string_view name) const {
    return _file.Get(Shelf::Pictures, name);
}

void SaveStore::SaveSound(std::string_view name, std::string fileBytes) {
    _file.Put(Shelf::Sounds, name, std::move(fileBytes));
}

std::optional<std::string> SaveStore::LoadSound(std::string_view name) const {
    return _file.Get(Shelf::Sounds, name);
}

bool SaveStore::Flush() {
    return _file.Flush();
}

std::string SaveStore::KeepUnreadable(const std::string& key, std::string text) {
    std::string freeKey = key;
    // An absent key counts as holding `text`, so the loop stops at the first key that is free or
    // has this very text already. With other texts under "pet" and "pet2", the copy goes to
    // "pet3"; keeping the same text twice adds no second copy.
    for (int number = 2; LoadRaw(freeKey).value_or(text) != text; ++number) {
        freeKey = key + std::to_string(number);
    }
    SaveRaw(freeKey, std::move(text));
    _hasKeptUnreadable = true;
    return freeKey;
}

void SaveStore::ReportUnreadable(std::string_view key, const SaveError& error) {
    Log::Info("The saved \"{}\" cannot be read: {}", key, error.what());
}

}  // namespace snug
