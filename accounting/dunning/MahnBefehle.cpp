/*
 * Carries out dunning commands on open items: postponing due dates, switching dunning off and on,
 * aligning items with their payment terms and deleting letters. Changes to items run on a separate
 * cursor over TOPMahn and go through speichern, which turns a database failure into false, so a
 * loop can go on with the next item. Aufschieben picks one item or all of a customer's and builds
 * the text to show from the outcome. Deleting letters works directly on the caller's cursors and
 * moves them.
 */
#include "accounting/dunning/MahnBefehle.h"

#include "accounting/records/OPCodes.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <memory>
#include <vector>

namespace vx::accounting::dunning {

namespace {

using db::Table;

db::Field& bf(Table& t, const char* name) {
    return t.fieldByName(name);
}
QString bDatum(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
QString bProzent(double p) {
    return core::FormatNumber(p, 2, false, true);
}

// Without a client row this gives 0, and the next dunning then falls on the new due date itself.
int mahnTage1(TDatenModul& dm) {
    const QVariantList v =
        dm.TMandanten->lookup(QStringLiteral("ID"), {dm.Mandant.ID}, QStringLiteral("MahnTage1"));
    return v.isEmpty() ? 0 : v.first().toInt();
}

// Only Yes counts as consent; every other result of the dialog is taken as No.
bool frage(ui::MessageKind kind, const QString& text) {
    ui::MessageRequest r;
    r.kind = kind;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

// Edits the item, saves it, and cancels what a failed save left.
template <class F>
bool speichern(Table& op, F&& aendern) {
    try {
        op.edit();
        aendern();
        op.post();
        return true;
    } catch (const db::DbError&) {
    } catch (const db::Aborted&) {
    }
    // The state is checked because edit() itself may have failed, leaving nothing to cancel.
    // Without the cancel the cursor would stay in edit state for the next item of a loop.
    if (op.state() != db::State::Browse)
        op.cancel();
    return false;
}

int valutaAendern(Table& op, const QDate& neu, int tage, std::optional<double> skonto) {
    // An equal date does not count as later, so postponing to the present due date changes
    // nothing.
    const bool spaeter = bf(op, "NaechsteFaelligkeit").asDate() < neu;
    if (!spaeter && !skonto)
        return ValutaUnveraendert;
    // The result is built by arithmetic on ValutaCode, so the order of that enum matters: 1 at the
    // start, 3 once the date is set, and one more for the rate. Rate alone gives 1 + 1 = 2, date
    // and rate give 3 + 1 = 4.
    int r = ValutaUnveraendert;
    const bool ok = speichern(op, [&] {
        if (spaeter) {
            bf(op, "NaechsteFaelligkeit").setValue(neu);
            bf(op, "NaechsteMahnung").setValue(neu.addDays(tage));
            r = ValutaNurDatum;
        }
        if (skonto) {
            bf(op, "SkontoProzent").setValue(*skonto);
            ++r;
        }
    });
    // `r` is already raised before the save, so it only holds if the save went through.
    return ok ? r : ValutaFehler;
}

}  // namespace

int ValutaAendern(TDatenModul& dm, int opId, const QDate& neu, std::optional<double> skonto) {
    std::unique_ptr<Table> op = records::regelCursor(*dm.TOPMahn);
    if (!op->locate(QStringLiteral("ID"), {opId}))
        return ValutaFehler;
    return valutaAendern(*op, neu, mahnTage1(dm), skonto);
}

// `faellig` is the due date the item has and is used when the date did not change; `neu` is used
// when it did. Failure and any unknown code share the default text.
QString ValutaMeldung(int code, const QDate& neu, const QDate& faellig, double skonto) {
    const QString skontoText =
        QStringLiteral(",\nSkonto auf ") + bProzent(skonto) + QStringLiteral(" % gesetzt.");
    switch (code) {
        case ValutaUnveraendert:
            return QStringLiteral("Das Zahlungsziel des Offenen Posten ist bereits der ") +
                   bDatum(faellig) + u'.';
        case ValutaNurSkonto:
            return QStringLiteral("Das Zahlungsziel des Offenen Posten ist bereits der ") +
                   bDatum(faellig) + skontoText;
        case ValutaNurDatum:
            return QStringLiteral("Zahlungsziel des Offenen Posten auf ") + bDatum(neu) +
                   QStringLiteral(" gesetzt.");
        case ValutaDatumUndSkonto:
            return QStringLiteral("Zahlungsziel des Offenen Posten auf ") + bDatum(neu) +
                   skontoText;
        default:
            return QStringLiteral("Fehler beim Ändern des Offenen Posten!");
    }
}

int KundeAufschieben(TDatenModul& dm, char art, int adresseId, const QDate& neu) {
    std::unique_ptr<Table> op = records::regelCursor(*dm.TOPMahn);
    op->setIndexName(QStringLiteral("AdresseIdx"));
    // Both ends of the range are equal, which limits the cursor to the open items of this kind and
    // address.
    const QVariantList bereich{records::code(art), records::code(records::OPStatus::Offen),
                               adresseId};
    op->setRange(bereich, bereich);
    const int tage = mahnTage1(dm);
    int n = 0;
    db::SnapshotWalk walk(*op, db::SnapshotWalk::EditEach);
    while (walk.next()) {
        const int r = valutaAendern(*op, neu, tage, std::nullopt);
        // No rate is passed here, so the outcome is failure, unchanged or date only, and just the
        // last is counted.
        if (r == ValutaFehler)
            ui::showError(QStringLiteral("Fehler beim Ändern des Offenen Posten!"));
        else if (r >= ValutaNurDatum)
            ++n;
    }
    return n;
}

ValutaErgebnis Aufschieben(TDatenModul& dm, int opId, int tage, bool alle,
                           std::optional<double> skonto, const QDate& heute) {
    // For example, 45 days from 10 January count as one month and 15 days and give 25 February.
    const QDate neu = core::AddDaysAsMonths(tage, heute);
    const QVariantList posten =
        dm.TOPMahn->lookup(QStringLiteral("ID"), {opId}, QStringLiteral("OPArt;AdresseID"));
    // Fewer than two values means the item was not found; the lines below rely on both being
    // there.
    if (posten.size() < 2)
        return {true, ValutaMeldung(ValutaFehler, neu, {}, 0)};
    if (alle) {
        const int n =
            KundeAufschieben(dm, posten[0].toString().at(0).toLatin1(), posten[1].toInt(), neu);
        // Not marked as a failure even if single items failed, since KundeAufschieben has already
        // shown an error for each of those.
        return {false, QStringLiteral("Zahlungsziel von ") + QString::number(n) +
                           QStringLiteral(" Offenen Posten auf ") + bDatum(neu) +
                           QStringLiteral(" gesetzt.")};
    }
    const int code = ValutaAendern(dm, opId, neu, skonto);
    // Read again after the change, so the message names the date and rate now stored. An item left
    // unchanged thus shows its own due date, not `neu`.
    const QVariantList jetzt = dm.TOPMahn->lookup(
        QStringLiteral("ID"), {opId}, QStringLiteral("NaechsteFaelligkeit;SkontoProzent"));
    return {code == ValutaFehler,
            ValutaMeldung(code, neu, jetzt.value(0).toDate(), jetzt.value(1).toDouble())};
}

void KeineMahnung(TDatenModul& dm, int opId) {
    std::unique_ptr<Table> op = records::regelCursor(*dm.TOPMahn);
    if (!op->locate(QStringLiteral("ID"), {opId}))
        return;
    const db::Field& max = bf(*op, "MaxAnzahlMahnungen");
    // A limit of 0 means never dun, while null means the item sets no limit. An item with limit 3
    // is therefore offered the switch to 0; lifting that later empties the field and does not
    // bring back the 3.
    if (!max.isNull() && max.asInteger() == 0) {
        if (frage(ui::MessageKind::Warning,
                  QStringLiteral("Dieser Offene Posten wird bereits nicht mehr angemahnt!\n"
                                 "Soll er wieder angemahnt werden?")))
            speichern(*op, [&] { bf(*op, "MaxAnzahlMahnungen").clear(); });
    } else if (frage(ui::MessageKind::Confirmation,
                     QStringLiteral("Soll dieser Offene Posten nicht angemahnt werden?"))) {
        speichern(*op, [&] { bf(*op, "MaxAnzahlMahnungen").setValue(0); });
    }
}

int AbgleichZahlungsbedingungen(TDatenModul& dm, db::Table& liste,
                                const std::optional<QString>& nur) {
    std::unique_ptr<Table> bedingungen = printforms::ownCursor(*dm.TZahlungsbedingungen);
    std::unique_ptr<Table> op = records::regelCursor(*dm.TOPMahn);
    // The IDs are collected before the first save, so changes to the items cannot disturb the walk
    // through `liste`.
    std::vector<int> ids;
    for (liste.first(); !liste.eof(); liste.next()) {
        // Only open items follow their terms: settled and cancelled ones keep what they had.
        if (bf(liste, "Status").asString() == records::code(records::OPStatus::Offen))
            ids.push_back(bf(liste, "ID").asInteger());
    }
    liste.first();
    int n = 0;
    for (int id : ids) {
        if (!op->locate(QStringLiteral("ID"), {id}))
            continue;
        const QString key = bf(*op, "ZahlungsbedingungIDa").asString();
        if (nur && key != *nur)
            continue;
        if (!bedingungen->locate(QStringLiteral("IDa"), {key}))
            continue;
        const QVariant max = bf(*bedingungen, "MaxAnzahlMahnungen").value();
        const QVariant einzug = bf(*bedingungen, "Bankeinzug").value();
        const QVariant opMax = bf(*op, "MaxAnzahlMahnungen").value();
        // Null is compared apart from the number because an empty value converts to 0: no limit
        // and never dun would otherwise look equal. Items that already match are not saved and not
        // counted.
        const bool gleich = opMax.isNull() == max.isNull() &&
                            (max.isNull() || opMax.toInt() == max.toInt()) &&
                            bf(*op, "Bankeinzug").asInteger() == einzug.toInt();
        if (gleich)
            continue;
        if (speichern(*op, [&] {
                if (max.isNull())
                    bf(*op, "MaxAnzahlMahnungen").clear();
                else
                    bf(*op, "MaxAnzahlMahnungen").setValue(max);
                bf(*op, "Bankeinzug").setValue(einzug.toInt());
            }))
            ++n;
    }
    return n;
}

int MahnungenStornieren(db::Table& liste, db::Table& mahnungen, const QDate& ab) {
    int n = 0;
    for (liste.first(); !liste.eof(); liste.next()) {
        // Works backwards from the last letter and stops at the first one older than `ab`, which
        // relies on the letters being in date order. With letters of 1 January, 1 February and 1
        // March and `ab` 15 January, two go. The cursor is set to the last letter again after each
        // deletion.
        for (mahnungen.last(); !mahnungen.isEmpty() && bf(mahnungen, "Datum").asDate() >= ab;
             mahnungen.last()) {
            try {
                mahnungen.deleteRecord();
            } catch (const db::Aborted&) {
                // The letter stays: its item could not be restored (and that was reported).
                break;
            } catch (const db::DbError& e) {
                // The break ends this item only. Without it the loop would return to the same
                // undeletable letter forever.
                ui::showError(e.message());
                break;
            }
            ++n;
        }
    }
    liste.first();
    return n;
}

bool IstLetzteMahnung(db::Table& mahnungen) {
    if (mahnungen.isEmpty())
        return false;
    const QDate datum = bf(mahnungen, "Datum").asDate();
    // A separate cursor finds the item's last letter, so the caller's cursor keeps its position.
    std::unique_ptr<Table> alle = printforms::ownCursor(mahnungen);
    const int id = bf(mahnungen, "OffenePostenID").asInteger();
    alle->setRange({id}, {id});
    alle->last();
    // Dates are compared, not IDs, so two letters of the same last day both count as the last.
    return !alle->isEmpty() && bf(*alle, "Datum").asDate() == datum;
}

}  // namespace vx::accounting::dunning
