/*
 * Settles the date, the number and the address of the document head before it is stored. A number
 * is written into the head's ID, and an ID that is still null is what marks a document as new;
 * each numbering path reports failure simply by leaving it null. The date a number was drawn with
 * is kept in the shared switch BelegNummerDatum, against which later date changes are measured. So
 * the date has to be checked before the number is assigned. The link table serves for lookups in
 * the number index, under a view guard.
 */
#include "document_editor/Nummerierung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/NumberRanges.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/Kontext.h"
#include "documents/BelegTexte.h"
#include "documents/UebernahmeJournal.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <limits>
#include <optional>

namespace vx::beleg {

namespace {

bool nummerBearbeitet(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

db::Field& nummerFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Keeps an empty date field apart from a date, so that comparisons can treat "no date" as a value
// of its own.
std::optional<QDate> nummerierungDatum(db::Table& t, const char* name) {
    db::Field& f = nummerFeld(t, name);
    return f.isNull() ? std::nullopt : std::optional<QDate>(f.asDate());
}

const QString kVertraege = QStringLiteral("Adresse.Verträge");

}  // namespace

Nummerierung::Nummerierung(Kontext& kontext) : k_(kontext) {}

bool Nummerierung::CheckBelegdatum(const QString& text) {
    db::Table& b = k_.TBelege;
    if (!nummerBearbeitet(b))
        return true;
    // The validation starts from the date already in the field and may change or empty it
    // according to the typed text.
    std::optional<QDate> wert = nummerierungDatum(b, "Belegdatum");
    core::ValidateDateText(text, wert, 0);
    // The result is written even when it is empty, so the field is cleared first and refilled
    // below only if there is a date to go back to.
    nummerFeld(b, "Belegdatum").setValue(wert ? QVariant(*wert) : QVariant());
    if (wert)
        return true;
    // Without a remembered number date there is nothing to restore; the field stays empty and the
    // user is asked for a date.
    const std::optional<QDate>& nummerDatum = k_.schalter.BelegNummerDatum;
    if (!nummerDatum) {
        ui::showError(QStringLiteral("Geben Sie zuerst das Belegdatum ein!"));
    } else {
        ui::showError(QStringLiteral("Ungültiges Belegdatum!\nDatum wird zurückgesetzt."));
        nummerFeld(b, "Belegdatum").setValue(*nummerDatum);
    }
    return false;
}

bool Nummerierung::AssignBelegNummer() {
    db::Table& b = k_.TBelege;
    if (!nummerBearbeitet(b))
        return true;
    // Only a head without an ID draws a number, so calling this again on a numbered document does
    // not use up another one.
    if (nummerFeld(b, "ID").isNull()) {
        if (nummerFeld(b, "Typ").asInteger() == 2)
            vertragsNummer(b);
        else
            belegNummer(b);
    } else if (nummerFeld(b, "Typ").asInteger() == 1) {
        datumPruefen(b);
    }
    // Tests the field again, because the numbering methods return nothing and signal refusal only
    // by leaving the ID null.
    if (!nummerFeld(b, "ID").isNull()) {
        // What a take-over stores under this number before its save is the start's to remove,
        // should the program die: the journal learns the number first.
        if (const Uebernahme& u = k_.uebernahme; u.UebernahmeStatusAlt > 0 || u.UebernahmeAktiv)
            documents::UebernahmeJournal(k_.dm()).zielSetzen(u.QuelleGruppe, u.QuelleID,
                                                             nummerFeld(b, "GruppeID").asInteger(),
                                                             nummerFeld(b, "ID").asInteger());
        return true;
    }
    // Reached when the range gave no number, the number was taken, or the contract block was
    // invalid, full or shared. The message, where there is one, has been shown by then.
    b.cancel();
    return false;
}

// Contracts are numbered in a block per address: A*1000 + 1 ..., or blocks of 100 above
// address 999999. Blocks of both sizes can overlap, so a block that holds another address's
// contract is refused rather than shared.
void Nummerierung::vertragsNummer(db::Table& b) {
    // The arithmetic is done in 64 bits, since a large address times the block size would overflow
    // an int before the limit check. Address 12 gets 12000 to 12999. Address 1000000 gets
    // 100000000 to 100000099, which lies inside the block of address 100000.
    const qint64 adresse = nummerFeld(b, "AdresseID").asLargeInt();
    const qint64 groesse = adresse > 999999 ? 100 : 1000;
    const qint64 von = adresse * groesse, bis = (adresse + 1) * groesse - 1;
    // IDs are stored as int, so a block ending above the 32-bit limit is refused. With blocks of
    // 100 the last usable address is 21474835.
    if (adresse <= 0 || bis > std::numeric_limits<qint32>::max())
        return;
    const QVariant gruppe = nummerFeld(b, "GruppeID").value();
    db::Table& link = k_.TBelegeLink;
    const db::ViewGuard sicht(link);
    // Filter and master link are removed before the range is set, because a contract hidden by
    // either would be missed by the check and its number given out again.
    link.setFilterRecord({});
    link.setFiltered(false);
    link.setMasterSource(nullptr);
    link.setIndexFieldNames(QStringLiteral("GruppeID;ID"));
    link.setRange({gruppe, int(von)}, {gruppe, int(bis)});
    // The whole block is read, not just its last row, since one foreign contract anywhere in it is
    // enough to refuse.
    for (link.first(); !link.eof(); link.next()) {
        if (nummerFeld(link, "AdresseID").asLargeInt() != adresse) {
            core::ReportError(kVertraege, QString::number(adresse),
                              QStringLiteral("Der Nummernblock der Adresse %1 enthält Verträge "
                                             "einer anderen Adresse!")
                                  .arg(adresse));
            link.cancelRange();
            return;
        }
    }
    // The range is sorted by ID, so its last row holds the highest number used. Gaps left by
    // deleted contracts are not filled.
    link.last();
    if (link.isEmpty()) {
        // The first contract gets the block start plus one: 12001 for address 12. If 12005 is the
        // highest, the next is 12006, and once 12999 exists no more are given.
        nummerFeld(b, "ID").setValue(int(von + 1));
    } else if (nummerFeld(link, "ID").asLargeInt() >= bis) {
        core::ReportError(kVertraege, QString::number(adresse),
                          QStringLiteral("Es können nur max. 999 Verträge pro Adresse erfasst "
                                         "werden!"));
    } else {
        nummerFeld(b, "ID").setValue(nummerFeld(link, "ID").asInteger() + 1);
    }
    link.cancelRange();
}

void Nummerierung::belegNummer(db::Table& b) {
    // An assigned callback takes precedence over the data module's number ranges. A negative
    // result means no number, and the ID stays null.
    const int n =
        naechsteNummer ? naechsteNummer(b) : k_.dm().numberRanges()->NaechsteBelegNummer(b);
    if (n < 0)
        return;
    const QVariant gruppe = nummerFeld(b, "GruppeID").value();
    db::Table& link = k_.TBelegeLink;
    bool vergeben = false;
    {
        // The inner block ends the guard's life before the error dialog opens. Filter, master link
        // and range are lifted so that the key search covers all stored documents.
        const db::ViewGuard sicht(link);
        link.setFilterRecord({});
        link.setFiltered(false);
        link.setMasterSource(nullptr);
        link.cancelRange();
        link.setIndexFieldNames(QStringLiteral("GruppeID;ID"));
        vergeben = link.findKey({gruppe, n});
    }
    if (vergeben) {
        const QChar q = QLatin1Char('"');
        ui::showError(QStringLiteral("Die nächste im Mandantenstamm eingetragene zu vergebende "
                                     "Belegnummer ") +
                      q + QString::number(n) + q + " ist bereits vorhanden!\n" +
                      "Ändern Sie diese, bevor Sie einen neuen Beleg des Typs " + q +
                      documents::BelegGruppeName(gruppe.toInt()) + q + " erfassen,\n" +
                      "oder versuchen Sie erneut.");
        // The ID is still null here, so AssignBelegNummer cancels the insert.
        return;
    }
    nummerFeld(b, "ID").setValue(n);
    // Remembers which date the number belongs to; datumPruefen compares later changes with it.
    k_.schalter.BelegNummerDatum = nummerierungDatum(b, "Belegdatum");
}

void Nummerierung::datumPruefen(db::Table& b) {
    const std::optional<QDate> jetzt = nummerierungDatum(b, "Belegdatum");
    std::optional<QDate>& nummerDatum = k_.schalter.BelegNummerDatum;
    // Two empty dates also compare equal, so a head that never had a date passes.
    if (jetzt == nummerDatum)
        return;
    // Both dates must be present to share a range. Clearing the date of a numbered document
    // therefore counts as a different range and is undone.
    const bool gleich =
        jetzt && nummerDatum &&
        (gleicherNummernkreis ? gleicherNummernkreis(*jetzt, *nummerDatum)
                              : k_.dm().numberRanges()->GleicherNummernkreis(*jetzt, *nummerDatum));
    if (gleich) {
        // An accepted date becomes the new reference, so a later refusal goes back to it and not
        // to the first date.
        nummerDatum = jetzt;
        return;
    }
    ui::showError(QStringLiteral(
        "Für dieses Datum gilt ein anderer Nummernkreis (1)!\nDatum wird zurückgesetzt."));
    nummerFeld(b, "Belegdatum").setValue(nummerDatum ? QVariant(*nummerDatum) : QVariant());
}

void Nummerierung::CheckAdressRolle() {
    db::Table& b = k_.TBelege;
    // Negative group ids are treated like their positive counterparts. Groups 2 to 5 need a
    // customer, 7 and 9 a supplier, and the rest need no check.
    const int gruppe = std::abs(nummerFeld(b, "GruppeID").asInteger());
    if (gruppe != 2 && gruppe != 3 && gruppe != 4 && gruppe != 5 && gruppe != 7 && gruppe != 9)
        return;
    db::Table& a = k_.TAdressenLink;
    if (nummerFeld(b, "AdresseID").isNull() ||
        !a.locate(QStringLiteral("ID"), {nummerFeld(b, "AdresseID").value()}))
        return;
    const bool kunde = gruppe < 6;
    // "LK" and "E" fit both sides; otherwise the code must be "K" for a customer or "L" for a
    // supplier.
    const QString rolle = nummerFeld(a, "GruppeIDa").asString();
    const bool passt = rolle == QLatin1String("LK") || rolle == QLatin1String("E") ||
                       rolle == (kunde ? QLatin1String("K") : QLatin1String("L"));
    if (!passt) {
        // Outside dialog operation the address is changed without a question. A "no" ends the
        // whole check, so no account is offered either.
        if (k_.schalter.DialogBetrieb &&
            !ui::askYesNo(QStringLiteral("Die gewählte Adresse ist kein ") +
                          (kunde ? "Kunde" : "Lieferant") + "!\nÄndern?"))
            return;
        // An address that already has the other role keeps it: "K" on a supplier document becomes
        // "LK", while an empty code becomes "L".
        const QString neu = rolle == QLatin1String("K") || rolle == QLatin1String("L")
                                ? QStringLiteral("LK")
                                : QString::fromLatin1(kunde ? "K" : "L");
        try {
            a.edit();
            nummerFeld(a, "GruppeIDa").setValue(neu);
            a.post();
        } catch (const std::exception&) {
            // Cancelling takes the address table out of edit state, so the failed change does not
            // linger for the next user of the table.
            a.cancel();
            ui::showError(QStringLiteral("Fehler beim Ändern der Adress-Gruppe!"));
            return;
        }
    }
    const TDatenModulIni* ini = DatenModulIni();
    // The setting can switch the check off for customers only. Suppliers are always checked, and
    // without settings customers are too.
    const bool pruefen =
        kunde ? nummerFeld(a, "DebitorenKonto").isNull() && (!ini || ini->Belege.CheckDebKredKonto)
              : nummerFeld(a, "KreditorenKonto").isNull();
    if (!pruefen || !debKredKontoVergeben)
        return;
    // The question is skipped when the client assigns accounts automatically, or for customers
    // when the setting says not to ask.
    const bool ohneFrage =
        k_.dm().Mandant.AutoDebKredNr || (kunde && ini && !ini->Belege.AskDebKredKonto);
    if (!ohneFrage &&
        !ui::askYesNo(QStringLiteral("Der ") + (kunde ? "Kunde" : "Lieferant") + " hat kein " +
                      (kunde ? "Deb" : "Kred") +
                      "itorenkonto!\nSoll ihm eine individuelle Nummer vergeben werden?"))
        return;
    // A result of 0 means that no account was given, and the head's field is left as it is.
    if (const int konto = debKredKontoVergeben(nummerFeld(a, "ID").asInteger(), kunde); konto > 0)
        nummerFeld(b, "DebKredKonto").setValue(konto);
}

bool Nummerierung::CheckAdresseZugewiesen() {
    db::Table& b = k_.TBelege;
    if (!nummerBearbeitet(b) || !nummerFeld(b, "AdresseID").isNull())
        return true;
    ui::showError(QStringLiteral("Weisen Sie dem Beleg erst eine Adresse zu!"));
    return false;
}

}  // namespace vx::beleg
