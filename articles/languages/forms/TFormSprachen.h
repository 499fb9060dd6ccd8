/*
 * Shows and edits translations through the shared list form, adding a language lookup and a text
 * memo and answering the base's hooks for taking a row, showing, keys and record changes.
 */
#pragma once

#include "shell/lists/forms/ListUnits.h"

class QToolButton;

namespace vx::articles {
class LanguageRules;
}
namespace vx::ui {
class DbLookupComboBox;
class DbMemo;
}  // namespace vx::ui

// The translations of one text block, one text per language.
class TFormSprachen : public vx::shell::TextKeyListForm<TFormSprachen> {
    Q_OBJECT

public:
    explicit TFormSprachen(vx::articles::LanguageRules& rules, QWidget* parent = nullptr);

    QToolButton* ButtonSprache = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxSprache = nullptr;
    vx::ui::DbMemo* MemoSprachtext = nullptr;

protected:
    QString takenText() const override;
    void showList() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void afterDataSetKey() override;

private:
    // Borrowed, not owned: the rules must outlive the form.
    vx::articles::LanguageRules& rules_;
};
