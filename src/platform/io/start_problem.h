#pragma once

#include <stdexcept>
#include <string>

namespace snug {

// A failure that keeps the game from using its data folder, of a kind that the player can mend.
// `what()` tells it in English, with the file and the system's cause, for the terminal and the
// log; the kind lets the game tell the player in their own language.
class StartProblem : public std::runtime_error {
public:
    enum class Kind {
        // Of none of the kinds below.
        Other,
        // Another game holds the save.
        SaveInUse,
        // The folder cannot be made or written in.
        FolderUnusable,
        // The save is read-only, or another user's.
        SaveLocked,
        DiskFull,
        // The save was written by a newer version of the game, and is left as it is.
        NewerSave,
        // The save's tables are none that this version knows, and it is left as it is.
        UnknownSave,
    };

    StartProblem(Kind problem, const std::string& message)
        : std::runtime_error(message), kind(problem) {}

    // The kind of a failure whose cause is this `errno`, or `otherwise`.
    static Kind KindOfCause(int cause, Kind otherwise);

    Kind kind;
};

}  // namespace snug
