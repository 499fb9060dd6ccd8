/*
 * Moves documents through their statuses, forward by booking and back by cancelling, with the
 * stock, open-item, cash, turnover and position work that goes with it. A command takes a snapshot
 * of the current record, checks rights and currency, and looks up a rule by ArtID and status; a
 * switch on that rule picks the work. Questions are put first, then the writes run as a callback
 * inside one booking step together with the status change. The journal records what was booked,
 * and a later cancel reads it to decide what to reverse.
 */
#include "documents/booking/BelegBuchung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BuchungsSchritt.h"
#include "documents/booking/BuchungsTabelle.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>

namespace vx::documents {

namespace {

bool fragen(const QString& text) {
    return ui::askYesNo(text);
}

// A box with the question icon and OK only.
void frageSymbolHinweis(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = text;
    r.buttons = {ui::DialogResult::Ok};
    ui::dialogs().message(r);
}

// Without loaded settings the answer is no, so the reservation actions 5 and 6 are left out.
bool artikelReservierung() {
    const TDatenModulIni* ini = DatenModulIni();
    return ini && ini->Belege.ArtikelReservierung && !core::switches().EditionSorvanta;
}

// A service the program does not provide: say so instead of refusing silently.
QString nichtVerfuegbar(const char* dienst) {
    return QString::fromUtf8(dienst) + QStringLiteral(" steht nicht zur Verfügung!");
}

// Position action and status by document status.
int aktionZiel(int status) {
    // Below 3 gives 0, 3 to 12 gives 2, and higher ones give 9, so a cancelled document at 20 is
    // treated like a finished one at 19.
    return status < 3 ? 0 : status <= 12 ? 2 : 9;
}
// Uses the same limits as aktionZiel, so the two targets come as one of the pairs 0 and 0, 2 and
// 1, or 9 and 2.
int positionStatusZiel(int status) {
    return status < 3 ? 0 : status <= 12 ? 1 : 2;
}
// A position already at the target: its action (any location for the target 2) and status.
bool ausgerichtet(int aktion, int status, int zielAktion, int zielStatus) {
    // With target 2, a position whose action is 5 also counts as aligned if its status fits. A
    // location chosen earlier therefore survives when an order moves from 3 to 4.
    return (aktion == zielAktion || (zielAktion == 2 && aktion != 0 && aktion != 9)) &&
           status == zielStatus;
}

}  // namespace

void InfoMeldung(const QString& text) {
    ui::showInformation(text);
}

BelegBuchung::BelegBuchung(TDatenModul& dm, BuchungsDienste dienste)
    : dm_(dm), dienste_(dienste), journal_(dm) {}

BelegBuchung::~BelegBuchung() = default;

bool BelegBuchung::darfBuchen(int gruppe) const {
    return darfBelegSchreiben(gruppe);
}

bool darfBelegSchreiben(int gruppe) {
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Sie haben Nur-Lese-Status!"));
        return false;
    }
    // The sign of the group is dropped, so -2 needs the same right as 2. Group 0 and numbers
    // beyond the rights list are refused.
    const int g = std::abs(gruppe);
    const auto& schreiben = core::BenutzerRechte().BelegSchreiben;
    if (g < 1 || g >= int(schreiben.size()) || !schreiben[size_t(g)]) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        return false;
    }
    return true;
}

// Takes a snapshot of the current record. It does not follow later changes, so code that goes on
// after a step has to read again to see the new status.
BelegDaten belegDatenLesen(db::Table& t) {
    BelegDaten b;
    b.GruppeID = feld(t, "GruppeID").asInteger();
    b.ID = feld(t, "ID").asInteger();
    b.ArtID = feld(t, "ArtID").asInteger();
    b.Status = feld(t, "Status").asInteger();
    b.StatusGruppe = feld(t, "StatusGruppe").asInteger();
    b.AdresseID = feld(t, "AdresseID").asInteger();
    b.BetragBrutto = feld(t, "BetragBrutto").asFloat();
    b.Summe = feld(t, "Summe").asFloat();
    b.AuftragsTypIDa = feld(t, "AuftragsTypIDa").asString();
    // Looked up with findField because the table may lack this field; the default of BelegDaten
    // then stays.
    if (const db::Field* f = t.findField(QStringLiteral("AuftragsTypNummer")))
        b.AuftragsTypNummer = f->asBoolean();
    // These two are kept as variants, because an empty field is a case of its own: no order number
    // drawn yet, or no recipient code set.
    b.Auftragsnummer = feld(t, "Auftragsnummer").value();
    b.EmpfangsCode = feld(t, "EmpfangsCode").value();
    return b;
}

BelegDaten BelegBuchung::lesen() const {
    return belegDatenLesen(*dm_.TBelege);
}

bool BelegBuchung::waehrungPruefen(const BelegDaten& b) {
    // Booking and cancelling both stop here when there is no accounting service. The steps behind
    // buchen and stornieren rely on that and use dienste_.fibu without testing it again.
    if (!dienste_.fibu) {
        ui::showError(nichtVerfuegbar("Die Buchhaltung"));
        return false;
    }
    try {
        return dienste_.fibu->CheckMandantWaehrung(b);
    } catch (const db::DbError& e) {
        // Another workstation holds the document: say so instead of leaving the command.
        ui::showError(QString::fromUtf8(e.what()));
        return false;
    }
}

// Runs one booking step from the status in the snapshot to `neu`, with `schreiben` as its writes;
// an empty callback changes the status alone. The list is brought back to the document whether the
// step worked or not. The snapshot itself keeps the old status.
bool BelegBuchung::schritt(const BelegDaten& b, int neu, const Schreiben& schreiben) {
    const bool ok = BuchungsSchritt(dm_, b.GruppeID, b.ID).ausfuehren(b.Status, neu, schreiben);
    nachBuchung(b);
    return ok;
}

// Without this service the answer is yes, so booking goes on.
bool BelegBuchung::adressInfoBuchen(const BelegDaten& b) {
    return !dienste_.adressInfoBuchen || dienste_.adressInfoBuchen(b.AdresseID, b.GruppeID);
}

void BelegBuchung::nachBuchung(const BelegDaten& b) {
    db::Table& t = *dm_.TBelege;
    t.refresh();
    // After the refresh the cursor may stand on another record, and the next lesen() would then
    // act on the wrong document. The record is therefore looked up again by its key.
    if (feld(t, "GruppeID").asInteger() != b.GruppeID || feld(t, "ID").asInteger() != b.ID)
        t.locate(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID});
}

bool BelegBuchung::menge(const BelegDaten& b, int aktion, int vorzeichen, QString& fehler) {
    if (!dienste_.lager) {
        fehler = nichtVerfuegbar("Die Lagerbuchung");
        return false;
    }
    // The stock service is not given `vorzeichen`; the direction lies in the action number. The
    // sign goes to the journal alone, where +1 and -1 add up to the balance that a cancel checks.
    // A failed stock booking leaves no entry.
    if (!dienste_.lager->MengeBuchen(b, aktion, fehler))
        return false;
    journal_.eintragen(b.GruppeID, b.ID, BuchungsJournal::Lager, aktion, vorzeichen);
    return true;
}

// The positions of the document, on a cursor of their own.
std::unique_ptr<db::Table> BelegBuchung::positionenVon(const BelegDaten& b) const {
    auto pos = std::make_unique<db::Table>(*dm_.database());
    pos->setFolder(dm_.TBelegPositionen->folder());
    pos->setTableName(QStringLiteral("BelegPositionen"));
    pos->open();
    // Both bounds are the same key pair, which limits the cursor to this one document. The range
    // of the shared positions table is not disturbed.
    pos->setRange({b.GruppeID, b.ID}, {b.GruppeID, b.ID});
    return pos;
}

// Brings the positions into line with `status`; `alterStatus` is the document's status before the
// change and decides about the material. It returns false with `fehler` set at the first material
// booking that fails. Positions posted before that are undone only if the caller runs this inside
// a booking step.
bool BelegBuchung::PositionenStatusAbgleichen(const BelegDaten& b, int status, int alterStatus,
                                              QString& fehler,
                                              const std::optional<ObjektOrtWahl>& ort) {
    int aktion = aktionZiel(status);
    const int posStatus = positionStatusZiel(status);
    bool ortGenommen = false;
    // Material follows the order: booked when it becomes active, reversed whenever it falls
    // back below active, each position once.
    int material = 0;
    if (core::switches().EditionAuftrag && dienste_.produktion) {
        // From 1 to 3 the material is booked; from 4 to 1 or from 12 to 20 it is reversed. From 20
        // to 1 nothing happens, because the cancel has already reversed it.
        if (status == 3 && alterStatus < 3)
            material = 1;
        else if (status < 3 || status == 20)
            material = alterStatus >= 3 && alterStatus != 20 ? 2 : 0;
    }
    const std::unique_ptr<db::Table> positionen = positionenVon(b);
    db::Table& pos = *positionen;
    for (pos.first(); !pos.eof(); pos.next()) {
        const int alt = feld(pos, "Aktion").asInteger();
        if (ausgerichtet(alt, feld(pos, "Status").asInteger(), aktion, posStatus))
            continue;
        // The location chosen for the first changed position holds for the following ones too,
        // since `aktion` is replaced once and the flag stays set.
        if (ort && !ortGenommen) {
            aktion = ort->Aktion;
            ortGenommen = true;
        }
        const int barcode = feld(pos, "Barcode").asInteger();
        if (material > 0) {
            // The balance for this barcode decides, not the status alone: booking needs 0 or less,
            // reversing needs more than 0. An order activated, reset and activated again runs
            // through 1, 0 and 1, so its material is booked again without being doubled.
            const int gebucht =
                journal_.saldo(b.GruppeID, b.ID, BuchungsJournal::Material, -1, barcode);
            const bool storno = material == 2;
            if (storno ? gebucht > 0 : gebucht <= 0) {
                if (!dienste_.produktion->BookAllMaterial(b.GruppeID, b.ID, barcode, storno,
                                                          fehler))
                    return false;
                journal_.eintragen(b.GruppeID, b.ID, BuchungsJournal::Material, material,
                                   storno ? -1 : 1, barcode);
            }
        }
        pos.edit();
        if (alt != aktion) {
            feld(pos, "Aktion").setValue(aktion);
            if (aktion == 2)
                feld(pos, "AktionInfo").setValue(QStringLiteral("N"));
        }
        // Comes after the block above and overrides its AktionInfo: with a chosen location,
        // `Markieren` alone decides about the N. An address of 0 or less empties the field, so
        // that no position refers to an address 0.
        if (ortGenommen) {
            feld(pos, "AktionInfo").setValue(ort->Markieren ? QStringLiteral("N") : QString());
            if (ort->AdresseID > 0)
                feld(pos, "ExternAdresseID").setValue(ort->AdresseID);
            else
                feld(pos, "ExternAdresseID").clear();
        }
        feld(pos, "Status").setValue(posStatus);
        pos.post();
    }
    return true;
}

// For callers that have already changed the status: the current record supplies the target, and
// the caller supplies the status before. It opens no booking step of its own, and a failure is
// thrown because there is no result to carry it.
void BelegBuchung::PositionenStatusAbgleichen(int alterStatus) {
    const BelegDaten b = lesen();
    QString fehler;
    if (!PositionenStatusAbgleichen(b, b.Status, alterStatus, fehler))
        throw std::runtime_error(fehler.toStdString());
}

std::optional<ObjektOrtWahl> BelegBuchung::objektOrtFragen(const BelegDaten& b, int status) {
    const auto& s = core::switches().System;
    // Asks only when the target status lies between 3 and 12, which is when positions get action
    // 2. An empty result does not stop the callers; they go on with the plain action. The question
    // belongs before the booking step, so that no open transaction waits for the user.
    const int aktion = aktionZiel(status), posStatus = positionStatusZiel(status);
    if (!s.Objekte || !s.BlockText || posStatus != 1 || !dienste_.dialoge)
        return std::nullopt;
    // Shown on the first position the alignment changes; none: nothing to ask.
    const std::unique_ptr<db::Table> positionen = positionenVon(b);
    db::Table& pos = *positionen;
    for (pos.first(); !pos.eof(); pos.next()) {
        if (!ausgerichtet(feld(pos, "Aktion").asInteger(), feld(pos, "Status").asInteger(), aktion,
                          posStatus))
            return dienste_.dialoge->objektOrt(aktion, b.GruppeID, b.ID,
                                               feld(pos, "ID").asInteger());
    }
    return std::nullopt;
}

int BelegBuchung::AuftragsTypNummerVergeben(const QString& auftragsTyp) {
    db::Table t(*dm_.database());
    t.setFolder(dm_.TBelege->folder());
    t.setTableName(QStringLiteral("AuftragsTypen"));
    t.open();
    // An unknown order type gives 0 and changes nothing.
    if (!t.locate(QStringLiteral("IDa"), {auftragsTyp}))
        return 0;
    t.edit();
    // The old value is handed out and the next one stored: a counter at 41 returns 41 and then
    // holds 42.
    const int nummer = feld(t, "NummerAuftrag").asInteger();
    feld(t, "NummerAuftrag").setValue(nummer + 1);
    t.post();
    return nummer;
}

// Gives the recipient as a negative code and an id. A contact person on the position comes first,
// with -3 and its own id. Otherwise the id is the document's address and only the code varies: a
// document code of 0 hands the choice to the position, whose code 1 becomes -1; a 2 gives -2; an
// empty or other code gives -1.
void BelegBuchung::GetPositionEmpfaenger(db::Table& position, const BelegDaten& beleg, int& code,
                                         int& id) {
    if (!feld(position, "AnsprechpartnerID").isNull()) {
        code = -3;
        id = feld(position, "AnsprechpartnerID").asInteger();
        return;
    }
    id = beleg.AdresseID;
    if (beleg.EmpfangsCode.isNull())
        code = -1;
    else if (beleg.EmpfangsCode.toInt() == 0)
        code = -feld(position, "EmpfangsCode").asInteger();
    else if (beleg.EmpfangsCode.toInt() == 2)
        code = -2;
    else
        code = -1;
}

// Turnover is a step of its own after the open item, cash or credit step, which marks it
// pending in its own transaction: a turnover that fails, or never runs because the program
// ended, stays pending and is booked by the next booking command.
bool BelegBuchung::umsatzVormerken(const BelegDaten& b) {
    // A pending entry that is already there is not doubled. The result is true in both cases, so
    // the call can end an && chain in a step's callback.
    if (!journal_.umsatzOffen(b.GruppeID, b.ID))
        journal_.eintragen(b.GruppeID, b.ID, BuchungsJournal::Umsatz, 1, 1, 0, true);
    return true;
}

void BelegBuchung::umsatzBuchen(const BelegDaten& b) {
    if (!dienste_.lager) {
        ui::showError(nichtVerfuegbar("Die Lagerbuchung"));
        return;
    }
    // Runs without a status pair, since the turnover leaves the document's status alone. Dropping
    // the pending mark and writing the booked entry belong in the same step as the turnover;
    // otherwise a break between them could lead to a second booking.
    const bool ok = BuchungsSchritt(dm_, b.GruppeID, b.ID).ausfuehren([&](db::Table&, QString& f) {
        if (!dienste_.lager->UmsatzBuchen(b, false, f))
            return false;
        journal_.offenenUmsatzLoeschen(b.GruppeID, b.ID);
        journal_.eintragen(b.GruppeID, b.ID, BuchungsJournal::Umsatz, 1, 1);
        return true;
    });
    // A turnover booked without a mark, as for a cash payment without a cash book, gets its mark
    // after the failure. The next booking command then finds it through umsatzOffen and tries it
    // first.
    if (!ok && !journal_.umsatzOffen(b.GruppeID, b.ID)) {
        BuchungsSchritt(dm_, b.GruppeID, b.ID).ausfuehren([&](db::Table&, QString&) {
            journal_.eintragen(b.GruppeID, b.ID, BuchungsJournal::Umsatz, 1, 1, 0, true);
            return true;
        });
    }
    nachBuchung(b);
}

bool BelegBuchung::umsatzGebucht(const BelegDaten& b) {
    // Documents booked before the journal existed are reversed as they always were.
    if (!journal_.vorhanden(b.GruppeID, b.ID))
        return true;
    return journal_.saldo(b.GruppeID, b.ID, BuchungsJournal::Umsatz) > 0;
}

bool BelegBuchung::umsatzStornieren(const BelegDaten& b, QString& fehler) {
    // A turnover still pending was never booked: the cancel drops it, so that the next
    // booking of the document is a booking again.
    if (!umsatzGebucht(b)) {
        journal_.offenenUmsatzLoeschen(b.GruppeID, b.ID);
        return true;
    }
    if (!dienste_.lager) {
        fehler = nichtVerfuegbar("Die Lagerbuchung");
        return false;
    }
    // A document without journal entries gets no reversal entry. A lone -1 would bring the balance
    // to 0 at the next turnover booking, and umsatzGebucht would then call that turnover unbooked.
    const bool alt = !journal_.vorhanden(b.GruppeID, b.ID);
    if (!dienste_.lager->UmsatzBuchen(b, true, fehler))
        return false;
    journal_.offenenUmsatzLoeschen(b.GruppeID, b.ID);
    if (!alt)
        journal_.eintragen(b.GruppeID, b.ID, BuchungsJournal::Umsatz, 1, -1);
    return true;
}

// Booking ---------------------------------------------------------------------------------------

void BelegBuchung::BelegBuchen(bool Fragen) {
    // The order of the tests matters: a pending turnover is finished first, then a cancelled
    // document can be revived, and only after the checks on amount and printing does the rule
    // table decide.
    BelegDaten b = lesen();
    if (!darfBuchen(b.GruppeID) || !waehrungPruefen(b))
        return;
    // The command ends after this turnover; the document's next stage takes another booking
    // command.
    if (journal_.umsatzOffen(b.GruppeID, b.ID)) {
        umsatzBuchen(b);
        return;
    }
    if (b.Status == 20) {
        if (!fragen(QStringLiteral("Dieser Beleg wurde storniert!\rReaktivieren?")) ||
            !adressInfoBuchen(b))
            return;
        // The document restarts at 1, whatever status it was cancelled from. Actions 5 and 13 are
        // the counterparts of 6 and 14 in BelegAlsStorniertMarkieren, and groups 2 and 10 get
        // their positions aligned again. A failure in one of them leaves the document cancelled.
        schritt(b, 1, [&](db::Table&, QString& f) {
            if (b.ArtID == 3 || b.ArtID == 5 || b.ArtID == 6) {
                if (artikelReservierung() && !menge(b, 5, 1, f))
                    return false;
                if (!core::switches().EditionSorvanta && !menge(b, 13, 1, f))
                    return false;
            }
            return (b.GruppeID != 2 && b.GruppeID != 10) || PositionenStatusAbgleichen(b, 1, 20, f);
        });
        return;
    }
    if (b.ArtID >= 4 && b.ArtID <= 8 && b.BetragBrutto < 0.01) {
        ui::showError(
            QStringLiteral("Rechnungen und Gutschriften ohne oder mit negativer Summe "
                           "können nicht gebucht werden!"));
        return;
    }
    if (b.ArtID >= 3 && b.ArtID <= 8 && b.Status == 1) {
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Confirmation;
        r.text =
            QStringLiteral("Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt drucken?");
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Ignore};
        const ui::DialogResult a = ui::dialogs().message(r);
        // Ignore raises the status to 2 without printing, so the booking can go on. After Yes, the
        // status read below shows whether the print raised it; after No it is still 1.
        if (a == ui::DialogResult::Ignore) {
            schritt(b, 2, {});
        } else if (a == ui::DialogResult::Yes && dienste_.druck) {
            dienste_.druck->BelegDrucken(b);
            nachBuchung(b);
        } else if (a == ui::DialogResult::Yes) {
            ui::showError(nichtVerfuegbar("Der Belegdruck"));
        }
        b = lesen();
    }
    // Still not past 1 after the question: the command ends without a further message.
    if (b.Status <= 1 && b.ArtID >= 3 && b.ArtID <= 8)
        return;
    if (!adressInfoBuchen(b))
        return;
    if (const BuchungsRegel* r = buchungsRegel(b.ArtID, b.Status))
        buchen(b, *r, Fragen);
}

// Carries out one row of the booking rules. Target status and stock action come from the row,
// except where the user or a switch picks the status. Rows that change nothing return after their
// message.
void BelegBuchung::buchen(const BelegDaten& b, const BuchungsRegel& r, bool Fragen) {
    const QString text = r.text ? QString::fromUtf8(r.text) : QString();
    // Asked only with questions on, unless the row asks always.
    const auto gefragt = [&] {
        return !r.frage || (!Fragen && !r.immer) || fragen(QString::fromUtf8(r.frage));
    };
    switch (r.schritt) {
        case Buchung::Nichts:
            return;
        case Buchung::Fehler:
            ui::showError(text);
            return;
        case Buchung::Info:
            InfoMeldung(text);
            return;
        case Buchung::Abgeschlossen:
            frageSymbolHinweis(text);
            return;
        case Buchung::Unbekannt:
            InfoMeldung(QStringLiteral("Unbekannter Status %1!").arg(b.Status));
            return;
        case Buchung::Speichern:
        case Buchung::Erledigt:
            if (!gefragt())
                return;
            // A quick letter done books no goods: the journal says so to its cancel.
            if (!schritt(b, r.ziel, [&](db::Table&, QString&) {
                    // The entry with action 0 and sign 0 adds nothing to the balance but makes
                    // vorhanden() true. The cancel then finds a balance of 0 and leaves the stock
                    // alone.
                    if (b.ArtID == 13 && r.schritt == Buchung::Erledigt)
                        journal_.eintragen(b.GruppeID, b.ID, BuchungsJournal::Lager, 0, 0);
                    return true;
                }))
                return;
            if (b.ArtID == 1 && dienste_.kalender)
                dienste_.kalender->BelegAufgabe(b, r.schritt == Buchung::Speichern ? 1 : 3);
            return;
        case Buchung::AuftragAktivieren:
            auftragAktivieren(b);
            return;
        case Buchung::AuftragErledigen:
            auftragErledigen(b, Fragen);
            return;
        case Buchung::LieferscheinGebucht:
            // At 19 only the user with ID 1 gets as far as the question; at the other statuses of
            // this row it is put to whoever may write the group.
            if (b.Status == 19 && core::toolsGlobals().CurrentUserID != 1) {
                ui::showError(text);
                return;
            }
            if (fragen(QStringLiteral("Beleg bereits gebucht!\rStatus ändern?")))
                LieferscheinStatusAendern();
            return;
        case Buchung::LieferscheinAusgang:
            // The user's choice is the target here, not `r.ziel`. The goods are booked in the same
            // step, so leaving the dialog books neither.
            if (const auto neu = lieferscheinStatusWahl(b))
                schritt(b, *neu, [&](db::Table&, QString& f) { return menge(b, r.aktion, 1, f); });
            return;
        case Buchung::OffenerPosten:
            // Account check and question come before the step. Inside it the open item is booked
            // first, and a failure there also keeps the pending mark from being written.
            if (!dienste_.fibu->CheckDebitorenKonto(b) || !gefragt())
                return;
            if (schritt(b, r.ziel, [&](db::Table&, QString& f) {
                    return dienste_.fibu->OPBuchen(b, f) && umsatzVormerken(b);
                }))
                umsatzBuchen(b);
            return;
        case Buchung::Warenausgang: {
            if (!gefragt())
                return;
            // A cash sale without a cash book is done with its goods issue, and books its
            // turnover then.
            const bool ohneKasse = b.ArtID == 6 && !core::switches().System.Kassenbuch;
            if (schritt(b, ohneKasse ? 10 : r.ziel,
                        [&](db::Table&, QString& f) {
                            return menge(b, r.aktion, 1, f) && (!ohneKasse || umsatzVormerken(b));
                        }) &&
                ohneKasse)
                umsatzBuchen(b);
            return;
        }
        case Buchung::Barzahlung:
            // Without a cash book there is no payment to record, only a turnover. A document
            // finished by its goods issue already has a turnover balance of 1 and is left as it
            // is.
            if (!core::switches().System.Kassenbuch) {
                if (!journal_.vorhanden(b.GruppeID, b.ID) ||
                    journal_.saldo(b.GruppeID, b.ID, BuchungsJournal::Umsatz) <= 0)
                    umsatzBuchen(b);
                return;
            }
            // Question and booking are given the same number; the cancel passes -2 to both.
            if (!dienste_.fibu->BarzahlungFragen(b, 2))
                return;
            if (schritt(b, r.ziel, [&](db::Table&, QString& f) {
                    return dienste_.fibu->BarzahlungBuchen(b, 2, f) && umsatzVormerken(b);
                }))
                umsatzBuchen(b);
            return;
        case Buchung::Gutschrift:
            gutschrift(b, r, Fragen);
            return;
        case Buchung::BestellungErledigt:
        case Buchung::Lagerbuchung:
            // The stock questions are asked while no step is open. Without a stock service they
            // are skipped, and menge then ends the step with its own error text.
            if (gefragt() && (!dienste_.lager || dienste_.lager->MengeBuchenFragen(b, r.aktion)))
                schritt(b, r.ziel,
                        [&](db::Table&, QString& f) { return menge(b, r.aktion, 1, f); });
            return;
    }
}

void BelegBuchung::auftragAktivieren(const BelegDaten& b) {
    const bool sorvanta = core::switches().EditionSorvanta;
    // Choice 1 leads to status 3 and books stock action 11; choice 2 leads to status 4 and books
    // no stock. The EditionSorvanta switch takes choice 1 without asking and books no stock
    // either.
    int wahl = 1;
    if (!sorvanta) {
        if (!dienste_.dialoge) {
            ui::showError(nichtVerfuegbar("Der Auswahldialog"));
            return;
        }
        const auto w = dienste_.dialoge->speichernWahl(
            QStringLiteral("Auftrag aktivieren ..."),
            {QStringLiteral("Manuelle Auslieferung"), QStringLiteral("Automatische Übernahme")}, 1);
        if (!w)
            return;
        wahl = *w;
    }
    const std::optional<ObjektOrtWahl> ort = objektOrtFragen(b, wahl == 2 ? 4 : 3);
    // Reservations, order number, positions and status: all of it or nothing.
    schritt(b, wahl == 2 ? 4 : 3, [&](db::Table& kopf, QString& f) {
        if (!sorvanta && wahl == 1 && !menge(b, 11, 1, f))
            return false;
        // The counter is raised only for an order that has no number yet, so an order that is
        // reset and activated again keeps the one it has.
        if (core::switches().System.AufTypen && b.AuftragsTypNummer && b.Auftragsnummer.isNull())
            feld(kopf, "Auftragsnummer").setValue(AuftragsTypNummerVergeben(b.AuftragsTypIDa));
        return PositionenStatusAbgleichen(b, wahl == 2 ? 4 : 3, b.Status, f, ort);
    });
}

void BelegBuchung::auftragErledigen(const BelegDaten& b, bool Fragen) {
    // Stays true when no questions are wanted, so such a call takes the order straight to done. An
    // order at 12 is already waiting for its invoice, which is why it gets a plain yes or no.
    bool erledigt = true;
    if (Fragen && b.Status == 12) {
        if (!fragen(QStringLiteral("Auftrag erledigt?")))
            return;
    } else if (Fragen) {
        if (!dienste_.dialoge) {
            ui::showError(nichtVerfuegbar("Der Auswahldialog"));
            return;
        }
        // A dialog that cannot open makes no choice, and nothing is booked.
        const auto w = dienste_.dialoge->auswahl(
            QStringLiteral("In welchen Status möchten Sie den Auftrag buchen?"),
            {QStringLiteral("&Erledigt"), QStringLiteral("zur &Berechnung"),
             QStringLiteral("&Abbrechen")},
            {QStringLiteral("Der Auftrag ist erledigt. Es folgt keine (weitere) Berechnung."),
             QStringLiteral("Der Auftrag ist fertig zur Rechnungsstellung."),
             QStringLiteral("Buchen abbrechen. Ich habe es mir anders überlegt.")});
        // The buttons count from 0, so 2 is the cancel button. Closing the dialog is treated the
        // same way.
        if (!w || *w > 1)
            return;
        erledigt = *w == 0;
    }
    // Every position's measures are asked for first; the customers' records are written with
    // the status, so that a cancelled question or a failed write leaves all of them as they were.
    struct MasseSchreiben {
        int code, barcode, id;
        MasseUebernahme wahl;
    };
    QList<MasseSchreiben> masse;
    if (core::switches().EditionAuftrag && erledigt && dienste_.produktion) {
        const std::unique_ptr<db::Table> positionen = positionenVon(b);
        db::Table& pos = *positionen;
        for (pos.first(); !pos.eof(); pos.next()) {
            int code = 0, id = 0;
            GetPositionEmpfaenger(pos, b, code, id);
            const int barcode = feld(pos, "Barcode").asInteger();
            const MasseUebernahme wahl = dienste_.produktion->StoreMasseFragen(
                b.GruppeID, b.ID, barcode,
                feld(pos, "ID").asString() + QStringLiteral(" - ") +
                    feld(pos, "Beschriftung").asString());
            // Cancelling at one position ends the whole command. Choices made for earlier
            // positions exist only in the list so far, so nothing has to be undone.
            if (wahl == MasseUebernahme::Abbrechen)
                return;
            if (wahl != MasseUebernahme::Ignorieren)
                masse << MasseSchreiben{code, barcode, id, wahl};
        }
    }
    // The maximum keeps the status from falling: an order at 3 goes to 12 or 19 as chosen, while
    // one already beyond the choice stays where it is.
    const int ziel = std::max(b.Status, erledigt ? 19 : 12);
    const std::optional<ObjektOrtWahl> ort = objektOrtFragen(b, ziel);
    schritt(b, ziel, [&](db::Table&, QString& f) {
        for (const MasseSchreiben& m : masse)
            if (!dienste_.produktion->StoreMasseInAdresse(b.GruppeID, m.code, b.ID, m.barcode, m.id,
                                                          m.wahl, f))
                return false;
        // Action 12 is booked only when leaving status 3, the one that activation reaches with
        // stock action 11. An order activated to 4 has no such booking behind it.
        if (!core::switches().EditionSorvanta && b.Status == 3 && !menge(b, 12, 1, f))
            return false;
        return PositionenStatusAbgleichen(b, ziel, b.Status, f, ort);
    });
}

std::optional<int> BelegBuchung::lieferscheinStatusWahl(const BelegDaten& b) {
    // In the order of the dialog's entries: choice 1 gives 4, choice 3 gives 6 and choice 4 gives
    // 19. Entries and array must be changed together.
    static const int kStatus[] = {4, 5, 6, 19};
    if (!dienste_.dialoge) {
        ui::showError(nichtVerfuegbar("Der Auswahldialog"));
        return std::nullopt;
    }
    // Turns the current status back into its choice, so a status of 5 presets 2. Other statuses
    // give 0.
    const int vorgabe = b.Status >= 4 && b.Status <= 6 ? b.Status - 3 : 0;
    for (;;) {
        const auto w = dienste_.dialoge->speichernWahl(
            QStringLiteral("Lieferschein-Status ..."),
            {QStringLiteral("&Keine automatische Übernahme"),
             QStringLiteral("Übernahme in &Einzelrechnung"),
             QStringLiteral("&Sammelrechnung erlaubt"), QStringLiteral("Er&ledigt")},
            vorgabe);
        if (!w || *w < 1 || *w > 4)
            return std::nullopt;
        // Both automatic take-overs need a document with prices. The loop shows the dialog again
        // after the message, so the user can pick another status or leave.
        if ((*w == 2 || *w == 3) && b.Summe < 0.01) {
            ui::showError(
                QStringLiteral("Keine Preise eingetragen!\rAutomatische Übernahme nicht möglich!"));
            continue;
        }
        return kStatus[*w - 1];
    }
}

void BelegBuchung::LieferscheinStatusAendern() {
    const BelegDaten b = lesen();
    if (!darfBuchen(b.GruppeID))
        return;
    const auto neu = lieferscheinStatusWahl(b);
    // The empty callback moves no goods; they were booked when the delivery note first left.
    // Choosing the status the document already has does nothing.
    if (neu && *neu != b.Status)
        schritt(b, *neu, {});
}

// An ArtID 7 document at 2 passes through two steps: its goods take it to 7, its credit to 9.
// Without the goods stage the credit leads to 8. The snapshot comes by value because it is read
// again between the steps.
void BelegBuchung::gutschrift(BelegDaten b, const BuchungsRegel& r, bool Fragen) {
    if (!dienste_.fibu->CheckDebitorenKonto(b) || (Fragen && !fragen(QString::fromUtf8(r.frage))))
        return;
    if (b.ArtID == 7 && b.Status == 2) {
        // The goods come back first; without them no credit is booked.
        schritt(b, 7, [&](db::Table&, QString& f) { return menge(b, 9, 1, f); });
        b = lesen();
        // The status read back decides. Anything but 7 means that the goods step did not go
        // through.
        if (b.Status != 7)
            return;
    }
    if (b.Status == 8)
        return;
    if (schritt(b, b.Status == 7 ? 9 : 8, [&](db::Table&, QString& f) {
            return dienste_.fibu->GutschriftBuchen(b, QLatin1Char('O'), f) && umsatzVormerken(b);
        })) {
        umsatzBuchen(b);
        // Comes last and outside the booking step, once the credit itself has been booked. A
        // turnover that failed before does not hold it back.
        dienste_.fibu->GutschriftVerrechnen(b);
    }
}

// Cancelling ------------------------------------------------------------------------------------

bool BelegBuchung::StornoGrundAbfragen(int modus, QString& grund) {
    Q_UNUSED(modus);
    ui::InputRequest r;
    r.caption = QStringLiteral(" Bestätigung");
    r.prompt = QStringLiteral("Stornierungsgrund (Optional)");
    const std::optional<QString> text = ui::dialogs().input(r);
    // Closing the box returns false and leaves `grund` untouched. An empty text confirmed with OK
    // returns true, because the reason is optional but the confirmation is not.
    if (!text)
        return false;
    grund = text->trimmed();
    return true;
}

// Keeps the same distinction in an optional: an empty reason is a value, while a closed box is
// nullopt.
std::optional<QString> BuchungsDialoge::stornoGrund() {
    QString grund;
    if (!BelegBuchung::StornoGrundAbfragen(1, grund))
        return std::nullopt;
    return grund;
}

bool BelegBuchung::StornoBestaetigen(const QString& text) {
    return fragen(text + QStringLiteral(" stornieren?"));
}

bool BelegBuchung::FibuSperrePruefen(const BelegDaten& b) {
    if (b.Status != 17)
        return true;
    ui::showError(
        QStringLiteral("Dieser Beleg wurde bereits an die Fibu übergeben\rund kann "
                       "nicht mehr storniert werden!"));
    return false;
}

bool BelegBuchung::BelegAlsStorniertMarkieren(const BelegDaten& b, const QString& grund,
                                              int aktionen, bool offenerPosten) {
    // Asked before the step opens; a refusal leaves the document as it was.
    if (offenerPosten && !dienste_.fibu->OPStornierenFragen(b))
        return false;
    // One step covers the status 20, the open item, stock, positions and remark, so a failure in
    // one undoes the others. The turnover is reversed only for a document with journal entries,
    // because umsatzGebucht would answer yes for one without them. `aktionen` is read as a yes or
    // no.
    return schritt(b, 20, [&](db::Table& kopf, QString& f) {
        // An open item left on a printed document goes with it, and so does its turnover.
        if (offenerPosten && (!dienste_.fibu->OPStornieren(b, f) ||
                              (journal_.vorhanden(b.GruppeID, b.ID) && !umsatzStornieren(b, f))))
            return false;
        if (aktionen) {
            if (artikelReservierung() && !menge(b, 6, -1, f))
                return false;
            if (!core::switches().EditionSorvanta && !menge(b, 14, -1, f))
                return false;
        }
        feld(kopf, "AbschlagNetto").clear();
        feld(kopf, "AbschlagMwSt").clear();
        feld(kopf, "AbschlagAnzahl").clear();
        if ((b.GruppeID == 2 || b.GruppeID == 10) &&
            !PositionenStatusAbgleichen(b, 20, b.Status, f))
            return false;
        if (!grund.isEmpty()) {
            // The reason is added below an existing remark, not written over it. The remark is
            // read from `kopf`, since the snapshot does not hold it.
            QString bemerkung = feld(kopf, "Bemerkung").asString();
            if (!bemerkung.isEmpty())
                bemerkung += QStringLiteral("\r\n");
            bemerkung += QStringLiteral("Stornierungsgrund:\r\n") + grund;
            feld(kopf, "Bemerkung").setValue(bemerkung);
        }
        return true;
    });
}

void BelegBuchung::BelegStornieren() {
    const BelegDaten b = lesen();
    if (!darfBuchen(b.GruppeID) || !waehrungPruefen(b))
        return;
    if (b.Status == 20) {
        ui::showInformation(QStringLiteral("Der Beleg ist bereits storniert!"));
        return;
    }
    // Statuses 1 and 2 bypass the cancel rules and go straight to 20, with a reason the user may
    // give. Later statuses are taken back by their rule, in many cases to an earlier status
    // instead of 20.
    if (b.Status == 1 || b.Status == 2) {
        // The program's dialogs ask in the text window; without them the input box asks.
        QString grund;
        bool weiter = false;
        if (!dienste_.dialoge) {
            weiter = StornoGrundAbfragen(1, grund);
        } else if (const std::optional<QString> text = dienste_.dialoge->stornoGrund()) {
            grund = text->trimmed();
            weiter = true;
        }
        if (weiter)
            BelegAlsStorniertMarkieren(b, grund, b.ArtID == 3 || b.ArtID == 5 || b.ArtID == 6,
                                       dienste_.fibu && dienste_.fibu->OPVorhanden(b));
        return;
    }
    // Without a rule the status is reported for ArtID 2 to 13; for others the command ends
    // silently.
    if (const StornoRegel* r = stornoRegel(b.ArtID, b.Status))
        stornieren(b, *r);
    else if (b.ArtID >= 2 && b.ArtID <= 13)
        InfoMeldung(QStringLiteral("Unbekannter Status %1!").arg(b.Status));
}

void BelegBuchung::stornieren(const BelegDaten& b, const StornoRegel& r) {
    const QString frage = r.frage ? QString::fromUtf8(r.frage) : QString();
    const bool kassenbuch = core::switches().System.Kassenbuch;
    const auto gefragt = [&] {
        if (frage.isEmpty())
            return true;
        // With `ganzeFrage` the text is a complete question. Otherwise StornoBestaetigen adds the
        // verb, so a text such as "Beleg" is asked as "Beleg stornieren?".
        if (!(r.ganzeFrage ? fragen(frage) : StornoBestaetigen(frage)))
            return false;
        return !r.fibuSperre || FibuSperrePruefen(b);
    };
    switch (r.schritt) {
        case Storno::Nichts:
            return;
        case Storno::Unbekannt:
            InfoMeldung(QStringLiteral("Unbekannter Status %1!").arg(b.Status));
            return;
        case Storno::Zuruecksetzen:
            if (schritt(b, 1, {}) && dienste_.kalender)
                dienste_.kalender->BelegAufgabe(b, 2);
            return;
        case Storno::AuftragZurueck:
            if (!gefragt())
                return;
            schritt(b, 1, [&](db::Table&, QString& f) {
                // Matches auftragAktivieren, which books stock on the way to 3 but not on the way
                // to 4. The journal gets a -1 against the earlier +1.
                if (!core::switches().EditionSorvanta && b.Status == 3 &&
                    !menge(b, r.aktion, -1, f))
                    return false;
                return PositionenStatusAbgleichen(b, 1, b.Status, f);
            });
            return;
        case Storno::Lagerbuchung: {
            if (!gefragt())
                return;
            // A quick letter done without a goods receipt has none to reverse.
            const bool buchen = b.ArtID != 13 || !journal_.vorhanden(b.GruppeID, b.ID) ||
                                journal_.saldo(b.GruppeID, b.ID, BuchungsJournal::Lager) > 0;
            // For ArtID 13 with journal entries, `buchen` is false when the stock balance is 0,
            // which is what the zero entry of its completion leaves. The step then changes status
            // and positions without touching the stock.
            schritt(b, r.ziel, [&](db::Table&, QString& f) {
                if (buchen && !menge(b, r.aktion, -1, f))
                    return false;
                return b.ArtID != 13 || PositionenStatusAbgleichen(b, r.ziel, b.Status, f);
            });
            return;
        }
        case Storno::OPStorno:
            if (!gefragt() || !dienste_.fibu->OPStornierenFragen(b))
                return;
            // Follows the order of the booking: the open item goes back with the status, and only
            // when that has worked is the turnover reversed in a second step. That step must not
            // move the status again, so it has no status pair.
            if (schritt(b, r.ziel,
                        [&](db::Table&, QString& f) { return dienste_.fibu->OPStornieren(b, f); }))
                BuchungsSchritt(dm_, b.GruppeID, b.ID).ausfuehren([&](db::Table&, QString& f) {
                    return umsatzStornieren(b, f);
                });
            // The turnover step does not go through schritt, so the list is refreshed here once
            // more.
            nachBuchung(b);
            return;
        case Storno::KasseStorno:
            if (!gefragt())
                return;
            // There are three ways back. With a cash book the payment and the status go first and
            // the turnover follows. Without one, a document at 10 returns to 7 together with its
            // turnover. At other statuses only the turnover is reversed and the status stays.
            if (kassenbuch) {
                if (!dienste_.fibu->BarzahlungFragen(b, -2))
                    return;
                // A document at 8 returns to 1, others to 7.
                if (schritt(b, b.Status == 8 ? 1 : 7, [&](db::Table&, QString& f) {
                        return dienste_.fibu->BarzahlungBuchen(b, -2, f);
                    }))
                    BuchungsSchritt(dm_, b.GruppeID, b.ID).ausfuehren([&](db::Table&, QString& f) {
                        return umsatzStornieren(b, f);
                    });
            } else if (b.Status == 10) {
                // Done by its goods issue: the turnover goes back once, and so does the status.
                schritt(b, 7, [&](db::Table&, QString& f) { return umsatzStornieren(b, f); });
            } else {
                BuchungsSchritt(dm_, b.GruppeID, b.ID).ausfuehren([&](db::Table&, QString& f) {
                    return umsatzStornieren(b, f);
                });
            }
            nachBuchung(b);
            return;
        case Storno::GutschriftStorno: {
            if (!gefragt())
                return;
            // Carries the status from the credit part to the goods part. An ArtID 7 document at 9
            // first drops to 7 with its credit reversed, then to 2 with its goods. If the first
            // step fails, the status read back is still 9 and the goods are left alone.
            int status = b.Status;
            // A correction at 7 has its goods back but no credit yet: only the goods go.
            if (!(b.ArtID == 7 && b.Status == 7)) {
                if (schritt(b, b.Status == 9 ? 7 : 1, [&](db::Table&, QString& f) {
                        return dienste_.fibu->VerbindlichkeitStornieren(b, QLatin1Char('O'), f);
                    })) {
                    BuchungsSchritt(dm_, b.GruppeID, b.ID).ausfuehren([&](db::Table&, QString& f) {
                        return umsatzStornieren(b, f);
                    });
                }
                status = lesen().Status;
            }
            if (b.ArtID == 7 && status == 7) {
                // A fresh snapshot is needed, because `b` may still hold 9 while the step has to
                // start from 7.
                BelegDaten c = lesen();
                schritt(c, 2, [&](db::Table&, QString& f) { return menge(c, r.aktion, -1, f); });
            }
            return;
        }
        case Storno::Markieren:
            if (!frage.isEmpty() && !StornoBestaetigen(frage))
                return;
            // Passes no reason, no stock actions and no open item. What remains is the status 20,
            // the emptied Abschlag fields and, for groups 2 and 10, the positions.
            BelegAlsStorniertMarkieren(b, {}, false, false);
            return;
    }
}

}  // namespace vx::documents
