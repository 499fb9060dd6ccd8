/*
 * Opens, copies, deletes and fills from a template the pre-calculation of a document position,
 * which is one head record with production, material and external service lines. Showing runs
 * through numbered steps: open the tables, make sure there is a head, put head and position into
 * edit, run the window, then store or drop the head's changes. The copy, the deletion and the
 * template each write in one transaction, roll back on failure and pass the error on. The head is
 * stored before its lines are added, and the lines are deleted before the head.
 */
#include "production/precalc/TDatenModulSorvanta.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "production/precalc/PrecalcRun.h"
#include "production/precalc/ProductionLineKeys.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"

#include <QStringList>
#include <vector>

namespace vx::production {

namespace {

// The order is fixed: CopyVorkalkulation reads its target list by index in this order, and its
// locate string names the keys in the same one.
const char* const kPositionKeys[] = {"BelegGruppeID", "BelegID", "Barcode"};

bool sorvantaEditing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

ui::MessageRequest notice(ui::MessageKind kind, const QString& text) {
    ui::MessageRequest r;
    r.kind = kind;
    r.text = text;
    return r;
}

bool headMissing(TDatenModulSorvantaKalk& kalk) {
    return kalk.TVorkalkulation.isEmpty();
}

// Compares the three keys one by one, so that a head belonging to another position is not taken
// for this one's.
bool headOfPosition(db::Table& head, db::Table& position) {
    if (head.isEmpty())
        return false;
    for (const char* key : kPositionKeys) {
        if (head.fieldByName(key).value() != position.fieldByName(key).value())
            return false;
    }
    return true;
}

}  // namespace

TDatenModulSorvanta::TDatenModulSorvanta(TDatenModul& dm, ui::DialogService& dialogs,
                                         PrecalcWindow window)
    : dm_(dm), dialogs_(dialogs), window_(std::move(window)) {}

void TDatenModulSorvanta::reach(int step) {
    // Stored before the callback runs, so an error thrown by the callback is already reported
    // under the new step.
    step_ = step;
    if (stepReached)
        stepReached(step);
}

// No exception leaves this method. The box names the last step reached, so an error inside the
// window shows as code 11.
void TDatenModulSorvanta::ShowVorkalkulation(db::DataSource& positions, db::Table& belege) {
    step_ = 0;
    try {
        showSteps(positions, belege);
    } catch (...) {
        dialogs_.message(
            notice(ui::MessageKind::Error, QStringLiteral("Fehlercode %1").arg(step_)));
    }
}

void TDatenModulSorvanta::showSteps(db::DataSource& positions, db::Table& belege) {
    reach(1);
    if (!core::switches().System.ArbVorgaenge)
        return;
    core::OptionalModules modules(dm_);
    TDatenModulArbeitsvorgang* workshop = CheckDMArbeitsvorgang(modules);
    if (!workshop)
        return;
    db::Table& position = *positions.dataSet();
    reach(2);
    TDatenModulSorvantaKalk kalk(dm_, &positions);
    kalk.SetDatabaseNames();
    kalk.OpenTables();
    // Both conditions are needed: with the document only being viewed, an existing calculation can
    // still be opened, but a missing one is not created.
    reach(3);
    // Only a document being edited takes a new or changed calculation.
    const bool editable = positions.autoEdit() && sorvantaEditing(belege);
    const bool missing = headMissing(kalk);
    if (!editable && missing) {
        dialogs_.message(
            notice(ui::MessageKind::Information, QStringLiteral("Keine Kalkulation vorhanden!")));
        return;
    }
    reach(4);
    ui::DialogResult answer = ui::DialogResult::None;
    if (missing) {
        ui::MessageRequest ask = notice(ui::MessageKind::Confirmation,
                                        QStringLiteral("Keine Vorkalkulation gespeichert!"));
        ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel};
        ask.buttonTexts = {QStringLiteral("&Anlegen"), QStringLiteral("&Übernehmen"),
                           QStringLiteral("Abbrechen")};
        answer = dialogs_.message(ask);
        // Yes and No both lead to a head, and only Yes offers a template first. Any other answer
        // ends here, before a head is created.
        if (answer != ui::DialogResult::Yes && answer != ui::DialogResult::No)
            return;
        reach(5);
        if (!core::SetLastMandant(dm_, true)) {
            dialogs_.message(notice(ui::MessageKind::Error,
                                    QStringLiteral("Fehler beim Zugriff auf Mandanten!")));
            return;
        }
    }
    reach(6);
    if (editable && !sorvantaEditing(position))
        position.edit();
    reach(7);
    // A new head is stored at once so that the lines the window adds follow it; deleting the
    // whole calculation removes it again. Without a template taken it starts with its defaults.
    if (missing && !(answer == ui::DialogResult::Yes && takeTemplate(kalk, workshop))) {
        kalk.TVorkalkulation.append();
        kalk.TVorkalkulation.post();
    }
    reach(8);
    if (editable) {
        // The states are tested anew, since taking a template or storing the head may have run
        // since step 6.
        if (!sorvantaEditing(position))
            position.edit();
        if (!sorvantaEditing(kalk.TVorkalkulation))
            kalk.TVorkalkulation.edit();
    }
    reach(9);
    // A head in insert state is accepted as well, even if the table still counts as empty.
    if (headMissing(kalk) && !sorvantaEditing(kalk.TVorkalkulation))
        return;
    // The lines follow the document's state, so a calculation that is only viewed does not go into
    // edit by typing.
    for (db::DataSource* lines :
         {kalk.DSPProduktion(), kalk.DSPMaterial(), kalk.DSPFremdleistung()})
        lines->setAutoEdit(editable);
    reach(10);
    // The run and its lambda hold references to kalk, so kalk must outlive the run; as a later
    // local the run is destroyed first.
    PrecalcRun run(
        dm_, kalk,
        [this, workshop, &kalk] { return LoadCalcMasterData(dm_, workshop, kalk.TAufschlag); },
        dialogs_);
    run.setWorkshop(workshop);
    const auto text = [](const db::Table& t, const char* name) {
        // A field the table lacks gives an empty text, so the caption never fails for it.
        const db::Field* f = t.findField(name);
        return f ? f->asString() : QString();
    };
    const QString caption = QStringLiteral("VK: ") + text(belege, "ID") + QStringLiteral(" - ") +
                            text(belege, "Zeile2") + QStringLiteral(", ") + text(belege, "Zeile6") +
                            QStringLiteral(" / ") + text(position, "ID") + QStringLiteral(" - ") +
                            text(position, "BezeichnungGrid");
    reach(11);
    // Without a window function the result counts as Cancel, so nothing is stored in the head
    // below.
    const ui::DialogResult result =
        window_ ? window_(kalk, run, caption, missing, belege) : ui::DialogResult::Cancel;
    reach(12);
    // Emptied before the head is posted or cancelled, so that neither can start a computation
    // through it.
    kalk.recalculate = {};
    if (sorvantaEditing(kalk.TVorkalkulation)) {
        // Cancel drops only the head's changes since step 8; a head stored in step 7 stays, as it
        // was posted there.
        if (result == ui::DialogResult::Ok)
            kalk.TVorkalkulation.post();
        else
            kalk.TVorkalkulation.cancel();
    }
    reach(13);
    // The position is posted whatever the window returned and goes straight back into edit, so the
    // caller finds it in the state it had. A position that was only viewed is read again instead.
    if (sorvantaEditing(position)) {
        position.post();
        position.edit();
    } else {
        position.refresh();
    }
    reach(14);
    kalk.CloseTables();
}

// Gives false when there is no template chooser, when the choice is cancelled or empty and when
// taking it fails; the caller then stores a head with defaults. That works after a failure because
// TakeTemplateLines has rolled its own head and lines back.
bool TDatenModulSorvanta::takeTemplate(TDatenModulSorvantaKalk& kalk,
                                       TDatenModulArbeitsvorgang* workshop) {
    if (!templates)
        return false;
    bool taken = false;
    kalk.OpenVorgabeTables();
    // Off for the whole choice and transfer. TakeTemplateLines restores the value it finds, so its
    // posts also run with the events off.
    kalk.CalcEventsActive = false;
    try {
        if (templates(kalk, workshop) == ui::DialogResult::Ok && !kalk.TKalkVorgabe.isEmpty() &&
            !kalk.TKalkVorgabe.fieldByName("IDa").asString().isEmpty()) {
            TakeTemplateLines(dm_, workshop, kalk, dialogs_);
            taken = true;
        }
    } catch (const std::exception& e) {
        // The error is reported here and not passed on, so the events are switched on again and
        // the template tables are closed on this path too.
        core::ReportError(QStringLiteral("VorKalk"), QStringLiteral("Sorvanta"),
                          QString::fromUtf8(e.what()));
    } catch (...) {
        core::ReportError(QStringLiteral("VorKalk"), QStringLiteral("Sorvanta"), QString());
    }
    kalk.CalcEventsActive = true;
    kalk.CloseVorgabeTables();
    return taken;
}

namespace {

using FieldValues = std::vector<std::pair<QString, QVariant>>;

// The stored values of the current record but the named fields.
FieldValues valuesBut(db::Table& t, std::initializer_list<const char*> skipped) {
    FieldValues values;
    for (db::Field* f : t.fields()) {
        // Calculated fields hold derived values and not stored ones, so there is nothing to carry
        // over.
        if (f->isCalculated())
            continue;
        bool skip = false;
        for (const char* name : skipped)
            skip = skip || f->fieldName() == QLatin1String(name);
        if (!skip)
            values.emplace_back(f->fieldName(), f->value());
    }
    return values;
}

// The table must already be in edit or insert state; posting is left to the caller.
void setValues(db::Table& t, const FieldValues& values) {
    for (const auto& [name, value] : values)
        t.fieldByName(name).setValue(value);
}

}  // namespace

// Source and target hold group, document and barcode in the order of the key string. Everything is
// read into memory before the first write, because the same four tables serve both sides and
// moving the head to the target gives up the source record. An unknown source gives a message and
// false, a failed write an exception.
bool TDatenModulSorvanta::CopyVorkalkulation(const QVariantList& source,
                                             const QVariantList& target) {
    const QString keys = QStringLiteral("BelegGruppeID;BelegID;Barcode");
    TDatenModulSorvantaKalk kalk(dm_, nullptr);
    kalk.SetDatabaseNames();
    kalk.OpenTables();
    db::Table& head = kalk.TVorkalkulation;
    if (!head.locate(keys, source)) {
        dialogs_.message(
            notice(ui::MessageKind::Error, QStringLiteral("Vorkalkualtion nicht gefunden!")));
        kalk.CloseTables();
        return false;
    }
    // The ID and the position keys stay behind, since they would tie the copy to its source.
    const FieldValues headValues = valuesBut(head, {"ID", "BelegGruppeID", "BelegID", "Barcode"});
    db::Table* const lineTables[] = {&kalk.TPProduktion, &kalk.TPMaterial, &kalk.TPFremdleistung};
    std::vector<std::vector<FieldValues>> lines(3);
    for (size_t i = 0; i < 3; ++i) {
        db::Table& t = *lineTables[i];
        // Reloads the lines for the head just located before they are read.
        t.refresh();
        for (t.first(); !t.eof(); t.next())
            lines[i].push_back(
                valuesBut(t, {"ID", "BelegGruppeID", "BelegID", "Barcode", "Position"}));
    }
    db::Transaction save(head.database());
    try {
        // A head the target already has is overwritten field by field and keeps its ID; otherwise
        // a new one gets the target's keys. A list with fewer than three values leaves the
        // remaining keys null.
        if (head.locate(keys, target)) {
            head.edit();
        } else {
            head.append();
            for (int k = 0; k < 3; ++k)
                head.fieldByName(QString::fromLatin1(kPositionKeys[k])).setValue(target.value(k));
        }
        setValues(head, headValues);
        // Posted before the lines, so that the refresh and the appends below work under the
        // target's head.
        head.post();
        for (size_t i = 0; i < 3; ++i) {
            db::Table& t = *lineTables[i];
            t.refresh();
            for (const FieldValues& line : lines[i]) {
                t.append();
                setValues(t, line);
                t.post();
            }
        }
        save.commit();
    } catch (...) {
        // The rollback takes back what was posted; the cancel drops a record still open in one of
        // the tables.
        save.rollback();
        for (db::Table* t : {&head, &kalk.TPProduktion, &kalk.TPMaterial, &kalk.TPFremdleistung}) {
            if (sorvantaEditing(*t))
                t->cancel();
        }
        kalk.CloseTables();
        throw;
    }
    kalk.CloseTables();
    // The box comes after commit and close, so it holds neither the transaction nor the tables
    // while it waits.
    dialogs_.message(notice(ui::MessageKind::Information, QStringLiteral("Kalkulation kopiert!")));
    return true;
}

void TDatenModulSorvanta::DeleteVorkalkulation(db::DataSource& positions) {
    TDatenModulSorvantaKalk kalk(dm_, &positions);
    kalk.SetDatabaseNames();
    kalk.OpenTables();
    // Without a head for this position nothing is deleted. The position's prices stay untouched,
    // as the second argument is false.
    if (headOfPosition(kalk.TVorkalkulation, *positions.dataSet()))
        DeleteWholeCalculation(kalk, false);
    kalk.CloseTables();
}

}  // namespace vx::production

namespace vx::production {

// With `emptyPrices` the position loses its four prices in the same go, so a failure leaves
// neither a calculation without prices nor prices without one. It works with no position source
// too and then deals with the calculation alone.
void DeleteWholeCalculation(TDatenModulSorvantaKalk& kalk, bool emptyPrices) {
    db::Table& head = kalk.TVorkalkulation;
    db::Table* position = kalk.positionSource() ? kalk.positionSource()->dataSet() : nullptr;
    db::Transaction save(head.database());
    try {
        for (db::Table* lines : {&kalk.TPFremdleistung, &kalk.TPMaterial, &kalk.TPProduktion})
            core::DeleteSubDataSet(*lines);
        // Noted before the cancel, which ends the insert state. An unstored head vanishes with the
        // cancel, and deleteRecord would then hit whatever record the table stands on next.
        const bool inserted = head.state() == db::State::Insert;
        if (sorvantaEditing(head))
            head.cancel();
        if (!inserted && !head.isEmpty())
            head.deleteRecord();
        if (emptyPrices && position) {
            // A position already in edit or insert is not started again; its pending changes are
            // posted along with the emptied prices.
            if (position->state() == db::State::Browse)
                position->edit();
            for (int n = 1; n <= 4; ++n)
                position->fieldByName(QStringLiteral("KalkPreis%1").arg(n)).setValue(QVariant());
            position->post();
        }
        save.commit();
    } catch (...) {
        // The tables may still show records as deleted or changed after the rollback, so they are
        // read again before the error goes on.
        save.rollback();
        if (position && sorvantaEditing(*position))
            position->cancel();
        for (db::Table* t : {&head, &kalk.TPProduktion, &kalk.TPMaterial, &kalk.TPFremdleistung})
            t->refresh();
        if (position)
            position->refresh();
        throw;
    }
    // Posting ended the edit, so the position is reopened for the caller, also when it was only
    // browsing before.
    if (emptyPrices && position)
        position->edit();
}

namespace {

// The keys of one template line; a null key means that the line does not go down to that level.
struct TemplateLine {
    QVariant kostenstelle, arbeitsvorgang, leistung;
};

// A null value would read as 0, so callers test for null first.
QString keyText(const QVariant& v) {
    return QString::number(v.toInt());
}

}  // namespace

// Each template line becomes one production line, even when a key is no longer in the master data.
// Filling stops at the first unknown level: for cost centre 3 with unknown work process 7 the line
// keeps cost centre 3, and "3-7" is named in a message.
void TakeTemplateLines(TDatenModul& dm, TDatenModulArbeitsvorgang* workshop,
                       TDatenModulSorvantaKalk& kalk, ui::DialogService& dialogs) {
    std::vector<TemplateLine> template_;
    db::Table& pos = kalk.TKalkVorgabePos;
    for (pos.first(); !pos.eof(); pos.next())
        template_.push_back({pos.fieldByName("KostenstelleID").value(),
                             pos.fieldByName("ArbeitsvorgangID").value(),
                             pos.fieldByName("LeistungID").value()});
    db::Table& head = kalk.TVorkalkulation;
    db::Table& lines = kalk.TPProduktion;
    ProductionLineKeys keys(dm, workshop, kalk, dialogs);
    QStringList missing;
    const bool events = kalk.CalcEventsActive;
    db::Transaction save(head.database());
    try {
        // The new head is stored first and the lines are reloaded, so the appended lines belong to
        // it.
        head.append();
        head.post();
        lines.refresh();
        for (const TemplateLine& l : template_) {
            lines.append();
            // Off while the keys and their values are set, so that a half-filled line sets off no
            // computation.
            kalk.CalcEventsActive = false;
            if (!l.kostenstelle.isNull()) {
                if (!keys.findCostCentre(l.kostenstelle)) {
                    missing << QStringLiteral("Kostenstelle Nr. ") + keyText(l.kostenstelle) +
                                   QStringLiteral(" nicht gefunden!");
                } else {
                    lines.fieldByName("KostenstelleID").setValue(l.kostenstelle.toInt());
                    // Must come before the work process is set, because it empties
                    // ArbeitsvorgangID and LeistungID.
                    keys.ResetProductionLine(false);
                    if (!l.arbeitsvorgang.isNull()) {
                        if (!keys.findWorkProcess(l.kostenstelle, l.arbeitsvorgang)) {
                            missing << QStringLiteral("Arbeitsvorgang Nr. ") +
                                           keyText(l.kostenstelle) + QLatin1Char('-') +
                                           keyText(l.arbeitsvorgang) +
                                           QStringLiteral(" nicht gefunden!");
                        } else {
                            // The key goes in first and the routine after it: TakeWorkProcess
                            // empties LeistungID, and TakePerformanceValue does nothing while
                            // ArbeitsvorgangID is null.
                            lines.fieldByName("ArbeitsvorgangID")
                                .setValue(l.arbeitsvorgang.toInt());
                            keys.TakeWorkProcess(false);
                            if (!l.leistung.isNull()) {
                                if (keys.findPerformanceValue(l.kostenstelle, l.arbeitsvorgang,
                                                              l.leistung)) {
                                    lines.fieldByName("LeistungID").setValue(l.leistung.toInt());
                                    keys.TakePerformanceValue(false);
                                } else {
                                    missing << QStringLiteral("Leistung Nr. ") +
                                                   keyText(l.kostenstelle) + QLatin1Char('-') +
                                                   keyText(l.arbeitsvorgang) + QLatin1Char('-') +
                                                   keyText(l.leistung) +
                                                   QStringLiteral(" nicht gefunden!");
                                }
                            }
                        }
                    }
                }
            }
            // Back to the caller's value before the post, so a caller with active events has them
            // during the post.
            kalk.CalcEventsActive = events;
            lines.post();
        }
        save.commit();
    } catch (...) {
        // The error may have struck while the events were off, so they are restored here as well.
        kalk.CalcEventsActive = events;
        save.rollback();
        for (db::Table* t : {&lines, &head}) {
            if (sorvantaEditing(*t))
                t->cancel();
            t->refresh();
        }
        throw;
    }
    lines.first();
    // The boxes wait until the lines are stored, so that no box holds the transaction open.
    for (const QString& text : missing)
        dialogs.message(notice(ui::MessageKind::Error, text));
}

}  // namespace vx::production
