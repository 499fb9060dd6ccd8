// Cancelling the receivable of an invoice and the credit of a credit note: the allocations go
// back to their payments and open items, the receivable stays as cancelled.
#include "accounting/FibuDaten.h"
#include "accounting/FibuDienste.h"
#include "accounting/StornoPruefen.h"
#include "accounting/records/StornoPruefung.h"
#include "accounting/records/ZahlungStornieren.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <vector>

namespace vx::accounting {

using documents::BelegDaten;
using documents::feld;

namespace {

// Export states from 2 on are reversals already made: they are neither checked nor given back
// a second time.
bool storniert(db::Table& buchung) {
    return feld(buchung, "FiBuExport").asInteger() >= 2;
}

// An allocation leaves: an exported one stays as reversed, so that the accounting sees the
// reversal; any other is deleted.
void buchungEntfernen(db::Table& buchung) {
    if (feld(buchung, "FiBuExport").asInteger() == 1) {
        buchung.edit();
        feld(buchung, "FiBuExport").setValue(2);
        buchung.post();
    } else {
        buchung.deleteRecord();
    }
}

// The allocations that are not reversed of the open item `id` (index OffenePostenIdx) or of the
// payment `id` (primary index), on the allocations cursor.
std::vector<db::Bookmark> buchungenVon(db::Table& buchungen, const QString& index, int id) {
    buchungen.setIndexName(index);
    buchungen.setRange({id}, {id});
    std::vector<db::Bookmark> marken;
    for (buchungen.first(); !buchungen.eof(); buchungen.next())
        if (!storniert(buchungen))
            marken.push_back(buchungen.bookmark());
    return marken;
}

const QString kVerrechnungAufPosten =
    QStringLiteral("Mindestens eine Verrechnung auf den zugehörigen Offenen Posten");

QPair<int, int> buchungSchluessel(db::Table& buchung) {
    return {feld(buchung, "ZahlungID").asInteger(), feld(buchung, "OffenePostenID").asInteger()};
}

// The items of the document `b` not cancelled yet, on the items cursor.
std::vector<db::Bookmark> postenVon(db::Table& op, const BelegDaten& b) {
    op.setIndexName(QStringLiteral("BelegIdx"));
    op.setRange({QStringLiteral("O"), b.ID}, {QStringLiteral("O"), b.ID});
    std::vector<db::Bookmark> posten;
    for (op.first(); !op.eof(); op.next())
        if (feld(op, "Status").asString() != u"S")
            posten.push_back(op.bookmark());
    return posten;
}

// Takes the allocations of the current item back into their payments' free amounts. The
// questions came before the step (`gefragt`); an allocation handed to accounting since refuses.
bool postenStornieren(FibuDaten& d, const QHash<QPair<int, int>, int>& gefragt, QString& fehler) {
    db::Table& op = *d.offenePosten;
    db::Table& buchungen = *d.zahlungBuchungen;
    db::Table& zahlungen = *d.zahlungen;
    const int opId = feld(op, "ID").asInteger();
    const std::vector<db::Bookmark> marken =
        buchungenVon(buchungen, QStringLiteral("OffenePostenIdx"), opId);
    for (const db::Bookmark& m : marken) {
        buchungen.gotoBookmark(m);
        if (!records::StornoNachpruefen(gefragt.value(buchungSchluessel(buchungen), 0),
                                        feld(buchungen, "FiBuExport").asInteger(),
                                        kVerrechnungAufPosten, fehler))
            return false;
    }
    double bezahlt = 0, skonto = 0;
    for (const db::Bookmark& m : buchungenVon(buchungen, QStringLiteral("OffenePostenIdx"), opId)) {
        buchungen.gotoBookmark(m);
        // An allocation whose payment is gone stays where it is.
        if (!zahlungen.locate(QStringLiteral("ID"), {feld(buchungen, "ZahlungID").value()}))
            continue;
        const double betrag = feld(buchungen, "Betrag").asFloat();
        zahlungen.edit();
        feld(zahlungen, "BetragFrei")
            .setValue(d.runden(feld(zahlungen, "BetragFrei").asFloat() + betrag));
        zahlungen.post();
        bezahlt += betrag;
        skonto += feld(buchungen, "BetragSkonto").asFloat();
        buchungEntfernen(buchungen);
    }
    buchungen.cancelRange();
    op.edit();
    feld(op, "BisherBezahlt").setValue(d.runden(feld(op, "BisherBezahlt").asFloat() - bezahlt));
    feld(op, "BisherBezahltSkonto")
        .setValue(d.runden(feld(op, "BisherBezahltSkonto").asFloat() - skonto));
    feld(op, "Status").setValue(QStringLiteral("S"));
    op.post();
    return true;
}

}  // namespace

bool FibuDienste::OPStornierenFragen(const BelegDaten& b) {
    gefragt_.clear();
    FibuDaten d(dm_);
    db::Table& op = *d.offenePosten;
    db::Table& buchungen = *d.zahlungBuchungen;
    for (const db::Bookmark& m : postenVon(op, b)) {
        op.gotoBookmark(m);
        for (const db::Bookmark& z : buchungenVon(buchungen, QStringLiteral("OffenePostenIdx"),
                                                  feld(op, "ID").asInteger())) {
            buchungen.gotoBookmark(z);
            const int stand = feld(buchungen, "FiBuExport").asInteger();
            if (!records::StornoVorbereiten(stand, kVerrechnungAufPosten, true)) {
                gefragt_.clear();
                return false;
            }
            gefragt_.insert(buchungSchluessel(buchungen), stand);
        }
    }
    return true;
}

bool FibuDienste::OPStornieren(const BelegDaten& b, QString& fehler) {
    core::BookingLockGuard sperre(dm_.bookingLock(), 1);
    if (!sperre)
        return false;
    FibuDaten d(dm_);
    db::Table& op = *d.offenePosten;
    const std::vector<db::Bookmark> posten = postenVon(op, b);
    if (posten.empty()) {
        // The document is cancelled all the same.
        ui::showError(QStringLiteral("Zugehöriger Offener Posten nicht gefunden!"));
        return true;
    }
    for (const db::Bookmark& m : posten) {
        op.gotoBookmark(m);
        if (!postenStornieren(d, gefragt_, fehler))
            return false;
    }
    return true;
}

bool FibuDienste::OPVorhanden(const BelegDaten& b) {
    FibuDaten d(dm_);
    db::Table& op = *d.offenePosten;
    op.setIndexName(QStringLiteral("BelegIdx"));
    op.setRange({QStringLiteral("O"), b.ID}, {QStringLiteral("O"), b.ID});
    for (op.first(); !op.eof(); op.next())
        if (feld(op, "Status").asString() != u"S")
            return true;
    return false;
}

bool FibuDienste::VerbindlichkeitStornieren(const BelegDaten& b, QChar art, QString& fehler) {
    // Supplier credits are cancelled on their liability.
    if (art != u'O')
        return false;
    core::BookingLockGuard sperre(dm_.bookingLock(), 2);
    if (!sperre)
        return false;
    FibuDaten d(dm_);
    db::Table& z = *d.zahlungen;
    z.setIndexName(QStringLiteral("BelegIdx"));
    if (!z.findKey({QStringLiteral("O"), b.ID}))
        return true;
    db::Table& buchungen = *d.zahlungBuchungen;
    for (const db::Bookmark& m : buchungenVon(buchungen, {}, feld(z, "ID").asInteger())) {
        buchungen.gotoBookmark(m);
        if (!StornoPruefen(feld(buchungen, "FiBuExport").asInteger(),
                           QStringLiteral("Mindestens eine Verrechnung der Gutschrift"), false,
                           fehler))
            return false;
    }
    records::ZahlungStorno storno;
    storno.GefragterExport = feld(z, "FiBuExport").asInteger();
    return records::ZahlungStornierenSchritt(dm_, feld(z, "ID").asInteger(), storno, fehler);
}

}  // namespace vx::accounting
