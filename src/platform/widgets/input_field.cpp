/*
 * Edits one line of UTF-8 text, with the caret kept as a byte index. At most one field has the
 * focus, held in a service that all fields share; keys and typed text change `text` through Erase,
 * OnText and MoveCaret. The label, caret and selection are brought up to date from that state
 * after each frame. Editing that ends calls the operation, and a cancel first puts back the text
 * saved when the focus came.
 */
#include "platform/widgets/input_field.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text.h"

namespace snug {

SNUG_COMPONENT(InputField, Control,
               SNUG_FIELDS(text, maxLength, label, caret, selection, placeholder));

namespace {

constexpr double kBlinkSeconds = 1;
// Kept between the caret and the sides of the window that the text slides in.
constexpr float kCaretMargin = 4;

struct KeyboardFocus {
    Ref<InputField> field;
};

bool StartsCharacter(char byte) {
    // Bytes after the first of a UTF-8 character look like 10xxxxxx. An é is C3 A9, of which only
    // C3 counts.
    return (byte & 0xC0) != 0x80;
}

bool IsControlCharacter(char byte) {
    return static_cast<unsigned char>(byte) < ' ' || byte == '\x7F';
}

}  // namespace

Ref<InputField> InputField::Focused() {
    const Ref<InputField>& field = Runtime::Service<KeyboardFocus>().field;
    return field && field->IsRunning() ? field : nullptr;
}

void InputField::Focus() {
    // Focusing the field that already has the focus keeps `_textBefore`, so that Escape still goes
    // back to the start of the editing.
    if (const Ref<InputField> other = Focused(); other.Get() != this) {
        if (other) {
            other->EndEditing();
        }
        _textBefore = text;
    }
    Runtime::Service<KeyboardFocus>().field = this;
    MoveCaret(text.size());
    _isAllSelected = true;
}

void InputField::EndEditing() {
    Ref<InputField>& focused = Runtime::Service<KeyboardFocus>().field;
    if (focused.Get() == this) {
        // Cleared before the call, so that an operation which focuses a field does not lose that
        // focus again.
        focused = nullptr;
        CallOperation(text);
    }
}

void InputField::CancelEditing() {
    if (Focused().Get() == this) {
        text = _textBefore;
        EndEditing();
    }
}

void InputField::OnPress(Vec2 point) {
    // Focus selects all the text; the MoveCaret below drops the selection and leaves the caret at
    // the pressed point.
    Focus();
    const Vec2 local = label->Owner().WorldTransform().Inverse().Apply(point);
    MoveCaret(label->SetIn(Rect::BoundsOf(label->Owner())).IndexAt(local));
}

void InputField::OnKey(Key key) {
    if (_isAllSelected && (key == Key::Backspace || key == Key::Delete)) {
        return Erase(0, text.size());
    }
    // `text` is public and may have become shorter since the caret was last moved.
    _caret = std::min(_caret, text.size());
    const TextLayout layout(text, {});
    switch (key) {
        case Key::Backspace:
            return Erase(layout.PreviousIndex(_caret), _caret);
        case Key::Delete:
            return Erase(_caret, layout.NextIndex(_caret));
        case Key::Left:
            return MoveCaret(layout.PreviousIndex(_caret));
        case Key::Right:
            return MoveCaret(layout.NextIndex(_caret));
        case Key::Home:
            return MoveCaret(0);
        case Key::End:
            return MoveCaret(text.size());
        case Key::Enter:
            return EndEditing();
        case Key::Escape:
            return CancelEditing();
        default:
            return;
    }
}

void InputField::OnText(std::string_view typed) {
    if (_isAllSelected) {
        Erase(0, text.size());
    }
    auto room = maxLength - std::ranges::count_if(text, StartsCharacter);
    std::string accepted;
    for (const char byte : typed) {
        if (IsControlCharacter(byte)) {
            continue;
        }
        // Room is used up by first bytes only, so a character is taken whole or not at all. With
        // room for 1, "éa" gives C3 A9 and stops at the a.
        if (StartsCharacter(byte) && room-- <= 0) {
            break;
        }
        accepted += byte;
    }
    _caret = std::min(_caret, text.size());
    text.insert(_caret, accepted);
    MoveCaret(_caret + accepted.size());
}

void InputField::MoveCaret(size_t index) {
    _caret = std::min(index, text.size());
    _isAllSelected = false;
    // Restarts the blink, so that the caret shows at once where it has moved to.
    _blinkStart = Time::RealNow();
}

void InputField::Erase(size_t from, size_t to) {
    text.erase(from, to - from);
    MoveCaret(from);
}

void InputField::OnAfterFrame() {
    label->text = text;
    if (placeholder) {
        placeholder->SetActive(text.empty());
    }
    selection->SetActive(_isAllSelected && Focused().Get() == this);
    if (Focused().Get() == this) {
        ShowCaret();
    } else {
        caret->SetActive(false);
        label->Owner().SetLocalPosition(Vec2(kCaretMargin, 0));
    }
}

void InputField::ShowCaret() {
    Object& line = label->Owner();
    const Box window = Rect::BoundsOf(*line.Parent());
    Rect& rect = *line.Get<Rect>();
    // The label has just been given its text, so it is measured again before the caret's place is
    // read from it.
    rect.PlaceWithin(window);
    const float x = label->SetIn(rect.Bounds()).Caret(std::min(_caret, text.size())).min.x;
    caret->SetLocalPosition(Vec2(x, 0));
    caret->SetActive(std::fmod(Time::RealNow() - _blinkStart, kBlinkSeconds) < kBlinkSeconds / 2);

    const float right = window.Size().x - kCaretMargin;
    // The first clamp leaves no empty space after a long text, and the second brings the caret
    // into view. In a window of 100, a text of 200 may slide from -104 to 4; a caret at 150 then
    // pulls it to -54, which shows the caret at 96.
    const float textFillsWindow = std::min(kCaretMargin, right - rect.Bounds().Size().x);
    const float slide = Range{textFillsWindow, kCaretMargin}.Clamp(line.LocalPosition().x);
    line.SetLocalPosition(Vec2(Range{kCaretMargin - x, right - x}.Clamp(slide), 0));
}

}  // namespace snug
