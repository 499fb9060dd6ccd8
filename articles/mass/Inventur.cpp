#include "articles/mass/Inventur.h"

#include "articles/stocktaking/StockTakingActions.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <exception>

namespace vx::articles {

namespace {

void setzeStatus(db::Table& m, int status) {
    m.edit();
    m.fieldByName("InventurStatus").setValue(status);
    m.post();
}

QString datumText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

InventurAblauf::InventurAblauf(TDatenModul& dm, batch::BatchRunner& runner)
    : dm_(dm), runner_(runner) {}

bool InventurAblauf::mandant() {
    return !runner_.isBusy() &&
           core::CheckHauptmandant(dm_.Mandant.EigeneArtikelDaten, dm_.Mandant.ArtikelMandantID) &&
           core::SetLastMandant(dm_, false);
}

bool InventurAblauf::InventurVorbereiten() {
    if (!mandant())
        return false;
    db::Table& m = *dm_.TMandanten;
    const int status = m.fieldByName("InventurStatus").asInteger();
    if (status == 2) {
        ui::showError(QStringLiteral(
            "Die Buchung der letzten Inventur wurde nicht vollständig durchgeführt!"));
        return false;
    }
    if (status == 1)
        return true;
    // The counts of the last stock-taking are reset before new ones are entered.
    if (!runner_.isRegistered(kAktionInventurZuruecksetzen) ||
        !runner_.SetAktion(kAktionInventurZuruecksetzen))
        return false;
    runner_.state().ParamID = 0;
    runner_.Execute();
    if (!runner_.state().JobOk)
        return false;
    setzeStatus(m, 1);
    return true;
}

InventurAblauf::Buchung InventurAblauf::BookInventur(const QDate& datum, bool alleLoeschen) {
    if (runner_.isBusy() || !runner_.isRegistered(kAktionInventurBuchen) || !mandant())
        return Buchung::NichtGestartet;
    db::Table& m = *dm_.TMandanten;
    runner_.state().JobOk = true;
    if (m.fieldByName("InventurStatus").asInteger() == 1) {
        m.edit();
        m.fieldByName("InventurStatus").setValue(2);
        m.fieldByName("InventurDatum").setValue(datum);
        m.fieldByName("InventurAltbestand").setValue(alleLoeschen ? 2 : 0);
        m.post();
        InventurDatumLetzte = datum;
    }
    const int altbestand = m.fieldByName("InventurAltbestand").asInteger();
    if (!runner_.SetAktion(kAktionInventurBuchen))
        return Buchung::NichtGestartet;
    runner_.state().ParamID = altbestand;
    InventurAltbestandBehalten = altbestand == 0;
    runner_.Execute();
    InventurAltbestandBehalten = false;
    bool beendet = runner_.state().JobOk;
    if (beendet) {
        try {
            setzeStatus(m, 0);
            ui::showInformation(QStringLiteral("Inventurbuchung erfolgreich abgeschossen!"));
        } catch (const std::exception&) {
            if (m.state() != db::State::Browse)
                m.cancel();
            beendet = false;
        }
    }
    if (beendet)
        return Buchung::Beendet;
    ui::showError(QStringLiteral("Fehler bei der Buchung der Inventur!\rVelmarix wird beendet!"));
    return Buchung::NichtBeendet;
}

NeuBuchung BestaendeNeuBuchen(const QDate& letzte) {
    const QString s1 = letzte.isValid()
                           ? QStringLiteral(" seit letzter Inventur vom ") + datumText(letzte)
                           : QString();
    const QString s2 = letzte.isValid() ? QStringLiteral(" seit letzter Inventur") : QString();
    return {kAktionBestaendeNeuBuchen,
            QStringLiteral("Alle Bestände") + s1 + QStringLiteral(" neu buchen?"),
            QStringLiteral("Artikel-Bestände neu buchen"),
            QStringLiteral("Artikel-Bestände") + s2 + QStringLiteral(" neu buchen"),
            QStringLiteral("Bestände") + s2 + QStringLiteral(" neu buchen"),
            QStringLiteral("Artikel-Bestände neu buchen.txt"),
            QStringLiteral("BeständeNeuBuchen"),
            QStringLiteral("Fehler bei der Buchung!\rDamit die Bestände stimmen, müssen Sie den "
                           "Vorgang wiederholen!"),
            QStringLiteral("Bestände neu gebucht, ")};
}

NeuBuchung ReservierungenNeuBuchen() {
    const QString name = QStringLiteral("Reservierungen neu buchen");
    return {kAktionReservierungenNeuBuchen,
            QStringLiteral("Alle ") + name + QLatin1Char('?'),
            name,
            name,
            name,
            name + QStringLiteral(".txt"),
            QStringLiteral("ReservierungenNeuBuchen"),
            QStringLiteral("Fehler bei der Buchung!\rDamit die Reservierungen stimmen, müssen Sie "
                           "den Vorgang wiederholen!"),
            QStringLiteral("Reservierungen neu gebucht, ")};
}

NeuBuchung UmsaetzeNeuBuchen(int jahr) {
    const QString y = QString::number(jahr);
    const QString name = QStringLiteral("Artikel-Umsätze ") + y + QStringLiteral(" neu buchen");
    return {kAktionUmsaetzeNeuBuchen,
            QStringLiteral("Alle Umsätze für ") + y + QStringLiteral(" neu buchen?"),
            name,
            name,
            QStringLiteral("Umsätze ") + y + QStringLiteral(" neu buchen"),
            name + QStringLiteral(".txt"),
            QStringLiteral("Umsätze") + y + QStringLiteral("NeuBuchen"),
            QStringLiteral("Fehler bei der Buchung!\rDamit die Umsätze für ") + y +
                QStringLiteral(" stimmen, müssen Sie den Vorgang wiederholen!"),
            QStringLiteral("Umsätze neu gebucht, ")};
}

QString AbweichungText(int n) {
    if (n == 0)
        return QStringLiteral("keine Abweichung gefunden");
    if (n == 1)
        return QStringLiteral("eine Abweichung gefunden");
    return QString::number(n) + QStringLiteral(" Abweichungen gefunden");
}

QString NeuBuchungMeldung(const NeuBuchung& b, int abweichungen, bool beendet) {
    // A job that did not finish is never reported as done.
    const QString kopf = beendet ? b.kopf : QStringLiteral("Abbruch nach Fehler!\r");
    return kopf + AbweichungText(abweichungen) +
           QStringLiteral("!\rProtokoll in der allgemeinen Dateiablage der Artikel abgelegt.");
}

}  // namespace vx::articles
