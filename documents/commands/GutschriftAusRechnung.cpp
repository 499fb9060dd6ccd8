/*
 * Copies the current invoice into a new document of group 5, head first and positions after it in
 * one transaction, and then prints, books and returns to the invoice as the options say. Printing
 * and booking come after the commit, so when they fail the new document stays stored. The steps
 * share the TBelege cursor, and aufBeleg puts it back on the wanted document after steps that may
 * move it.
 */
#include "documents/commands/GutschriftAusRechnung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QScopedValueRollback>
#include <QSet>
#include <memory>

namespace vx::documents {

namespace {

// Never taken from the invoice: the key, the instalment fields and the audit stamps. The export
// mark would make the credit note count as exported already.
const QSet<QString>& ohneKopffelder() {
    static const QSet<QString> felder{QStringLiteral("ID"),
                                      QStringLiteral("Abschlag"),
                                      QStringLiteral("AbschlagNetto"),
                                      QStringLiteral("AbschlagMwSt"),
                                      QStringLiteral("AbschlagAnzahl"),
                                      QStringLiteral("ErfasstBenutzerID"),
                                      QStringLiteral("ErfasstDatum"),
                                      QStringLiteral("GeaendertBenutzerID"),
                                      QStringLiteral("GeaendertDatum"),
                                      QStringLiteral("StatusExport")};
    return felder;
}

// Apart from Checked, these fields are filled from the new head in positionenKopieren. ID and ID2
// are not listed, so the positions keep the invoice's numbering.
const QSet<QString>& ohnePositionsfelder() {
    static const QSet<QString> felder{QStringLiteral("BelegGruppeID"), QStringLiteral("BelegID"),
                                      QStringLiteral("Belegdatum"),    QStringLiteral("BelegArtID"),
                                      QStringLiteral("BelegStatus"),   QStringLiteral("Checked")};
    return felder;
}

// A cursor of its own, so walking and appending leave the data module's position cursor where it
// stands.
std::unique_ptr<db::Table> positionen(TDatenModul& dm) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(dm.TBelegPositionen->folder());
    t->setTableName(QStringLiteral("BelegPositionen"));
    t->open();
    return t;
}

}  // namespace

GutschriftAusRechnung::GutschriftAusRechnung(TDatenModul& dm, DocumentModule& module,
                                             GutschriftDienste dienste)
    : dm_(dm), module_(module), dienste_(std::move(dienste)) {}

void GutschriftAusRechnung::RechnungGutschreiben() {
    db::Table& t = *dm_.TBelege;
    if (!moeglich() || !t.isOpen() || t.isEmpty() || feld(t, "GruppeID").asInteger() != 4)
        return;
    // The right is asked for group 5, which is written, not for the invoice's group 4.
    if (!darfBelegSchreiben(5))
        return;
    // A cancelled dialog or another kind ends here, before anything is written.
    const std::optional<GutschriftOptionen> o = dienste_.wahl();
    if (!o || (o->Art != 7 && o->Art != 8))
        return;
    // The print-data right may be withdrawn for the print; it comes back in every case.
    bool& druckRecht = core::BenutzerRechte().DruckdatenBearbeiten;
    // The right can only be lowered: true with DruckenOhneDialog set becomes false, while a right
    // already false stays false.
    const QScopedValueRollback<bool> druckRechtZurueck(druckRecht,
                                                       druckRecht && !o->DruckenOhneDialog);
    const db::ControlsGuard ruhig(t);
    // Read now, because the append moves the cursor off the invoice and the later steps still need
    // its key, kind and date.
    const Quelle q{4, feld(t, "ID").asInteger(), feld(t, "ArtID").asInteger(),
                   feld(t, "Belegdatum").asDate()};
    module_.zustand().UebernahmeQuelle = {q.gruppe, q.id};
    int id = 0;
    {
        // The credit note with all its positions, or nothing of it.
        db::Transaction ta(*dm_.database());
        try {
            id = kopfAnlegen(q, o->Art);
            // Without a number nothing is committed, and the command ends without a further
            // message.
            if (id <= 0)
                return;
            positionenKopieren(q, id, o->Art);
            ta.commit();
        } catch (...) {
            // The rollback comes before the cursor goes back, so the list is refreshed from the
            // restored data.
            ta.rollback();
            aufBeleg(q.gruppe, q.id);
            throw;
        }
    }
    // The list changes to group 5 first, since a list showing just invoices would not find the new
    // document.
    if (dienste_.gruppeWaehlen)
        dienste_.gruppeWaehlen(5);
    if (!aufBeleg(5, id)) {
        ui::showError(QStringLiteral("Neue Gutschrift nicht lokalisiert!"));
        return;
    }
    // The way back is taken only when all that was asked went through; otherwise the user stays on
    // the credit note to finish it.
    if (druckenUndBuchen(*o) && o->ZurRechnung) {
        if (dienste_.gruppeWaehlen)
            dienste_.gruppeWaehlen(q.gruppe);
        aufBeleg(q.gruppe, q.id);
    }
}

int GutschriftAusRechnung::kopfAnlegen(const Quelle& q, int art) {
    db::Table& t = *dm_.TBelege;
    // Collected before the append, after which the cursor's fields belong to the new row.
    QList<std::pair<QString, QVariant>> werte;
    for (const db::Field* f : t.fields())
        if (!f->isCalculated() && !ohneKopffelder().contains(f->fieldName()))
            werte.append({f->fieldName(), f->value()});
    t.append();
    try {
        for (const auto& [name, wert] : werte)
            feld(t, name).setValue(wert);
        // These values come after the copy because they replace what it brought along, such as
        // group 4 by 5 and the invoice's status by 1.
        feld(t, "Status").setValue(1);
        feld(t, "UebernommenAusArtID").setValue(q.art);
        feld(t, "UebernommenAusID").setValue(q.id);
        feld(t, "GruppeID").setValue(5);
        feld(t, "ArtID").setValue(art);
        feld(t, "Summendruck").setValue(true);
        feld(t, "StatusExport").setValue(0);
        // Called after the copy, which would otherwise write the invoice's texts over the new
        // ones.
        if (dienste_.textbausteine)
            dienste_.textbausteine(art);
        feld(t, "Belegdatum").setValue(dienste_.heute ? dienste_.heute() : QDate::currentDate());
        if (!dienste_.nummerVergeben()) {
            // nummerVergeben may have cancelled the insert itself, so it is cancelled only while
            // still open.
            if (bearbeitet(t))
                t.cancel();
            return 0;
        }
        // Taken while the new row is surely the current one; the positions and the later search
        // depend on it.
        const int id = feld(t, "ID").asInteger();
        t.post();
        return id;
    } catch (...) {
        if (bearbeitet(t))
            t.cancel();
        throw;
    }
}

void GutschriftAusRechnung::positionenKopieren(const Quelle& q, int id, int art) {
    // Totals and checks of single positions would only redo what the invoice holds.
    SchalterGuard schalter(module_.schalter());
    schalter->SummenAutomatik = false;
    schalter->PositionsPruefung = false;
    const QScopedValueRollback<bool> preise(module_.zustand().PreisPruefungAktiv, false);
    std::unique_ptr<db::Table> quelle = positionen(dm_);
    // Both ends of the range are the same key, so the walk sees the positions of this one invoice.
    quelle->setRange({q.gruppe, q.id}, {q.gruppe, q.id});
    std::unique_ptr<db::Table> ziel = positionen(dm_);
    for (quelle->first(); !quelle->eof(); quelle->next()) {
        ziel->append();
        try {
            for (const db::Field* f : quelle->fields())
                if (!f->isCalculated() && !ohnePositionsfelder().contains(f->fieldName()))
                    feld(*ziel, f->fieldName()).setValue(f->value());
            // The new head's key and data, set after the copy so that the position hangs on the
            // credit note.
            feld(*ziel, "BelegGruppeID").setValue(5);
            feld(*ziel, "BelegID").setValue(id);
            feld(*ziel, "BelegArtID").setValue(art);
            feld(*ziel, "BelegStatus").setValue(1);
            feld(*ziel, "Belegdatum").setValue(feld(*dm_.TBelege, "Belegdatum").value());
            // Links the position back to its origin: position 3 of invoice 1200 gets group 4,
            // document 1200 and ID 3.
            feld(*ziel, "UebernahmeGruppeID").setValue(q.gruppe);
            feld(*ziel, "UebernahmeBelID").setValue(q.id);
            feld(*ziel, "UebernahmeID").setValue(feld(*quelle, "ID").value());
            feld(*ziel, "UebernahmeID2").setValue(feld(*quelle, "ID2").value());
            feld(*ziel, "UebernahmeBarcode").setValue(feld(*quelle, "Barcode").value());
            feld(*ziel, "UebernahmeDatum").setValue(q.datum);
            // The copy may carry the invoice's booked mark, and the new position has not been
            // booked yet.
            feld(*ziel, "Gebucht").setValue(false);
            feld(*ziel, "ExternAdresseID").clear();
            ziel->post();
        } catch (...) {
            ziel->cancel();
            throw;
        }
    }
    // The rows were written through another cursor, so the shared one has to read them anew.
    dm_.TBelegPositionen->refresh();
}

// Reads the list afresh and searches only when the cursor is not already there. False means that
// the list does not show the document.
bool GutschriftAusRechnung::aufBeleg(int gruppe, int id) {
    db::Table& t = *dm_.TBelege;
    t.refresh();
    return (feld(t, "GruppeID").asInteger() == gruppe && feld(t, "ID").asInteger() == id) ||
           t.locate(QStringLiteral("GruppeID;ID"), {gruppe, id});
}

// True when everything asked for went through, and so also when neither print nor booking was
// asked for.
bool GutschriftAusRechnung::druckenUndBuchen(const GutschriftOptionen& o) {
    db::Table& t = *dm_.TBelege;
    const int id = feld(t, "ID").asInteger();
    if (o.Drucken) {
        if (!dienste_.buchung.druck) {
            ui::showError(QStringLiteral("Der Druck steht nicht zur Verfügung!"));
            return false;
        }
        dienste_.buchung.druck->BelegDrucken(belegDatenLesen(t));
        if (!aufBeleg(5, id))
            return false;
    }
    if (!o.Buchen)
        return true;
    // Read after the print, which shows its success by status 2. A new document starts at 1, so
    // booking without a print is refused below.
    const int status = feld(t, "Status").asInteger();
    if (o.Art == 7 && status != 2) {
        ui::showError(QStringLiteral("Die Gutschrift muß vor der Lagerbuchung gedruckt werden!"));
        return false;
    }
    if (o.Art == 8 && status != 2) {
        ui::showError(QStringLiteral("Die Gutschrift muß vor der Buchung gedruckt werden!"));
        return false;
    }
    // Stock return first (invoice correction), then the credit: booking walks both steps.
    BelegBuchung(dm_, dienste_.buchung).BelegBuchen(false);
    if (!aufBeleg(5, id))
        return false;
    const int neu = feld(t, "Status").asInteger();
    // Still at 2 after the booking call: the stock return did not take place, so the credit could
    // not follow.
    if (o.Art == 7 && neu == 2)
        ui::showError(
            QStringLiteral("Vor der Gutschriften-Buchung muß die Lagerbuchung erfolgen!"));
    // Only 8 and 9 count as booked; with another status the user stays on the document.
    return neu == 8 || neu == 9;
}

}  // namespace vx::documents
