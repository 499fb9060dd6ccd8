#pragma once

#include "platform/db/Table.h"
#include "shell/lists/forms/ListForm.h"

#include <QDate>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QToolButton;

namespace vx::db {
class DataSource;
}

namespace vx::worktime {

class TageszettelMandant;
class TageszettelMaterial;
class TageszettelZeiten;
class ZeiterfassungRegeln;

// The order position whose times and material the sheet shows in modes 2 and 3.
struct TageszettelPosition {
    int mandant = 0, gruppe = 0, beleg = 0, barcode = 0;
};

// The day sheet: the working times per order position, cost centre and work process, recorded
// as durations, and the material used per order position. Mode 1 is one employee's day, freely
// edited; modes 2 (material page first) and 3 (time page first) show one order position, whose
// times are shown only. Scanned times are shown only.
class TFormTageszettel : public shell::ListForm {
    Q_OBJECT

public:
    explicit TFormTageszettel(ZeiterfassungRegeln& regeln, int mode = 1,
                              const TageszettelPosition& position = {}, QWidget* parent = nullptr);
    ~TFormTageszettel() override;

    int mode() const { return mode_; }
    // The sheet's employee becomes `id` and is shown; the rows follow.
    void LoadMitarbeiter(int id);
    // Restricts the rows to the sheet's employee and day (mode 1).
    void ApplyRange();
    // The order lines of the current row of the page shown.
    void ShowAuftragInfo();
    // 0 the times, 1 the material; refused while a row is edited.
    void SetPage(int page);
    int page() const;
    // Ctrl+M: a material row for the order of the current time row.
    void SchnellMaterial();
    // The orders of the clients the rows name.
    TageszettelMandant& mandanten() { return *mandant_; }
    // The material rows; nullptr when the client keeps none.
    db::Table* materialTable() const;

    // The sheet's employee and day, kept for the run of the program.
    static inline int Mitarbeiter = 0;
    static inline QDate Datum;
    static inline int StoredHeight = 0;

    QTabBar* PageControl = nullptr;
    QDateEdit* DateTimePicker = nullptr;
    QLineEdit *EditMitarbeiter = nullptr, *EditSuchtext = nullptr;
    QToolButton *ButtonSuche = nullptr, *ButtonMitarbeiter = nullptr, *ButtonKostenstelle = nullptr,
                *ButtonArtikel = nullptr, *ButtonBeleg = nullptr, *ButtonPosition = nullptr,
                *ButtonMatBeleg = nullptr, *ButtonMatPosition = nullptr,
                *ButtonArbeitsvorgang = nullptr;
    ui::DbEdit *EditMandantID = nullptr, *EditBelegID = nullptr, *EditBelegPosID = nullptr,
               *EditKostenstelleID = nullptr, *EditArbeitsvorgangID = nullptr,
               *EditZeitBis = nullptr;
    ui::DbEdit *EditMatMandantID = nullptr, *EditMatBelegID = nullptr, *EditMatBelegPosID = nullptr,
               *EditArtikelIDa = nullptr, *EditBezeichnung = nullptr, *EditBeleg = nullptr,
               *EditMenge = nullptr, *EditEinzelPreis = nullptr, *EditSumme = nullptr;
    QLabel *LabelMandant = nullptr, *LabelAuftrag = nullptr, *LabelPosition = nullptr,
           *LabelSchnellMaterial = nullptr;

protected:
    void storeTakeResult() override {}
    void resetTakeResult() override {}
    void showList() override;
    void formClose() override;
    bool memberKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool gescannt() const;
    bool rowEdited() const;
    void seiteZeigen(int page);
    void suchen();
    void mitarbeiterWaehlen();
    void kostenstelleWaehlen();
    void arbeitsvorgangWaehlen();
    // The chooser of the order or (`position`) of its position, for the row of the page shown.
    void belegWaehlen(bool position);
    void artikelWaehlen(int index, const QString& suchtext = {});
    void artikelVerlassen();
    void fokus(const QString& field);

    ZeiterfassungRegeln& regeln_;
    int mode_;
    TageszettelPosition position_;
    std::unique_ptr<TageszettelMandant> mandant_;
    std::unique_ptr<TageszettelZeiten> zeiten_;
    std::unique_ptr<TageszettelMaterial> material_;
    std::unique_ptr<db::DataSource> materialSource_;
    db::DataSource* zeitSource_ = nullptr;
    QWidget* kopf_ = nullptr;
    QGroupBox *zeitAuftrag_ = nullptr, *zeitKostenstelle_ = nullptr, *matAuftrag_ = nullptr,
              *matMaterial_ = nullptr;
    db::Table::View view_, positionenView_;
    // The article number last taken into the material row.
    QString artikel_;
    bool ready_ = false;
    QMetaObject::Connection zeitAenderung_;
};

}  // namespace vx::worktime
