#pragma once

#include "platform/ui/Form.h"

#include <QVariant>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vx::db {
class Table;
}

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbMemo;
}  // namespace vx::ui

// "Beleg-Info": the remark of the current document and its link to the document it was taken
// over from, and read-only the data of the contract run that made it. A down-payment or final
// invoice keeps its link to the order.
class TFormBelegBemerkung : public vx::ui::Form {
    Q_OBJECT

public:
    // `belege` is the document table the window shows; `link` its second cursor.
    TFormBelegBemerkung(vx::db::Table& belege, vx::db::Table& link, QWidget* parent = nullptr);

    // 1 documents, 2 contracts; 0 before the first fill.
    int listenModus() const { return modus_; }

    QTabWidget* PageControl = nullptr;
    vx::ui::DbMemo* MemoBelegBemerkung = nullptr;
    QGroupBox* GroupBoxUebernahme = nullptr;
    QComboBox* ComboBoxBelegGruppe = nullptr;
    vx::ui::DbEdit* EditBelegID = nullptr;
    QPushButton* ButtonReset = nullptr;
    QLabel* LabelKeinVertrag = nullptr;
    QGroupBox* GroupBoxVertrag = nullptr;
    // Shown for invoices while services may be taken over.
    vx::ui::DbCheckBox* Sammelrechnung = nullptr;

    void ComboBoxBelegGruppeChange();
    void ButtonResetClick();

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void gruppenFuellen(int modus);
    void gruppeWaehlen(int art);
    void vertragAnzeigen();

    vx::db::Table& b_;
    vx::db::Table& link_;
    QVariant artAlt_, idAlt_;
    bool editierbar_ = false;
    bool gebunden_ = false;
    int modus_ = 0;
};
