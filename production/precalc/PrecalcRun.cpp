/*
 * Brings the pre-calculation tables and PrecalcEngine together: records are read into plain
 * structures, computed there, and only changed fields are written back. Recalculate keeps a fixed
 * order of posting open lines, reading, computing, writing the lines in one transaction and then
 * filling the head and position fields. TransferValueRight instead spreads the first quantity of
 * the current production line over the other runs and computes no prices. Both switch
 * CalcEventsActive off while they work and put its former value back on leaving.
 */
#include "production/precalc/PrecalcRun.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"

#include <cmath>
#include <utility>

namespace vx::production {

namespace {

// Appends the number to the name. Sheet sides use two digits, run and side, so n = 21 gives
// DruckBogen21, the first side of run 2.
QByteArray precalcRunRunField(const char* name, int n) {
    return QByteArray(name) + QByteArray::number(n);
}

// Null stays distinct from 0, because the engine treats the two differently, for instance for
// `use` and the markup class.
OptI intOf(db::Table& t, const QByteArray& name) {
    const db::Field& f = t.fieldByName(name.constData());
    return f.isNull() ? OptI{} : OptI{f.asInteger()};
}

OptD floatOf(db::Table& t, const QByteArray& name) {
    const db::Field& f = t.fieldByName(name.constData());
    return f.isNull() ? OptD{} : OptD{f.asFloat()};
}

// An empty optional becomes a null variant, through which `store` clears a field.
template <typename T>
QVariant variantOf(const std::optional<T>& v) {
    return v ? QVariant::fromValue(*v) : QVariant();
}

// Sets the field when its value differs; true when it did.
bool store(db::Table& t, const QByteArray& name, const QVariant& value) {
    db::Field& f = t.fieldByName(name.constData());
    const QVariant old = f.value();
    // Two nulls are equal, and null never equals a value, so a change from null to 0 is written.
    if (old.isNull() == value.isNull() && (value.isNull() || old == value))
        return false;
    // A second comparison as doubles, for fields that hand out the same number in another variant
    // type.
    if (old.isNull() == value.isNull() && value.typeId() == QMetaType::Double &&
        old.toDouble() == value.toDouble())
        return false;
    // A record already being edited or inserted is left in that state. Posting is up to the
    // caller, so several fields can go into one post.
    if (t.state() == db::State::Browse)
        t.edit();
    f.setValue(value);
    return true;
}

CalcHead readHead(db::Table& h) {
    CalcHead head;
    head.farben = intOf(h, "Farben");
    head.rohFormat1 = intOf(h, "RohFormat1");
    head.rohFormat2 = intOf(h, "RohFormat2");
    head.motivFormat1 = intOf(h, "MotivFormat1");
    head.motivFormat2 = intOf(h, "MotivFormat2");
    for (int n = 1; n <= kRuns; ++n) {
        const size_t r = size_t(n - 1);
        // Run 3 reads DruckBogen31 and DruckBogen32.
        head.druckBogen1[r] = intOf(h, precalcRunRunField("DruckBogen", n * 10 + 1));
        head.druckBogen2[r] = intOf(h, precalcRunRunField("DruckBogen", n * 10 + 2));
        head.nutzen[r] = intOf(h, precalcRunRunField("Nutzen", n));
        head.aufschlag[r] = intOf(h, precalcRunRunField("Aufschlag", n));
    }
    head.produktionsCode = h.fieldByName("ProduktionsCode").asString();
    head.aufschlagID = intOf(h, "AufschlagID");
    head.zeilenProduktion = intOf(h, "ZeilenProduktion");
    head.zeilenMaterial = intOf(h, "ZeilenMaterial");
    head.zeilenFremdleistung = intOf(h, "ZeilenFremdleistung");
    head.aufschlagProduktion = floatOf(h, "AufschlagProduktion");
    head.aufschlagMaterial = floatOf(h, "AufschlagMaterial");
    head.aufschlagFremdleistung = floatOf(h, "AufschlagFremdleistung");
    head.aufschlagGewinn = floatOf(h, "AufschlagGewinn");
    head.aufschlagProvision = floatOf(h, "AufschlagProvision");
    return head;
}

void readLine(db::Table& t, ProductionLine& p) {
    p.kostenstelleID = intOf(t, "KostenstelleID");
    p.arbeitsvorgangID = intOf(t, "ArbeitsvorgangID");
    p.leistungID = intOf(t, "LeistungID");
    p.satz = floatOf(t, "Satz");
    p.leistung = t.fieldByName("Leistung").asString();
    p.zuordnung = intOf(t, "Zuordnung");
    p.abhaengigkeit = intOf(t, "Abhaengigkeit");
    p.betragZeit = intOf(t, "BetragZeit");
    p.farben = intOf(t, "Farben");
    for (int n = 1; n <= kRuns; ++n) {
        const size_t r = size_t(n - 1);
        p.use[r] = intOf(t, precalcRunRunField("Use", n));
        // Read as a 64-bit value to match the type the line holds, with null kept as empty.
        const db::Field& w = t.fieldByName(precalcRunRunField("Wert", n).constData());
        p.wert[r] = w.isNull() ? std::optional<qint64>{} : std::optional<qint64>{w.asLargeInt()};
        p.preis[r] = floatOf(t, precalcRunRunField("Preis", n));
    }
}

// Material and service lines share the surcharge and the value columns of each run.
template <typename Line>
void readSurcharged(db::Table& t, Line& l) {
    l.aufschlagID = intOf(t, "AufschlagID");
    for (int n = 1; n <= kRuns; ++n) {
        const size_t r = size_t(n - 1);
        l.aufschlag[r] = intOf(t, precalcRunRunField("Aufschlag", n));
        l.wert[r] = floatOf(t, precalcRunRunField("Wert", n));
        l.preis[r] = floatOf(t, precalcRunRunField("Preis", n));
    }
}

template <typename Line>
bool writeSurcharged(db::Table& t, const Line& l) {
    // The class is written back too, because the engine replaces an invalid one with 0.
    bool changed = store(t, "AufschlagID", variantOf(l.aufschlagID));
    for (int n = 1; n <= kRuns; ++n) {
        const size_t r = size_t(n - 1);
        // `|=` evaluates its right side every time, so a change found earlier does not keep later
        // fields from being stored.
        changed |= store(t, precalcRunRunField("Aufschlag", n), variantOf(l.aufschlag[r]));
        changed |= store(t, precalcRunRunField("Wert", n), variantOf(l.wert[r]));
        changed |= store(t, precalcRunRunField("Preis", n), variantOf(l.preis[r]));
    }
    return changed;
}

void readLine(db::Table& t, MaterialLine& m) {
    m.abhaengigkeit = intOf(t, "Abhaengigkeit");
    m.bogen1 = intOf(t, "Bogen1");
    m.bogen2 = intOf(t, "Bogen2");
    m.satz = floatOf(t, "Satz");
    for (int n = 1; n <= kRuns; ++n)
        m.use[size_t(n - 1)] = intOf(t, precalcRunRunField("Use", n));
    readSurcharged(t, m);
}

void readLine(db::Table& t, ServiceLine& s) {
    s.preiseinheitMenge = t.fieldByName("PreiseinheitMenge").asInteger();
    readSurcharged(t, s);
}

// Writes back only quantities and prices, the two things the engine changes on a production line.
bool writeLine(db::Table& t, const ProductionLine& p) {
    bool changed = false;
    for (int n = 1; n <= kRuns; ++n) {
        const size_t r = size_t(n - 1);
        changed |= store(t, precalcRunRunField("Wert", n), variantOf(p.wert[r]));
        changed |= store(t, precalcRunRunField("Preis", n), variantOf(p.preis[r]));
    }
    return changed;
}

bool writeLine(db::Table& t, const MaterialLine& m) {
    return writeSurcharged(t, m);
}

bool writeLine(db::Table& t, const ServiceLine& s) {
    return writeSurcharged(t, s);
}

// The lines of a section as the table lists them, with the current one.
template <typename Line>
struct SectionLines {
    // `lines` and `marks` run in parallel: entry i of one belongs to entry i of the other, so
    // neither may be sorted or shortened alone.
    std::vector<Line> lines;
    std::vector<db::Bookmark> marks;
    // Position of the current record within `lines`; -1 for an empty table, which the engine takes
    // as no current line.
    int current = -1;
    // Set only when the table has records, so it must not be used for an empty section.
    db::Bookmark currentMark;
};

template <typename Line>
SectionLines<Line> readSection(db::Table& t) {
    SectionLines<Line> s;
    if (t.isEmpty())
        return s;
    // Taken before the walk moves the cursor. It identifies the current line during the walk and
    // brings the table back to it afterwards.
    s.currentMark = t.bookmark();
    db::ControlsGuard quiet(t);
    for (t.first(); !t.eof(); t.next()) {
        Line line;
        readLine(t, line);
        s.lines.push_back(std::move(line));
        s.marks.push_back(t.bookmark());
        if (s.marks.back() == s.currentMark)
            s.current = int(s.marks.size()) - 1;
    }
    t.gotoBookmark(s.currentMark);
    return s;
}

template <typename Line>
void writeSection(db::Table& t, SectionLines<Line>& s) {
    // An empty section has no bookmark to return to.
    if (s.lines.empty())
        return;
    db::ControlsGuard quiet(t);
    for (size_t i = 0; i < s.lines.size(); ++i) {
        // Rows are found by bookmark, so each computed line goes to the record it was read from.
        t.gotoBookmark(s.marks[i]);
        // Rows whose values came out the same are not put into edit and not posted.
        if (writeLine(t, s.lines[i]))
            t.post();
    }
    t.gotoBookmark(s.currentMark);
}

// Saves entries still being typed, so the reading that follows sees them and moves the cursor away
// from no open record.
void postOpenLines(TDatenModulSorvantaKalk& kalk) {
    for (db::Table* t : {&kalk.TPProduktion, &kalk.TPMaterial, &kalk.TPFremdleistung}) {
        if (t->state() == db::State::Edit || t->state() == db::State::Insert)
            t->post();
    }
}

}  // namespace

// Collects the engine's master data in memory. Each source is optional: if its table is closed or
// `workshop` is null, the list stays empty and the engine's lookups there find nothing. Only the
// sources' folder and table names are used for reading, through separate cursors, so open lists do
// not jump.
CalcMasterData LoadCalcMasterData(TDatenModul& dm, const TDatenModulArbeitsvorgang* workshop,
                                  db::Table& aufschlag) {
    CalcMasterData data;
    if (dm.TKostenstellen && dm.TKostenstellen->isOpen()) {
        // Through a cursor of its own: the lists keep their record.
        db::Table centres(*dm.database());
        centres.setFolder(dm.TKostenstellen->folder());
        centres.setTableName(dm.TKostenstellen->tableName());
        centres.setNeededFields(QStringLiteral("ID"));
        centres.open();
        for (centres.first(); !centres.eof(); centres.next())
            data.kostenstellen.push_back(centres.fieldByName("ID").asInteger());
    }
    if (workshop && workshop->tablesOpen()) {
        // Opens a second cursor on the same folder and table. The caller owns it and it goes away
        // with its pointer.
        const auto own = [&dm](const db::Table& like) {
            auto t = std::make_unique<db::Table>(*dm.database());
            t->setFolder(like.folder());
            t->setTableName(like.tableName());
            t->open();
            return t;
        };
        auto processes = own(workshop->TKostAvg);
        for (processes->first(); !processes->eof(); processes->next()) {
            WorkProcessRow w;
            w.kostenstelleID = processes->fieldByName("KostenstelleID").asInteger();
            w.id = processes->fieldByName("ArbeitsvorgangID").asInteger();
            w.zuordnung = intOf(*processes, "Zuordnung");
            w.abhaengigkeit = intOf(*processes, "Abhaengigkeit");
            for (int n = 1; n <= 5; ++n)
                w.einheit[size_t(n - 1)] = intOf(*processes, precalcRunRunField("Einheit", n));
            // Only a stored 1 sets the flag; other numbers count as no.
            w.doppeltUmschlagen = processes->fieldByName("DoppeltUmschlagen").asInteger() == 1;
            w.doppeltSchoenWider = processes->fieldByName("DoppeltSchoenWider").asInteger() == 1;
            w.auflageFaktor = intOf(*processes, "AuflageFaktor");
            data.arbeitsvorgaenge.push_back(w);
        }
        auto rows = own(workshop->TLeistungen);
        for (rows->first(); !rows->eof(); rows->next()) {
            PerformanceRow p;
            p.kostenstelleID = rows->fieldByName("KostenstelleID").asInteger();
            p.arbeitsvorgangID = rows->fieldByName("ArbeitsvorgangID").asInteger();
            p.id = rows->fieldByName("ID").asInteger();
            for (int n = 1; n <= 5; ++n)
                p.wert[size_t(n - 1)] = floatOf(*rows, precalcRunRunField("Wert", n));
            data.leistungen.push_back(p);
        }
        // Copied, so the engine does not depend on the workshop module afterwards.
        data.sheetClasses = workshop->DruckbogenAbhaengigkeit;
    }
    if (aufschlag.isOpen()) {
        db::Table rows(*dm.database());
        rows.setFolder(aufschlag.folder());
        rows.setTableName(aufschlag.tableName());
        rows.open();
        for (rows.first(); !rows.eof(); rows.next()) {
            SurchargeRow s;
            s.druckbogen = rows.fieldByName("Druckbogen").asInteger();
            s.wenig = intOf(rows, "Wenig");
            s.mittel = intOf(rows, "Mittel");
            s.viel = intOf(rows, "Viel");
            data.aufschlag.push_back(s);
        }
    }
    return data;
}

// The data module, the calculation module and the dialogs are held by reference and must outlive
// this object. `master` is a function rather than data, so each recalculation works with freshly
// loaded master records.
PrecalcRun::PrecalcRun(TDatenModul& dm, TDatenModulSorvantaKalk& kalk,
                       std::function<CalcMasterData()> master, ui::DialogService& dialogs)
    : dm_(dm), kalk_(kalk), master_(std::move(master)), dialogs_(dialogs) {}

void PrecalcRun::Recalculate(CalcSection section, bool allLines) {
    // Switched off before the first post. The old value is remembered instead of assuming true, so
    // a caller that had already turned the events off finds them off afterwards.
    const bool events = std::exchange(kalk_.CalcEventsActive, false);
    ready_ = false;
    // A destructor does the restoring, so it also happens on the early return without edit mode
    // and when an exception leaves the method.
    struct Restore {
        PrecalcRun& run;
        bool events;
        ~Restore() {
            run.ready_ = true;
            run.kalk_.CalcEventsActive = events;
        }
    } restore{*this, events};

    // Must come before the sections are read, or values still in an edit buffer could be missed.
    postOpenLines(kalk_);
    db::Table& head = kalk_.TVorkalkulation;
    db::Table* position = kalk_.positionSource() ? kalk_.positionSource()->dataSet() : nullptr;
    // Without a head record there is nothing to edit, so the run falls back to summing the stored
    // prices.
    const bool editMode = kalk_.EditMode && !head.isEmpty();
    if (editMode && head.state() == db::State::Browse)
        head.edit();

    // Filled before the engine is created, which keeps a reference to `data_`; a local variable
    // here would leave that reference dangling. Without a loader the master data is empty.
    data_ = master_ ? master_() : CalcMasterData{};
    CalcSettings settings;
    settings.priceDecimals = dm_.Mandant.NachKommaPreis;
    settings.quantityDecimals = dm_.Mandant.NachKommaMenge;
    engine_ = std::make_unique<PrecalcEngine>(data_, settings, dialogs_);

    CalcJob job;
    if (position) {
        // An Auflage left null marks the run as unused, and the engine empties its results.
        for (int n = 1; n <= kRuns; ++n) {
            job.position.auflage[size_t(n - 1)] =
                floatOf(*position, precalcRunRunField("Auflage", n));
            job.position.kalkPreis[size_t(n - 1)] =
                floatOf(*position, precalcRunRunField("KalkPreis", n));
        }
    }
    // With no record the head keeps its defaults instead of reading fields.
    if (!head.isEmpty())
        job.head = readHead(head);
    auto production = readSection<ProductionLine>(kalk_.TPProduktion);
    auto material = readSection<MaterialLine>(kalk_.TPMaterial);
    auto services = readSection<ServiceLine>(kalk_.TPFremdleistung);
    // Only the lines go to the engine; the bookmarks stay behind for writing.
    job.production = production.lines;
    job.material = material.lines;
    job.services = services.lines;

    // The messages of the computation come before any write.
    engine_->recalculate(job, section, allLines, editMode,
                         CurrentLines{production.current, material.current, services.current});
    // Outside edit mode only the engine's sums were wanted, and no computed value is written.
    if (!editMode)
        return;

    // The engine neither adds nor removes lines, so the computed ones still match their bookmarks
    // by position.
    production.lines = std::move(job.production);
    material.lines = std::move(job.material);
    services.lines = std::move(job.services);
    try {
        // Lines of all three tables are saved together or not at all, so a section's new prices do
        // not stand beside another's old ones.
        db::Transaction lines(*dm_.database());
        writeSection(kalk_.TPProduktion, production);
        writeSection(kalk_.TPMaterial, material);
        writeSection(kalk_.TPFremdleistung, services);
        lines.commit();
    } catch (...) {
        // The transaction object is already destroyed when this handler runs. A record left open
        // is cancelled first, then the table is read anew so that it shows what is really stored.
        for (db::Table* t : {&kalk_.TPProduktion, &kalk_.TPMaterial, &kalk_.TPFremdleistung}) {
            if (t->state() != db::State::Browse)
                t->cancel();
            t->refresh();
        }
        // Passed on to the caller, which also skips the head and position fields below.
        throw;
    }
    // Reached only after the lines are committed. Of the head only the derived percentages and
    // line counts are stored. Nothing is posted here: head and position stay in edit with the new
    // values.
    for (int n = 1; n <= kRuns; ++n)
        store(head, precalcRunRunField("Aufschlag", n),
              variantOf(job.head.aufschlag[size_t(n - 1)]));
    store(head, "ZeilenProduktion", variantOf(job.head.zeilenProduktion));
    store(head, "ZeilenMaterial", variantOf(job.head.zeilenMaterial));
    store(head, "ZeilenFremdleistung", variantOf(job.head.zeilenFremdleistung));
    if (position) {
        for (int n = 1; n <= kRuns; ++n)
            store(*position, precalcRunRunField("KalkPreis", n),
                  variantOf(job.position.kalkPreis[size_t(n - 1)]));
    }
}

// Returns true once the quantities have been put into the line's edit buffer, false when nothing
// was changed. The line is not posted and its prices are not recomputed here.
bool PrecalcRun::TransferValueRight() {
    db::Table* position = kalk_.positionSource() ? kalk_.positionSource()->dataSet() : nullptr;
    db::Table& line = kalk_.TPProduktion;
    // A first run above zero is required because the extrapolation divides by it.
    if (!kalk_.EditMode || !position || line.isEmpty() ||
        position->fieldByName("Auflage1").asInteger() <= 0)
        return false;
    const OptI kind = intOf(line, "Zuordnung");
    // Computing lines take their values from the performance table.
    if (!line.fieldByName("LeistungID").isNull() || (kind && *kind >= 7 && *kind <= 9))
        return false;
    // Off while several quantities are set one after another; the guard restores it on each
    // return, including a cancelled question.
    const bool events = std::exchange(kalk_.CalcEventsActive, false);
    struct Restore {
        TDatenModulSorvantaKalk& kalk;
        bool events;
        ~Restore() { kalk.CalcEventsActive = events; }
    } restore{kalk_, events};

    const OptI k = intOf(line, "KostenstelleID"), a = intOf(line, "ArbeitsvorgangID");
    ui::MessageRequest ask;
    ask.kind = ui::MessageKind::Confirmation;
    bool grow = false;
    // Without a work process there is no factor to look up, so only plain copying is offered.
    if (!a) {
        ask.text = QStringLiteral("Wert nach rechts übertragen?");
        ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::Cancel};
        if (dialogs_.message(ask) != ui::DialogResult::Yes)
            return false;
    } else {
        ask.text = QStringLiteral("Wert nach rechts ...");
        // The standard results carry other meanings here: Yes copies the value, No extrapolates
        // it.
        ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel};
        ask.buttonTexts = {QStringLiteral("&Übertragen"), QStringLiteral("&Hochrechnen"),
                           QStringLiteral("Abbrechen")};
        const ui::DialogResult answer = dialogs_.message(ask);
        if (answer != ui::DialogResult::Yes && answer != ui::DialogResult::No)
            return false;
        grow = answer == ui::DialogResult::No;
    }
    const double v = line.fieldByName("Wert1").asFloat();
    double factor = 0;
    if (grow) {
        // Loaded only for extrapolating, since plain copying needs no master data.
        const CalcMasterData data = master_ ? master_() : CalcMasterData{};
        const WorkProcessRow* process = data.workProcess(k.value_or(0), *a);
        if (!process) {
            ui::MessageRequest missing;
            missing.kind = ui::MessageKind::Error;
            missing.text =
                QStringLiteral("Arbeitsvorgang %1-%2 nicht gefunden!").arg(k.value_or(0)).arg(*a);
            dialogs_.message(missing);
            return false;
        }
        // A process without a factor gives 0, and the loop then copies the value unchanged.
        factor = process->auflageFaktor.value_or(0);
    }
    if (line.state() == db::State::Browse)
        line.edit();
    const int r1 = position->fieldByName("Auflage1").asInteger();
    // Runs without a quantity are emptied. The factor says what percentage of the first value is
    // added per further first run. With value 60, factor 50 and runs of 1000 and 3000, the second
    // gets 60 + 2000 * 30 / 1000 = 120; a factor of 100 would give 180, in proportion to the run.
    // The first run has no difference and keeps its value, rounded to a whole number when
    // extrapolating.
    for (int n = 1; n <= kRuns; ++n) {
        const db::Field& run = position->fieldByName(precalcRunRunField("Auflage", n).constData());
        db::Field& wert = line.fieldByName(precalcRunRunField("Wert", n).constData());
        if (run.isNull())
            wert.clear();
        else if (factor == 0)
            wert.setValue(v);
        else
            wert.setValue(std::round(v + (run.asInteger() - r1) * (factor * v / 100) / r1));
    }
    return true;
}

}  // namespace vx::production
