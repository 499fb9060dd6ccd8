/*
 * Starts a new document, either empty or as a copy of the one TBelege stands on. TakeOverBeleg
 * wraps laufen, which asks for the kind, checks rights, books the source as done, records facts
 * about the source and then inserts and fills the head. The source is remembered by key in
 * k_.uebernahme, which the undo and DateiLinksUebernehmen read later. Order matters: all that
 * concerns the source is read before the insert, because from then on TBelege shows the new
 * record. The head is left unposted at the end.
 */
#include "document_editor/TakeOver.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/AuditStamp.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/BelegGenus.h"
#include "document_editor/EditorView.h"
#include "document_editor/KnopfAuswahl.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "documents/BelegRegeln.h"
#include "documents/BelegTexte.h"
#include "documents/DocumentModule.h"
#include "documents/UebernahmeJournal.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <QHash>
#include <exception>
#include <set>
#include <utility>

namespace vx::beleg {

namespace {

db::Field& takeOverFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Head fields a copy never inherits: the key, the counts, the Abschlag values and the audit stamps
// belong to the source alone. The new record keeps what the insert gave it.
const std::set<QString> kTakeOverNieKopiert = {QStringLiteral("ID"),
                                               QStringLiteral("Positionen"),
                                               QStringLiteral("LetzteID"),
                                               QStringLiteral("Barcode"),
                                               QStringLiteral("Abschlag"),
                                               QStringLiteral("AbschlagNetto"),
                                               QStringLiteral("AbschlagMwSt"),
                                               QStringLiteral("AbschlagAnzahl"),
                                               QStringLiteral("VerteilerAnzahl"),
                                               QStringLiteral("ErfasstBenutzerID"),
                                               QStringLiteral("ErfasstDatum"),
                                               QStringLiteral("GeaendertBenutzerID"),
                                               QStringLiteral("GeaendertDatum")};

// Copied only during a contract run; an ordinary copy of a contract does not become a contract
// with the same schedule.
const std::set<QString> kVertragsFelder = {
    QStringLiteral("VertragTurnus"),      QStringLiteral("VertragErstellung"),
    QStringLiteral("VertragErsterJahr"),  QStringLiteral("VertragErsterMonat"),
    QStringLiteral("VertragLetzterJahr"), QStringLiteral("VertragLetzterMonat"),
    QStringLiteral("VertragJahr"),        QStringLiteral("VertragMonat"),
    QStringLiteral("VertragNext"),        QStringLiteral("VertragKuendigung")};

// The sign is dropped first, so group -4 asks for the right on 4. Group 0 and numbers beyond the
// array are refused before they can index it.
bool darfSchreiben(int gruppe) {
    const auto& schreiben = core::BenutzerRechte().BelegSchreiben;
    const int g = std::abs(gruppe);
    return g >= 1 && g < int(schreiben.size()) && schreiben[size_t(g)];
}

// A coarse test for the entry, made before the target is known; laufen checks the target group's
// own right once the kind is chosen.
bool irgendeineGruppe() {
    for (int g = 1; g <= 10; ++g)
        if (darfSchreiben(g))
            return true;
    return false;
}

// Sales kinds 1-8 against purchase kinds 9-13.
bool takeOverEinkauf(int art) {
    // Negative kinds count like their positive ones: -10 is purchase, -4 is sales.
    return std::abs(art) >= 9;
}

}  // namespace

// With vertragslauf false, VertragTurnus is left out and Betreff is copied; with true both are
// copied. ID is left out either way.
bool BelegKopfFeldKopieren(const QString& name, bool vertragslauf) {
    return !kTakeOverNieKopiert.count(name) && (vertragslauf || !kVertragsFelder.count(name));
}

TakeOver::TakeOver(Kontext& kontext, EditorView& view, Nummerierung& nummerierung)
    : k_(kontext), view_(view), nummerierung_(nummerierung) {}

// The hook, when set, replaces the dialog. The result is the button's position from 0, or nullopt
// without a choice; each caller decides what nullopt means.
std::optional<int> TakeOver::waehlen(const QString& titel, const QStringList& knoepfe,
                                     const QStringList& texte) {
    return hooks.auswahl ? hooks.auswahl(titel, knoepfe, texte)
                         : KnopfAuswahl(titel, knoepfe, texte);
}

void TakeOver::TakeOverBeleg(bool Copy, bool Auto) {
    // Raised by laufen through a reference, so that it is still known after an exception. A manual
    // copy failing while the head is copied is reported as Copy1Auto0 with Position 16.
    int schritt = 1;
    // The source's old status until the new document carries it.
    int statusAlt = 0;
    try {
        laufen(Copy, Auto, schritt, statusAlt);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("BelegNeu"),
                          QStringLiteral("Copy%1Auto%2").arg(int(Copy)).arg(int(Auto)),
                          QString::fromUtf8(e.what()) + "|Position " + QString::number(schritt));
        // Failed before the new document took over the source's old status: nothing would
        // offer to put the source back.
        if (statusAlt > 0 && schritt < 22) {
            // The half-filled head is cancelled first, because quelleZurueck refreshes the same
            // table. A failure in here gets a report of its own, after the one for the original
            // error.
            try {
                if (k_.TBelege.state() == db::State::Insert)
                    k_.TBelege.cancel();
                quelleZurueck(statusAlt);
            } catch (const std::exception& f) {
                core::ReportError(QStringLiteral("BelegNeu"), QStringLiteral("Quelle"),
                                  QString::fromUtf8(f.what()), true);
            }
        }
    }
}

// Works only while k_.uebernahme still names the source. The old status is not passed on, since
// the journal row written by quelleSetzen holds it; statusAlt merely tells whether the source was
// changed, 0 meaning it was not.
void TakeOver::quelleZurueck(int statusAlt) {
    if (statusAlt <= 0)
        return;
    const Uebernahme& u = k_.uebernahme;
    documents::UebernahmeJournal(k_.dm()).zuruecknehmen(u.QuelleGruppe, u.QuelleID);
    k_.uebernahme.UebernahmeStatusAlt = 0;
    k_.TBelege.refresh();
}

// Returns false when the run is refused or cancelled before a new head exists, true when the head
// stands ready for editing. schritt and statusAlt are references because the caller needs their
// last values when an exception ends the run.
bool TakeOver::laufen(bool copy, bool automatisch, int& schritt, int& statusAlt) {
    db::Table& b = k_.TBelege;
    documents::BelegHooks& bh = k_.module().hooks();
    documents::BelegZustand& zustand = k_.module().zustand();
    if (core::NurLesen() || !irgendeineGruppe())
        return false;
    int art = GewaehlteArt;
    if (!automatisch) {
        // Without a hook the kind counts as not chosen, so a manual call then ends here. An
        // automatic run takes GewaehlteArt and asks nothing.
        const std::optional<int> wahl = hooks.belegArtWahl ? hooks.belegArtWahl() : std::nullopt;
        if (!wahl) {
            if (bh.listeAnforderungVerwerfen)
                bh.listeAnforderungVerwerfen();
            return false;
        }
        art = *wahl;
        // Kinds 10 and 12 need the hook's consent; when no hook is set they pass.
        if ((art == 10 || art == 12) && hooks.hauptmandant && !hooks.hauptmandant())
            return false;
    }
    // The target group's own write right, not just any group's.
    if (!darfSchreiben(documents::BelegArtGruppe(art))) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        return false;
    }
    // May be negative, see the sign set further down; an empty new document has 0, which matches
    // none of the group tests below.
    const int quellGruppe = copy ? takeOverFeld(b, "GruppeID").asInteger() : 0;
    schritt = 2;
    // Only an automatic copy from a group of 0 or above skips the address check. An automatic copy
    // from group -4 is still checked, and so is each manual copy.
    if (copy && !(automatisch && quellGruppe >= 0) && hooks.adressInfoPruefen &&
        !hooks.adressInfoPruefen(takeOverFeld(b, "AdresseID").asInteger(),
                                 documents::BelegArtGruppe(art)))
        return false;
    schritt = 3;
    // Unlike the address check before it, this hook has no say in whether the run goes on.
    if (copy && !automatisch && hooks.zahlungsmoral)
        hooks.zahlungsmoral(takeOverFeld(b, "AdresseID").asInteger(), quellGruppe,
                            takeOverFeld(b, "Belegdatum").asDate(), documents::BelegArtGruppe(art));
    schritt = 4;
    // Yes switches to kind 4, any other answer keeps the chosen kind. The question has to come
    // before zielGruppe is worked out, so that group and kind fit together.
    if (copy && std::abs(quellGruppe) == 3 && (art == 5 || art == 6)) {
        const QChar q = QLatin1Char('"');
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Warning;
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        r.text = q + QStringLiteral("Lieferschein") + q + " und " + q +
                 documents::BelegArtIDName(art) + q +
                 " führen beide Lagerbuchungen durch, was einer Doppebuchung gleichkommt!\n"
                 "Wollen Sie nicht lieber in eine einfache Rechnung übernehmen?";
        if (ui::dialogs().message(r) == ui::DialogResult::Yes)
            art = 4;
    }
    const int zielGruppe = documents::BelegArtGruppe(art);
    // Kept by the caller until the new head exists: saving the source resets the module's
    // value.
    statusAlt = 0;
    k_.uebernahme.UebernahmeStatusAlt = 0;
    Uebernahme& u = k_.uebernahme;
    if (copy) {
        schritt = 5;
        // Kept as a key because saving the status can move the cursor to another record; the
        // checks, the locate and the undo below all go by this pair.
        u.QuelleGruppe = quellGruppe;
        u.QuelleID = takeOverFeld(b, "ID").asInteger();
        zustand.UebernahmeQuelle.GruppeID = u.QuelleGruppe;
        zustand.UebernahmeQuelle.ID = u.QuelleID;
        // A source at 13 or above is not booked again: 13 and 19 are the very values
        // quelleErledigen sets. A source at 3 goes through it, one at 19 goes straight on.
        if (takeOverFeld(b, "Status").asInteger() < 13) {
            quelleErledigen(art, automatisch, statusAlt, schritt);
            schritt = 12;
            // The saved status may have taken the source out of the list's filtered view.
            if (hooks.listeAlleAnzeigen &&
                (takeOverFeld(b, "GruppeID").asInteger() != u.QuelleGruppe ||
                 takeOverFeld(b, "ID").asInteger() != u.QuelleID)) {
                schritt = 13;
                hooks.listeAlleAnzeigen();
            }
            // Everything after this reads the source through b, so the run ends when the record
            // cannot be found again. The exchange empties statusAlt before the undo starts; should
            // the undo throw, the caller does not try it a second time.
            if (!b.locate(QStringLiteral("GruppeID;ID"), {u.QuelleGruppe, u.QuelleID})) {
                ui::showError(QStringLiteral("Fehler beim Laden des gebuchten Beleges!"));
                // No new document: the source is not left done for it.
                quelleZurueck(std::exchange(statusAlt, 0));
                if (bh.listeAnforderungVerwerfen)
                    bh.listeAnforderungVerwerfen();
                return false;
            }
        }
    }
    schritt = 14;
    // Steps 7 and 8: the context from the document the editor stands on.
    db::Table& adressen = k_.TBelegAdressen;
    // True only when the address record really belongs to the source. It has to be read before the
    // insert.
    u.UebernahmeQuelleBelegAdresse =
        copy && !adressen.isEmpty() &&
        takeOverFeld(adressen, "BelegGruppeID").asInteger() == u.QuelleGruppe &&
        takeOverFeld(adressen, "BelegID").asInteger() == u.QuelleID;
    if (copy) {
        db::Table& pos = k_.TBelegPositionen;
        // Positions are counted under their filter even if it is switched off at the moment;
        // afterwards the switch goes back to where it was.
        const bool gefiltert = pos.filtered();
        if (!gefiltert && !pos.filter().isEmpty())
            pos.setFiltered(true);
        u.QuellPositionenAnzahl = int(pos.recordCount());
        if (pos.filtered() != gefiltert)
            pos.setFiltered(gefiltert);
    }
    schritt = 15;
    // The values below are taken from the current record for an empty new document as well; this
    // flag tells whether they describe a take-over.
    u.UebernahmeAktiv = copy;
    u.QuelleArtID = takeOverFeld(b, "ArtID").asInteger();
    u.QuelleDatum = takeOverFeld(b, "Belegdatum").asDate();
    u.QuelleErfasstBenutzerID = takeOverFeld(b, "ErfasstBenutzerID").asInteger();
    // A rate is noted only if it is the document's single one: first rate 2 and no second gives 2,
    // first 2 and second 3 gives -1, no first rate gives -1.
    u.UebernahmeQuelleMwStSatzID =
        !takeOverFeld(b, "MwStSatzID1").isNull() && takeOverFeld(b, "MwStSatzID2").isNull()
            ? takeOverFeld(b, "MwStSatzID1").asInteger()
            : -1;
    zustand.Bezug.ArtID = u.QuelleArtID;
    zustand.Bezug.GruppeID = takeOverFeld(b, "GruppeID").asInteger();
    zustand.Bezug.ID = takeOverFeld(b, "ID").asInteger();
    const int sg = std::abs(quellGruppe);
    const auto verkauf = [](int g) { return g == 1 || g == 2 || g == 4 || g == 5; };
    // True for a delivery note on one side and group 1, 2, 4 or 5 on the other: 2 to 3 and 3 to 4
    // count, 3 to 10 does not. kopfKopieren then leaves the header text alone.
    u.LieferscheinBeteiligt =
        copy && ((sg == 3 && verkauf(zielGruppe)) || (zielGruppe == 3 && verkauf(sg)));
    u.UebernahmeVerknuepfung = 0;
    if (!automatisch)
        view_.showPage(EditorView::Seite::Kopf);

    if (copy) {
        schritt = 16;
        kopfKopieren(art, automatisch);
    } else {
        schritt = 20;
        if (k_.schalter.BelegModus == 1 && zielGruppe != zustand.BelegGruppeAktuell &&
            bh.listeGruppeWaehlen) {
            // A list that cannot switch does not stop the new document: the exception is dropped
            // and the append follows.
            try {
                bh.listeGruppeWaehlen(zielGruppe);
            } catch (const std::exception&) {
            }
        }
        b.append();
    }
    schritt = 21;
    // In mode 2 group and kind are stored negative, so target group 4 becomes -4; the abs calls in
    // this code exist for that. Both are written after the head copy, which brought over the
    // source's own values.
    const int vorzeichen = k_.schalter.BelegModus == 2 ? -1 : 1;
    takeOverFeld(b, "GruppeID").setValue(vorzeichen * zielGruppe);
    takeOverFeld(b, "ArtID").setValue(vorzeichen * art);
    if ((zielGruppe == 4 || zielGruppe == 5) && !takeOverFeld(b, "Summendruck").asBoolean())
        takeOverFeld(b, "Summendruck").setValue(true);

    if (copy) {
        schritt = 22;
        if (!automatisch)
            nummerierung_.CheckAdressRolle();
        u.UebernahmeStatusAlt = statusAlt;
        // An automatic run keeps this 0 and so links to the source without asking.
        int wahl = 0;
        if (!automatisch) {
            // Closing the question without a choice counts as button 2, no link.
            const VerknuepfungsTexte t = BelegVerknuepfungsTexte(zielGruppe, sg);
            wahl = waehlen(QStringLiteral("Beleg-Verknüpfung"),
                           {QStringLiteral("&Neu"), QStringLiteral("&Erhalten"),
                            QStringLiteral("&Keine")},
                           {t.neu, t.erhalten, t.keine})
                       .value_or(2);
        }
        // Suppose a delivery note made from an order is taken over into an invoice. Button 0
        // points the invoice at the delivery note; button 1 keeps the copied fields, which still
        // point at the order; anything else clears them. The value noted in the context runs the
        // other way round: 2, 1, 0.
        if (wahl == 0) {
            u.UebernahmeVerknuepfung = 2;
            takeOverFeld(b, "UebernommenAusArtID").setValue(u.QuelleArtID);
            takeOverFeld(b, "UebernommenAusID").setValue(u.QuelleID);
        } else if (wahl == 1) {
            u.UebernahmeVerknuepfung = 1;
        } else {
            u.UebernahmeVerknuepfung = 0;
            takeOverFeld(b, "UebernommenAusArtID").clear();
            takeOverFeld(b, "UebernommenAusID").clear();
        }
    }
    schritt = 23;
    if (hooks.textbausteine)
        hooks.textbausteine(QString::number(art), copy, automatisch);
    schritt = 24;
    // Only a manual document is dated today here; an automatic copy keeps the Belegdatum that came
    // with the head.
    if (!automatisch) {
        takeOverFeld(b, "Belegdatum").setValue(core::Clock::today());
        if (k_.schalter.BelegModus == 2 && hooks.vertragsAdresse)
            hooks.vertragsAdresse();
    }
    schritt = 25;
    return true;
}

// Chooses by the source's kind what gets booked as done. Answering no leaves the source as it is
// and the take-over continues. statusAlt is set only after a successful save, so 0 tells the
// caller that there is nothing to put back.
void TakeOver::quelleErledigen(int art, bool automatisch, int& statusAlt, int& schritt) {
    db::Table& b = k_.TBelege;
    const int quellArt = std::abs(takeOverFeld(b, "ArtID").asInteger());
    const int status = takeOverFeld(b, "Status").asInteger();
    const bool rechnung = art == 4 || art == 5 || art == 6;
    if (quellArt == 1 && art >= 1 && art <= 6) {
        if (!ui::askYesNo(QStringLiteral("Angebot erledigt?")))
            return;
        schritt = 6;
        // An exception from here ends the whole take-over, whereas the order branch below catches
        // it and goes on.
        quelleSetzen(13, status, false);
        statusAlt = status;
        if (hooks.angebotNachfassen)
            hooks.angebotNachfassen();
    } else if (!core::switches().EditionAuftrag && rechnung) {
        schritt = 7;
        // An automatic run leaves the order's status untouched.
        if (quellArt == 2 && !automatisch) {
            if (!ui::askYesNo(QStringLiteral("Auftrag erledigt?")))
                return;
            schritt = 8;
            try {
                quelleSetzen(19, status, true);
                statusAlt = status;
            } catch (const std::exception&) {
                // The take-over goes on with the source as it was.
            }
        } else if (quellArt == 3 && takeOverFeld(b, "UebernommenAusArtID").asInteger() == 2 &&
                   !takeOverFeld(b, "UebernommenAusID").isNull()) {
            // The order behind the delivery note is booked, not the note itself, so statusAlt
            // stays 0.
            schritt = 9;
            auftragDesLieferscheins(schritt);
        }
    }
}

// Saves the source's new status with its positions' status, or changes neither and rethrows. After
// success the journal row stays, because quelleZurueck works from it.
void TakeOver::quelleSetzen(int status, int vorher, bool positionenAbgleichen) {
    db::Table& b = k_.TBelege;
    const int gruppe = takeOverFeld(b, "GruppeID").asInteger(),
              id = takeOverFeld(b, "ID").asInteger();
    documents::UebernahmeJournal journal(k_.dm());
    // Written first: a program killed after the status change leaves the row that puts the
    // source back at the next start.
    journal.eintragen(gruppe, id, vorher, status);
    // The head and the status its positions carry are one write.
    bool gespeichert = false;
    try {
        // Declared before the transaction and therefore destroyed after it, so the transaction has
        // ended by the time this guard goes.
        const ui::MessagesAfterwards spaeter;
        db::Transaction tx(*k_.dm().database());
        b.edit();
        takeOverFeld(b, "Status").setValue(status);
        // Runs before the post and gets the previous status; the offer branch asks for no such
        // adjustment.
        if (const auto& abgleich = k_.module().hooks().positionenStatusAbgleichen;
            positionenAbgleichen && abgleich)
            abgleich(vorher);
        b.post();
        // Separates two kinds of failure: before the post a cancel is enough, after it the cursors
        // show a status that the rollback has taken back.
        gespeichert = true;
        // Inside the transaction, so a failure here takes the head's new status back too.
        if (const auto& positionen = k_.module().hooks().setBelegStatus)
            positionen(gruppe, id, status);
        tx.commit();
    } catch (...) {
        // The transaction object is already gone when the handler runs, so the cursors are tidied
        // against the rolled-back data.
        if (b.state() == db::State::Edit)
            b.cancel();
        // Rolled back: the cursors drop the status they still show.
        if (gespeichert) {
            k_.TBelegPositionen.refresh();
            if (db::Table* link = k_.dm().TBelegPosLink; link && link->isOpen())
                link->refresh();
            // The order branch swallows the exception and keeps reading the source through b, so
            // the cursor must stand on it again.
            b.refresh();
            b.locate(QStringLiteral("GruppeID;ID"), {gruppe, id});
        }
        // The status is back to its old value; a row left behind would have the source put back at
        // the next start for no reason.
        journal.austragen(gruppe, id);
        throw;
    }
}

// Works on the link cursor, so that TBelege stays on the delivery note while its order is booked.
void TakeOver::auftragDesLieferscheins(int& schritt) {
    db::Table& link = k_.TBelegeLink;
    const int auftrag = takeOverFeld(k_.TBelege, "UebernommenAusID").asInteger();
    // Taken before master, filter, range and index change, so that it sees the view the cursor
    // had.
    const db::ViewGuard sicht(link);
    link.setMasterSource(nullptr);
    link.setFilterRecord({});
    link.setFiltered(false);
    link.cancelRange();
    link.setIndexFieldNames(QStringLiteral("GruppeID;ID"));
    schritt = 10;
    // The key search relies on the index set above. A missing order, or one whose status is not 3,
    // ends this silently.
    if (!link.findKey({2, auftrag}) || takeOverFeld(link, "Status").asInteger() != 3)
        return;
    const QChar q = QLatin1Char('"');
    if (!ui::askYesNo(QStringLiteral("Der Auftrag, aus dem der Lieferschein übernommen wurde, "
                                     "ist noch ") +
                      q + "aktiv" + q + "!\nJetzt auf " + q + "erledigt" + q + " buchen?"))
        return;
    schritt = 11;
    db::Table& pos = k_.TBelegPosSumme;
    // The order and its positions are one write: a killed program leaves both as they were.
    const ui::MessagesAfterwards spaeter;
    bool zurueckgerollt = false;
    try {
        db::Transaction tx(*k_.dm().database());
        // The order stays in edit while its positions are written and is posted after them, just
        // before the commit.
        link.edit();
        takeOverFeld(link, "Status").setValue(19);
        takeOverFeld(link, "StatusGruppe")
            .setValue(documents::GetStatusForBelegArt(takeOverFeld(link, "ArtID").asInteger(), 19));
        core::SetAuditFields(link, true);
        {
            const db::ViewGuard positionen(pos);
            pos.setMasterSource(nullptr);
            pos.setFiltered(false);
            pos.setIndexFieldNames(QStringLiteral("BelegGruppeID;BelegID;ID;ID2"));
            // Limits the walk to this one order; the range values go with the first two fields of
            // the index chosen above.
            pos.setRange({2, auftrag}, {2, auftrag});
            for (pos.first(); !pos.eof(); pos.next()) {
                // Positions already in the final state are not written again. The three fields
                // changed below are not part of the index, so a saved position keeps its place and
                // the walk misses none.
                if (takeOverFeld(pos, "Aktion").asInteger() == 9 &&
                    takeOverFeld(pos, "Status").asInteger() == 2 &&
                    takeOverFeld(pos, "BelegStatus").asInteger() == 19)
                    continue;
                pos.edit();
                if (takeOverFeld(pos, "Aktion").asInteger() != 9)
                    takeOverFeld(pos, "Aktion").setValue(9);
                takeOverFeld(pos, "Status").setValue(2);
                takeOverFeld(pos, "BelegStatus").setValue(19);
                pos.post();
            }
        }
        link.post();
        tx.commit();
    } catch (const std::exception&) {
        // The error is not passed on: the delivery note's take-over continues with the order
        // unchanged. Open edits are dropped before the refresh below.
        if (pos.state() != db::State::Browse)
            pos.cancel();
        if (link.state() != db::State::Browse)
            link.cancel();
        zurueckgerollt = true;
    }
    // The positions saved before the failure were taken back with the transaction.
    if (zurueckgerollt) {
        pos.refresh();
        link.refresh();
    }
}

// Copies the head in two stages: first every permitted field as it stands, then the corrections
// for the new kind, which have to come second or the copy would overwrite them.
void TakeOver::kopfKopieren(int art, bool automatisch) {
    db::Table& b = k_.TBelege;
    const bool vertragslauf = k_.module().zustand().VertragslaufAktiv;
    // Values are collected before the insert, since afterwards the same field objects show the new
    // record. The source's kind is read early for the same reason.
    QHash<QString, QVariant> quelle;
    for (const db::Field* f : b.fields())
        if (!f->isCalculated() && BelegKopfFeldKopieren(f->fieldName(), vertragslauf))
            quelle.insert(f->fieldName(), f->value());
    const int quellArt = takeOverFeld(b, "ArtID").asInteger();
    b.insert();
    // An empty source value leaves the new record's default.
    for (auto it = quelle.cbegin(); it != quelle.cend(); ++it)
        if (!it.value().isNull() &&
            !(it.value().typeId() == QMetaType::QString && it.value().toString().isEmpty()))
            b.fieldByName(it.key()).setValue(it.value());
    if (takeOverFeld(b, "Typ").asInteger() == 1)
        takeOverFeld(b, "Sammelrechnung").setValue(false);
    // The source's status was copied along, possibly the 19 it has just been given; the new
    // document starts at 1.
    takeOverFeld(b, "Status").setValue(1);
    takeOverFeld(b, "StatusExport").setValue(1);
    // The account is kept within sales or within purchase, as from kind 2 to 4, and emptied when
    // the sides change, as from 2 to 10.
    if (takeOverEinkauf(quellArt) != takeOverEinkauf(art))
        takeOverFeld(b, "DebKredKonto").clear();
    view_.statusText(QString());
    const int zielGruppe = documents::BelegArtGruppe(art);
    // For a take-over to or from a delivery note, as flagged in laufen, the copied header text
    // stays.
    if (!k_.uebernahme.LieferscheinBeteiligt && hooks.kopftextLoeschen)
        hooks.kopftextLoeschen(automatisch);
    // With the switch on, only target groups 2 and 10 keep the copied order type; with it off the
    // value stays for all groups.
    if (core::switches().System.AufTypen && zielGruppe != 2 && zielGruppe != 10)
        takeOverFeld(b, "AuftragsTypIDa").clear();
    // The copied values are tested before they are overwritten, so the warning appears only if the
    // source differs from net prices without tax. The two fields are set in either case.
    if (k_.dm().Mandant.UmsatzsteuerSystem == 2) {
        if (takeOverFeld(b, "Bruttopreise").asBoolean() || !takeOverFeld(b, "MwStfrei").asBoolean())
            ui::showWarning(QStringLiteral(
                "Der übernommene Beleg verwendet Bruttopreise und/oder ist nicht "
                "Umsatzsteuerfrei.\nFür Kleinunternehmer nach §19 werden diese Werte "
                "überschrieben. Eine Überprüfung der Preise bei der Übernahme von Positionen "
                "findet nicht statt!"));
        takeOverFeld(b, "Bruttopreise").clear();
        takeOverFeld(b, "MwStfrei").setValue(true);
    }
    if (const auto& einrichten = k_.module().hooks().editorEinrichten)
        einrichten(zielGruppe);
    // Asked only when a remark was copied; a refusal empties it, and without a hook it stays.
    if (!takeOverFeld(b, "Bemerkung").asString().isEmpty() && hooks.bemerkung && !hooks.bemerkung())
        takeOverFeld(b, "Bemerkung").clear();
    k_.module().summen().ClearBelegSummen();
}

// Needs k_.uebernahme to name the source still and TBelege to stand on the new document with its
// ID already assigned, since the links are tied to that key.
void TakeOver::DateiLinksUebernehmen(bool Positionen) {
    if (!hooks.dateiLinks)
        return;
    const Uebernahme& u = k_.uebernahme;
    const QList<TakeOverHooks::Datei> links =
        hooks.dateiLinks(u.QuelleGruppe, u.QuelleID, Positionen);
    const int n = int(links.size());
    if (n == 0)
        return;
    // One link gives the singular title, three links add the plural ending through the second
    // placeholder.
    const auto wahl =
        waehlen(QStringLiteral("Der Beleg hat %1 Datei-Verknüpfung%2! Was möchten Sie tun?")
                    .arg(n)
                    .arg(n > 1 ? QStringLiteral("en") : QString()),
                {QStringLiteral("&Verknüpfen"), QStringLiteral("&Übernehmen"),
                 QStringLiteral("&Ignorieren")},
                {QStringLiteral("Die Einträge zusätzlich mit dem neuen Beleg verknüpfen."),
                 QStringLiteral("Die Verknüpfungen des übernommenen Beleges übernehmen."),
                 QStringLiteral("Keine Verknüpfung mit dem neuen Beleg.")});
    db::Table& b = k_.TBelege;
    const int gruppe = takeOverFeld(b, "GruppeID").asInteger();
    const int id = takeOverFeld(b, "ID").asInteger();
    // An empty optional equals neither 0 nor 1, so closing the dialog has the same effect as the
    // third button: nothing is linked.
    if (wahl == 0 && hooks.dateiVerknuepfen) {
        // One new link per archive entry.
        int letzte = -1;
        for (const TakeOverHooks::Datei& d : links) {
            if (d.ID == letzte)
                break;
            hooks.dateiVerknuepfen(gruppe, id, d);
            letzte = d.ID;
        }
    } else if (wahl == 1 && hooks.dateiLinksVerschieben) {
        // Both key pairs are in the module's state before the hook runs, which also receives them
        // as arguments.
        documents::BelegZustand& z = k_.module().zustand();
        z.DateiLinkQuelleGruppe = u.QuelleGruppe;
        z.DateiLinkZielGruppe = gruppe;
        z.DateiLinkQuelleID = u.QuelleID;
        z.DateiLinkZielID = id;
        hooks.dateiLinksVerschieben(u.QuelleGruppe, u.QuelleID, gruppe, id);
    }
}

}  // namespace vx::beleg
