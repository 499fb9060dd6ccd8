#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <array>

class QComboBox;

namespace vx::db {
class Field;
}

namespace vx::ui {
class DbEdit;
}

// The price-finding schemes ("Staffelvorgaben und Preisfindungs-Formeln"): how an article's
// five price columns are read, and how the mass calculation computes its sales prices.
class TFormPreisfindung : public vx::shell::TextKeyListForm<TFormPreisfindung> {
    Q_OBJECT

public:
    explicit TFormPreisfindung(QWidget* parent = nullptr);

    vx::ui::DbEdit* EditKennung = nullptr;
    QComboBox* BasisNetto = nullptr;
    QComboBox* BasisBrutto = nullptr;
    std::array<QComboBox*, 6> Code{};   // 1 to 5
    std::array<QComboBox*, 6> Basis{};  // 1 to 5

    // One handler for all twelve drop-downs: while editing the field named like the list takes
    // its index, otherwise the list snaps back to the stored value.
    void Code1Change(QComboBox* box);
    // Shows and fills the rows for the field that changed, or for all when `field` is null.
    void DSPreisfindungDataChange(const vx::db::Field* field);

private:
    struct Zeile {
        QComboBox* basis = nullptr;
        QWidget* menge = nullptr;
        QWidget* faktor = nullptr;
        QWidget* betrag = nullptr;
    };
    QComboBox* addChoice(QWidget* parent, const QString& field, const QStringList& items);
    void showCode(int n);
    void showBasis(int n);
    void showKopfBasis(bool netto);
    int wert(const QString& field) const;

    Zeile netto_, brutto_;
    std::array<Zeile, 6> spalten_{};
};
