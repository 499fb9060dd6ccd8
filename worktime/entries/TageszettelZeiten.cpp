/*
 * Checks and completes a day-sheet time row and raises the production stage of its order position
 * in the same transaction as the save. CheckTimeRow() has to run before the post: it fills the row
 * and notes the raise. The beforePost rule then opens the transaction and writes the raise, and
 * the afterPost rule commits both. A raise that fails does not stop the time row; it is only
 * reported after the commit.
 */
#include "worktime/entries/TageszettelZeiten.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/SaveTransaction.h"
#include "core/tools/DateTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "worktime/TableValues.h"
#include "worktime/entries/TageszettelMandant.h"
#include "worktime/entries/ZeiterfassungRegeln.h"

namespace vx::worktime {

namespace {

const QString kTageszettelRegel = QStringLiteral("Tageszettel");
// Apart from the save transaction's own error handler, which goes under the rule's name.
const QString kTageszettelFehler = QStringLiteral("Tageszettel.fehler");

}  // namespace

// Monday goes back three days to Friday, each other day one: Monday the 9th gives Friday the 6th,
// Sunday the 8th gives Saturday the 7th. Holidays are not considered.
QDate VorherigerArbeitstag(const QDate& heute) {
    return heute.addDays(core::IsoWeekday(heute) == 1 ? -3 : -1);
}

// `positionen` serves as the position cursor as long as no `mandant` is set.
TageszettelZeiten::TageszettelZeiten(ZeiterfassungRegeln& regeln, db::Table& positionen)
    : regeln_(regeln), positionen_(positionen) {
    db::Table& t = *regeln_.dataModule().TZeiterfassung;
    save_ = std::make_unique<core::SaveTransaction>(t, kTageszettelRegel);
    // After every refusal of the save: the transaction opens, the position is raised in it.
    t.beforePost.add(kTageszettelRegel, db::RulePhase::After, [this](db::Table&) {
        // Only a row that CheckTimeRow() accepted sets the flag, and it is used up here. Other
        // saves of the shared table pass without a transaction from this rule.
        if (!std::exchange(pending_, false))
            return;
        save_->begin();
        if (raise_)
            raise(*raise_->positionen, raise_->beleg, raise_->position, raise_->stufe);
    });
    // Last of the save: the raise and the row are committed together, then the raise's
    // failure is told.
    t.afterPost.add(kTageszettelRegel, db::RulePhase::After, [this](db::Table&) {
        // The rule also fires for saves that opened no transaction here, and then there is nothing
        // to commit.
        if (save_->active())
            save_->commit();
        if (std::exchange(raiseFailed_, false))
            ui::showError(QStringLiteral("Fehler beim Setzen der Produktionsstufe im Auftrag!"));
    });
    // When the row itself fails, the note about the failed raise is dropped. Otherwise it would
    // turn up after the next successful save.
    t.onPostError.add(
        kTageszettelFehler, db::ErrorPhase::Undo,
        [this](db::Table&, const db::DbError&, db::ErrorAction&) { raiseFailed_ = false; });
}

// The rules capture `this` while the table belongs to the data module and lives on, so they must
// be gone before the object is.
TageszettelZeiten::~TageszettelZeiten() {
    db::Table& t = *regeln_.dataModule().TZeiterfassung;
    t.beforePost.remove(kTageszettelRegel);
    t.afterPost.remove(kTageszettelRegel);
    t.onPostError.remove(kTageszettelFehler);
    save_.reset();
}

bool TageszettelZeiten::refuse(const QString& text, const QString& field) {
    ui::showError(text);
    if (fokus && !field.isEmpty())
        fokus(field);
    return false;
}

// The operation's stage takes precedence over that of the cost centre: with 30 on the cost centre
// and 45 on the operation the result is 45, and without a stage on the operation it is 30. nullopt
// means that the message has been shown.
std::optional<int> TageszettelZeiten::stufe(db::Table& row) {
    TDatenModul& dm = regeln_.dataModule();
    const int kst = row.fieldByName("KostenstelleID").asInteger();
    const QVariantList kostenstelle =
        dm.TKostenstellen && dm.TKostenstellen->isOpen()
            ? dm.TKostenstellen->lookup(QStringLiteral("ID"), {kst},
                                        QStringLiteral("ID;ProduktionsStufe"))
            : QVariantList();
    if (kostenstelle.isEmpty() || kostenstelle[0].isNull()) {
        refuse(QStringLiteral("Kostenstelle %1 nicht gefunden!").arg(kst),
               QStringLiteral("KostenstelleID"));
        return std::nullopt;
    }
    int s = kostenstelle[1].toInt();
    const db::Field& avg = row.fieldByName("ArbeitsvorgangID");
    if (!avg.isNull()) {
        // Without the callback, or with a closed cursor, the operation counts as not found and the
        // row is refused.
        db::Table* kostAvg =
            regeln_.arbeitsvorgaenge.kostAvg ? regeln_.arbeitsvorgaenge.kostAvg() : nullptr;
        const QVariantList found =
            kostAvg && kostAvg->isOpen()
                ? kostAvg->lookup(QStringLiteral("KostenstelleID;ArbeitsvorgangID"),
                                  {kst, avg.asInteger()},
                                  QStringLiteral("KostenstelleID;ProduktionsStufe"))
                : QVariantList();
        if (found.isEmpty() || found[0].isNull()) {
            refuse(QStringLiteral("Arbeitsvorgang %1 unter Kostenstelle %2 nicht gefunden!")
                       .arg(avg.asInteger())
                       .arg(kst),
                   QStringLiteral("ArbeitsvorgangID"));
            return std::nullopt;
        }
        if (!found[1].isNull())
            s = found[1].toInt();
    }
    return s;
}

// Runs inside the open save transaction, with a nested one of its own. A failure undoes just the
// position's change and sets a flag; no exception leaves, as that would stop the post of the time
// row.
void TageszettelZeiten::raise(db::Table& p, int beleg, int position, int s) {
    db::Transaction savepoint(p.database());
    try {
        // The position was found during the check but may have been deleted since. The throw sends
        // that case through the same clean-up as a failed post.
        if (!p.locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {2, beleg, position}))
            throw db::DbError(db::ErrorCode::RecordDeleted, QString());
        p.edit();
        p.fieldByName("ProduktionsStufe").setValue(s);
        TDatenModul& dm = regeln_.dataModule();
        if (dm.TProduktionsStufen && dm.TProduktionsStufen->isOpen()) {
            const QVariantList aktion =
                dm.TProduktionsStufen->lookup(QStringLiteral("ID"), {s}, QStringLiteral("Aktion"));
            // A stage without an action, or with 0, leaves the position's present Aktion
            // untouched.
            if (!aktion.isEmpty() && aktion[0].toInt() > 0)
                p.fieldByName("Aktion").setValue(aktion[0]);
        }
        p.post();
        savepoint.commit();
    } catch (const std::exception&) {
        // The pending edit is dropped before the rollback, so the cursor is not left in edit state
        // on a record that was undone.
        if (p.state() == db::State::Edit)
            p.cancel();
        savepoint.rollback();
        raiseFailed_ = true;
    }
}

bool TageszettelZeiten::CheckTimeRow() {
    db::Table& row = *regeln_.dataModule().TZeiterfassung;
    // What an earlier check or a failed save left behind is cleared first; a raise noted for
    // another row would otherwise be written with this one.
    raiseFailed_ = pending_ = false;
    raise_.reset();
    const struct {
        const char *field, *text;
    } pflicht[] = {{"MandantID", "e Mandantennummer"},
                   {"BelegID", "e Belegnummer"},
                   {"BelegPosID", "e Positionsnummer"},
                   {"KostenstelleID", "e Kostenstelle"},
                   {"ZeitBis", "e Zeit"}};
    // The fields are tested in this order and the first missing one gets message and focus.
    // Nothing has been written to the row up to here.
    for (const auto& p : pflicht) {
        if (row.fieldByName(p.field).isNull())
            return refuse(QStringLiteral("Kein") + QString::fromUtf8(p.text) +
                              QStringLiteral(" eingetragen!"),
                          QString::fromLatin1(p.field));
    }
    if (modus == 2)
        return refuse(QStringLiteral("Mitarbeiterfelder nachrüsten!"), {});
    if (modus != 1)
        return false;
    row.fieldByName("BenutzerID").setValue(benutzer);
    row.fieldByName("DatumVon").setValue(datum);
    const std::optional<int> s = stufe(row);
    if (!s)
        return false;
    const int beleg = row.fieldByName("BelegID").asInteger();
    const int position = row.fieldByName("BelegPosID").asInteger();
    row.fieldByName("BelegGruppeID").setValue(2);
    // With a client object set, the positions come from the client named in the row, which need
    // not be the active one.
    db::Table* positionen = &positionen_;
    if (mandant) {
        // An unknown client has shown its message.
        if (!mandant->Oeffnen(row.fieldByName("MandantID").asInteger())) {
            if (fokus)
                fokus(QStringLiteral("MandantID"));
            return false;
        }
        positionen = mandant->positionen();
    }
    // A closed cursor and a position below 1 lead to the same refusal as a position that does not
    // exist.
    const QVariantList found =
        positionen && positionen->isOpen() && position > 0
            ? positionen->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"), {2, beleg, position},
                                 QStringLiteral("ID;Barcode;ProduktionsStufe"))
            : QVariantList();
    if (found.isEmpty() || found[0].isNull())
        return refuse(QStringLiteral("Ungültige Belegnummer oder Position!"),
                      QStringLiteral("BelegID"));
    row.fieldByName("Barcode").setValue(found[1]);
    // The stage is only ever raised: a position on 20 goes to 30, one already on 40 stays there,
    // and a null stage counts as 0. The raise is just noted here. It holds a plain pointer to the
    // cursor, so the client must stay open until the row is posted.
    if (found[2].toInt() < *s)
        raise_ = Raise{positionen, beleg, position, *s};
    db::Field& status = row.fieldByName("Status");
    // Combined by OR, so the other status bits of the row survive.
    status.setValue(status.asInteger() | ZeiterfassungRegeln::kTageszettel);
    // Day-sheet rows carry no real start: each takes the next millisecond after the day's last.
    auto andere = detail::ownCursor(regeln_.dataModule(), row);
    andere->setRange({benutzer, datum}, {benutzer, datum});
    // Starts at midnight for a day without such rows, so the first gets 0:00:00.001. After rows at
    // .001 and .002 the walk ends on .002 and the new row gets .003, which keeps the starts of a
    // day distinct.
    QTime t(0, 0);
    for (andere->first(); !andere->eof(); andere->next()) {
        if (andere->fieldByName("Status").asInteger() & ZeiterfassungRegeln::kTageszettel)
            t = andere->fieldByName("ZeitVon").asTime();
    }
    row.fieldByName("ZeitVon").setValue(t.addMSecs(1));
    // Set last, so that a refusal further up leaves it false and the beforePost rule opens no
    // transaction.
    pending_ = true;
    return true;
}

}  // namespace vx::worktime
