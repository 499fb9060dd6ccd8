#pragma once

#include "platform/db/Table.h"
#include "shell/lists/forms/ListForm.h"

namespace vx::shell {

// A member whose key taken is a text field. Each window class has its own TakeResult, emptied
// when the window is shown.
template <class Self>
class TextKeyListForm : public ListForm {
public:
    using ListForm::ListForm;
    static inline QString TakeResult;

protected:
    void storeTakeResult() override { TakeResult = takenText(); }
    void resetTakeResult() override { TakeResult.clear(); }
    virtual QString takenText() const { return fieldText(table(), QStringLiteral("IDa")); }
};

// A member whose key taken is a number; TakeResult holds `Start` until a record is taken.
template <class Self, int Start>
class IntKeyListForm : public ListForm {
public:
    using ListForm::ListForm;
    static inline int TakeResult = Start;
    static constexpr int TakeStart = Start;

protected:
    void storeTakeResult() override {
        TakeResult = table()->fieldByName(QStringLiteral("ID")).asInteger();
    }
    void resetTakeResult() override { TakeResult = Start; }
};

}  // namespace vx::shell
