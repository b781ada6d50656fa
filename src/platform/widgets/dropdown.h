#pragma once

#include <string>
#include <vector>

#include "platform/core/template.h"
#include "platform/widgets/control.h"

namespace snug {

class Text;

// Shows one of several options, and a list of them all when it is tapped. The player's choice of
// another calls the operation with its index; setting `value` calls nothing.
class Dropdown final : public Control {
public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> label;
    // A Button that covers the screen, with a "Sheet" below it that holds a ScrollView.
    Template listTemplate;
    // A Button with a Text below it, and a "Mark" that is shown on the chosen one.
    Template optionTemplate;

    void OnAfterFrame() override;
    void OnHidden() override { CloseList(); }
    void OnRemoved() override { CloseList(); }
    void OnRelease(bool isInside) override;

private:
    void OpenList();
    void AddOption(int index, Object& parent);
    void CloseList();
    void Choose(int index);

    Ref<Object> _list;
};

}  // namespace snug
