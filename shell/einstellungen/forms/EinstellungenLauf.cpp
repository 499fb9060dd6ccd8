/*
 * Takes the active client's settings through one complete editing run: it checks that nothing
 * blocks the run, puts the client record into editing, shows the modal settings window, stores
 * changed next numbers, reloads the settings and hands the follow-ups to the job runner. Which
 * follow-ups are due comes from comparing two snapshots of the client record, one read before
 * editing and one after the reload, so these steps can't change places. The cursors used belong to
 * the data module and are shared, which is why index, range and edit state are put back after the
 * window closes.
 */
#include "shell/einstellungen/forms/EinstellungenLauf.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/datamodule/ClientRules.h"
#include "core/records/NumberRanges.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/Rechnungskopie.h"
#include "shell/einstellungen/forms/TDlgAdresseRechnungskopie.h"
#include "shell/einstellungen/forms/TDlgBelegNummern.h"

#include <QPointer>

using vx::db::State;
using vx::ui::DialogResult;

namespace {

// Points to the settings window while its modal loop runs, so that a second call arriving
// meanwhile can find it. QPointer turns null by itself if the window is destroyed.
QPointer<TFormEinstellungen> laufendesFormular;

bool flag(vx::db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asBoolean();
}

}  // namespace

// `dm` and `nummern` must be set. The runner and the two callbacks are optional: without a runner
// the program's own one is used, and a missing `setEinstellungen` counts as a successful reload.
void MandantEinstellungenBearbeiten(EinstellungenLaufUmgebung& u) {
    Q_ASSERT(u.dm && u.nummern);
    TDatenModul& dm = *u.dm;
    vx::db::Table& mandanten = *dm.TMandanten;
    vx::batch::BatchRunner& runner = u.runner ? *u.runner : vx::batch::runner();

    if (!vx::core::SetLastMandant(dm, true))
        return;
    if (QObject* progress = vx::ui::FormRegistry::instance().find(QStringLiteral("TDlgProgress"));
        (progress && vx::ui::isFormVisible(progress) && !vx::ui::mayOpenForm(progress, true)) ||
        (laufendesFormular && !vx::ui::mayOpenForm(laufendesFormular, true)))
        return;
    if (runner.isBusy())
        return;
    // Read before edit(), because the old values are needed twice after the window has changed the
    // record: to work out the follow-ups, and to take the invoice-copy setting back.
    const vx::shell::Folgewerte vorher = vx::shell::leseFolgewerte(mandanten);

    try {
        mandanten.edit();
    } catch (const vx::db::DbError& e) {
        vx::ui::showError(QStringLiteral("Der Mandantenstamm konnte nicht gelockt werden!\n") +
                          e.message());
        return;
    }

    vx::db::Table& nummernTabelle = *dm.TMandantNummern;
    {
        // Declared before the form, which receives it, and therefore destroyed after it.
        TDlgBelegNummern dialog(*dm.dataSource(&nummernTabelle), u.parent);
        TFormEinstellungen form(dm, dialog, u.auswahl, u.parent);
        laufendesFormular = &form;
        // Indexed by the value of NaechsteNummer, so the enum values have to stay within 0 to 3.
        // The changed numbers come back from the form under the same index.
        std::array<int, 4> start{};
        for (vx::shell::NaechsteNummer n : vx::shell::kNaechsteNummern) {
            const vx::shell::NummernZaehler z = vx::shell::zaehlerVon(n);
            start[size_t(n)] = u.nummern->NummerVergeben(vx::core::NummerLesen, z.code, z.index,
                                                         QDate::currentDate());
        }
        if (!nummernTabelle.isOpen())
            nummernTabelle.open();
        nummernTabelle.setIndexName(QStringLiteral("AnzeigeIdx"));
        form.setNaechsteNummern(start);

        const DialogResult result = vx::ui::runModal(form);
        // The table is shared through the data module. Range and display index are dropped after
        // OK and cancel alike, so that later users don't inherit them.
        nummernTabelle.cancelRange();
        nummernTabelle.setIndexName(QString());
        if (result == DialogResult::Ok) {
            const auto geaendert = form.geaenderteNummern();
            for (vx::shell::NaechsteNummer n : vx::shell::kNaechsteNummern) {
                // Numbers left unchanged carry no value and are skipped. Writing them too would
                // set a counter back to the number read before the window opened.
                if (const auto wert = geaendert[size_t(n)]) {
                    const vx::shell::NummernZaehler z = vx::shell::zaehlerVon(n);
                    u.nummern->NummerVergeben(vx::core::NummerSetzen, z.code, z.index,
                                              QDate::currentDate(), *wert);
                }
            }
        }
        // A way out that left the record in editing gives its changes up.
        if (mandanten.state() == State::Edit)
            mandanten.cancel();
        laufendesFormular = nullptr;
    }

    // Settings that cannot be loaded end the program: no follow-up job runs on them.
    if (u.setEinstellungen && !u.setEinstellungen()) {
        if (u.hauptfensterSchliessen)
            u.hauptfensterSchliessen();
        return;
    }

    vx::shell::FolgeLage lage;
    lage.vorher = vorher;
    lage.nachher = vx::shell::leseFolgewerte(mandanten);
    lage.eigeneDatenbank = flag(mandanten, "EigeneDatenbank");
    lage.eigeneAdressen = flag(mandanten, "EigeneAdressen");
    // A missing, closed or empty address table counts as no addresses. The record count below
    // relies on this test and stays 0 without touching the table.
    lage.adressenVorhanden = dm.TAdressen && dm.TAdressen->isOpen() && !dm.TAdressen->isEmpty();
    const std::vector<vx::shell::Folge> liste = vx::shell::folgen(lage);
    if (liste.empty())
        return;

    vx::shell::FolgeUmgebung folge;
    folge.runner = &runner;
    folge.adressAnzahl = lage.adressenVorhanden ? int(dm.TAdressen->recordCount()) : 0;
    const int mandantId = mandanten.fieldByName(QStringLiteral("ID")).asInteger();
    // The callbacks hold references to locals of this function, so they may be called only until
    // it returns.
    folge.rechnungskopieWaehlen = [&] {
        // A second cursor, so that the client table stays on the active client.
        vx::db::Table andere(*dm.database());
        andere.setFolder(mandanten.folder());
        andere.setTableName(mandanten.tableName());
        andere.open();
        const bool geteilt = vx::shell::adressenGeteilt(andere, mandantId);
        return RechnungskopieWaehlen(lage.nachher.rechnungsKopie,
                                     vx::shell::auswahlUmkehrenErlaubt(geteilt), u.parent);
    };
    folge.rechnungskopieZuruecknehmen = [&] {
        vx::shell::rechnungskopieZuruecknehmen(
            mandanten, vorher.rechnungsKopie,
            [&u] { return !u.setEinstellungen || u.setEinstellungen(); }, u.hauptfensterSchliessen);
    };
    // Opening a table that is already open does nothing, so its cursor stays where it is; `false`
    // closes it.
    folge.bankverbindungen = [&dm](bool offen) {
        if (!dm.TBankverbindungen)
            return;
        if (offen && !dm.TBankverbindungen->isOpen())
            dm.TBankverbindungen->open();
        else if (!offen)
            dm.TBankverbindungen->close();
    };
    vx::shell::fuehreFolgenAus(liste, folge);
}
