/*
 * Opens a list of options over the canvas when its field is tapped, and closes it on a choice, on
 * a tap of the button that covers the screen, or when the field is hidden or removed. `_list` is
 * the record of an open list, so a second tap opens no other. The rows are made and laid out
 * first, because the sheet's height comes from theirs.
 */
#include "platform/widgets/dropdown.h"

#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"

namespace snug {

SNUG_COMPONENT(Dropdown, Control, SNUG_FIELDS(options, value, label, listTemplate, optionTemplate));

namespace {

constexpr float kGap = 8;

// Hangs the sheet below the field, or stands it on top when there is more room there. A list that
// fits on neither side but on the screen covers the field, so that every option shows at once.
void FitSheet(Rect& sheet, const ScrollView& view, const Box& field) {
    const float frame = sheet.size.y - Rect::BoundsOf(view.Owner()).Size().y;
    const float wanted = view.content->Bounds().Size().y + frame;
    // The canvas has its origin in the middle, and one gap goes beside the field and one at the
    // screen's edge. On a canvas 800 high, a field from 100 to 140 leaves 484 below and 244 above:
    // 600 is centred over it, while 900 hangs below, cut to 484.
    const float below = field.min.y + Canvas::Size().y / 2 - 2 * kGap;
    const float above = Canvas::Size().y / 2 - field.max.y - 2 * kGap;
    if (wanted > below && wanted > above && wanted <= Canvas::Size().y - 4 * kGap) {
        sheet.size = {field.Size().x, wanted};
        sheet.Owner().SetLocalPosition({field.Centre().x, 0});
        return;
    }
    const bool hangs = wanted <= below || below >= above;
    sheet.size = {field.Size().x, std::min(wanted, hangs ? below : above)};
    const float reach = field.Size().y / 2 + kGap + sheet.size.y / 2;
    sheet.Owner().SetLocalPosition(field.Centre() + Vec2(0, hangs ? -reach : reach));
}

}  // namespace

void Dropdown::OnAfterFrame() {
    if (label) {
        label->text = value >= 0 && value < std::ssize(options) ? options[value] : "";
    }
}

void Dropdown::OnRelease(bool isInside) {
    if (isInside && !_list) {
        OpenList();
    }
}

void Dropdown::OpenList() {
    // The list hangs from the canvas and not from this object, and its callbacks hold a bare
    // `this`, so it must be closed when this goes away.
    _list = listTemplate.Instantiate(&Owner().GetInParents<Canvas>()->Owner());
    _list->Get<Button>()->onClick.Add([this] { CloseList(); });
    ScrollView& view = *_list->GetInChildren<ScrollView>();
    Object& rows = view.content->Owner();
    for (int i = 0; i < std::ssize(options); ++i) {
        AddOption(i, rows);
    }
    // FitSheet and ScrollTo read the sizes of the new rows, which need a layout first.
    Canvas::LayOutNow();
    const Box field = Owner().WorldTransform().Apply(Rect::BoundsOf(Owner()));
    FitSheet(*_list->Find("Sheet")->Get<Rect>(), view, field);
    if (value >= 0 && value < std::ssize(options)) {
        view.ScrollTo(*rows.Children()[value]);
    }
}

void Dropdown::AddOption(int index, Object& parent) {
    const Ref<Object> option = optionTemplate.Instantiate(&parent);
    option->GetInChildren<Text>()->text = options[index];
    option->Find("Mark")->SetActive(index == value);
    option->Get<Button>()->onClick.Add([this, index] { Choose(index); });
}

void Dropdown::CloseList() {
    if (_list) {
        _list->Remove();
    }
}

void Dropdown::Choose(int index) {
    CloseList();
    if (index != value) {
        value = index;
        CallOperation(value);
    }
}

}  // namespace snug
