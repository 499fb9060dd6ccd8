/*
 * Saves a document together with its open position, and wraps the actions that need a stored
 * document. Saving is a chain of checks in which the first refusal returns false; the position is
 * posted before the head, and follow-up work such as printing starts once the head is stored.
 * Steps owned by others come in as hooks. The tables are shared through the Kontext, so the
 * methods act on whichever record is current.
 */
#include "document_editor/Speichern.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

namespace {

// An empty value counts as 0 and therefore fails; jahr() works the same way.
bool monat(const std::optional<int>& m) {
    return m.value_or(0) >= 1 && m.value_or(0) <= 12;
}
bool jahr(const std::optional<int>& j) {
    return j.value_or(0) >= 2009;
}

struct VertragRegel {
    bool (*falsch)(const VertragFelder&);
    const char* feld;
    const char* text;
};

// In this order; the first that is wrong is reported.
constexpr VertragRegel kVertragRegeln[] = {
    {[](const VertragFelder& v) { return !v.Turnus; }, "EditTurnus",
     "Geben Sie einen Turnus ein, max. 60 Monate"},
    {[](const VertragFelder& v) { return *v.Turnus < 1 || *v.Turnus > 60; }, "EditTurnus",
     "Der Turnus muß zwischen 1 und 60 liegen"},
    {[](const VertragFelder& v) { return !monat(v.ErsterMonat); }, "EditErstMonat",
     "Der Monat für die erste Ausführung ist ungültig (1-12)"},
    {[](const VertragFelder& v) { return !jahr(v.ErsterJahr); }, "EditErstJahr",
     "Das Jahr für die erste Ausführung ist ungültig"},
    {[](const VertragFelder& v) {
         // The last execution is optional as a pair: both empty passes, month 6 without a year is
         // refused.
         return (v.LetzterMonat || v.LetzterJahr) &&
                (!monat(v.LetzterMonat) || !jahr(v.LetzterJahr));
     },
     "EditLetztMonat", "Die Angabe zur letztmaligen Ausführung ist ungültig"},
};

std::optional<int> speichernZahl(db::Table& t, const char* name) {
    // Null stays distinct from 0: an empty Turnus asks for input, a stored 0 gets the range
    // message.
    const db::Field& f = feld(t, name);
    if (f.isNull())
        return std::nullopt;
    return f.asInteger();
}

}  // namespace

std::optional<VertragFeldFehler> VertragPruefen(const VertragFelder& v) {
    // Stopping at the first hit is essential: the second rule dereferences Turnus, which the first
    // has proved present.
    for (const VertragRegel& r : kVertragRegeln) {
        if (r.falsch(v))
            return VertragFeldFehler{QString::fromLatin1(r.feld), QString::fromUtf8(r.text)};
    }
    return std::nullopt;
}

bool Speichern::vertragOk() {
    db::Table& b = k_.TBelege;
    const VertragFelder v{speichernZahl(b, "VertragTurnus"), speichernZahl(b, "VertragErsterMonat"),
                          speichernZahl(b, "VertragErsterJahr"),
                          speichernZahl(b, "VertragLetzterMonat"),
                          speichernZahl(b, "VertragLetzterJahr")};
    const std::optional<VertragFeldFehler> fehler = VertragPruefen(v);
    if (!fehler)
        return true;
    // The page is switched first, so that the message and the focus refer to a field on the page
    // shown.
    view_.showPage(EditorView::Seite::Vertrag);
    ui::showError(fehler->text + u'!');
    if (fokus)
        fokus(fehler->feld);
    return false;
}

void Speichern::positionSichern() {
    db::Table& pos = k_.TBelegPositionen;
    if (!bearbeitet(pos))
        return;
    // A record in edit is posted even if unchanged; a new one needs a changed field or changed
    // block text.
    if (pos.state() == db::State::Edit || pos.modified() ||
        (memoTextGeaendert && memoTextGeaendert())) {
        pos.post();
        return;
    }
    // A new position nobody filled gives its number back.
    if (bearbeitet(k_.TBelege))
        feld(k_.TBelege, "LetzteID").setValue(feld(pos, "ID").asInteger() - 1);
    // The ID has to be read before this cancel discards the record. Dropping position 7 while the
    // head is in edit sets LetzteID to 6.
    pos.cancel();
}

bool Speichern::ButtonSpeichernClick() {
    db::Table& b = k_.TBelege;
    if (mayOpenForm && !mayOpenForm())
        return false;
    if (!bearbeitet(b))
        return false;
    if (bedingungenAbgleichen && !bedingungenAbgleichen())
        return false;
    if (commitKeyFieldEdit)
        commitKeyFieldEdit();
    // A head without its number cannot be stored, and its positions would be left without it.
    if (nummerieren && !nummerieren())
        return false;
    if (k_.schalter.BelegModus == 2 && !vertragOk())
        return false;
    // From here the position is stored: a refusal by a later step leaves the head in edit but does
    // not take the position back.
    positionSichern();
    if (checkBankverbindung && !checkBankverbindung())
        return false;
    const int gruppe = feld(b, "GruppeID").asInteger();
    // The hook is asked last because it may save the document itself; true then skips the post,
    // the follow-up and the closing below.
    if (core::switches().System.Leistungen && k_.module().zustand().LeistungenAnbieten &&
        gruppe == 4 && b.state() != db::State::Edit && offeneLeistungenPruefen &&
        offeneLeistungenPruefen())
        return true;
    int knopf = 0;
    // A negative group is not asked and keeps 0; group 0 is asked but gets no follow-up after the
    // post.
    if (gruppe >= 0 && speichernWahl) {
        const std::optional<int> wahl = speichernWahl(gruppe);
        if (!wahl)
            return false;
        knopf = *wahl;
    }
    try {
        b.post();
    } catch (const db::Aborted&) {
        // The record rules refused and said why.
        return false;
    }
    if (gruppe > 0 && printAfterSave)
        printAfterSave(knopf);
    if (vonAufruferSchliessen)
        vonAufruferSchliessen();
    return true;
}

// A shorter path than the save button: it goes from the question to numbering, position and head,
// without the contract check or the choice dialog. A refused post leaves as an exception, so the
// caller's action is not reached.
bool Speichern::BelegVorherSpeichern() {
    db::Table& b = k_.TBelege;
    if (!bearbeitet(b))
        return true;
    if (!ui::askYesNo(QStringLiteral("Der Beleg muß zuvor gespeichert werden!\rJetzt speichern?")))
        return false;
    if (nummerieren && !nummerieren())
        return false;
    positionSichern();
    b.post();
    return true;
}

// BenutzerAktion is tested first, so without it no save question appears.
void Speichern::ToolButtonBelegBuchenClick() {
    if (!k_.auswahl.BenutzerAktion || !BelegVorherSpeichern())
        return;
    if (belegBuchen)
        belegBuchen(true);
}

void Speichern::ToolButtonBelegStornierenClick() {
    if (!k_.auswahl.BenutzerAktion || !BelegVorherSpeichern())
        return;
    if (belegStornieren)
        belegStornieren();
}

void Speichern::ButtonBerechnenClick() {
    db::Table& b = k_.TBelege;
    if (!k_.auswahl.BenutzerAktion || !b.isOpen() || b.eof())
        return;
    documents::BelegSummen& summen = k_.module().summen();
    // Below status 8 the sums are recalculated and stored; from 8 on they are only verified.
    if (feld(b, "Status").asInteger() < 8) {
        // A document already in edit stays in edit, so the recalculation does not post the user's
        // unsaved changes.
        const bool blaettern = !bearbeitet(b);
        if (blaettern)
            b.edit();
        summen.KalkBelegSumme(false, false, true);
        if (blaettern)
            b.post();
        return;
    }
    ui::showError(
        QStringLiteral("Dieser Beleg wurde bereits gebucht!\r"
                       "Stornieren Sie diesen zuerst, bevor Sie die Summe neu "
                       "berechnen.\rDie Summe wird jetzt nur geprüft!"));
    summen.KalkBelegSumme(false, false, false);
    // The outcome of the check is read from SummenFehler; no text there means the sums were
    // confirmed.
    if (!summen.SummenFehler.isEmpty())
        ui::showError(QStringLiteral("FEHLER IN DER BELEGSUMME!\r") + summen.SummenFehler);
    else
        ui::showInformation(QStringLiteral("Summe geprüft und bestätigt!"));
}

void Speichern::AppendDruckJob() {
    db::Table& b = k_.TBelege;
    db::Table& job = *k_.dm().TDruckJob;
    job.append();
    feld(job, "MandantID").setValue(core::toolsGlobals().CurrentMandantID);
    feld(job, "LinkTable").setValue(30);
    // The job holds group and ID together, the same pair Sprung uses to look up a source document.
    feld(job, "LinkID").setValue(feld(b, "ID").asInteger());
    feld(job, "LinkIDa").setValue(QStringLiteral("X"));
    feld(job, "LinkGruppeID").setValue(feld(b, "GruppeID").asInteger());
    feld(job, "LinkBarcode").setValue(-1);
    feld(job, "DruckArt").setValue(ausgabeArt ? ausgabeArt() : 0);
    job.post();
}

bool Speichern::PrepareDlgDruck(int modus) {
    return druckDialog && druckDialog(modus);
}

}  // namespace vx::beleg
