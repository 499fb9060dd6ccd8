/*
 * Keeps a list of scanned stock cards that are to be moved between storage places, from the first
 * scan to the final booking. A list is the set of TLagerBuchung records with the same date and
 * number; aufListe() narrows the shared table to it, and the other methods work within that range.
 * oeffnen() or laden() has to choose the list before anything else is called. The counters and
 * flags in the object follow the table, and the writing methods update them only after the change
 * has gone through. Lookups use cursors of their own, so the position in the list is kept.
 */
#include "stock/transfer/LagerBuchungsListe.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <cmath>

namespace vx::stock {

using documents::feld;

namespace {

// The three arrays run in the same order, since the copying loops pair them by index.
const char* const kPlatz[] = {"LagerOrtIDa", "Regal", "Boden", "Platz"};
const char* const kAb[] = {"AbLagerOrtIDa", "AbLagerRegal", "AbLagerBoden", "AbLagerPlatz"};
const char* const kZu[] = {"ZuLagerOrtIDa", "ZuLagerRegal", "ZuLagerBoden", "ZuLagerPlatz"};

bool fragen(ui::MessageKind art, const QString& text) {
    ui::MessageRequest r;
    r.kind = art;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    // Any answer other than Yes, such as a closed dialog, counts as no.
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

}  // namespace

LagerBuchungsListe::LagerBuchungsListe(TDatenModulLager& m) : m_(m) {}

// A separate table object on the same data: ranges, indexes and moves on it do not touch the table
// passed in. The caller owns it.
std::unique_ptr<db::Table> LagerBuchungsListe::cursor(const db::Table& like) const {
    auto t = std::make_unique<db::Table>(*m_.dm().database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

void LagerBuchungsListe::aufListe() {
    db::Table& b = m_.TLagerBuchung;
    // The range values are date and number, so they only fit the default index, which must be back
    // in place first.
    if (!b.indexName().isEmpty())
        b.setIndexName(QString());
    b.setRange({datum_, nummer_}, {datum_, nummer_});
}

bool LagerBuchungsListe::oeffnen(const QDate& heute) {
    datum_ = heute;
    nummer_ = 1;
    zaehler_ = geloescht_ = 0;
    gebucht_ = false;
    // True while the list has no entry; its number is then provisional and is drawn again with the
    // first entry.
    neu_ = true;
    try {
        const auto b = cursor(m_.TLagerBuchung);
        // In the default order the last record belongs to the newest list, so it alone decides:
        // unfinished means go on, finished today means the next number, anything else means number
        // 1 for today.
        b->last();
        if (!b->isEmpty() && feld(*b, "Gebucht").asInteger() != 1) {
            // The last list is not finished: it goes on, on its own day.
            datum_ = feld(*b, "Datum").asDate();
            nummer_ = feld(*b, "Nr").asInteger();
            zaehler_ = feld(*b, "LfdNr").asInteger();
            neu_ = false;
            if (datum_ != heute)
                ui::showWarning(QStringLiteral("Nicht abgeschlossenen Scan vom ") +
                                datum_.toString(QStringLiteral("dd.MM.yyyy")) +
                                QStringLiteral(" gefunden!"));
        } else if (!b->isEmpty() && feld(*b, "Datum").asDate() == heute) {
            nummer_ = feld(*b, "Nr").asInteger() + 1;
        }
        aufListe();
        if (!neu_) {
            // Running numbers are not closed up after a deletion, so the difference is the number
            // of deleted entries: last number 7 with 5 records gives 2.
            geloescht_ = zaehler_ - int(m_.TLagerBuchung.recordCount());
            m_.TLagerBuchung.last();
        }
        return true;
    } catch (const std::exception&) {
        ui::showError(QStringLiteral("Fehler bei der Initialisierung der Datenquelle!"));
        return false;
    }
}

// Looks at the current entry only, so the answer depends on where the table stands.
bool LagerBuchungsListe::mitLieferschein() const {
    db::Table& b = m_.TLagerBuchung;
    return !b.isEmpty() && !b.fieldByName(QStringLiteral("BelegID")).isNull();
}

bool LagerBuchungsListe::scanBuchen(const ScanZeichen& z, const QString& text) {
    if (mitLieferschein()) {
        ui::showError(QStringLiteral(
            "Für diese Positionen wurden bereits Lieferscheine angelegt!\rEs können keine "
            "Positionen hinzugebucht werden. Buchen Sie diese Artikel und beginnen Sie erneut."));
        return false;
    }
    // Ends the scan without a message of its own.
    if (core::NurLesen())
        return false;
    const ScanKarte k = ScanKarteLesen(z, text);
    if (!k.lagerArtikelId) {
        ui::showError(k.fehler);
        return false;
    }
    return eintragAnlegen(*k.lagerArtikelId);
}

bool LagerBuchungsListe::eintragAnlegen(int lagerArtikelId) {
    const auto karte = cursor(m_.TLagerArtikel);
    if (!karte->findKey({lagerArtikelId})) {
        ui::showError(ScanKarteUnbekannt(QString::number(lagerArtikelId)));
        return false;
    }
    const QString artikel = feld(*karte, "ArtikelIDa").asString();
    // The source: the article's only stock-keeping place, else none yet.
    const auto quellen = cursor(m_.TLagerArtikel);
    quellen->setIndexName(QStringLiteral("ArtikelIdx"));
    quellen->setRange({artikel}, {artikel});
    int gefunden = 0;
    QVariantList quelle;
    // Two hits are enough to know that the source is not unique, so the search stops there. Places
    // marked KeinBestand do not count.
    for (quellen->first(); !quellen->eof() && gefunden < 2; quellen->next()) {
        if (feld(*quellen, "KeinBestand").asInteger() != 0)
            continue;
        if (++gefunden == 1) {
            // The ID comes first and the four place fields follow, which is why they are read back
            // with an offset of one.
            quelle = {feld(*quellen, "ID").value()};
            for (const char* f : kPlatz)
                quelle << feld(*quellen, f).value();
        }
    }
    db::Table& b = m_.TLagerBuchung;
    const int nummerVorher = nummer_;
    try {
        db::Transaction tx(*m_.dm().database());
        // Numbers are drawn from what the table holds now, so workstations scanning at once
        // never take the same one.
        const auto zeilen = cursor(b);
        if (neu_) {
            // Narrowed to the day alone, the last record carries the highest list number: if list
            // 2 exists, this one becomes 3.
            zeilen->setRange({datum_}, {datum_});
            zeilen->last();
            nummer_ = zeilen->isEmpty() ? 1 : feld(*zeilen, "Nr").asInteger() + 1;
            aufListe();
        }
        zeilen->setRange({datum_, nummer_}, {datum_, nummer_});
        zeilen->last();
        // Taking the higher of the two keeps a deleted number from being used again: after 7 was
        // deleted the table ends at 6, but zaehler_ still says 7, so the next is 8. If another
        // workstation has already written 9, it is 10.
        const int lfd =
            std::max(zaehler_, zeilen->isEmpty() ? 0 : feld(*zeilen, "LfdNr").asInteger()) + 1;
        b.append();
        feld(b, "Datum").setValue(datum_);
        feld(b, "Nr").setValue(nummer_);
        feld(b, "LfdNr").setValue(lfd);
        feld(b, "ArtikelIDa").setValue(artikel);
        feld(b, "ZuLagerArtikelID").setValue(lagerArtikelId);
        for (size_t i = 0; i < 4; ++i)
            feld(b, kZu[i]).setValue(feld(*karte, kPlatz[i]).value());
        feld(b, "Menge").setValue(feld(*karte, "BedarfMenge").value());
        // An entry added to a list that has its notes gets none: the next booking makes its own.
        if (gebucht_)
            feld(b, "Gebucht").setValue(1);
        // With no source or several, the source fields stay empty and pruefen() refuses the list
        // until they are filled.
        if (gefunden == 1) {
            feld(b, "AbLagerArtikelID").setValue(quelle[0]);
            for (size_t i = 0; i < 4; ++i)
                feld(b, kAb[i]).setValue(quelle[qsizetype(i) + 1]);
        }
        b.post();
        tx.commit();
        // Only now is the entry certain; after a failure the counter and neu_ must still describe
        // the list as it was.
        zaehler_ = lfd;
        neu_ = false;
        return true;
    } catch (const std::exception&) {
        // A failed post leaves the table in insert state, and the half-filled record must go
        // before the range can be set again.
        if (b.state() == db::State::Insert)
            b.cancel();
        // The number drawn for a new list was not used, so the old one and its range come back.
        if (neu_ && nummer_ != nummerVorher) {
            nummer_ = nummerVorher;
            aufListe();
        }
        ui::showError(QStringLiteral("Fehler bei der Anlage des Buchungssatzes!"));
        return false;
    }
}

bool LagerBuchungsListe::eintragLoeschen(bool aenderungsModus) {
    db::Table& b = m_.TLagerBuchung;
    if (b.isEmpty())
        return false;
    const bool beleg = mitLieferschein();
    // Once there is a delivery note, deleting is possible only in change mode, and then only after
    // a second question.
    if (beleg && !aenderungsModus) {
        ui::showError(QStringLiteral(
            "Es wurde bereits ein Lieferschein erzeugt.\rLöschen nicht mehr möglich!"));
        return false;
    }
    const QString eintrag = feld(b, "ArtikelIDa").asString() + u' ' +
                            feld(b, "Suchbegriff").asString() + QStringLiteral(", ") +
                            feld(b, "Menge").asString() + QStringLiteral(", ") +
                            feld(b, "ZuLager").asString();
    if (!fragen(ui::MessageKind::Confirmation, QStringLiteral("Den Eintrag \"") + eintrag +
                                                   QStringLiteral("\" wirklich löschen?")))
        return false;
    if (beleg && !fragen(ui::MessageKind::Confirmation,
                         QStringLiteral("Es wurde bereits ein Lieferschein erzeugt.\rDieser muß "
                                        "von Hand geändert werden!\rGanz sicher, dass Sie diesen "
                                        "Artikel aus der Liste löschen wollen?")))
        return false;
    b.deleteRecord();
    // zaehler_ stays as it is, so the number of the deleted entry is not given out again.
    ++geloescht_;
    return true;
}

bool LagerBuchungsListe::verwerfen() {
    db::Table& b = m_.TLagerBuchung;
    if (mitLieferschein())
        return false;
    if (b.isEmpty()) {
        ui::showInformation(QStringLiteral("Die Liste ist leer."));
        return false;
    }
    if (!fragen(ui::MessageKind::Confirmation, QStringLiteral("Alle gescannten Karten verwerfen?")))
        return false;
    // The question is turned round: here Yes means keeping the list.
    if (fragen(ui::MessageKind::Warning, QStringLiteral("Vielleicht doch anders überlegt?")))
        return false;
    // All or none of the list goes.
    db::Transaction tx(*m_.dm().database());
    int weg = 0;
    // Deleting brings the next record up as the current one, so the loop must not call next() as
    // well.
    for (b.first(); !b.eof(); ++weg)
        b.deleteRecord();
    tx.commit();
    // Counted after the commit, so that a failed deletion leaves the counter unchanged.
    geloescht_ += weg;
    return true;
}

bool LagerBuchungsListe::pruefen() {
    db::Table& b = m_.TLagerBuchung;
    const auto plaetze = cursor(m_.TLagerArtikel);
    // An empty ID or an unknown card counts as no stock.
    const auto bestand = [&](const db::Field& id) {
        return !id.isNull() && plaetze->findKey({id.value()}) ? feld(*plaetze, "Bestand").asFloat()
                                                              : 0.0;
    };
    try {
        QString artikel;
        double summe = 0, quelle = 0;
        // The stock of the article's source against what its consecutive entries take.
        const auto reicht = [&] {
            // There is no article yet before the first entry, so nothing is asked. Up to 0.009
            // more than the stock passes: with a stock of 5, two entries of 3 need 6 and bring up
            // the question.
            if (artikel.isEmpty() || quelle + 0.009 >= summe)
                return true;
            return fragen(ui::MessageKind::Warning,
                          QStringLiteral("Artikel Nummer ") + artikel +
                              QStringLiteral("\rBestand geringer als benötigte Menge!\rDennoch "
                                             "fortfahren?"));
        };
        for (b.first(); !b.eof(); b.next()) {
            // Entries in a note are that note's; the booking makes notes for the others.
            if (!feld(b, "BelegID").isNull())
                continue;
            const QString a = feld(b, "ArtikelIDa").asString();
            if (feld(b, "AbLagerArtikelID").isNull() || feld(b, "ZuLagerArtikelID").isNull()) {
                ui::showError(QStringLiteral("Lagerort fehlt!"));
                return false;
            }
            if (a != artikel) {
                // The finished article has to be judged before its name and sum are replaced.
                if (!reicht())
                    return false;
                artikel = a;
                summe = 0;
            }
            summe += feld(b, "Menge").asFloat();
            quelle = bestand(feld(b, "AbLagerArtikelID"));
        }
        // The last article has no successor to trigger its check. An empty list passes.
        return reicht();
    } catch (const std::exception& e) {
        ui::showError(QString::fromUtf8(e.what()) + QStringLiteral("\rFehler E170"));
        return false;
    }
}

bool LagerBuchungsListe::abschliessen() {
    db::Table& b = m_.TLagerBuchung;
    // A note whose booking failed keeps the list open, naming it.
    const auto belege = cursor(*m_.dm().TBelege);
    for (b.first(); !b.eof(); b.next()) {
        const db::Field& id = feld(b, "BelegID");
        if (id.isNull())
            continue;
        // A note that cannot be found is treated like one that is not booked.
        if (!belege->findKey({3, id.asInteger()}) || feld(*belege, "Status").asInteger() < 4) {
            ui::showError(QStringLiteral("Lieferschein Nummer ") + id.asString() +
                          QStringLiteral(" wurde noch nicht gebucht!"));
            return false;
        }
    }
    if (!fragen(ui::MessageKind::Confirmation,
                QStringLiteral("Alle Listen fehlerfrei gedruckt und Buchung abschließen?")))
        return false;
    db::Transaction tx(*m_.dm().database());
    for (b.first(); !b.eof(); b.next()) {
        // Entries already marked are left alone, so calling this again changes only the new ones.
        if (feld(b, "Gebucht").asInteger() >= 1)
            continue;
        b.edit();
        feld(b, "Gebucht").setValue(1);
        b.post();
    }
    tx.commit();
    gebucht_ = true;
    return true;
}

bool LagerBuchungsListe::laden(const QString& datum, const QString& nummer) {
    const QDate d = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
    bool zahl = false;
    const int n = nummer.trimmed().toInt(&zahl);
    // Nothing has been changed up to here, so after a wrong entry the list shown so far stays. If
    // both values are wrong, the message names the date.
    if (!d.isValid() || !zahl) {
        ui::showError(
            (d.isValid()
                 ? QStringLiteral("'") + nummer + QStringLiteral("' ist kein gültiger Integerwert")
                 : QStringLiteral("'") + datum + QStringLiteral("' ist kein gültiges Datum")) +
            QStringLiteral("\rUngültige Werte!"));
        return false;
    }
    datum_ = d;
    nummer_ = n;
    aufListe();
    db::Table& b = m_.TLagerBuchung;
    b.first();
    // The first entry decides whether the list counts as finished, the last one supplies the
    // counter.
    gebucht_ = !b.isEmpty() && feld(b, "Gebucht").asInteger() == 1;
    b.last();
    zaehler_ = b.isEmpty() ? 0 : feld(b, "LfdNr").asInteger();
    geloescht_ = zaehler_ - int(b.recordCount());
    // An empty list counts as new, so the first entry gets the next free number of that day, not
    // the one typed in: for number 7 on a day whose last list is 2, it becomes 3.
    neu_ = b.isEmpty();
    return true;
}

}  // namespace vx::stock
