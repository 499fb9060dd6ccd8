/*
 * Compares documents, open items, payments and employees' working-time rows by walking the tables
 * record by record, and repairs some of the deviations. The functions work on the cursors they are
 * given, so the current record is shared state: the helpers read from it, and a callback finds the
 * table standing on the record in question. Each check first drops range, filter and index left by
 * an earlier user. Where rows are appended, the walk only collects, and the writing follows in a
 * transaction of its own. ZahlungsDifferenzen yields the list that ZahlungenNeuBuchen then writes
 * back.
 */
#include "shell/service/ServicePruefungen.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace vx::shell {

namespace {

// Serves twice: as the kind in OPArt and as the status of an item that is still open.
const QString kOP = QStringLiteral("O");

int intOf(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

QString textOf(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

// A booked document of one of the kinds: printed or later, but neither cancelled nor archived.
bool gebucht(db::Table& belege, int art1, int art2) {
    const int art = intOf(belege, "ArtID");
    const int status = intOf(belege, "Status");
    // Both bounds are exclusive: status 4 and 19 pass, 3 and 20 do not.
    return (art == art1 || art == art2) && status > 3 && status < 20;
}

// Runs `pruefe` on each record of ('O', belegId) on the table's BelegIdx, until it answers true.
bool einerDerPosten(db::Table& t, int belegId, const std::function<bool()>& pruefe) {
    // The caller must have set BelegIdx beforehand, without a range. When a match is found, the
    // cursor stays on that record.
    t.findNearest({kOP, belegId});
    for (; !t.eof(); t.next()) {
        // The nearest key may stand in another block: both key fields must still match.
        if (textOf(t, "OPArt") != kOP || intOf(t, "BelegID") != belegId)
            return false;
        if (pruefe())
            return true;
    }
    return false;
}

// A leftover range or filter would hide records, and a check would then report them as missing.
// The caller's former settings are not brought back.
void alleOhneBereich(db::Table& t, const QString& index) {
    t.cancelRange();
    t.setFiltered(false);
    t.setIndexName(index);
}

}  // namespace

// The new cursor has its own position, range, filter and index, and closes with the pointer the
// caller holds. Only folder, table name and database are taken over from `wie`.
std::unique_ptr<db::Table> zweiterCursor(const db::Table& wie) {
    auto t = std::make_unique<db::Table>(wie.database());
    t->setFolder(wie.folder());
    t->setTableName(wie.tableName());
    t->open();
    return t;
}

// Works in two passes: the first gathers the document numbers that have a live item, the second
// looks up each invoice in that set. With items S and O for invoice 120 and only S for 121, the
// set holds 120 alone, and 121 is reported.
int RechnungenOhneOffenenPosten(db::Table& belege, db::Table& offenePosten,
                                const std::function<void(int)>& fehlt) {
    // The documents with an open item that is not cancelled, in one pass over the open items
    // rather than a seek per invoice.
    QSet<int> mitPosten;
    {
        alleOhneBereich(offenePosten, QStringLiteral("BelegIdx"));
        const QString vorher = offenePosten.neededFields();
        // Only the fields read in the loop are requested; the former selection is put back after
        // the walk, since the cursor belongs to the caller.
        offenePosten.setNeededFields(QStringLiteral("OPArt;BelegID;Status"));
        // The range gives only the first key field, so it spans every document number of that
        // kind.
        offenePosten.setRange({kOP}, {kOP});
        for (offenePosten.first(); !offenePosten.eof(); offenePosten.next()) {
            // The index compares without case: the kind must be exactly an open item's.
            if (textOf(offenePosten, "OPArt") == kOP &&
                textOf(offenePosten, "Status") != QLatin1String("S"))
                mitPosten.insert(intOf(offenePosten, "BelegID"));
        }
        offenePosten.cancelRange();
        offenePosten.setNeededFields(vorher);
    }
    alleOhneBereich(belege, QString());
    const QString vorher = belege.neededFields();
    belege.setNeededFields(QStringLiteral("ID;ArtID;Status"));
    int anzahl = 0;
    belege.last();
    // prior() both moves and tells whether a record was reached, so the loop needs isEmpty() only
    // for its start. A `continue` still passes through prior().
    for (bool weiter = !belege.isEmpty(); weiter; weiter = belege.prior()) {
        if (!gebucht(belege, 4, 5))
            continue;
        const int id = intOf(belege, "ID");
        if (!mitPosten.contains(id)) {
            ++anzahl;
            if (fehlt)
                fehlt(id);
        }
    }
    belege.setNeededFields(vorher);
    return anzahl;
}

// The walk over the documents only notes what is missing; the payments are appended afterwards
// from copied values, so the document cursor is no longer needed then. A second run finds the GS
// payments of the first and appends nothing for them.
int GutschriftZahlungenErgaenzen(db::Table& belege, db::Table& zahlungen, int benutzerId,
                                 const QDate& heute) {
    alleOhneBereich(belege, QString());
    alleOhneBereich(zahlungen, QStringLiteral("BelegIdx"));
    // The documents to complete first, so that the appended payments do not move the walk.
    struct Gutschrift {
        int id, adresse, konto;
        QString waehrung;
        double brutto;
        QDate datum;
    };
    std::vector<Gutschrift> fehlende;
    for (belege.first(); !belege.eof(); belege.next()) {
        if (!gebucht(belege, 7, 8))
            continue;
        const int id = intOf(belege, "ID");
        // Numbered like a paid invoice, a credit note must not take that invoice's payment.
        const bool vorhanden = einerDerPosten(zahlungen, id, [&] {
            return textOf(zahlungen, "ZahlungsArtIDa") == QLatin1String("GS");
        });
        if (!vorhanden)
            fehlende.push_back({id, intOf(belege, "AdresseID"), intOf(belege, "DebKredKonto"),
                                textOf(belege, "WaehrungIDa"),
                                belege.fieldByName(QStringLiteral("BetragBrutto")).asFloat(),
                                belege.fieldByName(QStringLiteral("Belegdatum")).asDate()});
    }
    db::Transaction tx(zahlungen.database());
    for (const Gutschrift& g : fehlende) {
        zahlungen.append();
        // Writes to the record just appended, so it is valid only between append() and post().
        auto set = [&](const char* name, const QVariant& v) {
            zahlungen.fieldByName(QString::fromLatin1(name)).setValue(v);
        };
        set("OPArt", kOP);
        set("BenutzerID", benutzerId);
        set("BelegID", g.id);
        set("Datum", heute);
        set("WaehrungIDa", g.waehrung);
        set("Betrag", g.brutto);
        set("BetragFrei", g.brutto);
        set("AdresseID", g.adresse);
        set("DebKredKonto", g.konto);
        set("Bemerkung", QString(QStringLiteral("GS ") + QString::number(g.id) + u' ' +
                                 g.datum.toString(QStringLiteral("dd.MM.yyyy"))));
        set("ZahlungsArtIDa", QStringLiteral("GS"));
        zahlungen.post();
    }
    // The payments count only from here on. An exception in an earlier post() skips this line, and
    // none of them is kept.
    tx.commit();
    return int(fehlende.size());
}

// Both walks share one transaction, so a failure among the payments also takes back the open items
// saved before. The counts are records saved, not records changed.
RundungsErgebnis RestbetraegeRunden(db::Table& offenePosten, db::Table& zahlungen) {
    RundungsErgebnis e;
    alleOhneBereich(offenePosten, QString());
    alleOhneBereich(zahlungen, QString());
    db::Transaction tx(zahlungen.database());
    for (offenePosten.first(); !offenePosten.eof(); offenePosten.next()) {
        // Nothing is altered between edit and post: the saving itself is the purpose.
        offenePosten.edit();
        offenePosten.post();
        ++e.offenePosten;
    }
    for (zahlungen.first(); !zahlungen.eof(); zahlungen.next()) {
        zahlungen.edit();
        // A rest of 0.004 or -3.50 becomes null, 0.02 stays as it is, and a rest that is already
        // null is not touched. The record is posted in each case.
        db::Field& frei = zahlungen.fieldByName(QStringLiteral("BetragFrei"));
        // Rests below a cent, left by rounding, block the booking; a negative rest is no rest.
        if (!frei.isNull() && frei.asFloat() < 0.011)
            frei.clear();
        zahlungen.post();
        ++e.zahlungen;
    }
    tx.commit();
    return e;
}

// Terms are looked up by their IDa for each open item. Items whose flag already agrees are not
// written, so their dunning date stays as it was.
int OffenePostenBankeinzugAbgleichen(db::Table& offenePosten, db::Table& zahlungsbedingungen,
                                     int mahnTage1) {
    alleOhneBereich(offenePosten, QString());
    int anzahl = 0;
    db::Transaction tx(offenePosten.database());
    for (offenePosten.first(); !offenePosten.eof(); offenePosten.next()) {
        if (textOf(offenePosten, "Status") != kOP)
            continue;
        // An item whose payment term is not found has nothing to be compared with; it stays
        // unchanged and uncounted.
        if (!zahlungsbedingungen.locate(QStringLiteral("IDa"),
                                        {textOf(offenePosten, "ZahlungsbedingungIDa")}))
            continue;
        const int bankeinzug = intOf(zahlungsbedingungen, "Bankeinzug");
        if (bankeinzug == intOf(offenePosten, "Bankeinzug"))
            continue;
        offenePosten.edit();
        offenePosten.fieldByName(QStringLiteral("Bankeinzug")).setValue(bankeinzug);
        db::Field& bescheid = offenePosten.fieldByName(QStringLiteral("Mahnbescheid"));
        if (bescheid.isNull())
            bescheid.setValue(false);
        // Due on 10.03. with 14 days, the next dunning falls on 24.03. Without a valid due date
        // there is nothing to add to, and an empty value is written.
        const QDate faellig =
            offenePosten.fieldByName(QStringLiteral("NaechsteFaelligkeit")).asDate();
        offenePosten.fieldByName(QStringLiteral("NaechsteMahnung"))
            .setValue(faellig.isValid() ? QVariant(faellig.addDays(mahnTage1)) : QVariant());
        offenePosten.post();
        ++anzahl;
    }
    tx.commit();
    return anzahl;
}

// The bookings are summed per payment in one pass beforehand, which spares a search through them
// for each payment. The tables are only read.
std::vector<ZahlungsDifferenz> ZahlungsDifferenzen(db::Table& zahlungen, db::Table& buchungen,
                                                   db::Table& offenePosten) {
    alleOhneBereich(buchungen, QString());
    QHash<int, double> verbucht;
    // A payment number met for the first time starts at 0 in the hash, then each further booking
    // is added.
    for (buchungen.first(); !buchungen.eof(); buchungen.next())
        verbucht[intOf(buchungen, "ZahlungID")] +=
            buchungen.fieldByName(QStringLiteral("Betrag")).asFloat();
    alleOhneBereich(zahlungen, QString());
    alleOhneBereich(offenePosten, QStringLiteral("BelegIdx"));
    std::vector<ZahlungsDifferenz> liste;
    for (zahlungen.first(); !zahlungen.eof(); zahlungen.next()) {
        ZahlungsDifferenz d;
        d.zahlungId = intOf(zahlungen, "ID");
        d.betrag = zahlungen.fieldByName(QStringLiteral("Betrag")).asFloat();
        d.frei = zahlungen.fieldByName(QStringLiteral("BetragFrei")).asFloat();
        // A payment without bookings gets 0 here, so its whole amount should still be free.
        d.verbucht = verbucht.value(d.zahlungId);
        // Compared in ten-thousandths, so that 0.009 stays inside whatever the binary rest.
        if (std::llround(std::fabs(d.betrag - d.frei - d.verbucht) * 10000.0) <= 90)
            continue;
        // Needs BelegIdx, set above, whose key is kind and document number. Without a hit the
        // entry is still listed, with opId 0 and no match code.
        if (offenePosten.findKey({textOf(zahlungen, "OPArt"), intOf(zahlungen, "BelegID")})) {
            d.opId = intOf(offenePosten, "ID");
            d.matchCode = textOf(offenePosten, "MatchCode");
        }
        liste.push_back(d);
    }
    return liste;
}

// Amount and allocations come from the list, not from the tables, so the list should be freshly
// made: bookings added since then are not taken into account.
int ZahlungenNeuBuchen(db::Table& zahlungen, const std::vector<ZahlungsDifferenz>& liste) {
    alleOhneBereich(zahlungen, QString());
    db::Transaction tx(zahlungen.database());
    int anzahl = 0;
    for (const ZahlungsDifferenz& d : liste) {
        // A payment that is no longer found is skipped and left out of the count.
        if (!zahlungen.locate(QStringLiteral("ID"), {d.zahlungId}))
            continue;
        zahlungen.edit();
        // For amount 100 and 79.99 booked, 20.01 is written, whatever the free rest was before.
        zahlungen.fieldByName(QStringLiteral("BetragFrei")).setValue(d.betrag - d.verbucht);
        zahlungen.post();
        ++anzahl;
    }
    tx.commit();
    return anzahl;
}

// `pruefe` gets no argument: it works on the record where `belege` stands. It must leave the
// cursor there, because the error data and the next step of the walk both start from that record.
int BelegSummenPruefen(db::Table& belege, const QDate& ab, const std::function<QString()>& pruefe,
                       const std::function<bool(const BelegSummenFehler&)>& weiter) {
    alleOhneBereich(belege, QStringLiteral("DatumIdx"));
    int anzahl = 0;
    for (belege.first(); !belege.eof(); belege.next()) {
        const QDate datum = belege.fieldByName(QStringLiteral("Belegdatum")).asDate();
        // Documents without a valid date are neither checked nor counted.
        if (!datum.isValid() || datum < ab)
            continue;
        const QString fehler = pruefe();
        // Counted before the question, so the document at which the user stops is included: a stop
        // at the third one answers 3.
        ++anzahl;
        if (!fehler.isEmpty() &&
            !weiter({intOf(belege, "GruppeID"), intOf(belege, "ID"), datum, fehler}))
            break;
    }
    return anzahl;
}

// The employees are read through a second cursor, so `benutzer` keeps its place. Missing ones are
// gathered first, and their rows are appended only after the walk.
int ArbeitszeitStandardErgaenzen(db::Table& benutzer, db::Table& benutzerAZ) {
    const QDate ab(2006, 1, 1);
    alleOhneBereich(benutzerAZ, QString());
    std::vector<int> ohne;
    const auto mitarbeiter = zweiterCursor(benutzer);
    for (mitarbeiter->first(); !mitarbeiter->eof(); mitarbeiter->next()) {
        const int id = intOf(*mitarbeiter, "ID");
        // Looks for a row with exactly this start date. An employee with only a later row, say
        // from 01.07.2006, still gets the standard one.
        if (!benutzerAZ.findKey({id, ab}))
            ohne.push_back(id);
    }
    db::Transaction tx(benutzerAZ.database());
    for (const int id : ohne) {
        benutzerAZ.append();
        const auto set = [&](const char* name, const QVariant& v) {
            benutzerAZ.fieldByName(QString::fromLatin1(name)).setValue(v);
        };
        set("BenutzerID", id);
        set("DatumAb", ab);
        set("JahresUrlaub", 30);
        set("ZeitenIDa", QStringLiteral("STANDARD"));
        set("ZuschlagIDa", QStringLiteral("STANDARD"));
        set("GrenzenIDa", QStringLiteral("+15-5"));
        benutzerAZ.post();
    }
    tx.commit();
    return int(ohne.size());
}

std::optional<int> leseMandantNummer(const QString& text) {
    // Stricter than toInt, which would also take surrounding blanks and a plus sign: "-5" passes,
    // "+5" and " 5" do not.
    static const QRegularExpression ganzeZahl(QStringLiteral("^-?[0-9]+$"));
    if (!ganzeZahl.match(text).hasMatch())
        return std::nullopt;
    // Digits alone do not make a valid int: "3000000000" matches the pattern but overflows, so ok
    // turns false and there is no number.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString ungueltigeMandantNummerText(const QString& text) {
    return QLatin1Char('"') + text + QStringLiteral("\" ist ein ungültige Mandanten-Nummer!");
}

}  // namespace vx::shell
