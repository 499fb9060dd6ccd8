/*
 * Handles the position and document fields that need a decision: it shows stock in the status
 * line, answers whether the order-article button appears, and stores choices from combos, boxes
 * and pickers. Values go into TBelege or TBelegPositionen only while that table is being edited,
 * and posting is left to others. ShowArtikelBestand and UpdateAuftragArtikelButton share
 * statusZeile; the MultiLager setting decides which of them writes it, so the two do not overwrite
 * each other.
 */
#include "document_editor/PositionFeldRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <algorithm>

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

// Amounts up to 0.0009 count as nothing. Stock 10 with 2 emergency and 3 reserved shows 5
// available; stock 1 with 4 reserved shows 0. Ordered goods do not raise the available amount.
QString BestandsZeile(const ArtikelBestand& b, int nachKommaMenge) {
    const auto zahl = [nachKommaMenge](double v) { return core::FormatNumber(v, nachKommaMenge); };
    QString text = QStringLiteral(" Bestand : ") + zahl(b.bestand);
    if (b.notBestand > 0.0009)
        text += QStringLiteral("   Notbestand : ") + zahl(b.notBestand);
    if (b.reserviert > 0.0009)
        text += QStringLiteral("   Reserviert : ") + zahl(b.reserviert);
    text += QStringLiteral("   Verfügbar : ") +
            zahl(std::max(0.0, b.bestand - b.notBestand - b.reserviert));
    if (b.bestellt > 0.0009)
        text += QStringLiteral("   Bestellt : ") + zahl(b.bestellt);
    return text;
}

void PositionFeldRegeln::ShowArtikelBestand() {
    const ArtikelEinstellungen& e = artikel_.einstellungen;
    if (e.MultiLager || !statusZeile)
        return;
    db::Table& p = k_.TBelegPositionen;
    // Type 0 stands for no current row; it fails both tests below, so the line is emptied.
    const int typ = p.isOpen() && !p.eof() ? feld(p, "ArtikelTyp").asInteger() : 0;
    const bool mitBestand = e.Sorvanta ? typ == 2 : typ >= 2 && typ <= 4;
    db::Table& link = k_.TArtikelLink;
    // An absent positionenSeite counts as the page not being shown.
    if (!mitBestand || !(positionenSeite && positionenSeite()) || !link.isOpen()) {
        statusZeile(QString());
        return;
    }
    const QVariantList w = link.lookup(QStringLiteral("IDa"), {feld(p, "ArtikelIDa").asString()},
                                       QStringLiteral("Bestand;NotBestand;Reserviert;Bestellt"));
    // A missing entry in the result reads as 0, so an article that is not found shows zero stock.
    statusZeile(BestandsZeile({w.value(0).toDouble(), w.value(1).toDouble(), w.value(2).toDouble(),
                               w.value(3).toDouble()},
                              e.NachKommaMenge));
}

bool PositionFeldRegeln::UpdateAuftragArtikelButton() {
    if (!artikel_.einstellungen.MultiLager)
        return false;
    db::Table& p = k_.TBelegPositionen;
    db::Table& b = k_.TBelege;
    const int gruppe = feld(b, "GruppeID").asInteger();
    // The open and end-of-data tests come before the field reads that depend on a current row.
    const bool zeigen =
        artikel_.positionenEditierbar() && p.isOpen() && !p.eof() && feld(p, "ID2").isNull() &&
        !feld(p, "ArtikelIDa").asString().isEmpty() && (gruppe == 2 || gruppe == 10) &&
        buchtBestand &&
        buchtBestand(feld(b, "ArtID").asInteger(), feld(p, "ArtikelTyp").asInteger());
    std::optional<QString> zeile;
    if (zeigen && lagerZeile)
        zeile = lagerZeile(feld(p, "ArtikelIDa").asString());
    // Also runs when the button is hidden, which clears the previous article's line.
    if (statusZeile)
        statusZeile(zeile.value_or(QString()));
    return zeigen;
}

int PositionFeldRegeln::SyncPreisStaffelCombo() const {
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.eof())
        return -1;
    const int staffel = feld(b, "PreisStaffel").asInteger();
    // The combo's index is the stored scale itself, so 0 to 5 pass through and 7, for instance,
    // shows no item.
    return staffel >= 0 && staffel <= 5 ? staffel : -1;
}

int PositionFeldRegeln::ComboBoxPreisStaffelChange(int index) {
    db::Table& b = k_.TBelege;
    if (bearbeitet(b) && index >= 0 && index <= 5) {
        feld(b, "PreisStaffel").setValue(index);
        return index;
    }
    // A refused choice returns the stored scale, so the combo goes back to it.
    return SyncPreisStaffelCombo();
}

void PositionFeldRegeln::CheckBoxRabattdruckClick(bool an) {
    db::Table& b = k_.TBelege;
    if (!(editorSichtbar && editorSichtbar()) || !bearbeitet(b))
        return;
    // An unchanged value ends here, sparing the recalculation of the totals.
    if (feld(b, "Rabattdruck").asBoolean() == an)
        return;
    feld(b, "Rabattdruck").setValue(an);
    db::Table& p = k_.TBelegPositionen;
    if (!p.isEmpty())
        k_.module().summen().KalkBelegSumme(false, false, true);
    // Rows are reread only while browsing; a position being edited or inserted is left alone.
    if (p.state() == db::State::Browse)
        p.refresh();
}

void PositionFeldRegeln::TextbausteinInFeld(const QString& feldName) {
    db::Table& b = k_.TBelege;
    // The list opens even when the document is not being edited; the choice is then dropped.
    const bool uebernehmen = bearbeitet(b);
    std::optional<QString> text;
    if (textbausteinWaehlen)
        text = textbausteinWaehlen(uebernehmen);
    else
        text =
            ui::catalogue().pick(QStringLiteral("TextbausteinWaehlen"), {nullptr, uebernehmen, {}});
    if (uebernehmen && text && !text->isEmpty())
        feld(b, feldName).setValue(*text);
}

void PositionFeldRegeln::ButtonMEClick() {
    db::Table& p = k_.TBelegPositionen;
    const bool uebernehmen = bearbeitet(p);
    std::optional<QString> einheit;
    if (mengeneinheitWaehlen)
        einheit = mengeneinheitWaehlen(uebernehmen);
    else
        einheit = ui::catalogue().pick(QStringLiteral("EingabeListeWaehlen"),
                                       {nullptr, uebernehmen, {{QStringLiteral("art"), 11}}});
    // Cancelling and an empty choice both leave the unit as it was.
    if (uebernehmen && einheit && !einheit->isEmpty())
        feld(p, "MengenEinheitIDa").setValue(*einheit);
}

void PositionFeldRegeln::FeldLeeren(const QString& feldName) {
    db::Table& p = k_.TBelegPositionen;
    if (p.state() == db::State::Browse && artikel_.positionenEditierbar() &&
        k_.schalter.BelegEditierbar && !p.isEmpty())
        p.edit();
    // Tested again because the row may have been in edit or insert state already, or the edit
    // above may not have been started.
    if (bearbeitet(p))
        feld(p, feldName).clear();
}

bool PositionFeldRegeln::KalkulationErlaubt() {
    // Refuses without a message; only the missing article is explained, with the focus moved to
    // its number.
    if (!k_.schalter.BelegEditierbar)
        return false;
    db::Table& p = k_.TBelegPositionen;
    if (p.eof() || feld(p, "ArtikelIDa").asString().isEmpty()) {
        ui::showInformation(QStringLiteral("Wählen Sie zuerst einen Artikel für die Position!"));
        view_.focusArticleNumber();
        return false;
    }
    return true;
}

}  // namespace vx::beleg
