/*
 * Carries a take-over from the moment the new document has its date and number to the moment its
 * positions exist. EditBelegeBelegDatumExit is the way in: it uses up the flag UebernahmeAktiv in
 * the shared Kontext, runs the hooks for the head and asks which positions to take. The answer
 * leads to positionenUebernehmen, which walks TBelegPosSumme and has positionKopieren write the
 * chosen rows into TBelegPositionen, or to abschlag, which may offer a single down-payment row
 * instead. Both also change fields of the head record TBelege, and neither posts that record.
 */
#include "document_editor/UebernahmeStufe2.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/KnopfAuswahl.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionBulk.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <exception>
#include <optional>

namespace vx::beleg {

PositionWahl positionWahl(ui::DialogResult r) {
    switch (r) {
        case ui::DialogResult::Yes:
        case ui::DialogResult::Ok:
            return PositionWahl::Ja;
        case ui::DialogResult::No:
            return PositionWahl::Nein;
        case ui::DialogResult::All:
        case ui::DialogResult::YesToAll:
            return PositionWahl::Alle;
        // Every other result, Cancel included, becomes Abbruch, which ends the whole copy loop
        // instead of skipping one position.
        default:
            return PositionWahl::Abbruch;
    }
}

namespace {

db::Field& stufeFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

const QString kAbschlag = QStringLiteral("ABSCHLAG");

}  // namespace

UebernahmeStufe2::UebernahmeStufe2(Kontext& kontext, Nummerierung& nummerierung,
                                   PositionCopier& copier)
    : k_(kontext), nummerierung_(nummerierung), copier_(copier) {}

void UebernahmeStufe2::EditBelegeBelegDatumExit(const QString& datumText) {
    // The date is checked first; when it is refused, no number is assigned and nothing below runs,
    // so a pending take-over stays pending until the field is left with a valid date.
    if (!nummerierung_.CheckBelegdatum(datumText) || !nummerierung_.AssignBelegNummer())
        return;
    db::Table& b = k_.TBelege;
    // The flag is cleared before the hooks and questions that follow, so leaving the field again,
    // even while one of the dialogs is open, takes this branch for an ordinary document.
    if (!k_.uebernahme.UebernahmeAktiv) {
        const int adresse = hooks.listenAdresse ? hooks.listenAdresse() : 0;
        if (adresse > 0 && hooks.adresseSetzen && !hooks.adresseSetzen(adresse))
            ui::showError(QStringLiteral("Adresse nicht gefunden!"));
        return;
    }
    // Runs once per take-over.
    k_.uebernahme.UebernahmeAktiv = false;
    // The marker comes from the address, so a head without one is passed over.
    if (hooks.belegKennung && !stufeFeld(b, "AdresseID").isNull())
        hooks.belegKennung();
    if (hooks.zusatzadresseKopieren)
        hooks.zusatzadresseKopieren(k_.uebernahme.LieferscheinBeteiligt);
    const int gruppe = std::abs(stufeFeld(b, "GruppeID").asInteger());
    const QDate datum = stufeFeld(b, "Belegdatum").asDate();
    // The address block is rebuilt when the document goes back to a lower group or is dated more
    // than 30 days after its source. A source of 1 March and a document of 31 March are 30 days
    // apart and keep the block; 1 April makes 31 and rebuilds it. A document dated before its
    // source gives a negative count and keeps it too.
    if (hooks.adressBlock && (gruppe < std::abs(k_.uebernahme.QuelleGruppe) ||
                              k_.uebernahme.QuelleDatum.daysTo(datum) > 30))
        hooks.adressBlock();
    if (hooks.dateiLinks)
        hooks.dateiLinks(false);

    // Keine covers both a user who declines and a source where no question was asked; either way
    // the down payment is considered.
    const Uebernahme wahl = positionsFrage();
    if (wahl == Uebernahme::Keine)
        abschlag();
    else
        positionenUebernehmen(wahl);
}

UebernahmeStufe2::Uebernahme UebernahmeStufe2::positionsFrage() {
    if (stufeFeld(k_.TBelege, "ArtID").asInteger() == 13 ||
        k_.uebernahme.QuellPositionenAnzahl <= 0)
        return Uebernahme::Keine;
    // A single position is answered with Alle, so it is copied in the transaction and without a
    // second question.
    if (k_.uebernahme.QuellPositionenAnzahl == 1)
        return ui::askYesNo(QStringLiteral("Position übernehmen?")) ? Uebernahme::Alle
                                                                    : Uebernahme::Keine;
    const auto i = KnopfAuswahl(QStringLiteral("Positionen übernehmen?"),
                                {QStringLiteral("&Keine"), QStringLiteral("&Einige"),
                                 QStringLiteral("&Alle"), QStringLiteral("&Schnellwahl")});
    // The cases follow the order of the buttons, counted from 0. No answer counts as 0 and so as
    // Keine.
    switch (i.value_or(0)) {
        case 1:
            return Uebernahme::Einige;
        case 2:
            return Uebernahme::Alle;
        case 3:
            return Uebernahme::Schnellwahl;
        default:
            return Uebernahme::Keine;
    }
}

void UebernahmeStufe2::positionenUebernehmen(Uebernahme wahl) {
    db::Table& b = k_.TBelege;
    db::Table& quelle = k_.TBelegPosSumme;
    const int quellGruppe = std::abs(k_.uebernahme.QuelleGruppe);
    const int gruppe = std::abs(stufeFeld(b, "GruppeID").asInteger());
    // Prices are kept only on the way up to a group below 6: from group 2 to 4 they are, from 4 to
    // 2 or within the same group they are not.
    const bool preiseBehalten = gruppe < 6 && gruppe > quellGruppe;
    int genommen = 0;
    {
        const PositionBulk bulk(k_, k_.uebernahme.QuelleGruppe, k_.uebernahme.QuelleID);
        // The head starts from nothing because positionKopieren adds to Positionen and moves
        // LetzteID on with each position.
        stufeFeld(b, "Positionen").setValue(0);
        stufeFeld(b, "LetzteID").clear();
        bool abgebrochen = false;
        if (wahl == Uebernahme::Schnellwahl)
            abgebrochen = !hooks.schnellwahl || !hooks.schnellwahl(quelle);
        k_.uebernahme.AuflageWahl = 7;
        // Means that no question per position is needed, so it starts true for Schnellwahl as
        // well, where the ticks decide.
        bool alle = wahl != Uebernahme::Einige;
        // Without a question per position the copy is one transaction: all positions or none,
        // and one commit instead of one per row. Its boxes follow the commit.
        std::optional<ui::MessagesAfterwards> spaeter;
        // Declared after spaeter and therefore destroyed before it, so the transaction is over by
        // the time the collected boxes are let go.
        std::optional<db::Transaction> tx;
        if (alle && !abgebrochen) {
            spaeter.emplace();
            tx.emplace(*k_.dm().database());
        }
        // Kept for the error path: positionKopieren overwrites the barcode in the unposted head,
        // which a database rollback does not reset.
        const QVariant barcodeVorher = stufeFeld(b, "Barcode").value();
        // Elements follow the decision made for the main position before them. If main position 3
        // is taken, the elements behind it with ID2 1 and 2 come along unasked; if it is refused,
        // they are left out. This relies on the source listing a main position ahead of its
        // elements.
        bool hauptGenommen = false;
        try {
            for (quelle.first(); !abgebrochen && !quelle.eof(); quelle.next()) {
                const bool element = stufeFeld(quelle, "ID2").asInteger() > 0;
                bool nehmen = hauptGenommen;
                if (!element) {
                    if (wahl == Uebernahme::Schnellwahl) {
                        nehmen = stufeFeld(quelle, "Checked").asBoolean();
                    } else if (!alle) {
                        PositionWahl w = PositionWahl::Nein;
                        if (hooks.positionFragen) {
                            w = hooks.positionFragen(quelle);
                        } else {
                            const ui::DialogResult r = ui::askYesNoCancelYesToAll(
                                stufeFeld(quelle, "ID").asString() + " - " +
                                stufeFeld(quelle, "ArtikelIDa").asString() +
                                "\nPosition übernehmen?");
                            w = positionWahl(r);
                        }
                        // Rows copied up to here stay, since this branch is reached only without
                        // the transaction.
                        if (w == PositionWahl::Abbruch)
                            break;
                        // After Alle the remaining main positions are taken without asking, but
                        // still row by row: the transaction is opened only ahead of the loop.
                        alle = w == PositionWahl::Alle;
                        nehmen = w != PositionWahl::Nein;
                    } else {
                        nehmen = true;
                    }
                    hauptGenommen = nehmen;
                }
                if (nehmen)
                    genommen += positionKopieren(element, preiseBehalten);
            }
            // The commit stands inside the try, so a failure here cleans up like a failed copy.
            if (tx)
                tx->commit();
        } catch (...) {
            // Without the transaction there is nothing to roll back: rows already posted stay and
            // the error goes on to the caller.
            if (!tx)
                throw;
            // Rolled back: no position stays, so the head counts none either.
            db::Table& ziel = k_.TBelegPositionen;
            // A row whose copy or post failed is still open and has to be dropped before the table
            // can be read again.
            if (ziel.state() == db::State::Insert || ziel.state() == db::State::Edit)
                ziel.cancel();
            // Destroying the uncommitted transaction ends it; only then does the refresh read the
            // table without the rows that were undone.
            tx.reset();
            ziel.refresh();
            stufeFeld(b, "Positionen").setValue(0);
            stufeFeld(b, "LetzteID").clear();
            stufeFeld(b, "Barcode").setValue(barcodeVorher);
            throw;
        }
    }
    k_.TBelegPositionen.first();
    const QString anzahl = genommen > 0 ? stufeFeld(b, "LetzteID").asString() : QString();
    ui::showInformation(anzahl + " Positionen übernommen!");
}

// Fills and posts the target row first and then moves the head on to it. For an element LetzteID
// steps back beforehand: after a main position with ID 3 it is 2 while CopyPosition runs, and
// afterwards it takes the ID of the row just written.
int UebernahmeStufe2::positionKopieren(bool element, bool preiseBehalten) {
    db::Table& b = k_.TBelege;
    db::Table& ziel = k_.TBelegPositionen;
    // An element takes the number of the main position copied last.
    if (element)
        stufeFeld(b, "LetzteID").setValue(stufeFeld(b, "LetzteID").asInteger() - 1);
    const int verknuepfung = k_.uebernahme.UebernahmeVerknuepfung;
    ziel.append();
    copier_.CopyPosition(verknuepfung, false, preiseBehalten);
    // Read before the save: a saved element leaves the filtered view of the positions.
    QVariant id = stufeFeld(ziel, "ID").value(), barcode = stufeFeld(ziel, "Barcode").value();
    ziel.post();
    int anzahl = 1;
    // The second row gets true where the first got preiseBehalten, whatever the caller passed. Its
    // ID and barcode replace those of the first, so the head refers to the row written last.
    if (k_.uebernahme.PositionDoppelt) {
        ziel.append();
        copier_.CopyPosition(verknuepfung, true, true);
        id = stufeFeld(ziel, "ID").value();
        barcode = stufeFeld(ziel, "Barcode").value();
        ziel.post();
        ++anzahl;
    }
    stufeFeld(b, "LetzteID").setValue(id);
    stufeFeld(b, "Barcode").setValue(barcode);
    // Both rows of a double position count.
    stufeFeld(b, "Positionen").setValue(stufeFeld(b, "Positionen").asInteger() + anzahl);
    return anzahl;
}

void UebernahmeStufe2::abschlag() {
    db::Table& b = k_.TBelege;
    // Only a net-price document of group 4 taken over from one of group 2 qualifies; all others
    // leave without a message.
    if (stufeFeld(b, "Bruttopreise").asBoolean() || std::abs(k_.uebernahme.QuelleGruppe) != 2 ||
        std::abs(stufeFeld(b, "GruppeID").asInteger()) != 4 ||
        stufeFeld(b, "UebernommenAusID").isNull())
        return;
    // A negative value says that the source has no single tax rate, and one down-payment row could
    // not carry several.
    const int satz = k_.uebernahme.UebernahmeQuelleMwStSatzID;
    if (satz < 0) {
        ui::showInformation(
            QStringLiteral("Eine Abschlagsrechnung ist nicht möglich, da der "
                           "Auftrag nicht über genau einen MwSt-Satz verfügt."));
        return;
    }
    db::Table& artikel = k_.TArtikelLink;
    // Taken before the view is changed and held until the method ends, early returns included.
    // Master link, range and index are lifted so that the search is not confined to the articles
    // the view shows at the moment.
    const db::ViewGuard sicht(artikel);
    artikel.setMasterSource(nullptr);
    artikel.cancelRange();
    artikel.setIndexName(QString());
    // The article is created the first time it is needed, with the source's tax rate. It stays in
    // the table even if the question below is answered with No.
    if (!artikel.findKey({kAbschlag})) {
        try {
            artikel.append();
            stufeFeld(artikel, "IDa").setValue(kAbschlag);
            stufeFeld(artikel, "ArtikelTyp").setValue(1);
            stufeFeld(artikel, "MwStSatzID").setValue(satz);
            artikel.post();
        } catch (const std::exception& e) {
            artikel.cancel();
            core::ReportError(QStringLiteral("Abschlagsrechnung"),
                              QStringLiteral("Artikel ABSCHLAG"),
                              QString::fromUtf8(e.what()) + "|Fehler beim Anlegen des Artikels");
        }
        // Searched again because the fields copied below come from the current record; when
        // creating it failed, the method ends here after the report.
        if (!artikel.findKey({kAbschlag}))
            return;
    }
    if (!ui::askYesNo(QStringLiteral("Text für Abschlagsrechnung setzen?")))
        return;
    db::Table& ziel = k_.TBelegPositionen;
    // The row is left open in insert state; nothing here posts it.
    ziel.append();
    stufeFeld(ziel, "ArtikelIDa").setValue(kAbschlag);
    for (const char* name : {"ArtikelTyp", "RabattFaehig", "SkontoFaehig", "Gewicht"})
        stufeFeld(ziel, name).setValue(stufeFeld(artikel, name).value());
    stufeFeld(ziel, "MengeneinheitIDa").setValue(stufeFeld(artikel, "MengenEinheitIDa").value());
    // Uses the source's rate, not the article's, because an article created for an earlier
    // document may carry a different one.
    stufeFeld(ziel, "MwStSatzID").setValue(satz);
    stufeFeld(ziel, "Menge").setValue(1);
    // Source 1234 dated 5 March 2024 gives "Abschlag zu Auftrag Nr. 1234 vom 05.03.2024".
    stufeFeld(ziel, "Bezeichnung")
        .setValue(QString(QStringLiteral("Abschlag zu Auftrag Nr. ") +
                          QString::number(k_.uebernahme.QuelleID) + " vom " +
                          k_.uebernahme.QuelleDatum.toString(QStringLiteral("dd.MM.yyyy"))));
    stufeFeld(b, "Abschlag").setValue(true);
}

}  // namespace vx::beleg
