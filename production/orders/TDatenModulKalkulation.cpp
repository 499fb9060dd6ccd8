/*
 * Runs the post-calculation of one order: the lines for work, material and outside services, their
 * sums, and the cost and sales price written back to the order. The three line tables follow the
 * order's data source, which itself follows the document position, so the sums cover the current
 * order's lines. Calculated fields give each line's amount, Summen() adds them up with the order's
 * mark-ups, and ErgebnisSchreiben() stores the result while the order is being edited.
 * ShowKalkulation() holds the whole course: it creates the post-calculation if wanted, opens the
 * tables for the time of the window and saves the order at the end.
 */
#include "production/orders/TDatenModulKalkulation.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/DatasetHelpers.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "production/orders/TDatenModulAuftrag.h"

namespace vx::production {

namespace {

const QString kKalkulationRule = QStringLiteral("Nachkalkulation");
// The order is fixed: the constructor binds TArbeit, TMaterial and TFremdleistung to the places 0
// to 2, and lineRules() knows the work table by place 0.
constexpr const char* kKalkLineTables[] = {"Arbeit", "Material", "Fremdleistung"};
// These names and kKalkKeyFields must keep the same order, because KalkulationLoeschen() matches
// the values read here to the fields listed there by their place.
const char* const kKalkPositionKeys[] = {"BelegGruppeID", "BelegID", "Barcode"};
const QString kKalkKeyFields = QStringLiteral("BelegGruppeID;BelegID;Barcode");
// The order's wages and mark-ups, which a new post-calculation takes from the client.
constexpr const char* kKalkClientDefaults[] = {
    "Stundenlohn1",      "Stundenlohn2",   "Stundenlohn3",   "AufschlagLohn",
    "AufschlagMaterial", "AufschlagFremd", "AufschlagGesamt"};

std::array<std::unique_ptr<db::Table>, 3> makeKalkLineTables(TDatenModul& dm) {
    std::array<std::unique_ptr<db::Table>, 3> tables;
    for (size_t i = 0; i < tables.size(); ++i) {
        const QString name = QString::fromLatin1(kKalkLineTables[i]);
        tables[i] = std::make_unique<db::Table>(*dm.database(), QStringLiteral("T") + name);
        tables[i]->setTableName(name);
    }
    return tables;
}

bool kalkEditing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// Keeps a mark-up that was never entered apart from one entered as 0.
std::optional<double> kalkOptional(const db::Field& f) {
    return f.isNull() ? std::nullopt : std::optional(f.asFloat());
}

// Back to the line the walk started on.
void kalkBackTo(db::Table& t, qint64 at) {
    t.first();
    if (at > 1)
        t.moveBy(int(at - 1));
}

QString kalkFormat(const QString& front, int decimals) {
    return decimals > 0 ? front + u'.' + QString(decimals, u'0') : front;
}

}  // namespace

TDatenModulKalkulation::TDatenModulKalkulation(TDatenModul& dm, TDatenModulAuftrag& auftrag)
    : tables_(makeKalkLineTables(dm)),
      TArbeit(*tables_[0]),
      TMaterial(*tables_[1]),
      TFremdleistung(*tables_[2]),
      dm_(dm),
      auftrag_(auftrag) {
    for (size_t i = 0; i < tables_.size(); ++i) {
        sources_[i] = std::make_unique<db::DataSource>(tables_[i].get());
        db::Table& t = *tables_[i];
        t.setIndexName(QStringLiteral("PositionIdx"));
        // The lines hang on the order and not directly on the position, so they change when the
        // order's cursor does.
        t.setMasterSource(auftrag.DSAuftraege.get());
        t.setMasterFields(kKalkKeyFields);
        lineRules(t);
    }
    if (dm.TKostenstellen)
        TArbeit.addLookupField(QStringLiteral("Kostenstelle"), db::FieldType::String, 30,
                               {dm.TKostenstellen, QStringLiteral("KostenstelleID"),
                                QStringLiteral("ID"), QStringLiteral("Bezeichnung")});
    // The calculated fields have to be there before the rules that fill them can run.
    TArbeit.addCalculatedField(QStringLiteral("SummeZeit"), db::FieldType::Integer);
    TArbeit.addCalculatedField(QStringLiteral("SummeBetrag"), db::FieldType::Float);
    for (db::Table* t : {&TMaterial, &TFremdleistung})
        t->addCalculatedField(QStringLiteral("Gesamt"), db::FieldType::Float);
    arbeitRules();
    // A price of 2.50 and a quantity of 4 give 10.00; the product is rounded to the client's price
    // decimals.
    for (db::Table* t : {&TMaterial, &TFremdleistung})
        t->onCalcFields.add(kKalkulationRule, db::RulePhase::Check, [this](db::Table& m) {
            m.fieldByName("Gesamt").setValue(core::RundeWert(
                dm_.Mandant.NachKommaPreis,
                m.fieldByName("Preis").asFloat() * m.fieldByName("Menge").asFloat()));
        });
}

// The order's source belongs to the order module, which lives on, so the tables are closed and
// unlinked from it before they are destroyed.
TDatenModulKalkulation::~TDatenModulKalkulation() {
    for (auto& t : tables_) {
        t->close();
        t->setMasterSource(nullptr);
    }
}

db::Table& TDatenModulKalkulation::auftraege() const {
    return *auftrag_.TAuftraege;
}

db::DataSource* TDatenModulKalkulation::auftraegeSource() const {
    return auftrag_.DSAuftraege.get();
}

// The rules shared by the three line tables; the work table differs in the field that identifies
// what a line stands for.
void TDatenModulKalkulation::lineRules(db::Table& t) {
    const bool arbeit = &t == tables_[0].get();
    t.onNewRecord.add(kKalkulationRule, db::RulePhase::Check, [this](db::Table& line) {
        // The key comes from the current document position, the same one the order takes its own
        // from, so the new line falls under that order. Without a position the key fields stay
        // untouched.
        if (db::Table* p = dm_.TBelegPositionen; p && p->isOpen() && !p->isEmpty())
            for (const char* key : kKalkPositionKeys)
                line.fieldByName(key).setValue(p->fieldByName(key).value());
        LetzterSchluessel.clear();
    });
    // Remembers the line's cost centre or article as editing starts, to have the old value at hand
    // once the field changes. `arbeit` is captured by value, since the rule outlives this method.
    const auto remember = [this, arbeit](db::Table& line) {
        LetzterSchluessel = line.fieldByName(arbeit ? "KostenstelleID" : "ArtikelIDa").asString();
    };
    t.afterInsert.add(kKalkulationRule, db::RulePhase::After, remember);
    t.afterEdit.add(kKalkulationRule, db::RulePhase::After, remember);
    // Whoever sets `offeneUebernahme` gets the line just before it is written and can still put
    // pending values into it.
    t.beforePost.add(kKalkulationRule, db::RulePhase::Check, [this](db::Table& line) {
        if (offeneUebernahme)
            offeneUebernahme(line);
    });
    // New lines go to the end.
    t.afterPost.add(kKalkulationRule, db::RulePhase::After,
                    [](db::Table& line) { core::InitPositionFromId(line, true); });
}

// Sums up the minutes and the wages of a work line. With 90 minutes at a wage of 20, 30 minutes at
// 30 and a cost centre rate of 4 that raises the wage, it gives 120 minutes and 1.5 * 24 + 0.5 *
// 34 = 53.
void TDatenModulKalkulation::arbeitRules() {
    TArbeit.onCalcFields.add(kKalkulationRule, db::RulePhase::Check, [this](db::Table& a) {
        db::Table& order = *auftrag_.TAuftraege;
        // The cost centre's rate is added to each of the three wages if the line says so, and
        // otherwise counts as 0.
        const double s = a.fieldByName("StundensatzErhoehend").asBoolean()
                             ? a.fieldByName("KostenstellenSatz").asFloat()
                             : 0.0;
        int minutes = 0;
        double amount = 0;
        for (int n = 1; n <= 3; ++n) {
            const int z = a.fieldByName(QStringLiteral("Zeit%1").arg(n)).asInteger();
            minutes += z;
            const double wage =
                order.isOpen() ? order.fieldByName(QStringLiteral("Stundenlohn%1").arg(n)).asFloat()
                               : 0.0;
            amount += z / 60.0 * (wage + s);
        }
        a.fieldByName("SummeZeit").setValue(minutes);
        // Rounded once at the end, so that the three parts do not each bring in a rounding
        // difference.
        a.fieldByName("SummeBetrag").setValue(core::RundeWert(dm_.Mandant.NachKommaPreis, amount));
    });
}

// Belongs between construction and OpenTables(), as the new tables have no folder yet.
void TDatenModulKalkulation::SetDatabaseNames() {
    for (auto& t : tables_)
        core::pointAtFolder(
            *t, core::catalogueFolder(t->tableName(), core::schemaSwitches(), dm_.tableFolders()));
}

void TDatenModulKalkulation::setFormats() {
    const QString price = kalkFormat(QStringLiteral("#,###,##0"), dm_.Mandant.NachKommaPreis);
    const QString quantity = kalkFormat(QStringLiteral("#,###,##0"), dm_.Mandant.NachKommaMenge);
    TArbeit.fieldByName("SummeBetrag").setDisplayFormat(price);
    TArbeit.fieldByName("KostenstellenSatz").setDisplayFormat(price);
    for (db::Table* t : {&TMaterial, &TFremdleistung}) {
        t->fieldByName("Preis").setDisplayFormat(price);
        t->fieldByName("Gesamt").setDisplayFormat(price);
        t->fieldByName("Menge").setDisplayFormat(quantity);
    }
    // Times show and are typed as hours and minutes.
    const auto zeitText = [](const db::Field& f, bool) {
        return f.isNull() ? QString() : core::MinutesToText(f.asInteger());
    };
    for (const char* name : {"Zeit1", "Zeit2", "Zeit3", "SummeZeit"})
        TArbeit.fieldByName(name).onGetText = zeitText;
    // SummeZeit is missing here because it is calculated and takes no input.
    for (const char* name : {"Zeit1", "Zeit2", "Zeit3"})
        TArbeit.fieldByName(name).onSetText = [](db::Field& f, const QString& text) {
            // A comma or point typed for the colon counts as the colon.
            QString t = text.trimmed();
            // "1,30" becomes "1:30" and so means one hour and thirty minutes, not 1.3 hours.
            t.replace(u',', u':').replace(u'.', u':');
            const int minutes = core::TextToMinutes(t);
            // The result -2 brings the message; each negative result, this one included, leaves
            // the field empty instead of keeping the old time.
            if (minutes == -2)
                ui::showError(QStringLiteral("Ungültiger Zeitwert!"));
            if (minutes < 0)
                f.setValue(QVariant());
            else
                f.setValue(minutes);
        };
}

void TDatenModulKalkulation::OpenTables() {
    for (auto& t : tables_)
        t->open();
    setFormats();
}

void TDatenModulKalkulation::CloseTables() {
    for (auto& t : tables_)
        t->close();
}

void TDatenModulKalkulation::setEditable(bool on) {
    editable_ = on;
    for (auto& s : sources_)
        s->setAutoEdit(on);
}

// Adds up one field over the current order's lines and rounds the sum; a closed table gives 0.
// Although const, it moves the table's cursor and therefore puts it back on the line it came from.
double TDatenModulKalkulation::summe(db::Table& t, const char* field) const {
    if (!t.isOpen())
        return 0.0;
    double sum = 0;
    // Keeps the attached views from following the cursor through the lines while it walks.
    db::ControlsGuard quiet(t);
    const qint64 at = t.recNo();
    for (t.first(); !t.eof(); t.next())
        sum += t.fieldByName(field).asFloat();
    kalkBackTo(t, at);
    return core::RundeWert(dm_.Mandant.NachKommaPreis, sum);
}

double TDatenModulKalkulation::SummeArbeit() const {
    return summe(TArbeit, "SummeBetrag");
}
double TDatenModulKalkulation::SummeMaterial() const {
    return summe(TMaterial, "Gesamt");
}
double TDatenModulKalkulation::SummeFremd() const {
    return summe(TFremdleistung, "Gesamt");
}

// Adds up the three times separately, in minutes, with Zeit1 in place 0; like summe() it returns
// to the starting line.
std::array<int, 3> TDatenModulKalkulation::SummeZeiten() const {
    std::array<int, 3> z{};
    if (!TArbeit.isOpen())
        return z;
    db::ControlsGuard quiet(TArbeit);
    const qint64 at = TArbeit.recNo();
    for (TArbeit.first(); !TArbeit.eof(); TArbeit.next())
        for (int n = 1; n <= 3; ++n)
            z[size_t(n - 1)] += TArbeit.fieldByName(QStringLiteral("Zeit%1").arg(n)).asInteger();
    kalkBackTo(TArbeit, at);
    return z;
}

// Without an order the mark-ups stay empty, but the line sums still go into the calculation.
KalkulationSummen TDatenModulKalkulation::Summen() const {
    db::Table& a = *auftrag_.TAuftraege;
    KalkulationAufschlaege p;
    if (a.isOpen() && !a.isEmpty())
        p = {kalkOptional(a.fieldByName("AufschlagLohn")),
             kalkOptional(a.fieldByName("AufschlagMaterial")),
             kalkOptional(a.fieldByName("AufschlagFremd")),
             kalkOptional(a.fieldByName("AufschlagGesamt"))};
    return BerechneKalkulation(SummeArbeit(), SummeMaterial(), SummeFremd(), p,
                               dm_.Mandant.NachKommaPreis);
}

// Writes into an edit that is already open and neither starts nor saves one; outside of editing
// the order keeps its old figures. ShowKalkulation() saves them when the window has closed.
void TDatenModulKalkulation::ErgebnisSchreiben() {
    db::Table& a = *auftrag_.TAuftraege;
    if (!kalkEditing(a))
        return;
    const KalkulationSummen s = Summen();
    a.fieldByName("KalkulationEK").setValue(s.produktionskosten);
    a.fieldByName("KalkulationVK").setValue(s.endbetrag);
}

// Removes the lines and clears the order's figures in one transaction, so that lines and flag do
// not part. An edit already open on the order is saved along with it, and the order is out of
// editing afterwards.
void TDatenModulKalkulation::KalkulationLoeschen() {
    db::Table& a = *auftrag_.TAuftraege;
    QStringList values;
    for (const char* key : kKalkPositionKeys)
        values << a.fieldByName(key).asString();
    // The joined key has to name the current order, so its values are read above before anything
    // is changed.
    db::Transaction save(a.database());
    try {
        for (auto& t : tables_) {
            // An edit on a line that is about to be deleted is dropped first, so that it is not
            // saved later.
            if (kalkEditing(*t))
                t->cancel();
            core::DeleteSubDataSet(*t, kKalkKeyFields, values.join(u'\r'));
        }
        if (!kalkEditing(a))
            a.edit();
        a.fieldByName("Kalkulation").setValue(false);
        // Wages and mark-ups are emptied, not set to 0; a new post-calculation fills them again
        // from the client in ShowKalkulation().
        for (const char* name : kKalkClientDefaults)
            a.fieldByName(name).setValue(QVariant());
        for (const char* name : {"KalkulationEK", "KalkulationVK"})
            a.fieldByName(name).setValue(QVariant());
        a.post();
        save.commit();
    } catch (...) {
        // The database is taken back first, then the order's edit is dropped, and then the cursors
        // are read again, since they may still show lines as deleted that are back.
        save.rollback();
        if (kalkEditing(a))
            a.cancel();
        for (auto& t : tables_)
            t->refresh();
        a.refresh();
        throw;
    }
}

void ShowKalkulation(TDatenModul& dm, TDatenModulAuftrag& auftrag, bool editable,
                     const std::function<void(TDatenModulKalkulation&)>& fenster) {
    db::Table& a = *auftrag.TAuftraege;
    if (!a.isOpen())
        return;
    // An order may exist without a post-calculation, so the record alone is not enough; its flag
    // decides.
    const bool vorhanden = !a.isEmpty() && a.fieldByName("Kalkulation").asBoolean();
    if (!editable && !vorhanden) {
        ui::showInformation(QStringLiteral("Keine Kalkulation vorhanden!"));
        return;
    }
    if (!vorhanden) {
        // Past the test above, a missing post-calculation means that `editable` is set. Answering
        // no leaves the order unchanged.
        if (!ui::askYesNo(QStringLiteral("Keine Kalkulation vorhanden!\rAnlegen?")))
            return;
        // The client's record is needed for the default wages and mark-ups copied below, so this
        // runs before the order goes into editing.
        if (!core::SetLastMandant(dm, false)) {
            ui::showError(QStringLiteral("Fehler beim Zugriff auf Mandanten!"));
            return;
        }
    }
    // An order already being edited is taken as it is. For an empty table the appended order gets
    // its position key from the order module's rule.
    if (editable && a.state() == db::State::Browse) {
        if (a.isEmpty())
            a.append();
        else
            a.edit();
    }
    if (!vorhanden) {
        db::Table& m = *dm.TMandanten;
        for (const char* name : kKalkClientDefaults)
            a.fieldByName(name).setValue(m.fieldByName(name).value());
        // Set after append(), whose rule for new orders puts the flag to false.
        a.fieldByName("Kalkulation").setValue(true);
    }
    {
        // Lives in a block of its own, so that the line tables are closed and unlinked before the
        // order is saved. `fenster` must not keep the reference beyond its call.
        TDatenModulKalkulation kalk(dm, auftrag);
        kalk.SetDatabaseNames();
        kalk.OpenTables();
        kalk.setEditable(editable);
        if (fenster)
            fenster(kalk);
        kalk.CloseTables();
    }
    // The state is tested again, because the window may have ended the edit itself, as
    // KalkulationLoeschen() does by saving the order.
    if (kalkEditing(a))
        a.post();
}

}  // namespace vx::production
