/*
 * Opens the time, material and day-sheet windows modally and registers the catalogue commands that
 * lead to them. A command fetches the rules or data module through its port when it runs, gives up
 * silently if what it needs is absent or closed, and then hands its keys to one of the functions
 * above it. The windows work on the data module's one TZeiterfassung cursor, so range and index
 * are set before a window opens and put back after it closes. regeln.vorgaben carries the order,
 * position and employee only while a window runs; -1 fills the places a command has no value for.
 */
#include "worktime/entries/forms/ZeitenFenster.h"

#include "calendar/appointments/forms/TFormKalender.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "worktime/entries/OffeneZeiten.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/entries/forms/TFormTageszettel.h"

#include <QScopeGuard>

namespace vx::worktime {

namespace {

// The name is used in mode 2 only; a mode other than 1 or 2 gets the caption for missing end
// times.
QString caption(int mode, const QString& name) {
    switch (mode) {
        case 1:
            return QStringLiteral("Auftrags-Zeiten");
        case 2:
            return QStringLiteral("Mitarbeiter ") + name;
        default:
            return QStringLiteral("Fehlende Abschlußzeiten");
    }
}

// The cursor's view as the caller left it, back when the window has closed.
template <class F>
void mitAnsicht(db::Table& t, F f) {
    const db::Table::View view = t.saveView();
    // The guard restores the view even if f leaves by an exception. The table must be open before
    // this is called; the callers check that.
    const auto back = qScopeGuard([&] { t.restoreView(view); });
    f();
}

}  // namespace

// Works on the rows the cursor already shows: a caller that wants one order or one employee sets
// the range first.
void AuftragZeitenAnzeigen(ZeiterfassungRegeln& regeln, int mode, int gruppe, int beleg,
                           int position, int barcode, int benutzer, const QString& name,
                           const AuftragZeitenDienste& dienste, QWidget* origin) {
    db::Table& t = *regeln.dataModule().TZeiterfassung;
    if (!t.isOpen())
        return;
    TFormAuftragZeiten form(regeln, mode, caption(mode, name), dienste, origin);
    // The order here is group, order, position, barcode, employee. Order 57 of group 2 opened from
    // Zeiterfassung1 gives {2, 57, -1, -1, -1}.
    regeln.vorgaben = {gruppe, beleg, position, barcode, benutzer};
    db::Field& datum = t.fieldByName("DatumVon");
    // The start date is mandatory only while this window is open. The guard sets it back to false,
    // not to its earlier state, so a nested call would lift the rule for the outer window too.
    datum.setRequired(true);
    const auto back = qScopeGuard([&] {
        datum.setRequired(false);
        regeln.vorgaben = {};
    });
    ui::runModal(form);
}

void MitarbeiterZeitenAnzeigen(ZeiterfassungRegeln& regeln, int benutzer, const QString& name,
                               const AuftragZeitenDienste& dienste, QWidget* origin) {
    db::Table& t = *regeln.dataModule().TZeiterfassung;
    if (!t.isOpen())
        return;
    mitAnsicht(t, [&] {
        t.setIndexName(QString());
        // The same value as lower and upper bound leaves one employee's rows. The index is chosen
        // first because the range applies to the index's fields.
        t.setRange({benutzer}, {benutzer});
        AuftragZeitenAnzeigen(regeln, 2, -1, -1, -1, -1, benutzer, name, dienste, origin);
    });
}

void TageszettelAnzeigen(ZeiterfassungRegeln& regeln, int mode, int gruppe, int beleg, int position,
                         int barcode, int benutzer, const TageszettelPosition& auftrag,
                         QWidget* origin) {
    if (!regeln.dataModule().TZeiterfassung->isOpen())
        return;
    regeln.vorgaben = {gruppe, beleg, position, barcode, benutzer};
    // Declared before the form, so the form is destroyed first and finds the defaults set from its
    // constructor to its destructor.
    const auto back = qScopeGuard([&] { regeln.vorgaben = {}; });
    TFormTageszettel form(regeln, mode, auftrag, origin);
    ui::runModal(form);
}

// Makes no checks of its own: the caller ensures that the position table is open and has a current
// row.
void AuftragMaterialAnzeigen(TDatenModul& dm, db::Table& position,
                             const AuftragMaterialDienste& dienste, QWidget* origin) {
    TFormAuftragMaterial form(dm, position, dienste, origin);
    ui::runModal(form);
}

void registerZeitenFenster(ui::Catalogue& c, ZeitenFensterPorts ports) {
    // Captures the ports by value because the commands outlive this function. The close-off
    // service stays empty without its port; with it, it holds the table by reference.
    const auto dienste = [ports](db::Table& t) {
        AuftragZeitenDienste d;
        d.listeDrucken = ports.listeDrucken;
        if (ports.abschliessen)
            d.abschlussZeiten = [&t, run = ports.abschliessen] { run(t); };
        return d;
    };
    c.addCommand(QStringLiteral("Zeiterfassung1"), [ports, dienste](QWidget* origin) {
        ZeiterfassungRegeln* regeln = ports.regeln ? ports.regeln() : nullptr;
        if (!regeln)
            return;
        TDatenModul& dm = regeln->dataModule();
        db::Table& t = *dm.TZeiterfassung;
        // The order's keys come from the current row of TBelege, so an empty table ends the
        // command here.
        if (!t.isOpen() || !dm.TBelege || !dm.TBelege->isOpen() || dm.TBelege->isEmpty())
            return;
        const int gruppe = dm.TBelege->fieldByName("GruppeID").asInteger();
        const int beleg = dm.TBelege->fieldByName("ID").asInteger();
        mitAnsicht(t, [&] {
            t.setIndexName(QStringLiteral("BelegIdx"));
            // With ZeitGlobal on, the client leads the key: client 3, group 2, order 57 gives {3,
            // 2, 57}, otherwise {2, 57}. The number of values must fit the index in use.
            if (core::switches().System.ZeitGlobal)
                t.setRange({dm.Mandant.ID, gruppe, beleg}, {dm.Mandant.ID, gruppe, beleg});
            else
                t.setRange({gruppe, beleg}, {gruppe, beleg});
            AuftragZeitenAnzeigen(*regeln, 1, gruppe, beleg, -1, -1, -1, QString(), dienste(t),
                                  origin);
        });
    });
    c.addCommand(QStringLiteral("FehldatenZeiterfassung1"), [ports, dienste](QWidget* origin) {
        ZeiterfassungRegeln* regeln = ports.regeln ? ports.regeln() : nullptr;
        if (!regeln || !regeln->dataModule().TZeiterfassung->isOpen())
            return;
        db::Table& t = *regeln->dataModule().TZeiterfassung;
        // A true result brings the message that nothing is missing; the callback shows the window
        // in mode 3.
        if (CheckOffeneZeiterfassung(regeln->dataModule(), false, [&] {
                AuftragZeitenAnzeigen(*regeln, 3, -1, -1, -1, -1, -1, QString(), dienste(t),
                                      origin);
            }))
            ui::showInformation(QStringLiteral("Keine fehlenden Abschlußzeiten vorhanden!"));
    });
    c.addCommand(QStringLiteral("MonatsbersichtMitarbeiter1"), [ports, dienste](QWidget* origin) {
        ZeiterfassungRegeln* regeln = ports.regeln ? ports.regeln() : nullptr;
        if (regeln && regeln->dataModule().TZeiterfassung->isOpen()) {
            db::Table& t = *regeln->dataModule().TZeiterfassung;
            // Shown first; the overview goes on whatever is still open.
            CheckOffeneZeiterfassung(regeln->dataModule(), true, [&] {
                AuftragZeitenAnzeigen(*regeln, 3, -1, -1, -1, -1, -1, QString(), dienste(t),
                                      origin);
            });
        }
        // Runs even when the rules are absent or the time table is closed; only the check before
        // it is skipped then.
        if (ports.monatsUebersicht)
            ports.monatsUebersicht();
    });
    c.addCommand(QStringLiteral("Tageszettelerfassen1"), [ports](QWidget* origin) {
        if (ZeiterfassungRegeln* regeln = ports.regeln ? ports.regeln() : nullptr)
            TageszettelAnzeigen(*regeln, 1, -1, -1, -1, -1, -1, {}, origin);
    });
    c.addCommand(QStringLiteral("Material1"), [ports](QWidget* origin) {
        TDatenModul* dm = ports.datenModul ? ports.datenModul() : nullptr;
        db::Table* p = dm ? dm->TBelegPositionen : nullptr;
        if (!p || !p->isOpen() || p->isEmpty())
            return;
        // The switch decides the window: off, the plain material window, which needs no rules; on,
        // the day sheet in mode 2 for the current position.
        if (!core::switches().EditionSorvanta) {
            AuftragMaterialAnzeigen(
                *dm, *p, ports.material ? ports.material() : AuftragMaterialDienste{}, origin);
            return;
        }
        ZeiterfassungRegeln* regeln = ports.regeln ? ports.regeln() : nullptr;
        if (!regeln)
            return;
        const auto feld = [p](const char* name) { return p->fieldByName(name).asInteger(); };
        const TageszettelPosition auftrag{dm->Mandant.ID, feld("BelegGruppeID"), feld("BelegID"),
                                          feld("Barcode")};
        // The position's ID travels only in the defaults, and the client only in auftrag; group,
        // order and barcode go into both.
        TageszettelAnzeigen(*regeln, 2, auftrag.gruppe, auftrag.beleg, feld("ID"), auftrag.barcode,
                            core::toolsGlobals().CurrentUserID, auftrag, origin);
    });
    c.addCommand(QStringLiteral("ZeitenMaterial1"), [ports](QWidget* origin) {
        auto* kalender = qobject_cast<calendar::TFormKalender*>(origin);
        ZeiterfassungRegeln* regeln = ports.regeln ? ports.regeln() : nullptr;
        // Works only when started from the calendar with an order selected; a null origin also
        // fails the cast. The calendar is tested first because its selection is read right after.
        if (!kalender || !regeln || kalender->SelectedBelegID < 1)
            return;
        TDatenModul& dm = regeln->dataModule();
        const TageszettelPosition auftrag{dm.Mandant.ID, 2, kalender->SelectedBelegID,
                                          kalender->SelectedBarcode};
        TageszettelAnzeigen(*regeln, 3, 2, auftrag.beleg, kalender->SelectedID, auftrag.barcode,
                            core::toolsGlobals().CurrentUserID, auftrag, origin);
    });
}

}  // namespace vx::worktime
