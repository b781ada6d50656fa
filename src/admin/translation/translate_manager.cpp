/*
 * Walks five tables and fills the texts that other languages lack from language slot 0. FillAll
 * drives the run: FillTable visits each row and slot, FillText decides whether to skip, copy or
 * ask, and Request sends the text and counts its outcome. Replies are written into the rows in
 * memory while the walk goes on, and saving waits until every request has ended.
 */
#include "admin/translation/translate_manager.h"

#include "admin/translation/google_helper.h"
#include "backend/api/api_error_code.h"
#include "backend/api/api_utils.h"
#include "game/tables/data_holder.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(TranslateManager, Component, SNUG_FIELDS(isResetItem));

// Looked up afresh at each call, so a Place kept by a pending request holds no reference into a
// list that may grow meanwhile. The slot must exist already, or at() throws.
std::string& TranslateManager::Place::Target() const {
    return row->languageItem.at(slot).*text;
}

const std::string& TranslateManager::Place::Source() const {
    return row->languageItem.at(0).*text;
}

void TranslateManager::OnCreated() {
    if (!instance) {
        instance = this;
    }
}

void TranslateManager::OnStarted() {
    Start(FillAll());
}

Routine TranslateManager::FillAll() {
    using enum Fill;
    DataHolder& tables = DataHolder::Instance();
    tables.Init();
    if (!tables.gameConfigurations) {
        throw std::runtime_error("There are no tables to translate");
    }
    const auto fill = [this](const auto& table, Fill names, Fill descriptions) {
        // Copying the row pointers into one common list lets the same routine walk tables of
        // different types, and keeps the rows alive across its frames.
        return FillTable({table->All().begin(), table->All().end()}, names, descriptions);
    };
    co_await fill(tables.dialogs, WhenEmpty, WhenEmpty);
    co_await fill(tables.quests, WhenEmpty, WhenEmptyOrReset);
    co_await fill(tables.achivements, WhenEmpty, Never);
    // Pet names are copied from slot 0 rather than translated, and copies do not enter the counts.
    co_await fill(tables.pets, ByCopy, WhenEmpty);
    co_await fill(tables.items, WhenEmptyOrReset, WhenEmptyOrReset);

    Log::Info("Total {}", loadCount);
    // By now every request has been sent, so loadCount is final. With 10 sent, 7 stored and 3
    // failed, 7 + 3 reaches 10 and the wait ends.
    while (loadProgress + failCount < loadCount) {
        Log::Info("Progress {}", loadProgress);
        co_await EndOfFrame{};
    }
    // With nothing new, the tables stay as they are, and their publication counter too.
    if (loadProgress > 0) {
        Save();
    }
    Log::Info("All Translate completed");
    _isDone = true;
}

Routine TranslateManager::FillTable(Rows rows, Fill names, Fill descriptions) {
    const int languages = DataHolder::Languages()->GetDataCount();
    for (int position = 0; position < std::ssize(rows); ++position) {
        const std::shared_ptr<LocalizedRow>& row = rows[position];
        // Slot 0 is the source, so filling starts at 1. Missing slots are appended before
        // FillText, which reads the target at once.
        for (int slot = 1; slot < languages; ++slot) {
            while (std::ssize(row->languageItem) <= slot) {
                row->AddLanguageItem();
            }
            if (FillText({row, position, slot, &LanguageItem::Name}, names)) {
                co_await EndOfFrame{};
            }
            if (FillText({row, position, slot, &LanguageItem::Description}, descriptions)) {
                co_await EndOfFrame{};
            }
        }
    }
}

bool TranslateManager::FillText(const Place& place, Fill fill) {
    // A text that is already there is replaced only if the table's rule allows a reset and
    // isResetItem is on. An empty source is neither sent nor copied.
    const bool isWanted = place.Target().empty() || (fill == Fill::WhenEmptyOrReset && isResetItem);
    if (fill == Fill::Never || !isWanted || place.Source().empty()) {
        return false;
    }
    if (fill == Fill::ByCopy) {
        place.Target() = place.Source();
        return false;
    }
    Request(place);
    return true;
}

void TranslateManager::Request(const Place& place) {
    // A reply can outlast this component, so the handlers hold a Ref and test it before touching
    // the counters.
    const auto fail = [self = Ref(this)](std::string_view why) {
        ApiUtils::Log("{}", why);
        if (self) {
            ++self->failCount;
        }
    };
    const auto onError = [fail](int status) { fail(fmt::format("Error: {}", status)); };
    const auto onSuccess = [self = Ref(this), place,
                            onError](const GoogleTranslationResponse& reply) {
        // An empty translation counts as a failure and leaves the old text in place.
        if (!self || reply.translations.empty() || reply.translations[0].translatedText.empty()) {
            return onError(kNoUsableReply);
        }
        place.Target() = reply.translations[0].translatedText;
        Log::Info("{} {}  {}", place.position, place.slot, place.Target());
        ++self->loadProgress;
    };
    ++loadCount;
    GoogleHelper::instance->SendTranslationApi(
        {DataHolder::Languages()->GetLanguageCode(place.slot), place.Source()}, onSuccess, onError,
        [fail] { fail("Api call is timeout"); });
}

void TranslateManager::Save() {
    DataHolder& tables = DataHolder::Instance();
    // These are the tables that FillAll fills; one added there needs its line here to be saved.
    tables.dialogs->SaveData();
    tables.quests->SaveData();
    tables.achivements->SaveData();
    tables.items->SaveData();
    tables.pets->SaveData();
    tables.SaveConfigurationToFile();
}

}  // namespace snug
