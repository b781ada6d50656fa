#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace snug {

// Bytes by key in one SQLite file, which one process has to itself.
//
// A change costs its caller no disk access: it can be read back at once, and a writer thread
// commits it straight away, in order and all or nothing. A commit that fails is logged, leaves the
// file's old values whole and is tried again. Use it from one thread.
class KeyValueFile {
public:
    // Each shelf has keys of its own. The numbers are stored.
    enum class Shelf { Values = 0, Pictures = 1, Sounds = 2 };

    // Throws when another process holds the file or it cannot be opened.
    explicit KeyValueFile(const std::filesystem::path& file);
    KeyValueFile(KeyValueFile&&) noexcept;
    ~KeyValueFile();

    std::optional<std::string> Get(Shelf shelf, std::string_view key) const;
    void Put(Shelf shelf, std::string_view key, std::string bytes);
    void Erase(Shelf shelf, std::string_view key);
    // Waits for the writer; false when changes could not be committed.
    bool Flush();
    // The last commit failed.
    bool IsFailing() const;
    // The file was found damaged, and this is an empty one in its place.
    bool IsReplacement() const;
    // Where the damaged file was put; empty when it was not.
    std::filesystem::path KeptAs() const;
    const std::filesystem::path& File() const;

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
};

}  // namespace snug
