/*
 * Copies the positions of a customer's released delivery notes into the invoice being edited and
 * gives each note its new status. The click handler first collects the note numbers, then takes
 * the notes one by one, each in its own transaction, so one failing note does not undo the others.
 * The invoice head is only changed in its edit buffer, which a rollback does not reach; its
 * counters are therefore put back by hand.
 */
#include "document_editor/LieferscheinSammlung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionBulk.h"
#include "document_editor/PositionCopier.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/UebernahmeJournal.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <exception>
#include <optional>

namespace vx::beleg {

using db::Table;
using documents::bearbeitet;
using documents::feld;
using documents::leer;
using ui::DialogResult;

namespace {

constexpr int kLieferscheine = 3;
constexpr int kSammelrechnungErlaubt = 6;

QString mehrzahl(int n) {
    return n >= 2 ? QStringLiteral("en") : QString();
}

// Does nothing unless a record is being edited, so it can be called whatever point the failure
// struck.
void lieferscheinSammlungVerwerfen(Table& t) {
    if (bearbeitet(t))
        t.cancel();
}

// The second view of the documents on its own: no master, filter or range.
void frei(Table& link) {
    link.setMasterSource(nullptr);
    link.setFilterRecord({});
    link.setFiltered(false);
    link.cancelRange();
}

}  // namespace

// For example 3 and 1 give "3 Positionen aus 1 Lieferschein übernommen."
QString LieferscheinSammlungText(int positionen, int lieferscheine) {
    return QString::number(positionen) + QStringLiteral(" Position") + mehrzahl(positionen) +
           QStringLiteral(" aus ") + QString::number(lieferscheine) +
           QStringLiteral(" Lieferschein") + mehrzahl(lieferscheine) +
           QStringLiteral(" übernommen.");
}

LieferscheinSammlung::LieferscheinSammlung(Kontext& kontext, PositionCopier& copier)
    : k_(kontext), copier_(copier) {}

// Needs an invoice already in edit mode, because the copies write their counters into its head.
void LieferscheinSammlung::ButtonLieferscheineClick() {
    Table& b = k_.TBelege;
    if (!b.isOpen() || b.eof() || !bearbeitet(b))
        return;
    if (leer(b, "AdresseID") || feld(b, "AdresseID").asInteger() == 0) {
        ui::showError(QStringLiteral("Wählen Sie für die Rechnung erst eine Adresse."));
        return;
    }
    const DialogResult wahl = ui::askWithButtons(
        QStringLiteral("Positionen aus Lieferscheinen des Status \"Sammelrechnung erlaubt\" "
                       "dieses Kunden übernehmen."),
        ui::MessageKind::Confirmation, {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
        {QStringLiteral("&Alle"), QStringLiteral("nur &Projekt"), QString()});
    if (wahl != DialogResult::Yes && wahl != DialogResult::No)
        return;
    Table& p = k_.TBelegPositionen;
    // Copying appends to this same table, so a position still being edited is saved first.
    if (bearbeitet(p))
        p.post();
    bool gefunden = false;
    const QList<int> ids = offeneLieferscheine(wahl == DialogResult::No, gefunden);
    // Asks whether the customer has released notes at all. If there are some but none for the
    // chosen project, the run goes on with an empty list and reports zero.
    if (!gefunden) {
        ui::showInformation(QStringLiteral("Der Kunde hat keine offenen Lieferscheine!"));
        return;
    }
    int positionen = 0, lieferscheine = 0;
    {
        const PositionBulk bulk(k_);
        for (const int id : ids) {
            const int n = uebernehmen(id);
            // A negative result is a note not taken; zero is a note without positions, which still
            // counts as taken.
            if (n < 0)
                continue;
            positionen += n;
            ++lieferscheine;
        }
    }
    if (p.state() == db::State::Browse)
        p.refresh();
    ui::showInformation(LieferscheinSammlungText(positionen, lieferscheine));
    if (positionen > 0)
        k_.module().zustand().UebernommeneRechnung = true;
}

// `gefunden` is set by every note in the range, before the project is compared. With notes of
// project 5 only and an invoice of project 7, the project choice returns an empty list with
// `gefunden` true.
QList<int> LieferscheinSammlung::offeneLieferscheine(bool nurProjekt, bool& gefunden) {
    Table& b = k_.TBelege;
    Table& link = k_.TBelegeLink;
    const db::ViewGuard sicht(link);
    frei(link);
    link.setIndexName(QStringLiteral("StatusIdx"));
    const QVariantList schluessel = {kLieferscheine, kSammelrechnungErlaubt,
                                     feld(b, "AdresseID").asInteger()};
    link.setRange(schluessel, schluessel);
    QList<int> ids;
    gefunden = false;
    const int projekt = feld(b, "ProjektID").asInteger();
    for (link.first(); !link.eof(); link.next()) {
        gefunden = true;
        if (!nurProjekt || feld(link, "ProjektID").asInteger() == projekt)
            ids << feld(link, "ID").asInteger();
    }
    return ids;
}

// Returns -1 when the note is no longer released or its take-over failed.
int LieferscheinSammlung::uebernehmen(int id) {
    Table& b = k_.TBelege;
    Table& ziel = k_.TBelegPositionen;
    Table& link = k_.TBelegeLink;
    const db::ViewGuard sicht(link);
    frei(link);
    link.setIndexName(QString());
    // Another workstation may have taken it meanwhile.
    if (!link.findKey({kLieferscheine, id}) ||
        feld(link, "Status").asInteger() != kSammelrechnungErlaubt)
        return -1;
    // Each copied position moves these counters in the head, so their state before the note is
    // kept for the failure path.
    const QVariant anzahlVorher = feld(b, "Positionen").value(),
                   letzteVorher = feld(b, "LetzteID").value(),
                   barcodeVorher = feld(b, "Barcode").value();
    int anzahl = 0;
    QString fehler;
    {
        // Boxes of the copy wait for the end of the note's transaction.
        const ui::MessagesAfterwards spaeter;
        try {
            db::Transaction tx(*k_.dm().database());
            {
                const PositionBulk quelle(k_, kLieferscheine, id);
                Table& q = k_.TBelegPosSumme;
                for (q.first(); !q.eof(); q.next())
                    anzahl += positionKopieren(feld(q, "ID2").asInteger() > 0);
            }
            // A new invoice is not stored yet: should the program die before its save, the
            // next start puts the note back and removes the positions left without it.
            if (b.state() == db::State::Insert && !leer(b, "ID"))
                documents::UebernahmeJournal(k_.dm()).eintragen(
                    kLieferscheine, id, kSammelrechnungErlaubt, 13, feld(b, "GruppeID").asInteger(),
                    feld(b, "ID").asInteger());
            // Written in the same transaction as the copies, so a note never carries the new
            // status without its positions being stored, nor the reverse.
            link.edit();
            feld(link, "Status").setValue(13);
            feld(link, "StatusGruppe").setValue(9);
            link.post();
            tx.commit();
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
    }
    // Tests for null, not empty: an exception with an empty text still leaves a non-null string
    // and counts as a failure.
    if (fehler.isNull()) {
        // Told only after the commit, when the new status can no longer be rolled back.
        if (const auto& status = k_.module().hooks().setBelegStatus)
            status(kLieferscheine, id, 13);
        return anzahl;
    }
    // Rolled back: none of the note's positions stays, so the head counts none of them.
    lieferscheinSammlungVerwerfen(ziel);
    // Both open edits are dropped before the refresh, which then removes the rolled-back rows from
    // view.
    lieferscheinSammlungVerwerfen(link);
    ziel.refresh();
    feld(b, "Positionen").setValue(anzahlVorher);
    feld(b, "LetzteID").setValue(letzteVorher);
    feld(b, "Barcode").setValue(barcodeVorher);
    core::ReportError(QStringLiteral("ButtonLieferscheineClick"), QString::number(id),
                      QStringLiteral("Lieferschein Nummer ") + QString::number(id) +
                          QStringLiteral(" konnte nicht übernommen werden!|") + fehler);
    return -1;
}

int LieferscheinSammlung::positionKopieren(bool element) {
    Table& b = k_.TBelege;
    Table& ziel = k_.TBelegPositionen;
    // An element takes the number of the main position copied last.
    if (element)
        feld(b, "LetzteID").setValue(feld(b, "LetzteID").asInteger() - 1);
    int anzahl = 0;
    // The second pass runs only when positions are to be doubled, and gives the copy a record of
    // its own.
    for (const bool zweite : {false, true}) {
        if (zweite && !k_.uebernahme.PositionDoppelt)
            break;
        ziel.append();
        copier_.CopyPosition(2, zweite, true);
        // Read before the save: a saved element leaves the filtered view of the positions.
        const QVariant pos = feld(ziel, "ID").value(), barcode = feld(ziel, "Barcode").value();
        ziel.post();
        // The head takes over the numbers of the saved copy, so the next one continues from there.
        feld(b, "LetzteID").setValue(pos);
        feld(b, "Barcode").setValue(barcode);
        ++anzahl;
    }
    // Counts every record added, elements and doubles included: from 5, one doubled position leads
    // to 7.
    feld(b, "Positionen").setValue(feld(b, "Positionen").asInteger() + anzahl);
    return anzahl;
}

}  // namespace vx::beleg
