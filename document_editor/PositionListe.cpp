/*
 * Handles adding, deleting and moving positions, and resolves a typed article number to an
 * article. A typed number is compared with the last one accepted; only a changed one starts the
 * search, which falls through from EAN code to article number to the article list. Adding a row
 * runs that search first so that the typed number is part of the row being saved.
 */
#include "document_editor/PositionListe.h"

#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionFelder.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

void PositionListe::ButtonRNewClick() {
    if (!k_.schalter.BelegEditierbar)
        return;
    db::Table& p = k_.TBelegPositionen;
    // Order matters: the typed number goes into the old row, that row is saved, and only then is a
    // new one appended. The remembered number is cleared afterwards, so the new row starts its
    // comparison from empty.
    ArtikelNummerUebernehmen();
    if (bearbeitet(p))
        p.post();
    p.append();
    k_.auswahl.LetzteArtikelIDa.clear();
    view_.focusArticleNumber();
}

void PositionListe::ButtonRDelClick() {
    db::Table& p = k_.TBelegPositionen;
    // An empty table is refused only in browse state, because a first row still being inserted can
    // be discarded here.
    if (!k_.schalter.BelegEditierbar || (p.state() == db::State::Browse && p.isEmpty()))
        return;
    const QString nummer = documents::PositionNummerText(documents::PositionFelder::zeile(p));
    if (!ui::askYesNo(QStringLiteral("Soll die Position ") + nummer +
                          QStringLiteral(" wirklich gelöscht werden?"),
                      ui::DialogResult::No))
        return;
    // A row never saved has nothing to delete.
    if (p.state() == db::State::Insert) {
        p.cancel();
        return;
    }
    // Pending changes are dropped before the delete. The sub-positions go while the cursor still
    // stands on the row they belong to.
    if (p.state() == db::State::Edit)
        p.cancel();
    if (feld(p, "ArtikelTyp").asInteger() == 5)
        artikel_.unterpositionen.DeleteUnterpositionen();
    p.deleteRecord();
}

void PositionListe::ButtonRUpClick() {
    k_.module().nummern().PositionVerschieben(true);
}

void PositionListe::ButtonRDownClick() {
    k_.module().nummern().PositionVerschieben(false);
}

bool PositionListe::ArtikelNummerUebernehmen() {
    db::Table& p = k_.TBelegPositionen;
    if (!bearbeitet(p))
        return true;
    const QString text = artikel_.hooks.artikelNummerText ? artikel_.hooks.artikelNummerText()
                                                          : feld(p, "ArtikelIDa").asString();
    // A reference, so the fallback at the end writes back whatever number is remembered by then,
    // not a copy from the start.
    QString& letzte = k_.auswahl.LetzteArtikelIDa;
    if (text == letzte)
        return true;
    // With the setting on, 4001 is looked up as an EAN code first and then as an article number;
    // A12 skips the first step because it does not begin with a digit.
    if (artikel_.einstellungen.SucheEANCode && !text.isEmpty() && text.front().isDigit() &&
        FindArtikelNummer(true)) {
        artikel_.CheckErsatzArtikel();
        return true;
    }
    if (FindArtikelNummer(false)) {
        artikel_.CheckErsatzArtikel();
        return true;
    }
    if (!artikel_.ArtikelAuswaehlen(0, false)) {
        // Checked again because the row may have left edit state while the list was open.
        if (bearbeitet(p))
            feld(p, "ArtikelIDa").setValue(letzte);
        view_.focusArticleNumber();
    }
    return true;
}

bool PositionListe::FindArtikelNummer(bool eanCode) {
    db::Table& link = k_.TArtikelLink;
    db::Table& p = k_.TBelegPositionen;
    const QString text = artikel_.hooks.artikelNummerText ? artikel_.hooks.artikelNummerText()
                                                          : feld(p, "ArtikelIDa").asString();
    if (text.isEmpty())
        return false;
    // The number is copied out inside the block, so the link cursor has its old view back before
    // the article is approached. The empty index name selects the primary index.
    QString ida;
    {
        db::ViewGuard zurueck(link);
        link.checkBrowseMode();
        link.setIndexName(eanCode ? QStringLiteral("EANCodeIdx") : QString());
        if (link.findKey({text}))
            ida = feld(link, "IDa").asString();
    }
    return !ida.isEmpty() && artikel_.ArtikelAnsteuern(ida);
}

}  // namespace vx::beleg
