#pragma once

#include <string>

#include "platform/widgets/control.h"

namespace snug {

class Text;

// One line of text that the player types. When the editing ends, by Enter or a press elsewhere, it
// calls the operation with the text. Escape ends it too, with the text put back as it was when the
// editing began.
class InputField final : public Control {
public:
    // UTF-8.
    std::string text;
    // In characters.
    int maxLength = 40;
    // A fitted Text at the left of a clipping Rect, in which it slides to keep the caret in view.
    Ref<Text> label;
    // Below the label.
    Ref<Object> caret;
    Ref<Object> selection;
    // Shown while there is no text.
    Ref<Object> placeholder;

    // The one that takes the keys; none when the player is not typing.
    static Ref<InputField> Focused();
    // Takes the keys with all the text selected, so that typing replaces it.
    void Focus();
    void EndEditing();
    void CancelEditing();

    void OnKey(Key key);
    void OnText(std::string_view typed);

    void OnAfterFrame() override;
    void OnPress(Vec2 point) override;

private:
    void MoveCaret(size_t index);
    void Erase(size_t from, size_t to);
    void ShowCaret();

    // The byte that the caret stands before.
    size_t _caret = 0;
    std::string _textBefore;
    bool _isAllSelected = false;
    double _blinkStart = 0;
};

}  // namespace snug
