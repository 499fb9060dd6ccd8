#include "accounting/openitems/FibuBefehle.h"

#include "accounting/fibu/FibuJobs.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::openitems {

namespace {

bool stornoWartet(db::Table& like) {
    const std::unique_ptr<db::Table> t = printforms::ownCursor(like);
    t->setIndexName(QStringLiteral("FiBuIdx"));
    t->setRange({2}, {2});
    t->first();
    return !t->eof();
}

}  // namespace

FibuBefehle::FibuBefehle(TDatenModul& dm, DatumWahl datumWahl, batch::BatchRunner* runner)
    : dm_(dm), datumWahl_(std::move(datumWahl)), runner_(runner), bis_(core::Clock::today()) {}

batch::BatchRunner& FibuBefehle::runner() const {
    return runner_ ? *runner_ : batch::runner();
}

bool FibuBefehle::CheckFibuStornoProtokoll() {
    if (!stornoWartet(*dm_.TZahlungen) && !stornoWartet(*dm_.TZahlungBuchungen))
        return true;
    // The protocol's print and booking are still to come; until then the export waits.
    ui::showInformation(
        QStringLiteral("Es wurden Zahlungen storniert, die bereits an die Fibu exportiert "
                       "wurden.\rDas zugehörige Protokoll muß zuerst gedruckt werden!"));
    return false;
}

void FibuBefehle::FibuExport1Click(records::OPArt art) {
    batch::BatchRunner& r = runner();
    if (r.isBusy() || !core::SetLastMandant(dm_, false))
        return;
    db::Table& m = *dm_.TMandanten;
    if (art == records::OPArt::Verbindlichkeit) {
        if (m.fieldByName(QStringLiteral("FiBuSchnittstelle")).asInteger() == 2 &&
            m.fieldByName(QStringLiteral("FibuFirma")).asInteger() <= 0) {
            ui::showError(QStringLiteral("Keine Fibu-Firma in den Einstellungen hinterlegt!"));
            return;
        }
        if (!r.SetAktion(exports::kAktionFibuExportVerbindlichkeiten))
            return;
        r.SetHeadline(QStringLiteral("Fibu-Datei(en) schreiben"));
        r.Execute();
        return;
    }
    if (!CheckFibuStornoProtokoll() || !datumWahl_)
        return;
    const std::optional<std::pair<QDate, bool>> wahl = datumWahl_(bis_);
    if (!wahl || !wahl->first.isValid())
        return;
    bis_ = wahl->first;
    // Older years only for the first employee.
    const bool vorjahre = wahl->second && core::toolsGlobals().CurrentUserID == 1;
    QString name = m.fieldByName(QStringLiteral("Bezeichnung")).asString();
    name.replace(u'&', QStringLiteral("&&"));
    if (!ui::askYesNo(QStringLiteral("Alle Zahlungseingänge des Mandanten\r") + name +
                      QStringLiteral("\rbis ") + bis_.toString(QStringLiteral("dd.MM.yyyy")) +
                      QStringLiteral(" exportieren?")))
        return;
    if (!r.SetAktion(exports::kAktionFibuExportZahlungen))
        return;
    r.state().ParamID = bis_.toString(QStringLiteral("yyyyMMdd")).toInt();
    r.state().JobVariante = vorjahre ? 1 : 0;
    r.SetHeadline(QStringLiteral("Fibu-Export Initialisieren ..."));
    r.Execute();
}

}  // namespace vx::accounting::openitems
