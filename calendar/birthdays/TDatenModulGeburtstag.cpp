/*
 * Keeps the birthday table: opens it in the right folder, stamps its sort keys, and adds, changes
 * or removes the rows of linked persons. PostGeburtstag and ShowAkuteGeburtstage work on the same
 * table object and each sets the index it needs, so neither may rely on the index or range the
 * other left. Every post passes through the stamp rule, which keeps the keys in step with the
 * date. The calculated fields get their values only while setListRules is on.
 */
#include "calendar/birthdays/TDatenModulGeburtstag.h"

#include "calendar/birthdays/GeburtstagFelder.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::calendar::birthdays {

namespace {

using db::Table;

// Two names, so that taking the list rules off leaves the key stamping in place.
const QString kRule = QStringLiteral("calendar.birthdays");
const QString kListRule = QStringLiteral("calendar.birthdays.list");

// Runs before each post, for typed rows as well as for PostGeburtstag, so no caller has to set the
// keys.
void keys(Table& t) {
    const QDate d = t.fieldByName("Datum").asDate();
    t.fieldByName("GebKey1").setValue(GebKey1(d));
    t.fieldByName("GebKey2").setValue(GebKey2(d));
}

// For an employee the reference is not used; an unknown code gives an empty text.
QString herkunft(int code, const QString& bezug) {
    switch (code) {
        case AdressePerson1:
        case AdressePerson2:
            return QStringLiteral("Adresse ") + bezug;
        case Ansprechpartner:
            return QStringLiteral("Ansprechpartner Adresse ") + bezug;
        case Mitarbeiter:
            return QStringLiteral("Mitarbeiter");
        default:
            return {};
    }
}

}  // namespace

// The data source is declared after table_ and so is destroyed before the table it points to.
TDatenModulGeburtstag::TDatenModulGeburtstag(TDatenModul& dm)
    : table_(std::make_unique<Table>(*dm.database(), QStringLiteral("TGeburtstage"))),
      TGeburtstage(*table_),
      dm_(dm),
      source_(std::make_unique<db::DataSource>(table_.get())) {
    // With auto edit off, an edit starts by an explicit call, such as the form's editRow, which
    // first turns away linked rows.
    source_->setAutoEdit(false);
    TGeburtstage.setTableName(QStringLiteral("Geburtstage"));
    TGeburtstage.beforePost.add(kRule, db::RulePhase::Stamp, &keys);
    for (const auto& [name, size] :
         {std::pair{"NochTage", 12}, std::pair{"Alter", 8}, std::pair{"Sternzeichen", 10}})
        TGeburtstage.addCalculatedField(QString::fromLatin1(name), db::FieldType::String, size);
    SetDatabaseNames();
}

TDatenModulGeburtstag::~TDatenModulGeburtstag() {
    // An exception leaving a destructor would end the program, so a failed close is swallowed.
    try {
        CloseTables();
    } catch (const std::exception&) {
    }
}

void TDatenModulGeburtstag::SetDatabaseNames() {
    // The list is the program folder's, as the tasks are.
    const QString folder = dm_.TAufgaben ? dm_.TAufgaben->folder() : QString();
    // An open table already in the right folder keeps its cursor, index and range; otherwise it is
    // closed before the folder changes.
    if (TGeburtstage.isOpen() && TGeburtstage.folder() == folder)
        return;
    CloseTables();
    TGeburtstage.setFolder(folder);
}

void TDatenModulGeburtstag::CloseTables() {
    if (TGeburtstage.isOpen())
        TGeburtstage.close();
}

// With AdressMandantID 2 and ID 5 an address is filed under 2; with AdressMandantID 0 it is filed
// under 5.
int TDatenModulGeburtstag::mandantFuer(int code) const {
    if (code == Mitarbeiter)
        return 0;
    // The client whose addresses the active one uses: its own without a separate one.
    return dm_.Mandant.AdressMandantID > 0 ? dm_.Mandant.AdressMandantID : dm_.Mandant.ID;
}

// The stored row and `melden` decide: no row and no report does nothing, a row without report is
// deleted, a row with report is changed if it differs, and a missing one is appended. Afterwards
// the table stays on BuchenIdx without a range, so a list showing the acute window has to set it
// again.
bool TDatenModulGeburtstag::PostGeburtstag(int code, int masterId, const QString& name,
                                           const QString& bezug, const QDate& datum, bool melden,
                                           bool geschaetzt) {
    Table& t = TGeburtstage;
    if (!t.isOpen())
        t.open();
    // A check over every record posts many rows: the cursor reads afresh only when it must.
    if (t.hasRange())
        t.cancelRange();
    if (t.indexName() != QLatin1String("BuchenIdx"))
        t.setIndexName(QStringLiteral("BuchenIdx"));
    // The values must follow the field order of BuchenIdx: code, client, record.
    const int mandant = mandantFuer(code);
    const bool found = t.findKey({code, mandant, masterId});
    if (!found && !melden)
        return false;
    if (found && !melden) {
        t.deleteRecord();
        return true;
    }
    // Saving a record again with the same date and estimate flag writes nothing and reports no
    // change.
    if (found && t.fieldByName("Datum").asDate() == datum &&
        (t.fieldByName("Geschaetzt").asInteger() == 1) == geschaetzt)
        return false;
    // Shared by edit and append. An estimated date of a contact person at address 17 gets the
    // remark "Ansprechpartner Adresse 17 geschätzt"; a code outside 0 to 3 leaves the remark
    // alone.
    const auto fill = [&] {
        t.fieldByName("Datum").setValue(datum);
        t.fieldByName("Geschaetzt").setValue(geschaetzt ? 1 : 0);
        if (code >= AdressePerson1 && code <= Mitarbeiter)
            t.fieldByName("Bemerkung")
                .setValue(QString(herkunft(code, bezug) +
                                  (geschaetzt ? QStringLiteral(" geschätzt") : QString())));
    };
    try {
        if (found) {
            t.edit();
        } else {
            t.append();
            t.fieldByName("Code").setValue(code);
            t.fieldByName("MandantID").setValue(mandant);
            t.fieldByName("MasterID").setValue(masterId);
            t.fieldByName("Name").setValue(name);
        }
        fill();
        t.post();
    } catch (const std::exception&) {
        // If edit() itself failed, the table may still be browsing and there is nothing to cancel.
        if (t.state() != db::State::Browse)
            t.cancel();
        // Inside a save its transaction goes back as a whole; no box while it is open.
        if (t.database().inTransaction())
            throw;
        ui::showError(QStringLiteral("Fehler beim Buchen des Geburtstages!"));
        return false;
    }
    return true;
}

void TDatenModulGeburtstag::ShowAkuteGeburtstage(int vorher, int nachher) {
    const AkutBereich b = AkutBereichOf(core::Clock::today(), vorher, nachher);
    Table& t = TGeburtstage;
    if (!t.isOpen())
        t.open();
    // The range values are keys of the index just chosen, so the index has to be set first.
    t.setIndexName(b.index);
    t.setRange({b.von}, {b.bis});
}

void TDatenModulGeburtstag::setListRules(bool on, int vorher, int nachher) {
    Table& t = TGeburtstage;
    if (!on) {
        t.onCalcFields.remove(kListRule);
        t.beforeDelete.remove(kListRule);
        return;
    }
    // The window is captured by value, so the rule keeps the numbers given here until it is
    // removed; today's date is read afresh at each calculation.
    t.onCalcFields.add(kListRule, db::RulePhase::Check, [vorher, nachher](Table& r) {
        const GeburtstagAnzeige a = GeburtstagAnzeigeOf(r.fieldByName("Datum").asDate(),
                                                        core::Clock::today(), vorher, nachher);
        r.fieldByName("NochTage").setValue(a.nochTage);
        r.fieldByName("Alter").setValue(a.alter);
        r.fieldByName("Sternzeichen").setValue(a.sternzeichen);
    });
    // A row that follows a record goes with that record's report flag.
    t.beforeDelete.add(kListRule, db::RulePhase::Check, [](Table& r) {
        // Without a MasterID the row was typed into the list and may go. For the others Aborted
        // stops the delete after the message, which is why callers can drop it silently.
        // PostGeburtstag deletes linked rows through the same table, so these rules must be off
        // when it does.
        if (r.fieldByName("MasterID").isNull())
            return;
        ui::showError(GeburtstagVerlinktText(r.fieldByName("Bemerkung").asString()));
        throw db::Aborted();
    });
}

}  // namespace vx::calendar::birthdays
