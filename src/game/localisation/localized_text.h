#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"

namespace snug {

// The slot of the language that the player reads; 0 before the app shell has chosen.
int CurrentLanguage();
// A row of the dialog table in that language, with no fall-back; empty when there is no such row.
std::string LocalizedText(int dialogId);

// Keeps the text on its object in the current language: it writes it when it starts, whenever it
// is shown again, and on the broadcast "ChangeLanguage".
class LanguageLabel : public Component {
public:
    int dialogId = -1;

    void OnStarted() override { Start(ShowOnceLoaded()); }
    void OnShown() override;
    void ChangeLanguage() { Show(LocalizedText(dialogId)); }

private:
    virtual void Show(std::string text) = 0;
    Routine ShowOnceLoaded();
};

// For the interface's Text.
class LanguageUI final : public LanguageLabel {
    void Show(std::string text) override;
};

// For a WorldText, under either name.
class LanguageMesh : public LanguageLabel {
    void Show(std::string text) override;
};

class LanguageMeshPro final : public LanguageMesh {};

// One text in several languages.
struct Language {
    explicit Language(int count = 1) : text(count) {}
    explicit Language(std::string only) : text{std::move(only)} {}
    explicit Language(std::vector<std::string> texts) : text(std::move(texts)) {}

    // The position of that text, or -1.
    int GetLanguage(const std::string& c) const;
    void Add(std::string more) { text.push_back(std::move(more)); }
    void Remove(int index);
    void Copy(int index);
    int Count() const { return static_cast<int>(text.size()); }

    std::vector<std::string> text;
};

}  // namespace snug
