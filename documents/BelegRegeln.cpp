/*
 * Maps document kinds to groups, thresholds and status groups, and attaches the business rules to
 * the current-document cursor. install() registers the handlers, and from then on the table's
 * events drive them: defaults on a new record, checks and corrections before a post, follow-up
 * work after it, and the clearing of details on delete and on a discarded insert. The handlers
 * pass results to each other through zustand_, schalter_ and a few members: beforePost leaves the
 * document's key for afterPost, beforeDelete leaves an open transaction for commitDelete, and
 * beforeCancel leaves a flag for afterCancel.
 */
#include "documents/BelegRegeln.h"
#include "documents/FeldZugriff.h"

#include "articles/CurrencyConversion.h"
#include "core/clientsettings/MandantDatensatz.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/NumberRanges.h"
#include "core/records/OwnCursor.h"
#include "core/records/TableRules.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegSchalter.h"
#include "documents/BelegStatusFelder.h"
#include "documents/BelegSummen.h"
#include "documents/BelegTexte.h"
#include "documents/FilterAus.h"
#include "documents/UebernahmeJournal.h"
#include "documents/Vertragstermin.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <array>
#include <cstdlib>
#include <exception>

namespace vx::documents {

using db::Table;

namespace {

// Every handler is added under this one name, and the destructor removes them by it.
const QString kBelegRegelnRule = QStringLiteral("documents.belege");

// Keeps an empty date apart from a real one; beforePost decides between resetting and aborting on
// that difference.
std::optional<QDate> datum(Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional<QDate>(f.asDate());
}

// Both tables are indexed directly by the kind, 1 to 13; slot 0 is filler so that no offset is
// needed. Kinds 4, 5 and 6 share group 4, kinds 7 and 8 share group 5. A new kind needs an entry
// in both tables and a wider range check in the two functions below.
constexpr std::array<int, 14> kArtGruppe = {0, 1, 2, 3, 4, 4, 4, 5, 5, 6, 7, 8, 9, 10};
constexpr std::array<int, 14> kArtSchwelle = {0, 3, 3, 4, 8, 9, 9, 8, 8, 1, 3, 1, 7, 3};

}  // namespace

// The range check comes before the cast, so a negative or unknown kind gives group 0 instead of
// reading outside the table.
int BelegArtGruppe(int artId) {
    return artId >= 1 && artId <= 13 ? kArtGruppe[size_t(artId)] : 0;
}

// Kind 6 depends on the cash book switch: 10 with it, 9 without. An unknown kind gives 0, which
// any status from 0 upwards reaches when beforePost compares against it.
int BelegArtStatusSchwelle(int artId, bool kassenbuch) {
    if (artId == 6)
        return kassenbuch ? 10 : 9;
    return artId >= 1 && artId <= 13 ? kArtSchwelle[size_t(artId)] : 0;
}

// Groups other than 2, 4 and 5 split at status 6: up to 6 gives 1, above it 9. In the three groups
// a kind's own status values are tested first and the rest splits at 15. Kind 5 shows it: status 9
// gives 4, status 15 gives 6, status 8 falls through to 1 and status 16 to 9.
int GetStatusForBelegArt(int artId, int status) {
    const int g = BelegArtGruppe(artId);
    if (g != 2 && g != 4 && g != 5)
        return status <= 6 ? 1 : 9;
    switch (artId) {
        case 4:
        case 8:
            if (status == 8)
                return 4;
            if (status == 15)
                return 6;
            break;
        case 5:
        case 7:
            if (status == 9)
                return 4;
            if (status == 15)
                return 6;
            break;
        case 6:
            if (status == 9 || status == 10)
                return 4;
            if (status == 15)
                return 6;
            break;
        // Of the three groups only kind 2 arrives here, since 4 to 8 have their own cases. Its
        // status 15 therefore ends as 9, not 6.
        default:
            if (status == 12)
                return 4;
            break;
    }
    return status < 15 ? 1 : 9;
}

// Separate cursors for lookups, so that searching does not move the table whose event is being
// handled. They are held here to last from one call to the next.
struct BelegRegeln::Cursors {
    std::unique_ptr<Table> benutzer, link;
};

// Keeps references only and registers nothing; the arguments must outlive this object, and no rule
// works before install().
BelegRegeln::BelegRegeln(TDatenModul& dm, BelegSchalter& schalter, BelegSummen& summen,
                         BelegZustand& zustand, BelegHooks& hooks)
    : dm_(dm),
      schalter_(schalter),
      summen_(summen),
      zustand_(zustand),
      hooks_(hooks),
      cursors_(std::make_unique<Cursors>()) {}

// The handlers capture this, so they have to leave the table before the object is gone. A missing
// table or field is tolerated here, unlike in install().
BelegRegeln::~BelegRegeln() {
    if (Table* t = dm_.TBelege) {
        for (auto* e : {&t->onNewRecord, &t->beforeInsert, &t->beforePost, &t->beforeDelete,
                        &t->beforeCancel})
            e->remove(kBelegRegelnRule);
        for (auto* e :
             {&t->afterInsert, &t->afterEdit, &t->afterPost, &t->afterCancel, &t->afterDelete})
            e->remove(kBelegRegelnRule);
        t->onDeleteError.remove(kBelegRegelnRule);
        for (const char* name : {"RabattProzent", "ZahlungsbedingungIDa", "WaehrungIDa"})
            if (db::Field* f = t->findField(QString::fromLatin1(name)))
                f->onChange = nullptr;
    }
}

// Needs an open data module with TBelege set, as the pointer is used unchecked. Rules in the Check
// phase can stop the operation by throwing db::Aborted.
void BelegRegeln::install() {
    Table& t = *dm_.TBelege;
    core::TableRules(t).auditStamps();
    t.onNewRecord.add(kBelegRegelnRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t.beforeInsert.add(kBelegRegelnRule, db::RulePhase::Check,
                       [this](Table& r) { beforeInsert(r); });
    t.afterInsert.add(kBelegRegelnRule, db::RulePhase::After, [this](Table& r) { afterInsert(r); });
    t.afterEdit.add(kBelegRegelnRule, db::RulePhase::After, [this](Table& r) { afterEdit(r); });
    t.beforePost.add(kBelegRegelnRule, db::RulePhase::Check, [this](Table& r) { beforePost(r); });
    t.afterPost.add(kBelegRegelnRule, db::RulePhase::After, [this](Table& r) { afterPost(r); });
    t.beforeDelete.add(kBelegRegelnRule, db::RulePhase::Check,
                       [this](Table& r) { beforeDelete(r); });
    t.afterDelete.add(kBelegRegelnRule, db::RulePhase::After, [this](Table&) { commitDelete(); });
    // The document itself could not be deleted after its details were. Dropping the transaction
    // without a commit keeps those detail deletions from becoming permanent.
    t.onDeleteError.add(kBelegRegelnRule, db::ErrorPhase::Undo,
                        [this](Table&, const db::DbError&, db::ErrorAction&) { save_.reset(); });
    t.beforeCancel.add(kBelegRegelnRule, db::RulePhase::Check,
                       [this](Table& r) { beforeCancel(r); });
    t.afterCancel.add(kBelegRegelnRule, db::RulePhase::After, [this](Table& r) { afterCancel(r); });

    // Builds the change handler for fields that affect the totals. With nurOhneLauf set, a change
    // made while the totals are running is ignored, so the calculation does not start itself
    // again. Changes outside an edit are ignored in both variants.
    const auto neuRechnen = [this](bool nurOhneLauf) {
        return [this, nurOhneLauf](db::Field& f) {
            if (nurOhneLauf && schalter_.SummenLaeuft)
                return;
            if (bearbeitet(f.table()))
                summen_.KalkBelegSumme(false, false, true);
        };
    };
    feld(t, "RabattProzent").onChange = neuRechnen(true);
    feld(t, "ZahlungsbedingungIDa").onChange = neuRechnen(false);
    feld(t, "WaehrungIDa").onChange = [this](db::Field& f) {
        if (schalter_.SummenLaeuft || !bearbeitet(f.table()))
            return;
        const QString neu = f.asString();
        const QString alt = zustand_.BelegWaehrungAlt;
        if (neu == alt)
            return;
        // The question appears only when there are positions to convert and both currencies are
        // known. Declining leaves the amounts as they are.
        if (!dm_.TBelegPosSumme->isEmpty() && !neu.isEmpty() && !alt.isEmpty() &&
            ui::askYesNo(QStringLiteral("Sie haben die Beleg-Währung von ") + alt +
                         QStringLiteral(" nach ") + neu + QStringLiteral(" geändert.\n") +
                         QStringLiteral("Sollen die Positionen umgerechnet werden?"))) {
            // The old currency must be in place before the calculation starts, since the field
            // already holds the new one.
            summen_.VorherigeBelegWaehrung = alt;
            summen_.KalkBelegSumme(false, true, true);
        }
        // Moves on after a refusal too. Going from EUR to USD without converting and then to CHF
        // asks about USD to CHF, not EUR to CHF.
        zustand_.BelegWaehrungAlt = neu;
    };
}

// The client has to be selected first, because the defaults below are read from its settings.
void BelegRegeln::newRecord(Table& t) {
    core::SetLastMandant(dm_, false);
    const core::MandantEinstellungen& m = dm_.Mandant;
    feld(t, "Version").setValue(1);
    feld(t, "Postfach").setValue(false);
    feld(t, "Status").setValue(1);
    feld(t, "StatusGruppe").setValue(1);
    feld(t, "StatusExport").setValue(0);
    feld(t, "Abschlag").setValue(false);
    feld(t, "BelegAnEKVB").setValue(false);
    feld(t, "Summendruck").setValue(true);
    feld(t, "Rabattdruck").setValue(m.Rabattdruck == 1);
    // Small businesses charge no VAT; their gross-price switch keeps the table's value.
    if (m.UmsatzsteuerSystem != 2)
        feld(t, "Bruttopreise").setValue(false);
    feld(t, "MwStfrei").setValue(m.UmsatzsteuerSystem == 2);
    for (const char* name : {"VorSummenSkonto", "Sammelrechnung"})
        feld(t, name).setValue(false);
    for (const char* name : {"Positionen", "PreisStaffel", "FiBuZone", "Barcode", "TeilLieferung",
                             "NachlieferVersand", "NeutralerVersand"})
        feld(t, name).setValue(0);
    feld(t, "EmpfangsCode").setValue(1);
    feld(t, "WaehrungIDa").setValue(m.WaehrungIDa);
    feld(t, "SpracheIDa").setValue(m.SpracheIDa);
    feld(t, "Typ").setValue(zustand_.BelegModus);
    // Without loaded settings the switch counts as on, and the current user is entered.
    if (const TDatenModulIni* ini = DatenModulIni(); !ini || ini->Belege.Sachbearbeiter)
        feld(t, "Mitarbeiter2ID").setValue(core::toolsGlobals().CurrentUserID);
    // The starting point for the currency handler: the first change by the user is compared with
    // the client's currency.
    zustand_.BelegWaehrungAlt = m.WaehrungIDa;
}

void BelegRegeln::beforeInsert(Table&) {
    if (!zustand_.GeneralsucheAktiv)
        return;
    ui::MessageRequest frage;
    frage.kind = ui::MessageKind::Warning;
    frage.text =
        QStringLiteral("Das Erfassen eines Beleges beendet die Generalsuche!\nFortfahren?");
    frage.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    // Anything but an explicit Yes stops the insert, and the general search then stays active.
    const ui::DialogResult r = ui::dialogs().message(frage);
    if (r != ui::DialogResult::Yes)
        throw db::Aborted();
    zustand_.GeneralsucheAktiv = false;
}

void BelegRegeln::afterInsert(Table&) {
    // No number date exists yet. beforePost therefore skips the number range comparison for a new
    // document and aborts on an empty date, having nothing to reset it to.
    zustand_.BelegNummerDatum.reset();
    zustand_.UebernommeneRechnung = false;
    zustand_.GeneralsucheAktiv = false;
    zustand_.LeistungenAnbieten = true;
    zustand_.PreisPruefungAktiv = true;
    zustand_.DateiLinkQuelleGruppe = 0;
    zustand_.BelegKennungZeichen = QChar();
}

void BelegRegeln::afterEdit(Table& t) {
    // Date and currency as stored are remembered before the user changes them; beforePost and the
    // currency handler compare against them.
    zustand_.BelegNummerDatum = datum(t, "Belegdatum");
    zustand_.BelegWaehrungAlt = feld(t, "WaehrungIDa").asString();
    zustand_.UebernommeneRechnung = false;
    zustand_.PreisPruefungAktiv = true;
    zustand_.DateiLinkQuelleGruppe = 0;
    zustand_.BelegKennungZeichen = QChar();
}

void BelegRegeln::checkWriteRight(Table& t) {
    // Terminal mode skips both the read-only check and the group rights.
    if (zustand_.TerminalModus)
        return;
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Sie haben Nur-Lese-Status!"));
        throw db::Aborted();
    }
    // The sign of the group is ignored, so group -4 needs the right for group 4. Group 0 and
    // groups beyond the rights table are refused.
    const int g = std::abs(feld(t, "GruppeID").asInteger());
    const auto& schreiben = core::BenutzerRechte().BelegSchreiben;
    if (g < 1 || g >= int(schreiben.size()) || !schreiben[size_t(g)]) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        throw db::Aborted();
    }
}

void BelegRegeln::beforePost(Table& t) {
    checkWriteRight(t);
    const int umsatzsteuer = dm_.Mandant.UmsatzsteuerSystem;
    if (hooks_.editorSichtbar && hooks_.editorSichtbar()) {
        if (hooks_.editorBelegdatum)
            if (const auto d = hooks_.editorBelegdatum())
                feld(t, "Belegdatum").setValue(*d ? QVariant(**d) : QVariant());
        const int g = feld(t, "GruppeID").asInteger();
        if (core::switches().System.AufTypen && (g == 2 || g == 10) &&
            feld(t, "AuftragsTypIDa").asString().isEmpty())
            ui::showError(QStringLiteral("Sie müssen den Beleg einem Auftragstyp zuordnen!"));
        if (hooks_.editorGueltigBis)
            if (const auto d = hooks_.editorGueltigBis())
                feld(t, "GueltigBis").setValue(*d ? QVariant(**d) : QVariant());
        if (umsatzsteuer == 0 && feld(t, "MwStfrei").asBoolean() &&
            feld(t, "FiBuZone").asInteger() == 0) {
            ui::showError(QStringLiteral(
                "Für Belege der Fibu-Zone \"Inland\" muß Umsatzsteuer berechnet werden!\n"
                "Entfernen Sie den Haken \"ohne Umsatzsteuer\" oder ändern Sie die Fibu-Zone."));
            throw db::Aborted();
        }
    }

    // An empty date always counts as changed, also while no number date exists.
    const std::optional<QDate> belegdatum = datum(t, "Belegdatum");
    // Three outcomes follow. An emptied date with a number date is put back and the post goes on;
    // an empty date without one aborts. A changed date on a document of Typ 1 is put back when it
    // belongs to another number range: if 30 December and 2 January have different ranges, a
    // document numbered on the first cannot be moved to the second.
    const std::optional<QDate>& nummerDatum = zustand_.BelegNummerDatum;
    if (!belegdatum && nummerDatum) {
        ui::showError(QStringLiteral("Ungültiges Belegdatum!\nDatum wird zurückgesetzt."));
        feld(t, "Belegdatum").setValue(*nummerDatum);
    } else if (!belegdatum) {
        ui::showError(QStringLiteral("Geben Sie zuerst das Belegdatum ein!"));
        throw db::Aborted();
    } else if (belegdatum != nummerDatum && feld(t, "Typ").asInteger() == 1 && nummerDatum &&
               !dm_.numberRanges()->GleicherNummernkreis(*belegdatum, *nummerDatum)) {
        // Without a drawn number there is no range the date could leave.
        ui::showError(QStringLiteral(
            "Für dieses Datum gilt ein anderer Nummernkreis (2)!\nDatum wird zurückgesetzt."));
        feld(t, "Belegdatum").setValue(*nummerDatum);
    }

    statusGruppeSetzen(t);

    const int gruppe = feld(t, "GruppeID").asInteger();
    // A failed check does not stop the post, it only takes the Abschlag mark away. A filled
    // MwStBetrag2 is the sign of a second VAT rate.
    if ((gruppe == 4 || gruppe == 5) && feld(t, "Abschlag").asBoolean()) {
        if (!feld(t, "MwStBetrag2").isNull()) {
            ui::showError(
                QStringLiteral("Abschlagsrechnungen dürfen nur einen MwSt-Satz enthalten!"));
            feld(t, "Abschlag").setValue(false);
        } else if (feld(t, "Bruttopreise").asBoolean()) {
            ui::showError(QStringLiteral("Abschlagsrechnungen müssen Nettopreise enthalten!"));
            feld(t, "Abschlag").setValue(false);
        }
    }

    if (db::Field& anzahlung = feld(t, "Anzahlung"); !anzahlung.isNull()) {
        const int nk = articles::WaehrungNachkomma(*dm_.TWaehrungen, dm_.Mandant.WaehrungIDa);
        // Rounding comes before the comparison, so an amount that vanishes in the currency's
        // decimals is stored as empty: with two decimals 0.004 becomes 0.00 and is cleared, while
        // 12.346 is stored as 12.35. Negative amounts are cleared as well.
        const double v = core::RundeWert(nk, anzahlung.asFloat());
        if (v < 0.01)
            anzahlung.clear();
        else
            anzahlung.setValue(v);
    }

    // The opposite mismatch, zone 0 without VAT, aborts further up while the editor is visible.
    // This one is corrected with or without an editor.
    if (umsatzsteuer == 0 && !feld(t, "MwStfrei").asBoolean() &&
        feld(t, "FiBuZone").asInteger() != 0) {
        feld(t, "FiBuZone").setValue(0);
        ui::showWarning(
            QStringLiteral("Bei Belegen mit Umsatzsteuer muß die Fibu-Zone \"Inland\" "
                           "lauten!\nFibu-Zone geändert."));
    }

    if (feld(t, "Typ").asInteger() == 2)
        VertragNaechsterTermin(t, QStringLiteral("VertragNext"));

    // Taken while the cursor is still on the record. After the post it may stand on another one,
    // and afterPost uses this copy to find the document again.
    BelegBezug& b = zustand_.Bezug;
    b.Status = feld(t, "Status").asInteger();
    b.ArtID = feld(t, "ArtID").asInteger();
    b.GruppeID = gruppe;
    b.ID = feld(t, "ID").asInteger();
    b.AdresseID = feld(t, "AdresseID").asInteger();
    // The stored layout spells the contact person's field so.
    b.AnsprechpartnerID = feld(t, "AnprechpartnerID").asInteger();

    const TDatenModulIni* ini = DatenModulIni();
    if (core::switches().EditionSorvanta && gruppe > 0 && gruppe <= 10 && ini &&
        ini->Belege.ExportOnline[size_t(gruppe)] && !feld(t, "AdresseID").isNull() &&
        hooks_.adresseBelegeOnline &&
        hooks_.adresseBelegeOnline(feld(t, "AdresseID").asInteger())) {
        db::Field& export_ = feld(t, "StatusExport");
        const int schwelle = BelegArtStatusSchwelle(feld(t, "ArtID").asInteger(),
                                                    core::switches().System.Kassenbuch);
        // Moves the export status across the 500 line in step with the document status. For kind 4
        // the threshold is 8: at status 8 an export status of 0 becomes 500 and 510 stays; back at
        // status 7 both 500 and 510 fall to 0, and values below 500 are left alone.
        if (feld(t, "Status").asInteger() >= schwelle) {
            if (export_.asInteger() < 500)
                export_.setValue(500);
        } else if (export_.asInteger() > 499) {
            export_.setValue(0);
        }
    }
}

void BelegRegeln::afterPost(Table& t) {
    // The post further down raises this event again; the nested call must return before it touches
    // any flag. The small struct clears the mark on an exception too.
    if (afterPostRunning_)
        return;
    struct Laeuft {
        bool& f;
        explicit Laeuft(bool& flag) : f(flag) { f = true; }
        ~Laeuft() { f = false; }
    } laeuft(afterPostRunning_);
    // A copy, not a reference: the nested post runs beforePost, which writes the shared one again.
    const BelegBezug b = zustand_.Bezug;
    // Read and cleared in one step, so that the mark set by beforeCancel applies to this post
    // alone.
    const bool abgebrochen = std::exchange(abgebrochenerEintrag_, false);

    if (feld(t, "Typ").asInteger() == 1 && zustand_.BelegListeNachfuehren &&
        hooks_.listeVorhanden && hooks_.listeVorhanden() &&
        std::abs(b.GruppeID) != zustand_.BelegGruppeAktuell && hooks_.listeGruppeWaehlen)
        hooks_.listeGruppeWaehlen(std::abs(b.GruppeID));

    if (zustand_.BelegWiederfinden) {
        // The cursor has left the posted record. The link cursor searches by group and ID and then
        // pulls this one along; if that fails, the status is passed on by key instead.
        if (feld(t, "GruppeID").asInteger() != b.GruppeID || feld(t, "ID").asInteger() != b.ID) {
            bool gefunden = false;
            try {
                Table& link = core::ownCursor(cursors_->link, t);
                link.setIndexName(QString());
                if (link.findKey({b.GruppeID, b.ID})) {
                    t.gotoCurrent(link);
                    gefunden = true;
                }
            } catch (const std::exception&) {
                // A failed move leaves the cursor where it is; the positions get the status.
            }
            if (!gefunden && hooks_.setBelegStatus)
                hooks_.setBelegStatus(b.GruppeID, b.ID, b.Status);
        }
        if (zustand_.PositionenAbgleichen && !abgebrochen) {
            // Cleared before the check, so that what is read below comes from this run. Bit 2
            // stands for deleted fees and bit 4 for quantities set to 1; 6 means both.
            schalter_.PosKorrekturFlags = 0;
            if (hooks_.checkBelegFelder)
                hooks_.checkBelegFelder();
            if (const quint16 bits = schalter_.PosKorrekturFlags & 6) {
                try {
                    t.edit();
                    summen_.KalkBelegSumme(false, false, true);
                    t.post();
                } catch (...) {
                    // Leaves no half-edited record behind before the error goes on. The state is
                    // tested because edit() itself may have failed.
                    if (bearbeitet(t))
                        t.cancel();
                    throw;
                }
                QString text = QStringLiteral("Sie haben den Auftagstyp geändert.\n");
                if (bits == 6)
                    text += QStringLiteral(
                        "Die Gebühren der Belegpositionen wurden gelöscht und "
                        "die Menge auf \"1\" gesetzt!");
                else if (bits == 2)
                    text += QStringLiteral("Die Gebühren der Belegpositionen wurden gelöscht!");
                else
                    text +=
                        QStringLiteral("Die Menge der Belegpositionen wurden auf \"1\" gesetzt!");
                ui::showWarning(text);
            }
        }
    }
    // For an aborted entry the take-over state, its journal and the two flags below stay
    // untouched.
    if (abgebrochen)
        return;
    // Both flags are switched on again after each completed post, so switching one off lasts for a
    // single post.
    zustand_.BelegWiederfinden = true;
    zustand_.PositionenAbgleichen = true;
    // The take-over's new document is stored: its sources stay as they are.
    if (zustand_.UebernahmeStatusAlt > 0)
        UebernahmeJournal(dm_).austragen(zustand_.UebernahmeQuelle.GruppeID,
                                         zustand_.UebernahmeQuelle.ID);
    if (zustand_.UebernommeneRechnung || zustand_.UebernahmeQuelle.ID != 0)
        UebernahmeJournal(dm_).zielAustragen(b.GruppeID, b.ID);
    // Zero means there is no source status to restore, so a later cancel does not offer the undo.
    zustand_.UebernahmeStatusAlt = 0;
    if (hooks_.listeVorhanden && hooks_.listeVorhanden() && hooks_.listeAnforderungVerwerfen)
        hooks_.listeAnforderungVerwerfen();
}

// Must succeed before deleteDetails(), which removes whatever the positions cursor shows. Only
// with the default index and the document cursor as master are those the current document's
// positions; otherwise rows of other documents could go.
bool BelegRegeln::BelPosLoeschenPruefen() {
    Table& p = *dm_.TBelegPositionen;
    // The damaged link is reported with the index's name, or as the wrong master.
    const auto melden = [](const QString& detail) {
        core::ReportError(
            QStringLiteral("BelPosSafetyCheck"), QString(),
            QStringLiteral("Schwerer Fehler beim Löschen!| ") +
                (detail.isEmpty() ? QStringLiteral("MasterSource") : QStringLiteral("Index")) +
                QStringLiteral(" der Belegpositionen falsch") + detail + QLatin1Char('!'));
    };
    if (!p.indexName().isEmpty()) {
        melden(QStringLiteral(" (") + p.indexName() + QStringLiteral(") "));
        return false;
    }
    if (p.masterSource() != dm_.dataSource(dm_.TBelege)) {
        melden(QString());
        return false;
    }
    return true;
}

// No step to the next row is needed, since a deletion brings the following one under the cursor.
// Callers lift the positions filter first, because hidden rows would be left behind.
void BelegRegeln::deleteDetails() {
    for (Table* t : {dm_.TBelegAdressen, dm_.TBelegPositionen}) {
        t->first();
        while (!t->isEmpty())
            t->deleteRecord();
    }
}

void BelegRegeln::beforeDelete(Table& t) {
    if (!zustand_.TerminalModus) {
        checkWriteRight(t);
        if (!core::CheckBenutzerRecht(core::ownCursor(cursors_->benutzer, *dm_.TBenutzer)))
            throw db::Aborted();
    }
    FilterAus alle(*dm_.TBelegPositionen);
    if (!BelPosLoeschenPruefen())
        throw db::Aborted();
    // The positions' own delete handling neither renumbers nor totals a document going away.
    SchalterGuard guard(schalter_);
    schalter_.SummenAutomatik = false;
    // The document, its addresses and its positions go together, or none of them.
    save_ = std::make_unique<db::Transaction>(*dm_.database());
    QString fehler;
    try {
        deleteDetails();
        return;
    } catch (const db::Aborted&) {
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    }
    // The transaction ends before the refresh, so that the cursors show the restored rows again.
    save_.reset();
    for (Table* d : {dm_.TBelegAdressen, dm_.TBelegPositionen})
        d->refresh();
    if (!fehler.isEmpty())
        core::ReportError(QStringLiteral("TBelegeBeforeDelete"), QStringLiteral("TBelege"), fehler);
    // Stops the deletion of the document too, since its details are still there.
    throw db::Aborted();
}

void BelegRegeln::commitDelete() {
    // Moved out first, so the member is empty even if the commit throws. Without an open
    // transaction nothing happens.
    if (std::unique_ptr<db::Transaction> save = std::move(save_))
        save->commit();
}

void BelegRegeln::beforeCancel(Table& t) {
    // Stays false on every way out of the insert branch; only a cancelled edit reaches the end and
    // sets it. afterCancel aligns the gross-price switch only when it is true.
    schalter_.AbbruchAbgleich = false;
    if (t.state() == db::State::Insert) {
        bool positionenUebrig = false;
        {
            SchalterGuard guard(schalter_);
            schalter_.SummenAutomatik = false;
            FilterAus alle(*dm_.TBelegPositionen);
            if (!BelPosLoeschenPruefen())
                throw db::Aborted();
            try {
                deleteDetails();
            } catch (const std::exception&) {
                // What could not be deleted stays; the entry is kept as aborted below.
            }
            // Counted while the filter is still lifted, otherwise hidden positions would be
            // missed.
            positionenUebrig = !dm_.TBelegPositionen->isEmpty();
        }
        // Nothing stays stored under the discarded copy. A discarded collective invoice leaves
        // its notes taken over, as the user confirmed; a source set done waits for the undo.
        if ((zustand_.UebernommeneRechnung || zustand_.UebernahmeQuelle.ID != 0) &&
            !feld(t, "ID").isNull())
            UebernahmeJournal(dm_).zielAustragen(feld(t, "GruppeID").asInteger(),
                                                 feld(t, "ID").asInteger(),
                                                 zustand_.UebernommeneRechnung);
        // Without an ID there is no number to give back, and the ordinary cancel goes on.
        if (feld(t, "ID").isNull())
            return;
        // The number is offered back only when no positions remain, since leftovers would
        // otherwise hang on a number that can be drawn again.
        if (!positionenUebrig && zustand_.BelegModus == 1 &&
            dm_.numberRanges()->BelegNummerZurueckgeben(t))
            return;
        // The number stays used: the record is kept as an aborted entry.
        const std::vector<db::Field*>& fields = t.fields();
        // The first three fields keep their values, which makes this loop depend on the field
        // order of the table. Who entered the record and when is kept as well.
        for (size_t i = 3; i < fields.size(); ++i) {
            db::Field& f = *fields[i];
            if (f.isCalculated() || f.fieldName() == u"ErfasstBenutzerID" ||
                f.fieldName() == u"ErfasstDatum")
                continue;
            f.clear();
        }
        if (!positionenUebrig) {
            feld(t, "Status").setValue(20);
            feld(t, "VertragNext").setValue(QDate(1899, 12, 31));
        } else {
            feld(t, "Zeile3").setValue(QStringLiteral("Stornierung fehlgeschlagen!"));
        }
        feld(t, "AdresseID").setValue(-1);
        // The loop above emptied the date, and beforePost would refuse the record without one.
        feld(t, "Belegdatum").setValue(core::Clock::today());
        feld(t, "Zeile2").setValue(QStringLiteral("Eingabe abgebrochen ..."));
        // Has to be set before the post, as afterPost reads it during that call.
        abgebrochenerEintrag_ = true;
        t.post();
        // The record is now stored, so the cancel itself must not go ahead.
        throw db::Aborted();
    }
    Table& p = *dm_.TBelegPositionen;
    if (bearbeitet(p)) {
        const bool neu = p.state() == db::State::Insert;
        // Read before the cancel, because a new position is gone afterwards.
        const QVariant id = feld(p, "ID").value();
        p.cancel();
        if (neu)
            feld(t, "LetzteID").setValue(id.toInt() - 1);
    }
    schalter_.AbbruchAbgleich = true;
}

void BelegRegeln::afterCancel(Table& t) {
    // The cancel brought back the document's stored gross-price switch, but the positions may have
    // been changed to the other one. The document then follows its positions and is totalled
    // again.
    if (schalter_.AbbruchAbgleich &&
        feld(t, "Bruttopreise").asBoolean() != zustand_.BruttopreisePositionen) {
        t.edit();
        feld(t, "Bruttopreise").setValue(zustand_.BruttopreisePositionen);
        summen_.KalkBelegSumme(false, false, true);
        t.post();
    }
    schalter_.AbbruchAbgleich = true;
    if (hooks_.editorEinrichten)
        hooks_.editorEinrichten(feld(t, "GruppeID").asInteger());

    if (zustand_.UebernahmeStatusAlt > 0) {
        const int g = feld(t, "GruppeID").asInteger();
        // The article that fits the group's German name in the question: "das" for group 1, "den"
        // for 2, 3, 9 and 10, "die" for the rest.
        const char* artikel = g == 1                                    ? "das"
                              : (g == 2 || g == 3 || g == 9 || g == 10) ? "den"
                                                                        : "die";
        if (ui::askYesNo(QStringLiteral("Sie haben ") + QString::fromLatin1(artikel) +
                         QLatin1Char(' ') + BelegGruppeName(g) +
                         QStringLiteral(" vor der Übernahme gebucht.\nMöchten Sie dies rückgängig "
                                        "machen?"))) {
            try {
                // The source is looked up by its key fields: the cursor may stand elsewhere
                // by now, on an index that does not start with them.
                if (!t.locate(QStringLiteral("GruppeID;ID"),
                              {zustand_.UebernahmeQuelle.GruppeID, zustand_.UebernahmeQuelle.ID})) {
                    core::ReportError(
                        QStringLiteral("TBelegeAfterCancel"), QStringLiteral("TBelege"),
                        QStringLiteral("Quellbeleg der Übernahme nicht gefunden"), true);
                } else {
                    // The status before the change is kept for the hook, which matches the
                    // positions to the new one before the post.
                    const int vorher = feld(t, "Status").asInteger();
                    t.edit();
                    feld(t, "Status").setValue(zustand_.UebernahmeStatusAlt);
                    if (hooks_.positionenStatusAbgleichen)
                        hooks_.positionenStatusAbgleichen(vorher);
                    t.post();
                    const core::MandantDatensatz mandant(*dm_.TMandanten, dm_.Mandant);
                    if (g == 1 && !mandant.AngebotTerminIDa().isEmpty() &&
                        mandant.AngebotTerminErledigt() > 0 && mandant.AngebotTerminErledigt() < 4)
                        ui::showWarning(
                            QStringLiteral("Bedenken Sie, dass ein evtl. erledigter "
                                           "Wiedervorlagetermin nicht reaktiviert wurde!"));
                }
            } catch (const std::exception&) {
                if (bearbeitet(t))
                    t.cancel();
            }
        }
        // Done whatever the answer was and also after a failed undo, so the same take-over is not
        // asked about twice.
        UebernahmeJournal(dm_).austragen(zustand_.UebernahmeQuelle.GruppeID,
                                         zustand_.UebernahmeQuelle.ID);
        zustand_.UebernahmeStatusAlt = 0;
    }
    // Group 0, as set on insert and edit, means there are no file links to hand back.
    if (zustand_.DateiLinkQuelleGruppe > 0 && hooks_.dateiLinksZurueck)
        hooks_.dateiLinksZurueck(zustand_.DateiLinkQuelleGruppe, zustand_.DateiLinkQuelleID,
                                 zustand_.DateiLinkZielGruppe, zustand_.DateiLinkZielID);
    if (hooks_.listeVorhanden && hooks_.listeVorhanden() && hooks_.listeAnforderungVerwerfen)
        hooks_.listeAnforderungVerwerfen();
}

}  // namespace vx::documents
