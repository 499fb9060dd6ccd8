// The production line's key fields: their checks when changed by hand and their selections.
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "production/precalc/PrecalcRun.h"
#include "production/precalc/ProductionLineKeys.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/precalc/forms/TDlgLeistung.h"
#include "production/precalc/forms/TFormKalkulationSorvanta.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"

namespace vx::production {

namespace {

// installKeyChecks hangs its handlers on these same three production fields, and removeKeyChecks
// walks this list to take them off. A key added in one place has to be added in the other, or its
// handler outlives the window it points to.
constexpr const char* kKeyFields[] = {"KostenstelleID", "ArbeitsvorgangID", "LeistungID"};

void showError(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Error;
    r.text = text;
    ui::dialogs().message(r);
}

// The null test comes first because toInt() turns a null into 0: an empty key and a typed 0 count
// as different, while the text "12" and the number 12 count as the same key.
bool sameKey(const QVariant& a, const QVariant& b) {
    return a.isNull() == b.isNull() && (a.isNull() || a.toInt() == b.toInt());
}

}  // namespace

// Hooks the window into the module's line tables: a typed production key runs through setKeyText
// to its check, which either takes the key, opens a selection or puts the former key back. The
// handlers capture this window, so removeKeyChecks must run before it is destroyed if the tables
// live on.
void TFormKalkulationSorvanta::installKeyChecks() {
    using Check = void (TFormKalkulationSorvanta::*)(const QVariant&);
    const std::pair<const char*, Check> checks[] = {
        {"KostenstelleID", &TFormKalkulationSorvanta::CheckCostCentreKey},
        {"ArbeitsvorgangID", &TFormKalkulationSorvanta::CheckWorkProcessKey},
        {"LeistungID", &TFormKalkulationSorvanta::CheckPerformanceKey}};
    // Matched to `checks` by position, so both arrays must keep the same order.
    const QString failures[] = {QStringLiteral("Fehler K-Check"), QStringLiteral("Fehler A-Check"),
                                QStringLiteral("Fehler L-Check")};
    int i = 0;
    // Only a key typed in the window is checked, never one the window or a take-over writes.
    for (const auto& [name, check] : checks) {
        // The member pointer and the message are captured by value, since both local arrays are
        // gone by the time a key is typed.
        kalk_.TPProduktion.fieldByName(name).onSetText =
            [this, check = check, failure = failures[i]](db::Field& field, const QString& text) {
                setKeyText(field, text, failure, check);
            };
        ++i;
    }
    kalk_.TPMaterial.fieldByName("ArtikelIDa").onSetText = [this](db::Field& field,
                                                                  const QString& text) {
        // Taken before the new value is written; afterwards the old key could no longer be
        // restored.
        const QString remembered = field.asString();
        // Article keys are compared and stored trimmed and in capitals: typing " ab12" over a
        // stored "AB12" counts as no change and starts no check.
        const QString typed = text.trimmed().toUpper();
        field.setValue(typed.isEmpty() ? QVariant() : QVariant(typed));
        if (!ready_ || checking_ || !kalk_.EditMode || typed == remembered)
            return;
        // While a check runs, this flag keeps a further key change from starting a second one. It
        // is lowered on the exception path too, because left set it would skip every later key
        // check of the window.
        checking_ = true;
        try {
            CheckArticleKey(remembered);
        } catch (...) {
            checking_ = false;
            throw;
        }
        checking_ = false;
    };
}

// Counterpart of installKeyChecks: empty handlers replace those that point to this window.
void TFormKalkulationSorvanta::removeKeyChecks() {
    for (const char* name : kKeyFields)
        kalk_.TPProduktion.fieldByName(name).onSetText = {};
    kalk_.TPMaterial.fieldByName("ArtikelIDa").onSetText = {};
}

void TFormKalkulationSorvanta::setKeyText(
    db::Field& field, const QString& text, const QString& failure,
    void (TFormKalkulationSorvanta::*check)(const QVariant&)) {
    const QVariant remembered = field.value();
    const QString trimmed = text.trimmed();
    // Blank text leaves this null, which the checks take as clearing the key rather than as an
    // unknown one.
    QVariant key;
    if (!trimmed.isEmpty()) {
        bool ok = false;
        // "12" gives 12, while "12a" or a number beyond the int range fails and ends in the
        // message.
        key = trimmed.toInt(&ok);
        // A text that is no number leaves the key as it was.
        if (!ok) {
            showError(failure);
            return;
        }
    }
    // The value is written before the conditions are tested, so outside edit mode or during a
    // running check the key still changes, just without any follow-up.
    field.setValue(key);
    if (!ready_ || checking_ || !kalk_.EditMode || sameKey(key, remembered))
        return;
    checking_ = true;
    // Kept besides the parameter because ChooseCostCentre takes no argument and, when it runs, the
    // field already holds the newly typed key.
    rememberedKey_ = remembered;
    try {
        (this->*check)(remembered);
    } catch (...) {
        checking_ = false;
        throw;
    }
    checking_ = false;
}

// The table may be back in Browse when a check fails, so it is put into edit first; a record
// already being edited or inserted is continued.
void TFormKalkulationSorvanta::restoreKey(const char* field, const QVariant& remembered) {
    db::Table& t = kalk_.TPProduktion;
    if (t.state() == db::State::Browse)
        t.edit();
    t.fieldByName(field).setValue(remembered);
}

// The column is looked up by field name, so the grid's column order doesn't matter. If the field
// has no column, the current cell stays and the grid still gets the focus.
void TFormKalkulationSorvanta::focusProductionColumn(const char* field) {
    ui::DbGrid* grid = DBCtrlGridProduktion;
    const ui::CursorModel* m = grid->cursorModel();
    if (!m)
        return;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (m->fieldOf(c) == QLatin1String(field)) {
            grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), c));
            break;
        }
    }
    grid->setFocus();
}

// An empty key resets the line, a known one resets and recalculates it, and an unknown one opens
// the selection; if nothing is taken there, the former key returns. Exceptions from these steps
// are reported and answered with the former key as well. The two checks below follow the same
// pattern.
void TFormKalkulationSorvanta::CheckCostCentreKey(const QVariant& remembered) {
    ProductionLineKeys keys(kalk_.dataModule(), run_.workshop(), kalk_, ui::dialogs());
    db::Field& f = kalk_.TPProduktion.fieldByName("KostenstelleID");
    try {
        if (f.isNull()) {
            keys.ResetProductionLine(true);
            return;
        }
        if (keys.findCostCentre(f.value())) {
            keys.ResetProductionLine(false);
            Recalculate(int(CalcSection::Production), false);
            return;
        }
        if (!ChooseCostCentre())
            restoreKey("KostenstelleID", remembered);
    } catch (...) {
        showError(QStringLiteral("Fehler K-Check"));
        restoreKey("KostenstelleID", remembered);
    }
}

void TFormKalkulationSorvanta::CheckWorkProcessKey(const QVariant& remembered) {
    db::Table& t = kalk_.TPProduktion;
    ProductionLineKeys keys(kalk_.dataModule(), run_.workshop(), kalk_, ui::dialogs());
    db::Field& f = t.fieldByName("ArbeitsvorgangID");
    try {
        if (f.isNull()) {
            keys.TakeWorkProcess(true);
            return;
        }
        // A work process is looked up together with the line's cost centre, so the same number can
        // be valid under one centre and unknown under another.
        if (keys.findWorkProcess(t.fieldByName("KostenstelleID").value(), f.value())) {
            keys.TakeWorkProcess(false);
            Recalculate(int(CalcSection::Production), false);
            return;
        }
        if (!ChooseWorkProcess())
            restoreKey("ArbeitsvorgangID", remembered);
    } catch (...) {
        showError(QStringLiteral("Fehler A-Check"));
        restoreKey("ArbeitsvorgangID", remembered);
    }
}

void TFormKalkulationSorvanta::CheckPerformanceKey(const QVariant& remembered) {
    db::Table& t = kalk_.TPProduktion;
    ProductionLineKeys keys(kalk_.dataModule(), run_.workshop(), kalk_, ui::dialogs());
    db::Field& f = t.fieldByName("LeistungID");
    try {
        if (f.isNull()) {
            keys.TakePerformanceValue(true);
            return;
        }
        if (keys.findPerformanceValue(t.fieldByName("KostenstelleID").value(),
                                      t.fieldByName("ArbeitsvorgangID").value(), f.value())) {
            keys.TakePerformanceValue(false);
            Recalculate(int(CalcSection::Production), false);
            return;
        }
        // Only 1 means a value was taken. Both 0 (nothing chosen) and 2 (no values exist) bring
        // the former key back.
        if (ChoosePerformanceValue(true) != 1)
            restoreKey("LeistungID", remembered);
    } catch (...) {
        showError(QStringLiteral("Fehler L-Check"));
        restoreKey("LeistungID", remembered);
    }
}

// True tells that a cost centre was taken. The work process selection that follows doesn't alter
// this: if it is cancelled, the new cost centre stays in the line.
bool TFormKalkulationSorvanta::ChooseCostCentre() {
    db::Table& t = kalk_.TPProduktion;
    TDatenModul& dm = kalk_.dataModule();
    ProductionLineKeys keys(dm, run_.workshop(), kalk_, ui::dialogs());
    const QVariant current = t.fieldByName("KostenstelleID").value();
    const QVariant remembered = rememberedKey_;
    int group = 0;
    // A successful lookup leaves TKostenstellen on the record whose Gruppe is read. An unknown
    // typed key falls back to the one before: with 999 typed over 12, the list opens with the
    // group of 12, and with 0 if neither is found.
    if (keys.findCostCentre(current) || keys.findCostCentre(remembered))
        group = dm.TKostenstellen->fieldByName("Gruppe").asInteger();
    const bool editable = kalk_.DSPProduktion()->autoEdit();
    const std::optional<QString> chosen =
        ui::catalogue().pick(QStringLiteral("KostenstelleWaehlen"),
                             {DBCtrlGridProduktion, editable, {{QStringLiteral("modus"), group}}});
    // A cancelled selection and a text that is no number both become 0, which the next line
    // rejects.
    const int k = chosen ? chosen->toInt() : 0;
    const bool taken = k > 0 && editable && keys.findCostCentre(k);
    if (taken) {
        keys.ResetProductionLine(false);
        t.fieldByName("KostenstelleID").setValue(k);
        rememberedKey_ = k;
    }
    // Done whether or not a key was taken, so that no filter on the module's shared table narrows
    // what later code sees of it.
    if (dm.TKostenstellen && dm.TKostenstellen->filtered())
        dm.TKostenstellen->setFiltered(false);
    if (taken)
        ChooseWorkProcess();
    else
        Recalculate(int(CalcSection::Production), false);
    return taken;
}

// Without a workshop module this returns false, on which CheckWorkProcessKey restores the former
// key.
bool TFormKalkulationSorvanta::ChooseWorkProcess() {
    TDatenModulArbeitsvorgang* workshop = run_.workshop();
    if (!workshop)
        return false;
    db::Table& t = kalk_.TPProduktion;
    const int k = t.fieldByName("KostenstelleID").asInteger();
    const QVariant typed = t.fieldByName("ArbeitsvorgangID").value();
    db::Table& avg = workshop->TKostAvg;
    // Hauptvorgang is read from the record findWorkProcess has just found, hence the order inside
    // the condition. A failed lookup ends with the main processes only.
    ProductionLineKeys keys(kalk_.dataModule(), workshop, kalk_, ui::dialogs());
    // A typed side process is offered among all; else the main processes only.
    const bool mainOnly =
        !(keys.findWorkProcess(k, typed) && !avg.fieldByName("Hauptvorgang").asBoolean());
    // Created at the first selection and reused afterwards. This window owns it as parent, and the
    // QPointer turns null should it be deleted earlier, so the next call builds a new one.
    if (!arbeitsvorgaenge_)
        arbeitsvorgaenge_ = new TFormArbeitsvorgaenge(*workshop, this);
    TFormArbeitsvorgaenge& form = *arbeitsvorgaenge_;
    // Limits the list to cost centre k. The range sits on the workshop's own table and must be
    // cancelled on the normal and on the exception path, or other users of the table would see
    // this centre only.
    avg.setRange({k}, {k});
    ui::placeFormNear(&form, this);
    form.setWindowTitle(QStringLiteral("Arbeitsvorgänge ") + QString::number(k));
    const bool editable = kalk_.DSPProduktion()->autoEdit();
    form.setTakeMode(true);
    // The result is static and survives from one selection to the next; without the reset, closing
    // the list untaken would repeat the previous choice.
    TFormArbeitsvorgaenge::TakeResult = 0;
    try {
        ShowArbeitsvorgaenge(form, mainOnly);
    } catch (...) {
        avg.cancelRange();
        throw;
    }
    if (avg.filtered())
        avg.setFiltered(false);
    avg.cancelRange();
    const int a = TFormArbeitsvorgaenge::TakeResult;
    // A refusal here comes before the first write, so the line keeps its keys.
    if (a < 1 || !editable || !keys.findWorkProcess(k, a))
        return false;
    t.fieldByName("ArbeitsvorgangID").setValue(a);
    keys.TakeWorkProcess(false);
    rememberedKey_ = a;
    const int kind = t.fieldByName("Zuordnung").asInteger();
    // Kinds 1 to 6 go on to a performance value. Result 1 has already recalculated inside that
    // call, 0 is made up for here, and 2 sends the cursor to Wert1. So kind 4 without stored
    // values ends in Wert1, kind 7 recalculates at once, and kind 9 goes to Farben. The process
    // counts as taken in each case.
    if (kind >= 1 && kind <= 6) {
        const int result = ChoosePerformanceValue(false);
        if (result == 0)
            Recalculate(int(CalcSection::Production), false);
        else if (result == 2)
            focusProductionColumn("Wert1");
    } else if (kind == 7 || kind == 8) {
        Recalculate(int(CalcSection::Production), false);
    } else if (kind == 9) {
        focusProductionColumn("Farben");
    } else {
        focusProductionColumn("Wert1");
    }
    return true;
}

// Returns 1 when a value was taken, 0 when none was, and 2 when the work process has no values or
// there is no workshop module.
int TFormKalkulationSorvanta::ChoosePerformanceValue(bool message) {
    TDatenModulArbeitsvorgang* workshop = run_.workshop();
    if (!workshop)
        return 2;
    db::Table& t = kalk_.TPProduktion;
    const int k = t.fieldByName("KostenstelleID").asInteger();
    const int a = t.fieldByName("ArbeitsvorgangID").asInteger();
    db::Table& rows = workshop->TLeistungen;
    int result = 0;
    {
        // The guard lives for this block only, so it is released on the early returns too and
        // before findPerformanceValue looks the chosen value up.
        db::ViewGuard keep(rows);
        workshop->linkLeistungen(false);
        // The index comes before the range because the bounds {k, a} are matched to its fields in
        // this order: cost centre first, then work process.
        rows.setIndexFieldNames(QStringLiteral("KostenstelleID;ArbeitsvorgangID"));
        rows.setRange({k, a}, {k, a});
        if (rows.isEmpty()) {
            rows.cancelRange();
            // ChooseWorkProcess passes false, as it answers a missing value by moving the cursor
            // instead.
            if (message) {
                ui::MessageRequest r;
                r.kind = ui::MessageKind::Information;
                r.text = QStringLiteral("Keine Leistungswerte vorhanden!");
                ui::dialogs().message(r);
            }
            return 2;
        }
        const bool editable = kalk_.DSPProduktion()->autoEdit();
        // Static like the work process result, and cleared for the same reason.
        TDlgLeistung::ChosenLeistungID = 0;
        ShowLeistungen(*workshop, DBCtrlGridProduktion, editable, a, k);
        const int l = TDlgLeistung::ChosenLeistungID;
        rows.cancelRange();
        if (l < 1 || !editable)
            return 0;
        // From here on `result` holds the chosen LeistungID, not a return code: choosing value 2
        // still returns 1.
        result = l;
    }
    ProductionLineKeys keys(kalk_.dataModule(), workshop, kalk_, ui::dialogs());
    if (!keys.findPerformanceValue(k, a, result))
        return 0;
    t.fieldByName("LeistungID").setValue(result);
    keys.TakePerformanceValue(false);
    rememberedKey_ = result;
    Recalculate(int(CalcSection::Production), false);
    return 1;
}

namespace {

// On success TArtikel stands on the article, and that is the record TakeArticle(false) reads. A
// missing or closed table and an empty key count as not found.
bool findArticle(TDatenModul& dm, const QString& ida) {
    return dm.TArtikel && dm.TArtikel->isOpen() && !ida.isEmpty() &&
           dm.TArtikel->locate(QStringLiteral("IDa"), {ida});
}

}  // namespace

void TFormKalkulationSorvanta::CheckArticleKey(const QString& remembered) {
    db::Table& m = kalk_.TPMaterial;
    const QString typed = m.fieldByName("ArtikelIDa").asString();
    if (typed.isEmpty()) {
        TakeArticle(true);
        return;
    }
    const bool taken =
        findArticle(kalk_.dataModule(), typed) ? TakeArticle(false) : ChooseArticle(false);
    // A refused or unchosen article leaves the line as it was.
    if (!taken) {
        if (m.state() == db::State::Browse)
            m.edit();
        // A key that was empty before goes back as null, the same form the typing handler gives
        // blank text.
        m.fieldByName("ArtikelIDa").setValue(remembered.isEmpty() ? QVariant() : remembered);
    }
}

// The list starts from the key now in the line. False leaves the line untouched if nothing was
// chosen, it is not editable or the article isn't found; TakeArticle can still refuse the
// article's type.
bool TFormKalkulationSorvanta::ChooseArticle(bool bySearchCode) {
    const bool editable = kalk_.DSPMaterial()->autoEdit();
    const std::optional<QString> chosen = ui::catalogue().pick(
        QStringLiteral("ArtikelWaehlen"),
        {DBCtrlGridMaterial,
         editable,
         {{QStringLiteral("index"), bySearchCode ? 1 : 0},
          {QStringLiteral("suchtext"), kalk_.TPMaterial.fieldByName("ArtikelIDa").asString()}}});
    if (!chosen || chosen->isEmpty() || !editable || !findArticle(kalk_.dataModule(), *chosen))
        return false;
    return TakeArticle(false);
}

// With `clear` false, TArtikel must already stand on the article to take, so callers run
// findArticle first.
bool TFormKalkulationSorvanta::TakeArticle(bool clear) {
    db::Table& m = kalk_.TPMaterial;
    // An empty table gets its first line here; otherwise the current line is edited. A line
    // already in edit or insert is continued.
    if (m.state() == db::State::Browse) {
        if (m.isEmpty())
            m.append();
        else
            m.edit();
    }
    if (clear) {
        for (const char* f :
             {"ArtikelIDa", "ArtikelTyp", "Bezeichnung", "Wert1", "Wert2", "Wert3", "Wert4"})
            m.fieldByName(f).clear();
        m.fieldByName("Abhaengigkeit").setValue(0);
        Recalculate(int(CalcSection::Material), false);
        return true;
    }
    TDatenModul& dm = kalk_.dataModule();
    db::Table& a = *dm.TArtikel;
    const int typ = a.fieldByName("ArtikelTyp").asInteger();
    // Tested before any article value is copied. On false, CheckArticleKey writes the former key
    // back.
    if (typ != 1 && typ != 2) {
        showError(QStringLiteral("Artikel des Typs %1 können nicht in Kalkulationen verwendet "
                                 "werden!")
                      .arg(typ));
        Recalculate(int(CalcSection::Material), false);
        return false;
    }
    m.fieldByName("ArtikelIDa").setValue(a.fieldByName("IDa").value());
    m.fieldByName("ArtikelTyp").setValue(typ);
    m.fieldByName("Bezeichnung").setValue(a.fieldByName("BezeichnungGrid").value());
    m.fieldByName("Abhaengigkeit").setValue(1);
    // The conversion cuts off decimals: 70.9 becomes 70.
    m.fieldByName("Bogen1").setValue(int(a.fieldByName("Multiplikator").asFloat()));
    m.fieldByName("Bogen2").setValue(a.fieldByName("AufmassTypID").value());
    double satz = a.fieldByName("EKNetto").asFloat();
    const db::Field* unit = a.findField("PreisEinheitMenge");
    const int perUnit = unit ? unit->asInteger() : 1;
    // Brings the price down to one unit: 250.00 per 1000 becomes 0.25, rounded to the client's
    // price decimals. A unit of 1 or less, or an article table without that field, leaves the
    // price as it is, unrounded.
    if (perUnit >= 2)
        satz = core::RundeWert(dm.Mandant.NachKommaPreis, satz / perUnit);
    m.fieldByName("Satz").setValue(satz);
    // Runs after Bogen1 and Bogen2 are in the line, since the offer copies them from there, and
    // before the recalculation, so that this works with the print sheets as they then stand.
    if (m.fieldByName("Bogen1").asInteger() < 10000)
        OfferMaterialSheetAsPrintSheet();
    Recalculate(int(CalcSection::Material), false);
    return true;
}

void TFormKalkulationSorvanta::OfferMaterialSheetAsPrintSheet() {
    db::Table& h = kalk_.TVorkalkulation;
    db::Table& m = kalk_.TPMaterial;
    db::Table* position = kalk_.positionSource() ? kalk_.positionSource()->dataSet() : nullptr;
    const bool run1 = position && !position->fieldByName("Auflage1").isNull();
    bool overwrite = false;
    // The question comes only if run 1 has a quantity and at least one side of its print sheet is
    // set. "No" leaves all four runs alone, even empty ones; "yes" overwrites all four. Without
    // the question, only runs with no format are filled.
    if (run1 &&
        (!h.fieldByName("DruckBogen11").isNull() || !h.fieldByName("DruckBogen12").isNull())) {
        if (!ui::askYesNo(QStringLiteral("Materialbogen als Druckbogen setzen?")))
            return;
        overwrite = true;
    }
    if (h.state() == db::State::Browse)
        h.edit();
    for (int n = 1; n <= 4; ++n) {
        // The field number is the run followed by the side: run 3 uses DruckBogen31 and
        // DruckBogen32.
        db::Field& side1 = h.fieldByName(QStringLiteral("DruckBogen%1").arg(n * 10 + 1));
        db::Field& side2 = h.fieldByName(QStringLiteral("DruckBogen%1").arg(n * 10 + 2));
        // The two sides count as one format, so a run with just one side set is kept as it is.
        if (!overwrite && !(side1.isNull() && side2.isNull()))
            continue;
        side1.setValue(m.fieldByName("Bogen1").value());
        side2.setValue(m.fieldByName("Bogen2").value());
    }
    // Called once after the loop, when all runs have their final formats.
    kalk_.RecomputeAutomatic();
}

bool TFormKalkulationSorvanta::openKeySelection(bool bySearchCode) {
    QWidget* focus = focusWidget();
    // A grid without a cursor model gives an empty name, which matches none of the keys.
    const auto fieldOf = [](ui::DbGrid* grid) {
        const ui::CursorModel* m = grid->cursorModel();
        return m ? m->fieldOf(grid->currentIndex().column()) : QString();
    };
    if (focus == DBCtrlGridMaterial) {
        if (fieldOf(DBCtrlGridMaterial) != QLatin1String("ArtikelIDa"))
            return false;
        // The choice's outcome is ignored: true from this method says that a selection was opened,
        // not that a key was taken.
        ChooseArticle(bySearchCode);
        return true;
    }
    if (bySearchCode || focus != DBCtrlGridProduktion)
        return false;
    db::Table& t = kalk_.TPProduktion;
    QString field = fieldOf(DBCtrlGridProduktion);
    const bool onProcess = field == QLatin1String("ArbeitsvorgangID");
    const bool onValue = field == QLatin1String("LeistungID");
    // The keys build on each other, so the first one missing is chosen first: on LeistungID with a
    // cost centre but no work process, the work process list opens. Any other production column
    // leads to the cost centre.
    if ((!onProcess && !onValue) || t.fieldByName("KostenstelleID").isNull())
        field = QStringLiteral("KostenstelleID");
    else if (onValue && t.fieldByName("ArbeitsvorgangID").isNull())
        field = QStringLiteral("ArbeitsvorgangID");
    focusProductionColumn(field.toLatin1().constData());
    if (field == QLatin1String("KostenstelleID"))
        ChooseCostCentre();
    else if (field == QLatin1String("ArbeitsvorgangID"))
        ChooseWorkProcess();
    else
        ChoosePerformanceValue(true);
    return true;
}

}  // namespace vx::production
