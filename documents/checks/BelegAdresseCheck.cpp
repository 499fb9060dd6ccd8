/*
 * Compares the address block and terms a document carries with its address record and writes back
 * the differences the user ticks. Pruefen gets the lines from Unterschiede, which runs a
 * Vergleich, shows them through the dialog callback and passes the chosen ones to Korrigieren. A
 * line starts with a field name, for a plain write, or with a code from #1 to #8, for a correction
 * with its own steps. ekvbNeu_ links the two halves, so Korrigieren must follow the Unterschiede
 * call for the same document. CheckAdresseVertraege repeats this for each active contract of an
 * address.
 */
#include "documents/checks/BelegAdresseCheck.h"

#include "core/clientsettings/MandantDatensatz.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "documents/BelegSchalter.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <memory>

namespace vx::documents {

using db::Table;

namespace {

// These two placeholders are for display. They appear only on lines with a # code whose correction
// does not write the shown text, so they cannot end up in a document.
const QString kFehlt = QStringLiteral("- nicht vorhanden -");
const QString kInaktiv = QStringLiteral("- nicht mehr aktiv -");
// The position is the stored PreisStaffel value. Korrigieren searches the same list to get from
// the name back to the number, so the order must stay and the names must differ.
const std::array<QString, 6> kStaffeln = {QStringLiteral("Grundpreis"), QStringLiteral("Staffel1"),
                                          QStringLiteral("Staffel2"),   QStringLiteral("Staffel3"),
                                          QStringLiteral("Staffel4"),   QStringLiteral("Staffel5")};

// Null and empty text come out the same, so a null field and an empty one do not count as a
// difference.
QString text(Table& t, const QString& name) {
    const db::Field& f = t.fieldByName(name);
    return f.isNull() ? QString() : f.asString();
}
QString text(Table& t, const char* name) {
    return text(t, QString::fromLatin1(name));
}
// Korrigieren turns "ja" back into true and any other text into false, so the wording here is part
// of the line format.
QString jaNein(Table& t, const char* name) {
    return feld(t, name).asBoolean() ? QStringLiteral("ja") : QStringLiteral("nein");
}
QString staffel(Table& t) {
    const int s = feld(t, "PreisStaffel").asInteger();
    // A value outside the list is shown as its number, for example 7 as "7".
    return s >= 0 && s < int(kStaffeln.size()) ? kStaffeln[size_t(s)] : QString::number(s);
}

// The line that holds the contact person, 0 when the document names none.
int kontaktZeile(Table& b) {
    // The line number counts only together with a contact ID; one left over without an ID is
    // ignored.
    return leer(b, "AnprechpartnerID") ? 0 : feld(b, "AnsprechpartnerZeile").asInteger();
}

// The street goes below the contact person and name 2, never onto the contact's line.
QString strassenZeile(Table& b) {
    const int kontakt = kontaktZeile(b);
    if (kontakt == 5)
        return QStringLiteral("Zeile4");
    if (kontakt == 4 || !leer(b, "Zeile5"))
        return QStringLiteral("Zeile5");
    return QStringLiteral("Zeile4");
}

// Codes named here are held back by Korrigieren and run in verschieben. A new code that moves
// lines needs an entry here and its own branch there, because the last branch treats whatever is
// left as #8.
bool verschiebt(const QString& code) {
    return code == QLatin1String("#6") || code == QLatin1String("#7") ||
           code == QLatin1String("#8");
}

// Holds one comparison run and collects its lines in out_. It keeps references to the cursors and
// to the caller's ekvbNeu, so it is built and used within a single expression.
class Vergleich {
public:
    Vergleich(TDatenModul& dm, Table& beleg, Table& adr, Table& verband, int& ekvbNeu)
        : dm_(dm), b_(beleg), a_(adr), v_(verband), ekvbNeu_(ekvbNeu) {}

    QStringList run();

private:
    // Four parts separated by tabs: field name or code, label, address value, document value.
    // Korrigieren relies on parts 0 and 2, so their places must not change.
    void zeile(const QString& feldName, const QString& label, const QString& adr,
               const QString& beleg) {
        out_ << feldName + QLatin1Char('\t') + label + QLatin1Char('\t') + adr + QLatin1Char('\t') +
                    beleg;
    }
    // Adds a line when the document field differs from `soll`.
    void vergleiche(const QString& feldName, const QString& label, const QString& soll) {
        const QString ist = text(b_, feldName);
        if (ist != soll)
            zeile(feldName, label, soll, ist);
    }
    // Labels go through UTF-8 because some, such as "Währung", hold umlauts; field names are plain
    // ASCII.
    void vergleiche(const char* feldName, const char* label, const QString& soll) {
        vergleiche(QString::fromLatin1(feldName), QString::fromUtf8(label), soll);
    }
    // A code that is not found gives an empty salutation, because value(0) of an empty list is an
    // invalid variant.
    QString anrede(const QString& code) {
        if (code.isEmpty())
            return {};
        return dm_.TAnreden->lookup(QStringLiteral("IDa"), {code}, QStringLiteral("Anrede"))
            .value(0)
            .toString();
    }
    void kontakt();
    void postfach();
    void land();
    void kunde();
    void lieferant();

    TDatenModul& dm_;
    Table& b_;
    Table& a_;
    Table& v_;
    int& ekvbNeu_;
    QStringList out_;
};

// Compares the block from top to bottom, then the general terms, then those for customers or
// suppliers. The order of the lines matters later as well, because the moving corrections run in
// it.
QStringList Vergleich::run() {
    vergleiche("MatchCode", "Match-Code", text(a_, "MatchCode"));
    try {
        const QString soll = anrede(text(a_, "AnredeIDa"));
        if (text(b_, "Zeile1") != soll)
            zeile(QStringLiteral("Zeile1"), QStringLiteral("Anrede"), soll, text(b_, "Zeile1"));
    } catch (const std::exception&) {
        // The third column holds an error text here, so the line gets #1, whose correction empties
        // Zeile1 instead of writing that text.
        zeile(QStringLiteral("#1"), QStringLiteral("Anrede"),
              QStringLiteral("Fehler: ") + text(a_, "AnredeIDa"), text(b_, "Zeile1"));
    }
    vergleiche("Zeile2", "Name-1", core::JoinNameList(text(a_, "Name1")));
    const QString name2 = text(a_, "Name2");
    const QString z3 = text(b_, "Zeile3");
    // Zeile3 can hold name 2 or the contact person. Its content counts as an outdated name 2 only
    // if the contact is not there.
    const bool kontaktAuf3 = feld(b_, "AnsprechpartnerZeile").asInteger() == 3;
    if (name2.isEmpty()) {
        if (!z3.isEmpty() && !kontaktAuf3)
            zeile(QStringLiteral("#6"), QStringLiteral("Name-2"), QString(), z3);
    } else if ((z3.isEmpty() || kontaktAuf3) && z3 != name2) {
        if (kontaktAuf3)
            zeile(QStringLiteral("#7"), QStringLiteral("Name-2"), name2, kFehlt);
        else
            zeile(QStringLiteral("Zeile3"), QStringLiteral("Name-2"), name2, z3);
    }
    kontakt();
    postfach();
    land();
    // An address without a representative or tour makes no demand, and the document keeps its own.
    // Currency and language below are compared even when the address leaves them empty.
    if (!leer(a_, "MitarbeiterID"))
        vergleiche("MitarbeiterID", "Vertreter", text(a_, "MitarbeiterID"));
    if (!leer(a_, "TourIDa"))
        vergleiche("TourIDa", "Tour", text(a_, "TourIDa"));
    vergleiche("WaehrungIDa", "Währung", text(a_, "WaehrungIDa"));
    vergleiche("SpracheIDa", "Sprache", text(a_, "SpracheIDa"));
    // The line shows a name such as "Staffel2" while the field stores 2, so a plain write would
    // not do; #5 translates it back.
    if (feld(a_, "PreisStaffel").asInteger() != feld(b_, "PreisStaffel").asInteger())
        zeile(QStringLiteral("#5"), QStringLiteral("Preis-Staffel"), staffel(a_), staffel(b_));
    if (dm_.Mandant.UmsatzsteuerSystem != 2 && !core::switches().EditionSorvanta) {
        if (feld(a_, "BruttoPreise").asBoolean() != feld(b_, "Bruttopreise").asBoolean())
            zeile(QStringLiteral("BruttoPreise"), QStringLiteral("Brutto-Preise"),
                  jaNein(a_, "BruttoPreise"), jaNein(b_, "Bruttopreise"));
        if (feld(a_, "OhneMehrwertsteuer").asBoolean() != feld(b_, "MwStfrei").asBoolean())
            zeile(QStringLiteral("MwStFrei"), QStringLiteral("Ohne Mehrwertsteuer"),
                  jaNein(a_, "OhneMehrwertsteuer"), jaNein(b_, "MwStfrei"));
    }
    // ArtID 8 is still handled with customer terms, 9 is the first with supplier terms.
    if (feld(b_, "ArtID").asInteger() < 9)
        kunde();
    else
        lieferant();
    return out_;
}

// Builds the contact line as it should read now and compares it with the line the document names.
// A contact that is gone or inactive gets #8, which removes it from the block rather than
// correcting its text.
void Vergleich::kontakt() {
    if (leer(b_, "AnprechpartnerID"))
        return;
    const int nr = feld(b_, "AnsprechpartnerZeile").asInteger();
    // The number becomes part of a field name, so anything but 1 to 6 must stop here.
    if (nr < 1 || nr > 6)
        return;
    const QString feldName = QStringLiteral("Zeile") + QString::number(nr);
    const QString ist = text(b_, feldName);
    Table& ans = *dm_.TAnsLink;
    if (!ans.findKey({feld(b_, "AnprechpartnerID").value()})) {
        zeile(QStringLiteral("#8"), QStringLiteral("Ansprechpartner"), kFehlt, ist);
        return;
    }
    if (!feld(ans, "Aktiv").asBoolean()) {
        zeile(QStringLiteral("#8"), QStringLiteral("Ansprechpartner"), kInaktiv, ist);
        return;
    }
    // The prefix comes from the client record; without one the expected text cannot be built and
    // no difference is claimed.
    if (!dm_.TMandanten->isOpen() || dm_.TMandanten->eof())
        return;
    const core::MandantDatensatz mandant(*dm_.TMandanten, dm_.Mandant);
    QString soll;
    if (const QString vor = mandant.TextVorAnsprechpartner(); !vor.isEmpty())
        soll = vor + QLatin1Char(' ');
    if (const QString code = text(ans, "AnredeIDa"); !code.isEmpty()) {
        const QVariantList gefunden =
            dm_.TAnreden->lookup(QStringLiteral("IDa"), {code}, QStringLiteral("Anrede"));
        // An unknown salutation code is logged, and the comparison goes on without a salutation.
        // One that is found but empty is left out without a report, which also avoids a double
        // space.
        if (gefunden.isEmpty() || gefunden.value(0).isNull())
            core::ReportError(QStringLiteral("BelegAdresseCheck"),
                              text(b_, "GruppeID") + QLatin1Char('-') + text(b_, "ID"),
                              QStringLiteral("Ansprechpartner ") + text(ans, "Name") +
                                  QStringLiteral(" (") + text(ans, "ID") +
                                  QStringLiteral("): Anrede \"") + code +
                                  QStringLiteral("\" nicht gefunden!"));
        else if (const QString t = gefunden.value(0).toString(); !t.isEmpty())
            soll += t + QLatin1Char(' ');
    }
    soll += core::JoinNameList(text(ans, "Name"));
    if (ist != soll)
        zeile(feldName, QStringLiteral("Ansprechpartner"), soll, ist);
}

// Compares the street line and Zeile6, either as post office box or as street, depending on the
// document's Postfach flag.
void Vergleich::postfach() {
    const QString strasse = strassenZeile(b_);
    if (feld(b_, "Postfach").asBoolean()) {
        // Without a post office box postcode in the address there is nothing to compare with. #2
        // puts street, postcode and town in place, so Zeile6 needs no line of its own.
        if (leer(a_, "PostfachPlz")) {
            zeile(QStringLiteral("#2"), QStringLiteral("Postfach"), kFehlt, text(b_, strasse));
            return;
        }
        vergleiche(strasse, QStringLiteral("Postfach"),
                   QStringLiteral("Postfach ") + text(a_, "Postfach"));
        // A box without its own town uses the town of the street address.
        const QString ort = leer(a_, "PostfachOrt") ? text(a_, "Ort") : text(a_, "PostfachOrt");
        vergleiche("Zeile6", "Plz / Ort", text(a_, "PostfachPlz") + QLatin1Char(' ') + ort);
        return;
    }
    vergleiche(strasse, QStringLiteral("Straße"), text(a_, "Strasse"));
    vergleiche("Zeile6", "Plz / Ort", text(a_, "Plz") + QLatin1Char(' ') + text(a_, "Ort"));
}

void Vergleich::land() {
    const QString land = text(a_, "LandIDa");
    if (text(b_, "LandIDa") != land) {
        // A missing country code is filled in at once, without a line for the user. The comparison
        // can therefore change the document, even if the dialog is cancelled later.
        if (leer(b_, "LandIDa"))
            feld(b_, "LandIDa").setValue(land);
        else
            zeile(QStringLiteral("LandIDa"), QStringLiteral("Länderkennung"), land,
                  text(b_, "LandIDa"));
    }
    // The country is written out for foreign addresses alone. With a client in DE, an address in
    // DE expects an empty LandText and one in AT expects the name from TLaender. A failed lookup
    // also expects an empty text.
    QString name;
    if (!dm_.TMandanten->eof() &&
        land != core::MandantDatensatz(*dm_.TMandanten, dm_.Mandant).LandIDa()) {
        try {
            name =
                dm_.TLaender->lookup(QStringLiteral("IDa"), {land}, QStringLiteral("Bezeichnung"))
                    .value(0)
                    .toString();
        } catch (const std::exception&) {
            name.clear();
        }
    }
    vergleiche("LandText", "Land", name);
}

// Terms depend on the purchasing association (EKVB). If document and address name the same one,
// the terms are compared; if not, the association itself is the difference, and #3 or #4 brings
// the matching terms along.
void Vergleich::kunde() {
    if (!leer(a_, "KundenLieferBedIDa"))
        vergleiche("LieferbedingungIDa", "Lieferbedingung", text(a_, "KundenLieferBedIDa"));
    const QString belegVerband = text(b_, "EKVBID");
    const QString adrVerband = text(a_, "EKVBID");
    if (belegVerband == adrVerband) {
        // Terms come from the address unless the document goes to the association; then its
        // record, read through the second cursor, takes over while a_ stays on the customer.
        Table* quelle = &a_;
        if (!belegVerband.isEmpty() && feld(b_, "BelegAnEKVB").asBoolean()) {
            if (v_.findKey({feld(b_, "EKVBID").value()})) {
                vergleiche("EKVBNummer", "EKVB-Nummer", text(v_, "EKVBNummer"));
                quelle = &v_;
            } else {
                ui::showError(QStringLiteral("Einkaufsverband-Adresse Nr. ") + belegVerband +
                              QStringLiteral(" nicht gefunden!"));
                // The association's record is gone, so the document is detached from it directly
                // and gets the customer's own account and payment terms. This happens without a
                // line to tick, and nothing is left to compare.
                feld(b_, "EKVBID").clear();
                feld(b_, "EKVBNummer").clear();
                feld(b_, "BelegAnEKVB").setValue(false);
                if (leer(a_, "DebitorenKonto"))
                    feld(b_, "DebKredKonto").clear();
                else
                    feld(b_, "DebKredKonto").setValue(feld(a_, "DebitorenKonto").value());
                feld(b_, "ZahlungsbedingungIDa").setAsString(text(a_, "KundenZahlBedIDa"));
                return;
            }
        }
        // An empty value in the source is no demand, so the document keeps what it has.
        if (!leer(*quelle, "KundenZahlBedIDa"))
            vergleiche("ZahlungsbedingungIDa", "Zahlungsbedingung",
                       text(*quelle, "KundenZahlBedIDa"));
        if (!leer(*quelle, "DebitorenKonto"))
            vergleiche("DebKredKonto", "Debitorenkonto", text(*quelle, "DebitorenKonto"));
        return;
    }
    const QString belegWert = belegVerband.isEmpty() ? kFehlt : belegVerband;
    if (adrVerband.isEmpty()) {
        zeile(QStringLiteral("#3"), QStringLiteral("Einkaufsverband"), kFehlt, belegWert);
    } else {
        zeile(QStringLiteral("#4"), QStringLiteral("Einkaufsverband"), adrVerband, belegWert);
        // Kept apart from the line because Korrigieren looks up the new association by number, not
        // by the displayed text.
        ekvbNeu_ = feld(a_, "EKVBID").asInteger();
    }
}

// DebKredKonto serves both sides: here it is held against the creditor account, in kunde() against
// the debtor account. Empty address values are skipped here too.
void Vergleich::lieferant() {
    if (!leer(a_, "LieferantenZahlBedIDa"))
        vergleiche("ZahlungsbedingungIDa", "Zahlungsbedingung", text(a_, "LieferantenZahlBedIDa"));
    if (!leer(a_, "LieferantenLieferBedIDa"))
        vergleiche("LieferbedingungIDa", "Lieferbedingung", text(a_, "LieferantenLieferBedIDa"));
    if (!leer(a_, "KreditorenKonto"))
        vergleiche("DebKredKonto", "Kreditorenkonto", text(a_, "KreditorenKonto"));
}

void belegAdresseCheckSetzen(Table& b, const char* name, const QString& wert) {
    feld(b, name).setAsString(wert);
}

// The corrections that move lines of the block: by the role each line has now.
void verschieben(Table& b, Table& a, const QString& code) {
    const int kontakt = feld(b, "AnsprechpartnerZeile").asInteger();
    if (code == QLatin1String("#6")) {
        // Removing name 2 closes the gap: the contact goes from 4 to 3 and the street from 5 to 4.
        // With the contact elsewhere, Zeile3 is just emptied and the street stays.
        if (kontakt == 4) {
            belegAdresseCheckSetzen(b, "Zeile3", text(b, "Zeile4"));
            feld(b, "AnsprechpartnerZeile").setValue(3);
            belegAdresseCheckSetzen(b, "Zeile4", text(b, "Zeile5"));
            feld(b, "Zeile5").clear();
        } else {
            feld(b, "Zeile3").clear();
        }
    } else if (code == QLatin1String("#7")) {
        // Name 2 needs one free line among 3 to 5. If all are filled nothing is changed, as making
        // room would overwrite a line.
        if (!leer(b, "Zeile3") && !leer(b, "Zeile4") && !leer(b, "Zeile5")) {
            ui::showError(QStringLiteral(
                "Im Adressblock ist kein Platz vorhanden, um \"Name-2\" einzufügen!"));
            return;
        }
        if (leer(b, "Zeile5")) {
            belegAdresseCheckSetzen(b, "Zeile5", text(b, "Zeile4"));
            feld(b, "Zeile4").clear();
        }
        if (leer(b, "Zeile4")) {
            belegAdresseCheckSetzen(b, "Zeile4", text(b, "Zeile3"));
            feld(b, "Zeile3").clear();
            // The stored line number has to follow the contact, or strassenZeile would next pick
            // the contact's line for the street.
            if (kontakt == 3)
                feld(b, "AnsprechpartnerZeile").setValue(4);
        }
        belegAdresseCheckSetzen(b, "Zeile3", text(a, "Name2"));
    } else {
        if (kontakt == 4) {
            belegAdresseCheckSetzen(b, "Zeile4", text(b, "Zeile5"));
            feld(b, "Zeile5").clear();
        } else if (kontakt >= 1 && kontakt <= 6) {
            feld(b, QStringLiteral("Zeile") + QString::number(kontakt)).clear();
        }
        feld(b, "AnsprechpartnerZeile").clear();
        feld(b, "AnprechpartnerID").clear();
    }
}

}  // namespace

BelegAdresseCheck::BelegAdresseCheck(TDatenModul& dm, BelegSchalter& schalter)
    : dm_(dm), schalter_(schalter) {}

QStringList BelegAdresseCheck::Unterschiede(Table& beleg) {
    // Reset first, so a number from the previous document cannot reach Korrigieren.
    ekvbNeu_ = 0;
    if (leer(beleg, "AdresseID"))
        return {};
    Table& adr = *dm_.TAdressenLink;
    // A missing address is reported here and gives an empty list, which callers see as "no
    // differences".
    if (!adr.findKey({feld(beleg, "AdresseID").value()})) {
        ui::showError(QStringLiteral("Zum Beleg gehörige Adresse Nr. ") + text(beleg, "AdresseID") +
                      QStringLiteral(" nicht gefunden!"));
        return {};
    }
    // Owns the second address cursor and is declared outside the expression, so it lives until
    // run() has finished.
    std::unique_ptr<Table> verband;
    return Vergleich(dm_, beleg, adr, core::ownCursor(verband, adr), ekvbNeu_).run();
}

void BelegAdresseCheck::Korrigieren(Table& b, const QStringList& zeilen) {
    Table& a = *dm_.TAdressenLink;
    // Looks the address up again instead of relying on the position from the comparison, since a
    // dialog may have run in between.
    if (!a.findKey({feld(b, "AdresseID").value()}))
        return;
    const bool vertrag = feld(b, "GruppeID").asInteger() < 0;
    // The lines that move go last, so every other line is still where it was compared.
    QStringList spaeter;
    for (const QString& z : zeilen) {
        const QStringList teile = z.split(QLatin1Char('\t'));
        const QString code = teile.value(0);
        const QString wert = teile.value(2);
        if (verschiebt(code)) {
            spaeter << code;
        } else if (code == QLatin1String("#1")) {
            feld(b, "Zeile1").clear();
        } else if (code == QLatin1String("#2")) {
            // The street line is worked out while the block is still unmoved, as it was in the
            // comparison.
            feld(b, strassenZeile(b)).setAsString(text(a, "Strasse"));
            belegAdresseCheckSetzen(b, "Zeile6",
                                    text(a, "Plz") + QLatin1Char(' ') + text(a, "Ort"));
        } else if (code == QLatin1String("#3")) {
            feld(b, "EKVBID").clear();
            feld(b, "EKVBNummer").clear();
            feld(b, "BelegAnEKVB").setValue(false);
            // Without the association the customer's own terms apply again. An empty debtor
            // account in the address clears the document's account instead of leaving the
            // association's in place.
            if (leer(a, "DebitorenKonto"))
                feld(b, "DebKredKonto").clear();
            else
                feld(b, "DebKredKonto").setValue(feld(a, "DebitorenKonto").value());
            belegAdresseCheckSetzen(b, "ZahlungsbedingungIDa", text(a, "KundenZahlBedIDa"));
        } else if (code == QLatin1String("#4")) {
            // A cursor of its own, so that `a` stays on the customer for the remaining lines.
            std::unique_ptr<Table> eigen;
            Table& v = core::ownCursor(eigen, a);
            if (!v.findKey({ekvbNeu_})) {
                ui::showError(QStringLiteral("Adresse Nr. ") + QString::number(ekvbNeu_) +
                              QStringLiteral(" nicht gefunden!"));
                // The document keeps its previous association and terms; the other chosen
                // corrections still run.
                continue;
            }
            feld(b, "EKVBID").setValue(ekvbNeu_);
            belegAdresseCheckSetzen(b, "EKVBNummer", text(v, "EKVBNummer"));
            belegAdresseCheckSetzen(b, "ZahlungsbedingungIDa", text(v, "KundenZahlBedIDa"));
            feld(b, "DebKredKonto").setValue(feld(v, "DebitorenKonto").value());
            feld(b, "BelegAnEKVB").setValue(true);
        } else if (code == QLatin1String("#5")) {
            // "Staffel2" is found at position 2 and stored as 2. A text that was shown as a bare
            // number matches nothing and leaves the field as it is.
            for (size_t i = 0; i < kStaffeln.size(); ++i)
                if (kStaffeln[i] == wert)
                    feld(b, "PreisStaffel").setValue(int(i));
        } else if (code.compare(QLatin1String("BruttoPreise"), Qt::CaseInsensitive) == 0) {
            // Ticking this line changes nothing in the document; it only brings up the warning.
            ui::showWarning(
                QStringLiteral("Aufgrund etwaiger Umrechnungen kann der Wert für Bruttopreise") +
                (vertrag ? QStringLiteral(" in Verträgen") : QString()) +
                QStringLiteral(" nicht automatisch angepasst werden!\nSie müssen ") +
                (vertrag ? QStringLiteral("jeden Vertrag") : QString()) +
                QStringLiteral(" händisch anpassen."));
        } else {
            // For the remaining lines the first part is the field to write. A text the field
            // refuses leaves it empty, and the other corrections continue.
            db::Field& f = feld(b, code);
            try {
                if (f.dataType() == db::FieldType::Boolean)
                    f.setValue(wert == QLatin1String("ja"));
                else
                    f.setAsString(wert);
            } catch (const std::exception&) {
                f.clear();
            }
        }
    }
    for (const QString& code : spaeter)
        verschieben(b, a, code);
}

// Runs the whole check for one document. The comparison comes before the test for a dialog, so the
// changes it makes directly happen even when no dialog is set.
void BelegAdresseCheck::Pruefen(int modus, Table& beleg) {
    const QStringList zeilen = Unterschiede(beleg);
    if (zeilen.isEmpty() || !dialog)
        return;
    // Calls the callback with false now and with true on leaving the function, so the second call
    // also comes after a cancelled dialog or an exception.
    struct Reaktion {
        const std::function<void(bool)>& f;
        explicit Reaktion(const std::function<void(bool)>& r) : f(r) {
            if (f)
                f(false);
        }
        ~Reaktion() {
            if (f)
                f(true);
        }
    } reaktion(mwstFreiReaktion);
    // Contracts have negative group numbers and are shown without the sign: group -3 with ID 12
    // becomes "3-12".
    const QString vertrag = modus == 2
                                ? QString::number(std::abs(feld(beleg, "GruppeID").asInteger())) +
                                      QLatin1Char('-') + text(beleg, "ID")
                                : QString();
    const std::optional<QList<bool>> ticks = dialog(modus, vertrag, zeilen);
    if (!ticks)
        return;
    QStringList gewaehlt;
    // Ticks belong to lines by position; lines beyond the end of a shorter answer count as not
    // ticked.
    for (int i = 0; i < zeilen.size() && i < ticks->size(); ++i)
        if (ticks->at(i))
            gewaehlt << zeilen[i];
    Korrigieren(beleg, gewaehlt);
}

void BelegAdresseCheck::CheckAdresseVertraege(int adresseId) {
    if (!core::switches().System.Vertraege || adresseId <= 0)
        return;
    Table& b = *dm_.TBelege;
    // TBelege cannot be moved while a record is being edited, so the contracts are not checked.
    // The link cursor merely finds out whether there are any, to decide on the warning.
    if (bearbeitet(b)) {
        Table& l = *dm_.TBelegeLink;
        l.setIndexName(QStringLiteral("AdresseBelegeIdx"));
        // findNearest may stop at the next higher key: without contracts for address 1000 it can
        // land on address 1001. Both key fields are therefore checked.
        l.findNearest({adresseId, 2});
        const bool vertraege = !l.eof() && !l.isEmpty() &&
                               feld(l, "AdresseID").asInteger() == adresseId &&
                               feld(l, "Typ").asInteger() == 2;
        l.setIndexName(QString());
        if (vertraege)
            ui::showWarning(QStringLiteral(
                "Für diese Adresse liegen Verträge vor.\nDa Sie gerade einen Beleg bearbeiten, "
                "können die Verträge nicht auf etwaige Feldanpassungen überprüft werden."));
        return;
    }
    SchalterGuard schalter(schalter_);
    // Lifts the range and calls the list callback on every way out of the function, so TBelege is
    // not left limited to one address. Declared after the switch guard, it is destroyed before it.
    struct Bereich {
        Table& t;
        const std::function<void()>& liste;
        ~Bereich() {
            t.cancelRange();
            if (liste)
                liste();
        }
    } bereich{b, listeIndexAnwenden};
    b.setIndexName(QStringLiteral("AdresseBelegeIdx"));
    b.setRange({adresseId, 2}, {adresseId, 2});
    db::SnapshotWalk alle(b);
    while (alle.next()) {
        if (!feld(b, "aktiv").asBoolean())
            continue;
        try {
            // Editing starts before the check because the comparison itself may already write to
            // the contract.
            b.edit();
            Pruefen(2, b);
            // Both switches are off only around the post and come back on after the catch block,
            // so a failed contract does not leave them off for the next.
            schalter->StatusAnPositionenAktiv = false;
            schalter->BelegFelderPruefenAktiv = false;
            b.post();
        } catch (const std::exception& e) {
            // A failure concerns one contract: it is logged with group and ID, and the loop goes
            // on with the next.
            core::ReportError(QStringLiteral("Adressen"), QStringLiteral("Vertragsanpassung"),
                              QString::fromUtf8(e.what()) + QLatin1Char('|') + text(b, "GruppeID") +
                                  QLatin1Char('-') + text(b, "ID"));
            // If edit() itself failed there is nothing to cancel. Otherwise the half-changed
            // record must be dropped before the walk can move on.
            if (bearbeitet(b)) {
                schalter->AbbruchAbgleich = false;
                b.cancel();
            }
        }
        schalter->StatusAnPositionenAktiv = true;
        schalter->BelegFelderPruefenAktiv = true;
    }
}

}  // namespace vx::documents
