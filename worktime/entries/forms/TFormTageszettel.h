#pragma once

#include "platform/db/Table.h"
#include "shell/lists/forms/ListForm.h"

#include <QDate>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vx::worktime {

class TageszettelZeiten;
class ZeiterfassungRegeln;

// The day sheet of one employee and one day: the working times per order position, cost centre
// and work process, recorded as durations. Scanned times are shown only.
class TFormTageszettel : public shell::ListForm {
    Q_OBJECT

public:
    explicit TFormTageszettel(ZeiterfassungRegeln& regeln, QWidget* parent = nullptr);
    ~TFormTageszettel() override;

    // The sheet's employee becomes `id` and is shown; the rows follow.
    void LoadMitarbeiter(int id);
    // Restricts the rows to the sheet's employee and day.
    void ApplyRange();
    // The order lines of the current row.
    void ShowAuftragInfo();

    // The sheet's employee and day, kept for the run of the program.
    static inline int Mitarbeiter = 0;
    static inline QDate Datum;
    static inline int StoredHeight = 0;

    QDateEdit* DateTimePicker = nullptr;
    QLineEdit *EditMitarbeiter = nullptr, *EditSuchtext = nullptr;
    QToolButton* ButtonSuche = nullptr;
    ui::DbEdit *EditMandantID = nullptr, *EditBelegID = nullptr, *EditBelegPosID = nullptr,
               *EditKostenstelleID = nullptr, *EditArbeitsvorgangID = nullptr,
               *EditZeitBis = nullptr;
    QLabel *LabelMandant = nullptr, *LabelAuftrag = nullptr, *LabelPosition = nullptr;

protected:
    void storeTakeResult() override {}
    void resetTakeResult() override {}
    void showList() override;
    void formClose() override;
    bool memberKeyDown(QKeyEvent& event) override;

private:
    bool gescannt() const;
    void suchen();
    void fokus(const QString& field);

    ZeiterfassungRegeln& regeln_;
    std::unique_ptr<TageszettelZeiten> zeiten_;
    db::Table::View view_, positionenView_;
};

}  // namespace vx::worktime
