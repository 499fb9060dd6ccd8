/*
 * Carries out the header rules of a document on the tables that Kontext hands out: each handler
 * reads the fields, asks the user where a choice is open and then writes. The two check-box
 * handlers return the state the box must show, so every refusal or cancelled question gives back
 * the stored value. Most writes depend on bearbeitet, which the handlers test themselves instead
 * of relying on the caller. The free functions at the top work on their arguments alone, and
 * PositionPreisUmkehren builds on two of them.
 */
#include "document_editor/KopfRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/tools/DateTools.h"
#include "core/tools/NameText.h"
#include "core/tools/NumberText.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/VatRates.h"

#include <Qt>
#include <cmath>

namespace vx::beleg {

using db::Table;
using documents::bearbeitet;
using documents::feld;
using documents::leer;
using ui::DialogResult;

// Only gross display without anzeigeSummeBrutto yields an empty summeVK; net display names all
// four labels.
BruttoNettoTexte BruttoNettoBeschriftung(bool brutto, bool anzeigeSummeBrutto) {
    if (brutto)
        return {QStringLiteral("Summe brutto"), QStringLiteral("Brutto-VK"),
                QStringLiteral("Brutto-EK"),
                anzeigeSummeBrutto ? QStringLiteral("Endbetrag") : QString()};
    return {QStringLiteral("Summe netto"), QStringLiteral("Netto-VK"), QStringLiteral("Netto-EK"),
            QStringLiteral("Summe VK")};
}

// The price is rounded first and the way back starts from that rounded value, so stimmt tells
// whether rounding lost anything. Gross to net at 19 % with two decimals: 0.03 / 1.19 gives 0.03,
// back 0.03 * 1.19 gives 0.04, so stimmt is false. Net 100 gives 119 and comes back as 100.
PreisUmkehrung PreisUmkehren(double einzelPreis, double satzProzent, bool bruttoBeleg,
                             int nachkomma) {
    const double f = satzProzent / 100 + 1;
    PreisUmkehrung u;
    u.preis = core::RundeWert(nachkomma, bruttoBeleg ? einzelPreis * f : einzelPreis / f);
    u.zurueck = core::RundeWert(nachkomma, bruttoBeleg ? u.preis / f : u.preis * f);
    // Both sides are rounded to the same decimals; what is left is the binary rest.
    u.stimmt = std::abs(u.zurueck - einzelPreis) < 1e-9 * std::max(1.0, std::abs(einzelPreis));
    return u;
}

QString UmkehrFehlerText(double zurueck, int nachkomma, const QString& waehrung) {
    return QStringLiteral("Rundungsfehler bei der Umkehrung der Brutto/Netto-Umrechnung!\r(") +
           core::FormatNumber(zurueck, nachkomma) + QLatin1Char(' ') + waehrung + QLatin1Char(')');
}

// A table is needed because the field can't be derived from the control name:
// ComboBoxSachbearbeiter shows Mitarbeiter2ID, for one. The comparison is exact, including upper
// and lower case.
QString KopfLookupFeld(const QString& control) {
    static const struct {
        const char* control;
        const char* feld;
    } kFelder[] = {
        {"ComboBoxTBSKopf1", "TBSKopf1IDa"},
        {"ComboBoxTBSKopf2", "TBSKopf2IDa"},
        {"ComboBoxTBSFuss1", "TBSFuss1IDa"},
        {"ComboBoxTBSFuss2", "TBSFuss2IDa"},
        {"ComboBoxKLieferBed", "LieferbedingungIDa"},
        {"ComboBoxTourIDa", "TourIDa"},
        {"ComboBoxMitarbeiterID", "MitarbeiterID"},
        {"ComboBoxLand", "LandIDa"},
        {"ComboBoxKennung", "KennungIDa"},
        {"ComboBoxSachbearbeiter", "Mitarbeiter2ID"},
    };
    for (const auto& f : kFelder)
        if (control == QLatin1String(f.control))
            return QString::fromLatin1(f.feld);
    return {};
}

KopfRegeln::KopfRegeln(Kontext& kontext, ui::Catalogue& catalogue)
    : k_(kontext), catalogue_(catalogue) {}

// The list opens even when nehmen is false; its result is then dropped. A closed list or an empty
// key leaves the field as it was, so this way can't clear it. True means that the field was
// written.
bool KopfRegeln::pick(const QString& name, int art, const char* feldName, bool nehmen) {
    QVariantHash args;
    if (art > 0)
        args.insert(QStringLiteral("art"), art);
    const std::optional<QString> key = catalogue_.pick(name, {listenOrt, nehmen, args});
    if (!nehmen || !key || key->isEmpty())
        return false;
    feld(k_.TBelege, feldName).setValue(*key);
    return true;
}

void KopfRegeln::ButtonWaehrungenClick() {
    pick(QStringLiteral("WaehrungWaehlen"), 0, "WaehrungIDa",
         k_.schalter.BelegEditierbar && bearbeitet(k_.TBelege));
}

void KopfRegeln::ButtonSpracheClick() {
    pick(QStringLiteral("EingabeListeWaehlen"), 3, "SpracheIDa",
         k_.schalter.BelegEditierbar && bearbeitet(k_.TBelege));
}

// Compares with the state remembered from the last change, so a second call without a change in
// the fields returns nullopt. A VAT-free document counts as net even with Bruttopreise set. As the
// memory starts at net, a first net document reports no change either.
std::optional<bool> KopfRegeln::BruttoAnzeigeWechsel() {
    Table& b = k_.TBelege;
    const bool brutto = feld(b, "Bruttopreise").asBoolean() && !feld(b, "MwStfrei").asBoolean();
    if (brutto == bruttoAnzeige_)
        return std::nullopt;
    bruttoAnzeige_ = brutto;
    return brutto;
}

// Once the flag is set the box stays operable, so it can still be taken back.
bool KopfRegeln::bruttopreiseNurLesen() const {
    return k_.dm().Mandant.UmsatzsteuerSystem == 2 && !feld(k_.TBelege, "Bruttopreise").asBoolean();
}

bool KopfRegeln::mwstFreiNurLesen() const {
    return !feld(k_.TBelege, "Bruttopreise").asBoolean();
}

// Gives back the stored value while the editor is hidden, the document is not edited or nothing
// changes; this also ends the click that setting the box from the data may cause.
bool KopfRegeln::CheckBoxBruttopreiseClick(bool an, bool sichtbar) {
    Table& b = k_.TBelege;
    const bool alt = feld(b, "Bruttopreise").asBoolean();
    if (!sichtbar || !bearbeitet(b) || an == alt)
        return alt;
    if (!k_.schalter.PreiseEditierbar) {
        ui::showError(
            QStringLiteral("Der Beleg wurde bereits gebucht,\rSie müssen ihn "
                           "stornieren, bevor Sie dieses Feld ändern können!"));
        return alt;
    }
    Table& p = k_.TBelegPositionen;
    const bool positionen = p.isOpen() && !p.isEmpty();
    // No is the preset for cases without a question: a VAT-free document or one without positions
    // switches without converting prices. Cancel leaves flag and prices untouched.
    DialogResult antwort = DialogResult::No;
    if (!feld(b, "MwStfrei").asBoolean() && positionen)
        antwort = ui::askYesNoCancel(QStringLiteral("Preise der Positionen umrechnen?"));
    if (antwort != DialogResult::Yes && antwort != DialogResult::No)
        return alt;
    feld(b, "Bruttopreise").setValue(an);
    if (positionen) {
        // The sums are recalculated after No as well; the answer decides just the first argument.
        // The flag is written beforehand, so the calculation finds the new state in the record.
        k_.module().summen().KalkBelegSumme(antwort == DialogResult::Yes, false, true);
        if (p.state() == db::State::Browse)
            p.refresh();
    }
    return an;
}

// Follows the same pattern as CheckBoxBruttopreiseClick, but asks about conversion only when the
// document has gross prices and positions.
bool KopfRegeln::CheckBoxMwStfreiClick(bool an, bool sichtbar) {
    Table& b = k_.TBelege;
    const bool alt = feld(b, "MwStfrei").asBoolean();
    if (!sichtbar || !bearbeitet(b) || an == alt)
        return alt;
    if (feld(b, "Status").asInteger() == 17) {
        ui::showError(
            QStringLiteral("Der Beleg hat den Status \"Fibu\".\rDie "
                           "Umsatzsteuerberechnung kann nicht geändert werden!"));
        return alt;
    }
    Table& p = k_.TBelegPositionen;
    const bool positionen = p.isOpen() && !p.isEmpty();
    DialogResult antwort = DialogResult::No;
    if (feld(b, "Bruttopreise").asBoolean() && positionen)
        antwort = ui::askYesNoCancel(
            QStringLiteral("Der Beleg verwendet Bruttopreise!\rSollen diese umgerechnet werden?"));
    if (antwort != DialogResult::Yes && antwort != DialogResult::No)
        return alt;
    feld(b, "MwStfrei").setValue(an);
    // Taking the switch back resets the accounting zone to 0; setting it leaves the zone alone and
    // merely reminds the user to check it.
    if (!an)
        feld(b, "FiBuZone").setValue(0);
    else
        ui::showWarning(QStringLiteral("Überprüfen Sie die Fibu-Zone!"));
    if (positionen) {
        k_.module().summen().KalkBelegSumme(antwort == DialogResult::Yes, false, true);
        if (p.state() == db::State::Browse)
            p.refresh();
    }
    return an;
}

void KopfRegeln::PositionPreisUmkehren() {
    Table& b = k_.TBelege;
    Table& p = k_.TBelegPositionen;
    TDatenModul& dm = k_.dm();
    if (!p.isOpen() || p.eof() || !dm.TMwStSaetze)
        return;
    // The rate is looked up for the document date, not for today, and before anything is changed:
    // without a rate the position keeps its price and its state.
    const std::optional<double> satz = shell::MwStSatz(
        *dm.TMwStSaetze, feld(p, "MwStSatzID").asInteger(), feld(b, "Belegdatum").asDate());
    if (!satz) {
        ui::showInformation(QStringLiteral("Umsatzsteuersatz der Position nicht gefunden!"));
        return;
    }
    // Must come before EinzelPreis is read, or a price still being typed would be missed.
    if (preisEingabenUebernehmen)
        preisEingabenUebernehmen();
    // A position already being edited goes on without the BelegEditierbar test; otherwise that
    // switch decides whether editing may start. The record is not posted here.
    if (!bearbeitet(p)) {
        if (!k_.schalter.BelegEditierbar)
            return;
        p.edit();
    }
    const int nachkomma = dm.Mandant.NachKommaPreis;
    const PreisUmkehrung u = PreisUmkehren(feld(p, "EinzelPreis").asFloat(), *satz,
                                           feld(b, "Bruttopreise").asBoolean(), nachkomma);
    // The new price is written even if the way back misses the old one; the message only informs.
    feld(p, "EinzelPreis").setValue(u.preis);
    if (!u.stimmt)
        ui::showInformation(
            UmkehrFehlerText(u.zurueck, nachkomma, feld(b, "WaehrungIDa").asString()));
}

// An empty feldName, as KopfLookupFeld returns for unknown controls, does nothing.
void KopfRegeln::LookupKeyDown(int key, const QString& feldName) {
    if (key == Qt::Key_Delete && !feldName.isEmpty())
        core::ClearFieldIf(feld(k_.TBelege, feldName), bearbeitet(k_.TBelege));
}

void KopfRegeln::EditProjektKeyDown(int key) {
    LookupKeyDown(key, QStringLiteral("ProjektID"));
}

void KopfRegeln::SpeedButtonProjektClick(bool knopfSichtbar) {
    if (!knopfSichtbar || !projektListe)
        return;
    Table& b = k_.TBelege;
    // Without an address there is nothing to ask, so No leads straight to the general projects
    // with filter -1.
    DialogResult antwort = DialogResult::No;
    const bool adresse = !leer(b, "AdresseID") && feld(b, "AdresseID").asInteger() != 0;
    if (adresse)
        antwort = ui::askYesNoCancel(QStringLiteral("Kundenspezifische Projekte?"));
    if (antwort != DialogResult::Yes && antwort != DialogResult::No)
        return;
    int filter = -1;
    QString titel = QStringLiteral("Allgemeine Projekte");
    if (antwort == DialogResult::Yes) {
        filter = feld(b, "AdresseID").asInteger();
        QVariantList a;
        // If the address table or the address is missing, the list may be short; value(i) then
        // yields empty texts and the title keeps just its number and separators.
        if (Table* adressen = k_.dm().TAdressen)
            a = adressen->lookup(QStringLiteral("ID"), {filter}, QStringLiteral("Name1;Plz;Ort"));
        titel = QStringLiteral("Projekte - ") + QString::number(filter) + QStringLiteral(" - ") +
                core::JoinNameList(a.value(0).toString()) + QStringLiteral(",  ") +
                a.value(1).toString() + QLatin1Char(' ') + a.value(2).toString();
    }
    const bool bearbeiten = bearbeitet(b);
    const std::optional<int> projekt = projektListe(filter, titel, bearbeiten);
    // The edit state is tested again because the list ran in between. A closed list or an id of 0
    // or less keeps the old project.
    if (bearbeitet(b) && projekt && *projekt > 0)
        feld(b, "ProjektID").setValue(*projekt);
}

void KopfRegeln::EditGueltigBisExit(const QString& text) {
    Table& b = k_.TBelege;
    if (!bearbeitet(b))
        return;
    db::Field& f = feld(b, "GueltigBis");
    // The stored date goes in as the starting value and the checked one comes out. A rejected text
    // leaves the field alone, while an accepted text without a date clears it.
    std::optional<QDate> datum;
    if (!f.isNull())
        datum = f.asDate();
    if (!core::ValidateDateText(text.trimmed(), datum, 1))
        return;
    if (datum)
        f.setValue(*datum);
    else
        f.clear();
}

}  // namespace vx::beleg
