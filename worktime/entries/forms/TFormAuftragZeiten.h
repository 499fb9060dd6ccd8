#pragma once

#include "shell/lists/forms/ListForm.h"

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace vx::worktime {

class ZeiterfassungRegeln;

// What the order-times window reaches outside working time. Absent members leave their step
// out.
struct AuftragZeitenDienste {
    // The list print "LiAufZeiten".
    std::function<void()> listeDrucken;
    // The closing run of the open entries in the window's range.
    std::function<void()> abschlussZeiten;
};

// The time-recording entries of one order (mode 1), of one employee (mode 2) or those without
// an end (mode 3), edited through the entry rules and totalled. Day-sheet rows are shown only.
class TFormAuftragZeiten : public shell::ListForm {
    Q_OBJECT

public:
    TFormAuftragZeiten(ZeiterfassungRegeln& regeln, int mode, const QString& caption,
                       AuftragZeitenDienste dienste, QWidget* parent = nullptr);
    ~TFormAuftragZeiten() override;

    int mode() const { return mode_; }
    // The total of the entries shown, as an information box.
    void ToolButtonSummeClick();
    void ButtonSetLogoutClick();
    // The document controls follow the state: editable parts while an entry of the active
    // client is edited, else the document text.
    void UpdateBelegControls();

    QLineEdit *EditDatum = nullptr, *EditPosition = nullptr;
    ui::DbEdit *EditZeitVon = nullptr, *EditZeitBis = nullptr, *EditBeleg = nullptr,
               *EditBelegID = nullptr, *EditMandantID = nullptr, *EditArbeitsvorgang = nullptr;
    ui::DbLookupComboBox *ComboBoxMitarbeiter = nullptr, *ComboBoxKostenstelle = nullptr;
    QComboBox* ComboBoxBelegGruppe = nullptr;
    QToolButton *ButtonKostenstelle = nullptr, *ToolButtonSumme = nullptr, *ToolButton3 = nullptr,
                *ButtonSetLogout = nullptr;

    static inline int StoredHeight = 0;

protected:
    void storeTakeResult() override {}
    void resetTakeResult() override {}
    void showList() override;
    void formClose() override;
    void stateChanged() override;
    bool memberKeyDown(QKeyEvent& event) override;

private:
    bool tageszettelZeile() const;
    void tageszettelHinweis() const;
    void datumUebernehmen();
    void kostenstelleWaehlen();
    void zeigeDatum();

    ZeiterfassungRegeln& regeln_;
    int mode_;
    AuftragZeitenDienste dienste_;
    std::array<QWidget*, 3> belegLabels_{};
    QMetaObject::Connection datumAenderung_;
};

}  // namespace vx::worktime
