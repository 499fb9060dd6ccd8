#pragma once

#include "accounting/payables/ERFreigabe.h"
#include "platform/ui/Form.h"

#include <functional>

class QAction;
class QMenu;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
}

// The list of payables waiting for release, or released and put back for follow-up, on the
// data module's open-item table as the reminder restricted it. The release, the refusal and
// the releaser's assignment save through the payables' rules, which check the right.
class TFormERFreigabe : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormERFreigabe(QWidget* parent = nullptr);

    // What the list uses of the rest of the program; empty: not there.
    struct Dienste {
        // Opens every archived file of the payable; false when it has none.
        std::function<bool(int opId)> dokumenteOeffnen;
        // Charges the current payable to a document.
        std::function<void(QWidget* parent)> belegZuordnen;
    };
    void setDienste(Dienste d);

    // Only a changed mode acts.
    void SetMode(vx::accounting::payables::FreigabeModus modus);
    vx::accounting::payables::FreigabeModus mode() const { return modus_; }
    void SetFreigabe(vx::accounting::payables::FreigabeAktion aktion);
    void ButtonAnzeigenClick();
    // Builds the employee menu on its first showing; false when nobody may release.
    bool MitarbeiterMenuAufbauen();
    // Assigns employee `tag` (below 1: nobody) and remembers him for "Letzter [F6]".
    void MitarbeiterZuweisen(int tag, const QString& name);
    void LetzterZuweisen();

    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton *ButtonAnzeigen = nullptr, *ButtonBeleg = nullptr, *ButtonMitarbeiter = nullptr,
                *ButtonFreigabe = nullptr, *ButtonAblehnen = nullptr, *ButtonSchliessen = nullptr;
    QMenu* PopupMenuMitarbeiter = nullptr;
    QAction *Keiner = nullptr, *Letzter = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    vx::db::Table* posten() const;

    vx::db::DataSource* source_ = nullptr;
    Dienste dienste_;
    vx::accounting::payables::FreigabeModus modus_ =
        vx::accounting::payables::FreigabeModus::Freigabe;
    bool modusGesetzt_ = false;
    bool menuGebaut_ = false;
    int letzter_ = -1;
    QString letzterName_;
};
