/*
 * Hangs named rules on the open-item table, its look-up cursor TOPMahn and the currency table, and
 * passes the data source's events on as two signals. install() sets this up and the destructor
 * takes the table rules off again under the same names. On an insert, values of the payable the
 * cursor still stands on go into zustand_.Vorgabe; after an insert or edit,
 * zustand_.GutschriftBestaetigt is set for the record being worked on. Work that belongs to other
 * parts goes through hooks_, whose slots are tested when the event comes, so they may be filled
 * after install().
 */
#include "accounting/openitems/OffenePostenEreignisse.h"

#include "accounting/records/OPCodes.h"
#include "accounting/records/OPZustand.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::accounting::openitems {

namespace {

using db::Table;

// Rules are removed by name, so adding and removing must use the same one; the after-save rule
// runs under records::kNachSpeichernRegel instead.
const QString kEreignisRegel = QStringLiteral("openitems.ereignisse");
constexpr int kOffenerPostenArt = 40;

db::Field& opFeldE(Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name));
}

bool bearbeitet(const Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

OffenePostenEreignisse::OffenePostenEreignisse(TDatenModul& dm, records::OPZustand& zustand)
    : dm_(dm), zustand_(zustand), formate_(dm) {}

OffenePostenEreignisse::~OffenePostenEreignisse() {
    // The rules capture this and have to be gone before the object is; without a successful
    // install() there is nothing to take off. The tables are read from dm_ here, so the data
    // module must outlive this object.
    if (!installed_)
        return;
    if (Table* t = dm_.TOffenePosten) {
        t->afterOpen.remove(kEreignisRegel);
        t->beforeInsert.remove(kEreignisRegel);
        t->afterInsert.remove(kEreignisRegel);
        t->afterEdit.remove(kEreignisRegel);
        t->afterPost.remove(records::kNachSpeichernRegel);
        t->beforeDelete.remove(kEreignisRegel);
        // onChange is a single slot and not a list of named rules, so it is emptied by assignment.
        if (db::Field* f = t->findField(QStringLiteral("ZahlungsbedingungIDa")))
            f->onChange = nullptr;
    }
    if (Table* t = dm_.TOPMahn)
        t->afterEdit.remove(kEreignisRegel);
    if (Table* w = dm_.TWaehrungen) {
        w->afterPost.remove(kEreignisRegel);
        w->afterDelete.remove(kEreignisRegel);
    }
}

void OffenePostenEreignisse::install() {
    Table* t = dm_.TOffenePosten;
    if (!t)
        return;
    installed_ = true;
    using db::RulePhase;
    t->afterOpen.add(kEreignisRegel, RulePhase::After, [this](Table&) {
        if (hooks_.setZahlungenRange)
            hooks_.setZahlungenRange();
    });
    // Has to run before the insert: afterwards the cursor stands on the new record and the
    // previous payable's values can no longer be read.
    t->beforeInsert.add(kEreignisRegel, RulePhase::Check,
                        [this](Table& r) { TOffenePostenBeforeInsert(r); });
    t->afterInsert.add(kEreignisRegel, RulePhase::After,
                       [this](Table&) { zustand_.GutschriftBestaetigt = false; });
    const auto nachEdit = [this](Table& r) {
        zustand_.GutschriftBestaetigt = opFeldE(r, "Gutschrift").asBoolean();
    };
    t->afterEdit.add(kEreignisRegel, RulePhase::After, nachEdit);
    // The look-up cursor shares the same answer, so whichever of the two cursors went into edit
    // last determines it.
    if (Table* mahn = dm_.TOPMahn)
        mahn->afterEdit.add(kEreignisRegel, RulePhase::After, nachEdit);
    // A supplier credit left by a save gets its credit booked, also when a routine saved it
    // through a rule cursor; one saved inside a routine's transaction is booked by the routine
    // after its commit, as the booking asks its question.
    t->afterPost.add(records::kNachSpeichernRegel, RulePhase::After, [this](Table& r) {
        if (hooks_.gutschriftBuchen && !r.database().inTransaction() &&
            opFeldE(r, "OPArt").asString() == records::code(records::OPArt::Verbindlichkeit) &&
            opFeldE(r, "Gutschrift").asBoolean() && opFeldE(r, "Status").asString() != u"S")
            hooks_.gutschriftBuchen(r);
    });
    // An item the file archive links files to stays; the check has said why.
    t->beforeDelete.add(kEreignisRegel, RulePhase::Check, [this](Table& r) {
        const auto& links = dm_.hooks().checkLinks;
        // Throwing in the check phase stops the delete before the record is touched.
        if (links && links(kOffenerPostenArt, opFeldE(r, "ID").asInteger()))
            throw db::Aborted();
    });
    if (db::Field* f = t->findField(QStringLiteral("ZahlungsbedingungIDa")))
        f->onChange = [this](db::Field& b) { TOffenePostenZahlungsbedingungIDaChange(b); };
    // A saved currency may have other decimals.
    if (Table* w = dm_.TWaehrungen) {
        const auto vergessen = [this](Table&) { formate_.zuruecksetzen(); };
        w->afterPost.add(kEreignisRegel, RulePhase::After, vergessen);
        w->afterDelete.add(kEreignisRegel, RulePhase::After, vergessen);
    }
    if (db::DataSource* ds = dm_.dataSource(t)) {
        connect(ds, &db::DataSource::dataChanged, this, [this](db::Field* f) { dataChange(f); });
        connect(ds, &db::DataSource::stateChanged, this, [this] {
            // The table is read from the data module at each signal and not captured, and a
            // missing one counts as not editing.
            Table* op = dm_.TOffenePosten;
            Q_EMIT DSOffenePostenStateChange(op && bearbeitet(*op));
        });
    }
}

void OffenePostenEreignisse::TOffenePostenBeforeInsert(Table& t) {
    // For other kinds of item Vorgabe keeps what it held.
    if (zustand_.AktuelleOPArt != records::OPArt::Verbindlichkeit)
        return;
    // What the payable current before the insert carries; an empty list carries nothing.
    records::VerbindlichkeitVorgabe v;
    if (!t.isEmpty()) {
        v.ZahlungsbedingungIDa = opFeldE(t, "ZahlungsbedingungIDa").asString();
        v.SkontoProzent = opFeldE(t, "SkontoProzent").asFloat();
        v.SkontoTage = opFeldE(t, "SkontoTage").asInteger();
        v.NettoTage = opFeldE(t, "NettoTage").asInteger();
        v.WaehrungIDa = opFeldE(t, "WaehrungIDa").asString();
        const db::Field& mwst = opFeldE(t, "MwStSatzID1");
        // A NULL key travels as -1, which keeps it apart from a stored key of 0.
        v.MwStSatzID1 = mwst.isNull() ? -1 : mwst.asInteger();
        v.FiBuKonto1 = opFeldE(t, "FiBuKonto1").asInteger();
        v.FiBuKontoBU1 = opFeldE(t, "FiBuKontoBU1").asInteger();
    }
    // Assigned for an empty list too, so the defaults replace what an earlier insert left behind.
    zustand_.Vorgabe = v;
}

void OffenePostenEreignisse::TOffenePostenZahlungsbedingungIDaChange(db::Field& f) {
    // The days of the terms the new key names; an emptied key keeps the days as they are.
    const QString key = f.asString();
    Table* b = dm_.TZahlungsbedingungen;
    if (key.isEmpty() || !b || !b->isOpen())
        return;
    const QVariantList werte = b->lookup(QStringLiteral("IDa"), {key},
                                         QStringLiteral("SkontoProzent;SkontoTage;NettoTage"));
    // The three values come in the order of the field list above; a result of another length
    // leaves the item's terms unchanged.
    if (werte.size() != 3)
        return;
    Table& op = f.table();
    opFeldE(op, "SkontoProzent").setValue(werte[0]);
    opFeldE(op, "SkontoTage").setValue(werte[1]);
    opFeldE(op, "NettoTage").setValue(werte[2]);
}

void OffenePostenEreignisse::dataChange(const db::Field* field) {
    Table* t = dm_.TOffenePosten;
    if (!t || !t->isOpen())
        return;
    const auto geaendert = [field](const char* name) {
        return !field || field->fieldName() == QLatin1String(name);
    };
    // Formats are set before the signal goes out, so the windows already find them when they
    // react. A change of SkontoTage only sends the signal; a nullptr field does both.
    if (geaendert("WaehrungIDa"))
        formate_.SetOPWaehrungFormat(*t);
    Q_EMIT DSOffenePostenDataChange(field);
}

}  // namespace vx::accounting::openitems
