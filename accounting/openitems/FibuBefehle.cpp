#include "accounting/openitems/FibuBefehle.h"

#include "accounting/fibu/FibuJobs.h"
#include "accounting/fibu/FibuJobsEingangsbuch.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"
#include "printforms/printing/PrintJobs.h"

#include <QScopeGuard>

namespace vx::accounting::openitems {

namespace {

bool stornoWartet(db::Table& like) {
    const std::unique_ptr<db::Table> t = printforms::ownCursor(like);
    t->setIndexName(QStringLiteral("FiBuIdx"));
    t->setRange({2}, {2});
    t->first();
    return !t->eof();
}

constexpr int kEingangsbuchFormularTyp = 19;
constexpr int kEingangsbuchSperre = 30;

// The payables released and not yet in the journal, on the print's cursor.
void eingangsbuchBereich(db::Table& op) {
    op.setIndexName(QStringLiteral("VerbStatusIdx"));
    op.setRange({QStringLiteral("V"), 1}, {QStringLiteral("V"), 1});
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

bool FibuBefehle::laufen(int job, const QString& titel, qint32 param) {
    batch::BatchRunner& r = runner();
    if (!r.SetAktion(qint16(job)))
        return false;
    r.state().ParamID = param;
    r.SetHeadline(titel);
    r.Execute();
    return r.state().JobOk;
}

void FibuBefehle::RechnungsEingangsbuch1Click() {
    const EingangsbuchDienste& d = eingangsbuch_;
    if (runner().isBusy() || !d.datum || !d.formularWahl || !d.formularVorhanden)
        return;
    const std::optional<QDate> datum = d.datum(bis_);
    if (!datum || !datum->isValid())
        return;
    bis_ = *datum;
    db::Table& op = *dm_.TOPMahn;
    const auto zurueck = qScopeGuard([&op] {
        op.cancelRange();
        op.setIndexName(QString());
    });
    eingangsbuchBereich(op);
    bool vorhanden = false;
    for (op.first(); !op.eof() && !vorhanden; op.next()) {
        const db::Field& belegDatum = op.fieldByName(QStringLiteral("BelegDatum"));
        vorhanden = !belegDatum.isNull() && belegDatum.asDate() <= bis_;
    }
    if (!vorhanden) {
        ui::showError(QStringLiteral(
            "Es liegen keine ungedrucken Eingangsbelege bis zum gewählten Datum vor!"));
        return;
    }
    const auto freigeben = qScopeGuard([&d] {
        if (d.freigeben)
            d.freigeben();
    });
    const std::optional<QString> formular =
        d.formularWahl(kEingangsbuchFormularTyp, QStringLiteral("RechEinBuch"));
    if (!formular)
        return;
    if (!d.formularVorhanden(*formular)) {
        ui::showError(QStringLiteral("Formular ") + *formular + QStringLiteral(" nicht gefunden!"));
        return;
    }
    core::BookingLockGuard sperre(dm_.bookingLock(), kEingangsbuchSperre);
    if (!sperre)
        return;
    ui::DialogResult druck = ui::DialogResult::No;
    while (druck == ui::DialogResult::No) {
        runner().state().PresetMax = qint32(op.recordCount());
        op.first();
        druck = laufen(printforms::kAktionEingangsbuchDrucken,
                       QStringLiteral("Rechnungseingangsbuch drucken"))
                    ? ui::askYesNoCancel(QStringLiteral(
                          "Ist der Druck des Rechnungs-Eingangsbuches in Ordnung?\rWählen Sie "
                          "\"Nein\" um den Druck zu wiederholen."))
                    : ui::DialogResult::Cancel;
    }
    if (druck != ui::DialogResult::Yes)
        return;
    eingangsbuchBereich(op);
    const qint32 bisParam = bis_.toString(QStringLiteral("yyyyMMdd")).toInt();
    while (!laufen(exports::kAktionEingangsbuchBuchen,
                   QStringLiteral("Rechnungseingangsbuch buchen"), bisParam)) {
        ui::MessageRequest frage;
        frage.kind = ui::MessageKind::Error;
        frage.text = QStringLiteral(
            "Fehler bei Buchung des Rechnungseingangs!\rUrsächlich kann ein Benutzer sein, der "
            "einen zu buchenden Beleg gerade bearbeitet.\rErneut versuchen?");
        frage.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(frage) != ui::DialogResult::Yes) {
            ui::showInformation(QStringLiteral(
                "Wenn Sie es später erneut versuchen, wird der Ausdruck mit dem Beleg beginnen, "
                "der nicht gebucht werden konnte. Verwenden sie in jedem Fall den ersten "
                "Ausdruck!"));
            return;
        }
    }
    ui::showInformation(QStringLiteral("Rechnungseingang erfolgreich gebucht!"));
}

}  // namespace vx::accounting::openitems
