#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QToolButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbLookupComboBox;
class DbMemo;
}  // namespace vx::ui

// One text of the current article in another language, with its unit there. Result 1 when the
// text was saved.
class TDlgArtikelSprache : public vx::ui::Form {
    Q_OBJECT

public:
    // `source`: the article texts' data source, its record appended or in edit.
    explicit TDlgArtikelSprache(vx::db::DataSource& source, QWidget* parent = nullptr);

    // The caption names the current article.
    void PrepareCaption();
    // Saves after the own-language warning; false when the text stays unsaved.
    bool Speichern();

    QToolButton *ButtonSprache = nullptr, *ButtonMengenEinheit = nullptr,
                *ButtonDelMengenEinheit = nullptr;
    vx::ui::DbLookupComboBox *ComboBoxSprache = nullptr, *ComboBoxMengenEinheit = nullptr;
    vx::ui::DbMemo* MemoSprachtext = nullptr;
    QToolButton *ButtonFett2 = nullptr, *ButtonKursiv2 = nullptr, *ButtonUnterstrichen2 = nullptr;
    QPushButton *ButtonSave = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editing() const;
    void pick(int art, int laenge, const QString& caption, const QString& field);

    vx::db::DataSource& source_;
    bool inClose_ = false;  // the close question saves: the close goes on by itself
};
