/*
 * Leads the entry of a new document through address, positions and sums on the editor's own
 * tables. ButtonWeiterClick() dispatches on the current step: schrittEins() settles address and
 * number, schrittZwei() settles the open position, and the last step posts the document. Each
 * finished step unlocks the next tab. A typed article number is taken over by
 * CheckArtikelNummer(), which compares it with the number remembered in the shared context and
 * must run before a position is posted.
 */
#include "document_editor/BelegWizard.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NameText.h"
#include "document_editor/AdresseInBeleg.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionListe.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QScopeGuard>
#include <QStringList>
#include <iterator>
#include <utility>

namespace vx::beleg {

using db::State;
using db::Table;
using documents::bearbeitet;
using documents::feld;
using documents::leer;

PositionBox PositionBoxFuer(int gruppe, bool auftragsTypPreise) {
    PositionBox box;
    const bool auftrag = gruppe == 2 || gruppe == 10;
    // Groups 2 and 10 count as orders. Group 2 with prices shows fees, a read-only quantity and a
    // label of 50 characters; group 1 gets the production texts but no label field.
    box.gebuehren = auftragsTypPreise && auftrag;
    box.mengeNurLesen = box.gebuehren;
    box.beschriftung = auftrag;
    box.objekt = box.gebuehren;
    box.beschriftungLaenge = box.gebuehren ? 50 : 25;
    box.produktion = gruppe == 1 || auftrag;
    return box;
}

EinkaufAnzeige EinkaufAnzeigeFuer(int modus) {
    EinkaufAnzeige a;
    const bool code = modus == 1;
    a.ekFeld = code ? QStringLiteral("EKNettoCode") : QStringLiteral("EKNetto");
    a.erloesFeld = code ? QStringLiteral("ErloesBetragCode") : QStringLiteral("ErloesBetrag");
    a.erloesLabel = code ? QStringLiteral("Intern") : QStringLiteral("Erlös o. Skonto");
    // Mode 1 shows both amounts through their coded fields but no percentage; mode 2 keeps the
    // plain field names and hides all three.
    a.ek = modus == 0 || code;
    a.erloesProzent = modus == 0;
    a.erloesBetrag = a.ek;
    return a;
}

bool LosControlsSichtbar(bool artikelLose, int artId, int artikelTyp) {
    const bool art = artId == 3 || artId == 5 || artId == 6 || artId == 7;
    return artikelLose && art && artikelTyp == 9;
}

QString AuftragTextVerbinden(const QString& produktionshinweis, const QString& preisfindung) {
    // Both separators are written even for empty parts, so the text always has two of them and the
    // second part keeps its place.
    return QChar(1) + produktionshinweis + QChar(1) + preisfindung;
}

QString BelegWizardTitel(int art, const QString& auftragsTyp) {
    static const char* const kArten[] = {"Angebot",
                                         "Auftrag",
                                         "Lieferschein",
                                         "Rechnung",
                                         "Lieferschein & Rechnung",
                                         "Barverkaufsrechnung",
                                         "Rechnungskorrektur",
                                         "Gutschrift",
                                         "Preisanfrage",
                                         "Bestellung",
                                         "Stornierung",
                                         "Wareneingangs-Lieferschein",
                                         "Schnell-Brief"};
    QString titel = QStringLiteral("Beleg-Assistent: ");
    // Kinds count from 1 and the array from 0, so 4 reads index 3, "Rechnung"; a kind outside the
    // range leaves only the prefix and the order type.
    if (art >= 1 && art <= int(std::size(kArten)))
        titel += QString::fromUtf8(kArten[art - 1]);
    if (!auftragsTyp.isEmpty())
        titel += QStringLiteral(" / ") + auftragsTyp;
    return titel;
}

BelegWizard::BelegWizard(Kontext& k, AdresseInBeleg& adresse, PositionListe& liste,
                         ArtikelInPosition& artikel)
    : k_(k), adresse_(adresse), liste_(liste), artikel_(artikel) {}

void BelegWizard::ResetWizard() {
    schritt_ = Adresse;
    tab2_ = tab3_ = false;
    zurueckSichtbar_ = false;
    neueAdresse_ = false;
    anschrift_.clear();
    eintritt_.verlassen();
}

bool BelegWizard::tabSichtbar(int schritt) const {
    // The address tab can always be reached, the other two only once the step before them has
    // succeeded.
    return schritt == Adresse || (schritt == Positionen && tab2_) || (schritt == Fuss && tab3_);
}

void BelegWizard::schrittWaehlen(int schritt) {
    if (tabSichtbar(schritt))
        schritt_ = schritt;
}

void BelegWizard::ShowAnschrift() {
    Table& b = k_.TBelege;
    QStringList zeilen;
    // The six lines are kept even when blank, so each stays at its place; only the country is left
    // out when empty.
    for (int i = 1; i <= 6; ++i)
        zeilen << feld(b, QStringLiteral("Zeile%1").arg(i)).asString();
    const QString land = feld(b, "LandText").asString();
    if (!land.isEmpty())
        zeilen << land;
    anschrift_ = zeilen.join(QLatin1Char('\n'));
}

void BelegWizard::adresseLeeren() {
    // With AdresseID empty, ButtonWeiterClick() leads back to the address from any step.
    feld(k_.TBelege, "AdresseID").clear();
    feld(k_.TBelege, "MatchCode").clear();
    anschrift_.clear();
}

void BelegWizard::EditAdresseIDEnter(const QString& text) {
    eintritt_.betreten(EintrittsText::AdresseID, text);
}

void BelegWizard::EditMatchCodeEnter(const QString& text) {
    eintritt_.betreten(EintrittsText::MatchCode, text);
}

void BelegWizard::EditAdresseIDExit(const QString& text) {
    // The comparison is made before verlassen() ends the entry, and the entry is ended before the
    // early return, so it is closed on every path.
    const bool geaendert = eintritt_.geaendert(text);
    eintritt_.verlassen();
    if (!bearbeitet(k_.TBelege) || !geaendert)
        return;
    // Three outcomes: true means the address was taken, false empties the document's address, and
    // no value hands the text to the address selection.
    if (const std::optional<bool> genommen =
            adresse_.AdresseNummerNehmen(k_.TBelege, false, text)) {
        if (*genommen)
            ShowAnschrift();
        else
            adresseLeeren();
    } else if (adresse_.ChooseBelegAdresse(text, 1, true)) {
        ShowAnschrift();
    } else {
        adresseLeeren();
    }
}

void BelegWizard::EditMatchCodeExit(const QString& text) {
    const bool geaendert = eintritt_.geaendert(text);
    eintritt_.verlassen();
    if (!bearbeitet(k_.TBelege) || !geaendert)
        return;
    if (adresse_.MatchCodeNehmen(text, true))
        ShowAnschrift();
    else
        adresseLeeren();
}

void BelegWizard::SpeedButtonAdresseIDClick(const QString& text) {
    // A selection that yields nothing leaves the present address alone here, unlike leaving the
    // field with a changed text.
    if (adresse_.ChooseBelegAdresse(text, 1, true))
        ShowAnschrift();
}

void BelegWizard::SpeedButtonMatchCodeClick(const QString& text) {
    if (adresse_.ChooseBelegAdresse(text, 0, true))
        ShowAnschrift();
}

void BelegWizard::ButtonAdrNewClick() {
    TDatenModul& dm = k_.dm();
    Table& adressen = *dm.TAdressen;
    const db::Field* id = adressen.findField(QStringLiteral("ID"));
    // An ID field that is not required is read as the sign that address numbers are assigned
    // automatically. Without the field the entry is refused as well.
    const bool automatisch = id && !id->required();
    if (!automatisch || dm.Mandant.LandIDa.isEmpty() || dm.Mandant.WaehrungIDa.isEmpty() ||
        dm.Mandant.SpracheIDa.isEmpty()) {
        ui::showError(QStringLiteral(
            "Um im Assistenten neue Adresse erfassen zu können, müssen in den Einstellungen die "
            "automatische Vergabe von Adressnummern aktiviert, sowie Vorgabewerte für Land, "
            "Währung und Sprache hinterlegt sein!"));
        ButtonAdrExistClick();
        return;
    }
    if (!bearbeitet(adressen))
        adressen.append();
    // An address already being edited is not a new one, so the wizard falls back to choosing an
    // existing address.
    if (adressen.state() != State::Insert) {
        ButtonAdrExistClick();
        return;
    }
    neueAdresse_ = true;
    // The later tabs are locked again until schrittEins() has saved the new address and put it
    // into the document.
    tab2_ = tab3_ = false;
    setFokus(Anrede);
}

void BelegWizard::ButtonAdrExistClick() {
    neueAdresse_ = false;
    Table& adressen = *k_.dm().TAdressen;
    // Only an unsaved new address is dropped; a running edit of an existing one is left as it is.
    if (adressen.state() == State::Insert)
        adressen.cancel();
    setFokus(MatchCode);
}

bool BelegWizard::ButtonWeiterClick() {
    // A missing address outranks the current step: from the sums, schrittEins() reports it,
    // returns to the first tab and locks the others.
    if (schritt_ == Adresse || leer(k_.TBelege, "AdresseID")) {
        schrittEins();
        return false;
    }
    if (schritt_ == Positionen) {
        schrittZwei();
        return false;
    }
    k_.TBelege.post();
    return true;
}

void BelegWizard::schrittEins() {
    Table& b = k_.TBelege;
    if (neueAdresse_) {
        Table& a = *k_.dm().TAdressen;
        feld(a, "MatchCode")
            .setValue(core::BuildMatchCode(feld(a, "Name1").asString(), feld(a, "Name2").asString(),
                                           feld(a, "Ort").asString(), false,
                                           feld(a, "MatchCode").asString()));
        feld(a, "GruppeIDa")
            .setValue(feld(b, "GruppeID").asInteger() == 1 ? QStringLiteral("I")
                                                           : QStringLiteral("K"));
        // The address is posted before it is put into the document, and neueAdresse_ is reset
        // afterwards, so a repeat after a failed number assignment does not post it again.
        a.post();
        adresse_.SetBelegAdresse(b, false, true);
        ShowAnschrift();
        neueAdresse_ = false;
    } else if (leer(b, "AdresseID")) {
        ui::showError(QStringLiteral("Wählen Sie zuerst eine Adresse aus!"));
        if (schritt_ != Adresse) {
            schritt_ = Adresse;
            tab2_ = tab3_ = false;
        }
        setFokus(MatchCode);
        return;
    }
    // Without a number the step stays where it is and the positions remain locked.
    const bool nummer = nummerVergeben ? nummerVergeben() : Nummerierung(k_).AssignBelegNummer();
    if (!nummer)
        return;
    tab2_ = true;
    zurueckSichtbar_ = true;
    zuSchritt(Positionen);
}

bool BelegWizard::schrittZwei() {
    // The typed number is taken first, because the checks below depend on whether ArtikelIDa is
    // filled.
    CheckArtikelNummer();
    Table& p = k_.TBelegPositionen;
    // An edited row, or a new one with an article, is posted without asking. Only a new row
    // without an article brings up the question, and cancelling it keeps the row open and the step
    // unchanged.
    if (p.state() == State::Edit || (p.state() == State::Insert && !leer(p, "ArtikelIDa"))) {
        p.post();
    } else if (p.state() == State::Insert) {
        const ui::DialogResult r = ui::askWithButtons(
            QStringLiteral("Aktuelle Position ..."), ui::MessageKind::Confirmation,
            {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
            {QStringLiteral("&Speichern"), QStringLiteral("&Verwerfen"), QString()});
        if (r == ui::DialogResult::Yes)
            p.post();
        else if (r == ui::DialogResult::No)
            p.cancel();
        else
            return false;
    }
    // Checked only after the open row is posted or discarded, so that a discarded sole position
    // counts as none.
    if (p.isEmpty()) {
        ui::showError(QStringLiteral("Sie müssen zumindest eine Position erfassen!"));
        setFokus(Artikel);
        return false;
    }
    tab3_ = true;
    zuSchritt(Fuss);
    return true;
}

void BelegWizard::zuSchritt(int schritt) {
    schritt_ = schritt;
    setFokus(schritt == Adresse ? MatchCode : schritt == Positionen ? Artikel : Anzahlung);
}

void BelegWizard::ButtonZurueckClick() {
    if (schritt_ > Adresse)
        zuSchritt(schritt_ - 1);
}

void BelegWizard::CheckArtikelNummer() {
    Table& p = k_.TBelegPositionen;
    if (!bearbeitet(p))
        return;
    const QString text = artikelText ? artikelText() : feld(p, "ArtikelIDa").asString();
    // This is a reference into the shared selection: assigning to it below changes what the
    // editor's other services see as the last number.
    QString& vorher = k_.auswahl.LetzteArtikelIDa;
    if (text == vorher)
        return;
    const QString gemerkt = vorher;
    mitArtikelText(text, [this] { liste_.ArtikelNummerUebernehmen(); });
    // The take-over may end the row's edit state, and then there is no number left to remember.
    if (!bearbeitet(p))
        return;
    // The number now stands for the article taken; the next step must not take it again.
    vorher = feld(p, "ArtikelIDa").asString();
    // If "A1" was remembered, "A9" typed and the row still holds "A1" afterwards, the entry had no
    // effect and the cursor goes back to the field.
    if (vorher == gemerkt)
        setFokus(Artikel);
}

void BelegWizard::ArtikelWaehlen(int index) {
    const QString text = artikelText ? artikelText() : QString();
    mitArtikelText(text, [this, index] { artikel_.ArtikelAuswaehlen(index, true); });
}

void BelegWizard::mitArtikelText(const QString& text, const std::function<void()>& schritt) {
    // The article services read the number through this hook, so it is swapped for the step; the
    // guard puts the former one back even if the step throws.
    std::function<QString()> alt =
        std::exchange(artikel_.hooks.artikelNummerText, [text] { return text; });
    const auto zurueck = qScopeGuard([&] { artikel_.hooks.artikelNummerText = std::move(alt); });
    schritt();
}

void BelegWizard::SavePosition(const QString& produktionshinweis, const QString& preisfindung) {
    // The number has to be taken while the row is still being edited; after the post
    // CheckArtikelNummer() would do nothing.
    CheckArtikelNummer();
    Table& p = k_.TBelegPositionen;
    if (bearbeitet(p))
        p.post();
    if ((!produktionshinweis.isEmpty() || !preisfindung.isEmpty()) && auftragTextSpeichern)
        auftragTextSpeichern(AuftragTextVerbinden(produktionshinweis, preisfindung));
}

void BelegWizard::ButtonPosNewClick(const QString& produktionshinweis,
                                    const QString& preisfindung) {
    SavePosition(produktionshinweis, preisfindung);
    k_.TBelegPositionen.append();
    // The new row starts with no remembered number, so the same article can be entered twice in a
    // row.
    k_.auswahl.LetzteArtikelIDa.clear();
    setFokus(Artikel);
}

void BelegWizard::ButtonPosDeleteClick() {
    Table& p = k_.TBelegPositionen;
    if (leer(p, "BelegGruppeID") || !ui::askYesNo(QStringLiteral("Aktuelle Position löschen?")))
        return;
    // A row never saved has nothing to delete.
    if (p.state() == State::Insert) {
        p.cancel();
        return;
    }
    // Pending changes are discarded first, so the delete works on the stored row.
    if (p.state() == State::Edit)
        p.cancel();
    p.deleteRecord();
}

bool BelegWizard::ErfassungAbbrechen() {
    if (!ui::askYesNo(QStringLiteral("Erfassung abbrechen?")))
        return false;
    Table& adressen = *k_.dm().TAdressen;
    if (adressen.state() == State::Insert)
        adressen.cancel();
    Table& b = k_.TBelege;
    // A document that is not new is left untouched, along with its positions; only the new address
    // above has been dropped.
    if (b.state() != State::Insert)
        return true;
    Table& p = k_.TBelegPositionen;
    if (bearbeitet(p)) {
        // A new position gives its number back.
        if (p.state() == State::Insert)
            feld(b, "LetzteID").setValue(feld(p, "ID").asInteger() - 1);
        // The typed text is remembered as already handled, so a check that follows with the same
        // text does not take the article again.
        k_.auswahl.LetzteArtikelIDa =
            artikelText ? artikelText() : feld(p, "ArtikelIDa").asString();
        p.cancel();
    }
    // The document's cancel deletes the positions saved so far through their delete rule.
    try {
        // The open position is cancelled before its document. Only db::Aborted is absorbed and
        // still lets the wizard close; other errors reach the caller.
        b.cancel();
    } catch (const db::Aborted&) {
        // A number that stays used keeps the document as an aborted entry.
    }
    return true;
}

}  // namespace vx::beleg
