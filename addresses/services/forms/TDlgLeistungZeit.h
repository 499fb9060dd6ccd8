#pragma once

#include "addresses/services/LeistungZeit.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Up to five rows of date, from- and to-time whose hours give the quantity of a new service,
// and the choice of one of the employee's standard service articles.
class TDlgLeistungZeit : public vx::ui::Form {
    Q_OBJECT

public:
    // `artikel`: the radio texts of the standard articles 1.. (empty: no choice shown).
    explicit TDlgLeistungZeit(const QStringList& artikel, QWidget* parent = nullptr);

    void setDatum(const QDate& d) { datum1_ = d; }
    // After "Weiter": the rows, the sum of their quantities and the chosen article (1-based,
    // 0 none).
    vx::addresses::ZeitZeilen zeilen() const;
    double summe() const { return summe_; }
    int artikel() const { return artikel_; }
    QDate datum(int row) const { return daten_[row]; }

    void ZeileBerechnen(int row);
    void ButtonWeiterClick();

    static constexpr int Rows = 5;
    std::array<QLineEdit*, Rows> EditDatum{}, EditZeitVon{}, EditZeitBis{}, EditMenge{};
    QGroupBox* RadioGroupArtikel = nullptr;
    QList<QRadioButton*> RadioArtikel;
    QPushButton *ButtonWeiter = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void datumExit(int row);
    void zeitExit(QLineEdit* edit, int row);

    QDate datum1_;
    std::array<QDate, Rows> daten_{};
    std::array<double, Rows> mengen_{};
    double summe_ = 0;
    int artikel_ = 0;
};
