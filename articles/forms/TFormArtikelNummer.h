#pragma once

#include "shell/lists/forms/ListUnits.h"

class QGroupBox;
class QLabel;

namespace vx::articles {
class ArticleNumberRules;
}

namespace vx::ui {
class DbEdit;
}

// The number schemes: the areas at level 0, the keys of one area's sub-level at levels 1 to 3.
// Taking gives the area key, or the area's separator and the key.
class TFormArtikelNummer : public vx::shell::TextKeyListForm<TFormArtikelNummer> {
    Q_OBJECT

public:
    explicit TFormArtikelNummer(vx::articles::ArticleNumberRules& numbers,
                                QWidget* parent = nullptr);

    // Switches to level 0 to 3; false for a sub-level whose key length is below 1.
    bool SetLevel(int level);
    // The key length of a sub-level of the area last entered (0: not used).
    int keyLength(int level) const;

    QLabel* LabelNummer = nullptr;
    vx::ui::DbEdit *EditNummer = nullptr, *EditVorgabe = nullptr, *EditErhoehen = nullptr;
    QGroupBox* GroupBoxUnter = nullptr;

protected:
    QString takenText() const override;
    void showList() override;

private:
    vx::articles::ArticleNumberRules& numbers_;
    // The area row's values when a sub-level was entered.
    QString bereichText_, trenner_;
    int laengen_[3] = {};
    QString namen_[3];
    int fullWidth_ = -1;
};
