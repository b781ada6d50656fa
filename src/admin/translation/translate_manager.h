#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace snug {

struct LanguageItem;
struct LocalizedRow;

// Fills the empty language slots of the tables with machine translations of the English texts, one
// request a frame, and then saves the configuration holder. It needs a GoogleHelper in the scene.
class TranslateManager : public Component {
public:
    static inline Ref<TranslateManager> instance;

    void OnCreated() override;
    void OnStarted() override;
    // Every request has ended, and what arrived is saved.
    bool IsDone() const { return _isDone; }

    // Also replaces the item names, item descriptions and minigame descriptions that are there.
    bool isResetItem = false;
    // Requests sent, translations stored, and requests that ended without one.
    int loadCount = 0;
    int loadProgress = 0;
    int failCount = 0;

private:
    enum class Fill { Never, WhenEmpty, WhenEmptyOrReset, ByCopy };
    using Rows = std::vector<std::shared_ptr<LocalizedRow>>;
    // One text of one language of a row.
    struct Place {
        std::shared_ptr<LocalizedRow> row;
        int position;
        int slot;
        std::string LanguageItem::*text;

        std::string& Target() const;
        const std::string& Source() const;
    };

    Routine FillAll();
    Routine FillTable(Rows rows, Fill names, Fill descriptions);
    // Whether a request went out.
    bool FillText(const Place& place, Fill fill);
    void Request(const Place& place);
    void Save();

    bool _isDone = false;
};

}  // namespace snug
