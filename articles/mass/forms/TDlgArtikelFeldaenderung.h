#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vx::db {
class Table;
}

// The field assignments of a mass field change: a field of the article cursor, the value typed,
// collected as "Feld = Inhalt" lines. OK after both confirmations.
class TDlgArtikelFeldaenderung : public vx::ui::Form {
    Q_OBJECT

public:
    TDlgArtikelFeldaenderung(vx::db::Table& artikel, QWidget* parent = nullptr);

    void setHeadline(const QString& text);
    QStringList lines() const;

    void FillChangeFields();
    // The line of the chosen field and value; empty after the box for a bad logical value.
    QString BuildChangeLine();
    void ButtonNeuClick();
    void ButtonErsetzenClick();
    void ButtonEntfernenClick();
    bool ButtonOKClick();

    QLabel* PanelHeadline = nullptr;
    QComboBox* ComboBoxFeld = nullptr;
    QLineEdit* EditNeu = nullptr;
    QListWidget* ListBoxFilter = nullptr;
    QPushButton *ButtonNeu = nullptr, *ButtonErsetzen = nullptr, *ButtonEntfernen = nullptr,
                *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;

private:
    void UpdateChangeButtons();

    vx::db::Table& artikel_;
};
