#pragma once

#include "documents/commands/BelegZeitraum.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// Asks for a date range and, by its use, for document statuses, a minimum turnover, a customer
// and an alternative print definition. Modes: 1 list or export by status, 2 group print,
// 3 keyword by turnover, 4 turnover statistics. It keeps its values from one use to the next.
class TDlgBelegeExport : public vx::ui::Form {
    Q_OBJECT

public:
    // `tag` gives the day the dates and presets count from; empty: the system date.
    explicit TDlgBelegeExport(QWidget* parent = nullptr, std::function<QDate()> tag = {});

    // Lays the dialog out for `modus`; `gruppe` names the documents of mode 2, `stichwort` the
    // keyword of mode 3.
    void SetMode(int modus, int gruppe = 0, const QString& stichwort = {});
    int Modus() const { return modus_; }
    // The filter text for the document cursor; empty: no filter.
    QString StatusFilter() const;

    // The one-line text of an address, for the customer box.
    void setAdresseText(std::function<QString(int)> text) { adresseText_ = std::move(text); }
    // The address of the current document, taken when the customer box is ticked without one.
    void setBelegAdresse(std::function<int()> adresse) { belegAdresse_ = std::move(adresse); }
    // Fills the print definitions: "key" and "name" pairs.
    void setDrucke(const QList<std::pair<QString, QString>>& drucke);

    // Results; an invalid date is no date.
    QDate DatumVon, DatumBis;
    int AdresseID = 0;
    double Mindestumsatz = -1;
    QString DruckIDa;
    // The print definition a group print uses instead of the document's own; empty: none.
    QString AlternativDruckIDa;

    QLabel *PanelHeadline = nullptr, *LabelStatus = nullptr, *LabelDruck = nullptr;
    QLineEdit *EditDatumVon = nullptr, *EditDatumBis = nullptr, *EditUmsatz = nullptr,
              *EditAdresse = nullptr, *EditDruck = nullptr;
    QPushButton *ButtonErinnern = nullptr, *ButtonAdresse = nullptr, *ButtonWeiter = nullptr,
                *ButtonAbbrechen = nullptr;
    QToolButton* SpeedButtonAdresse = nullptr;
    QMenu* PopupMenuBereich = nullptr;
    std::array<QCheckBox*, 5> CheckBoxen{};
    QGroupBox *GroupBoxOptionen = nullptr, *GroupBoxDruck = nullptr;
    QCheckBox *CheckBoxAdresse = nullptr, *CheckBoxStatus = nullptr, *CheckBoxDruck = nullptr,
              *CheckBoxContiniousPrint = nullptr;
    QComboBox* ComboBoxDruck = nullptr;

    // The preset or shift items by their object names.
    void bereichWaehlen(const QString& item);
    void ButtonAdresseClick();
    void ButtonWeiterClick();

protected:
    void formShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDates(class QGridLayout* grid);
    void buildOptions(class QVBoxLayout* column);
    QDate heute() const { return heute_ ? heute_() : QDate::currentDate(); }
    void datumLesen(QLineEdit* edit, QDate& datum);
    void datumZeigen();
    void vonVerlassen();
    void bisVerlassen();
    void druckZeigen();
    void adresseZeigen();
    void bereichMenuOeffnen();

    int modus_ = 1;
    std::function<QDate()> heute_;
    std::function<QString(int)> adresseText_;
    std::function<int()> belegAdresse_;
};

// The program's one dialog, created on first use.
TDlgBelegeExport& DlgBelegeExport();
