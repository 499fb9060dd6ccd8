/*
 * Shows and edits a calculation for four runs in one modal window. The head record holds formats,
 * ups and markups, the position holds quantities and final prices, and three line tables hold
 * production, material and services. Recalculate leaves the work to PrecalcRun and then copies the
 * engine's sums into read-only boxes; changes in the data module reach it through a hook that
 * lasts as long as the window. PrepareShow comes before the window shows, and formShow then takes
 * the edit mode from the head's state. Buttons and keys share the same methods, which check that
 * mode themselves.
 */
#include "production/precalc/forms/TFormKalkulationSorvanta.h"

#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WindowService.h"
#include "production/precalc/PrecalcRun.h"
#include "production/precalc/TDatenModulSorvanta.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/precalc/forms/TDlgNutzen.h"
#include "production/precalc/forms/TFormAufschlag.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace vx::production {

namespace {

// A record being inserted counts as editing too, so callers do not call edit() on it and do not
// forget to post it.
bool isEditing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

ui::DbEdit* kalkEdit(QWidget* parent, const QString& name, db::DataSource* source,
                     const QString& field) {
    auto* e = new ui::DbEdit(parent);
    e->setObjectName(name);
    e->setDataSource(source);
    e->setDataField(field);
    return e;
}

// A box for a computed value: it is bound to no field, gets its text from showSums and cannot take
// the focus.
QLineEdit* sumBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Builds the field or object name of a run, so "Auflage" and run 3 give "Auflage3". Names count
// the runs from 1, while the arrays of controls count from 0.
QString runField(const char* name, int run) {
    return QString::fromLatin1(name) + QString::number(run);
}

// The fields of a value of the four runs: "Preis1" … "Preis4".
QStringList runNames(const char* name) {
    QStringList names;
    for (int n = 1; n <= 4; ++n)
        names << runField(name, n);
    return names;
}

// Puts the four value columns and then the four price columns behind the given head, so the seven
// head columns of the production grid make 15 in all. The run stays the last character of the
// field name, where colourRunSwitches and runOfValueColumn read it back.
ui::GridLayout runColumns(std::initializer_list<ui::ColumnLayout> head, const char* value,
                          const char* price) {
    ui::GridLayout l(head);
    for (int n = 1; n <= 4; ++n)
        l.append({runField(value, n), 60, true, ui::ColumnAlignment::Right, QString::number(n),
                  ui::ColumnAlignment::Right});
    for (int n = 1; n <= 4; ++n)
        l.append({runField(price, n), 70, true, ui::ColumnAlignment::Right,
                  QStringLiteral("Preis ") + QString::number(n), ui::ColumnAlignment::Right});
    return l;
}

// A computing line's value cells show its run switches: green where the run counts, red where
// it is off. `computing` tells the lines whose values come from the engine.
void colourRunSwitches(ui::DbGrid* grid,
                       std::function<bool(const ui::CursorModel&, int)> computing) {
    // "Wert" plus one character picks out the value columns: for "Wert3" the last character leads
    // to the switch field "Use3". A switch other than 1, null included, shows red. Selected cells
    // keep the grid's own look. `computing` is captured by copy because the styler runs after this
    // function has returned.
    grid->setCellStyler([grid, computing](int row, int column, bool selected, bool) {
        ui::CellStyle style;
        const ui::CursorModel* model = grid->cursorModel();
        const QString field = model ? model->fieldOf(column) : QString();
        if (selected || field.size() != 5 || !field.startsWith(QLatin1String("Wert")) ||
            !computing(*model, row))
            return style;
        const bool on = model->value(row, QStringLiteral("Use") + field.back()).toInt() == 1;
        style.background = on ? QColor(0xb8, 0xf0, 0xb8) : QColor(0xf4, 0xb8, 0xb8);
        return style;
    });
}

}  // namespace

// Builds the window from top to bottom. The head source feeds formats, ups and markups, the
// position source feeds quantities and final prices, so the edits of one window write to two
// records. The references to module, run and document table are kept and must stay valid until the
// window is destroyed.
TFormKalkulationSorvanta::TFormKalkulationSorvanta(TDatenModulSorvantaKalk& kalk, PrecalcRun& run,
                                                   db::Table& belege, int priceDecimals,
                                                   QWidget* parent)
    : ui::Form(QStringLiteral("TFormKalkulationSorvanta"), parent),
      kalk_(kalk),
      run_(run),
      belege_(belege),
      decimals_(priceDecimals) {
    setWindowTitle(QStringLiteral("Kalkulation"));
    setHelpCode(35200);
    setKeyPreview(true);
    setFixedSize(778, 699);
    db::DataSource* head = kalk.DSVorkalkulation();
    db::DataSource* position = kalk.positionSource();

    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ButtonClose = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonDelete = new QPushButton(QStringLiteral("Löschen"), this);
    ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
    ButtonDelete->setToolTip(QStringLiteral("Gesamte Kalkulation löschen"));
    ButtonEdit = new QPushButton(QStringLiteral("Ändern"), this);
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonCalculate = new QToolButton(this);
    ButtonCalculate->setObjectName(QStringLiteral("ButtonCalculate"));
    ButtonCalculate->setText(QStringLiteral("="));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ButtonClose, ButtonDelete, ButtonEdit, ButtonCalculate})
        bar->addWidget(w);
    bar->addStretch(1);
    v->addLayout(bar);

    // The job's formats, colours, production code and waste class; per run its quantity and ups.
    auto* top = new QGridLayout;
    EditRohFormat1 =
        kalkEdit(this, QStringLiteral("EditRohFormat1"), head, QStringLiteral("RohFormat1"));
    EditRohFormat2 =
        kalkEdit(this, QStringLiteral("EditRohFormat2"), head, QStringLiteral("RohFormat2"));
    EditMotivFormat1 =
        kalkEdit(this, QStringLiteral("EditMotivFormat1"), head, QStringLiteral("MotivFormat1"));
    EditMotivFormat2 =
        kalkEdit(this, QStringLiteral("EditMotivFormat2"), head, QStringLiteral("MotivFormat2"));
    for (ui::DbEdit* e : {EditRohFormat1, EditRohFormat2})
        e->setToolTip(QStringLiteral("Format in mm für Nutzenberechnung"));
    for (ui::DbEdit* e : {EditMotivFormat1, EditMotivFormat2})
        e->setToolTip(QStringLiteral("Format in mm für Farb-Berechnung"));
    EditFarben = kalkEdit(this, QStringLiteral("EditFarben"), head, QStringLiteral("Farben"));
    // The two combo boxes are not bound to the head: formShow loads them and headChoiceChanged
    // writes them back.
    ComboBoxProduktionCode = new QComboBox(this);
    ComboBoxProduktionCode->setObjectName(QStringLiteral("ComboBoxProduktionCode"));
    ComboBoxProduktionCode->addItems(
        {QStringLiteral("N"), QStringLiteral("U"), QStringLiteral("S")});
    ComboBoxProduktionCode->setToolTip(QStringLiteral("Normal / Umschlagen / Schön & Wider"));
    ComboBoxAufschlag = new QComboBox(this);
    ComboBoxAufschlag->setObjectName(QStringLiteral("ComboBoxAufschlag"));
    // The position in this list is the stored code: choosing "2 - mittel" at index 2 writes
    // AufschlagID 2. Reordering the entries would change what stored heads mean.
    ComboBoxAufschlag->addItems({QStringLiteral("0 - kein"), QStringLiteral("1 - wenig"),
                                 QStringLiteral("2 - mittel"), QStringLiteral("3 - viel")});
    ComboBoxAufschlag->setToolTip(QStringLiteral("Aufschlag für Auflage"));
    top->addWidget(new QLabel(QStringLiteral("Roh-Format"), this), 0, 0);
    top->addWidget(EditRohFormat1, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("X"), this), 0, 2);
    top->addWidget(EditRohFormat2, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 4);
    top->addWidget(new QLabel(QStringLiteral("Motiv-Format"), this), 1, 0);
    top->addWidget(EditMotivFormat1, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("X"), this), 1, 2);
    top->addWidget(EditMotivFormat2, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Farben"), this), 2, 0);
    top->addWidget(EditFarben, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("/"), this), 2, 2);
    top->addWidget(ComboBoxProduktionCode, 2, 3);
    ButtonAufschlag = new QPushButton(QStringLiteral("Aufschlag"), this);
    ButtonAufschlag->setObjectName(QStringLiteral("ButtonAufschlag"));
    ButtonAufschlag->setToolTip(QStringLiteral("Aufschläge bearbeiten"));
    ButtonAufschlag->setFocusPolicy(Qt::NoFocus);
    auto* waste = new QHBoxLayout;
    waste->addWidget(ButtonAufschlag);
    waste->addWidget(ComboBoxAufschlag);
    top->addLayout(waste, 2, 4);
    top->addWidget(new QLabel(QStringLiteral("Auflage"), this), 0, 5);
    ButtonNutzen = new QPushButton(QStringLiteral("Nutzen"), this);
    ButtonNutzen->setObjectName(QStringLiteral("ButtonNutzen"));
    ButtonNutzen->setToolTip(QStringLiteral("Nutzenberechnung Auflage 1"));
    top->addWidget(ButtonNutzen, 1, 5);
    for (int n = 1; n <= 4; ++n) {
        const size_t i = size_t(n - 1);
        EditAuflage[i] =
            kalkEdit(this, runField("EditAuflage", n), position, runField("Auflage", n));
        EditNutzen[i] = kalkEdit(this, runField("EditNutzen", n), head, runField("Nutzen", n));
        SpeedButtonNutzen[i] = new QToolButton(this);
        SpeedButtonNutzen[i]->setObjectName(runField("SpeedButtonNutzen", n));
        SpeedButtonNutzen[i]->setToolTip(QStringLiteral("Nutzenberechnung"));
        SpeedButtonNutzen[i]->setText(QStringLiteral("…"));
        auto* ups = new QHBoxLayout;
        ups->addWidget(EditNutzen[i]);
        ups->addWidget(SpeedButtonNutzen[i]);
        top->addWidget(EditAuflage[i], 0, 5 + n);
        top->addLayout(ups, 1, 5 + n);
        ui::connectGuarded(SpeedButtonNutzen[i], &QToolButton::clicked, this,
                           [this, n] { ShowUps(n); });
    }
    v->addLayout(top);

    // The two pages of lines, each with its sums per run.
    PageControl = new ui::PageControl(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Adds the three rows of a section below its grid: sum, markup with its percent edit, and
    // total. Boxes are named by prefix, row and run, so the markup of run 3 in production is
    // EditA23. They go to columns 3 to 6, which is why the grids span seven columns.
    const auto sums = [this](QWidget* page, QGridLayout* g, int row, const char* prefix,
                             std::array<std::array<QLineEdit*, 4>, 3>& boxes, ui::DbEdit* markup,
                             const char* section) {
        const QString s = QString::fromUtf8(section);
        const QString texts[] = {QStringLiteral("Summe ") + s, QStringLiteral("+ Aufschlag ") + s,
                                 QStringLiteral("Gesamt ") + s};
        for (int k = 0; k < 3; ++k) {
            g->addWidget(new QLabel(texts[k], page), row + k, 0);
            if (k == 1) {
                g->addWidget(markup, row + k, 1);
                g->addWidget(new QLabel(QStringLiteral("%"), page), row + k, 2);
            }
            for (int n = 1; n <= 4; ++n) {
                boxes[size_t(k)][size_t(n - 1)] = sumBox(
                    page,
                    QStringLiteral("Edit%1%2%3").arg(QLatin1String(prefix)).arg(k + 1).arg(n));
                g->addWidget(boxes[size_t(k)][size_t(n - 1)], row + k, 2 + n);
            }
        }
    };
    auto* production = new QWidget(PageControl);
    production->setObjectName(QStringLiteral("TabSheetProduktion"));
    auto* pv = new QGridLayout(production);
    DBCtrlGridProduktion = new ui::DbGrid(production);
    DBCtrlGridProduktion->setObjectName(QStringLiteral("DBCtrlGridProduktion"));
    DBCtrlGridProduktion->setDataSource(kalk.DSPProduktion());
    DBCtrlGridProduktion->setGridLayout(runColumns(
        {{QStringLiteral("KostenstelleID"), 40, true, ui::ColumnAlignment::Right,
          QStringLiteral("KSt")},
         {QStringLiteral("ArbeitsvorgangID"), 40, true, ui::ColumnAlignment::Right,
          QStringLiteral("AV")},
         {QStringLiteral("LeistungID"), 40, true, ui::ColumnAlignment::Right, QStringLiteral("L")},
         {QStringLiteral("KostAvg"), 150, true, ui::ColumnAlignment::Left,
          QStringLiteral("Kostenstelle / Arbeitsvorgang")},
         {QStringLiteral("Leistung"), 90, true, ui::ColumnAlignment::Left,
          QStringLiteral("Leistung")},
         {QStringLiteral("Farben"), 40, true, ui::ColumnAlignment::Right, QStringLiteral("Farben")},
         {QStringLiteral("Satz"), 60, true, ui::ColumnAlignment::Right, QStringLiteral("Satz")}},
        "Wert", "Preis"));
    pv->addWidget(DBCtrlGridProduktion, 0, 0, 1, 7);
    DBCtrlGridProduktion->setReadOnlyFields(runNames("Preis"));
    // Values come from the cursor model because the styler also paints rows other than the current
    // record. The rule matches productionLineComputes, which reads the current record; change both
    // together, or the colours and the plus and minus keys disagree.
    colourRunSwitches(DBCtrlGridProduktion, [](const ui::CursorModel& m, int row) {
        const QVariant kind = m.value(row, QStringLiteral("Zuordnung"));
        return !m.value(row, QStringLiteral("LeistungID")).isNull() ||
               (!kind.isNull() && kind.toInt() >= 7 && kind.toInt() <= 9);
    });
    EditAufschlagProduktion = kalkEdit(production, QStringLiteral("EditAufschlagProduktion"), head,
                                       QStringLiteral("AufschlagProduktion"));
    sums(production, pv, 1, "A", EditA, EditAufschlagProduktion, "Produktion");
    // NewLine, DeleteLine and MoveLine tell the page by its index, so the order of the two addTab
    // calls has to agree with TabSheetProduktion and TabSheetMaterial.
    PageControl->addTab(production, QStringLiteral("Produktion"));

    auto* material = new QWidget(PageControl);
    material->setObjectName(QStringLiteral("TabSheetMaterial"));
    auto* mv = new QGridLayout(material);
    DBCtrlGridMaterial = new ui::DbGrid(material);
    DBCtrlGridMaterial->setObjectName(QStringLiteral("DBCtrlGridMaterial"));
    DBCtrlGridMaterial->setDataSource(kalk.DSPMaterial());
    DBCtrlGridMaterial->setGridLayout(runColumns(
        {{QStringLiteral("ArtikelIDa"), 90, true, ui::ColumnAlignment::Left,
          QStringLiteral("Artikel")},
         {QStringLiteral("Bezeichnung"), 150, true, ui::ColumnAlignment::Left,
          QStringLiteral("Bezeichnung")},
         {QStringLiteral("AufschlagID"), 30, true, ui::ColumnAlignment::Right, QStringLiteral("A")},
         {QStringLiteral("Bogen1"), 45, true, ui::ColumnAlignment::Right, QStringLiteral("Größe")},
         {QStringLiteral("Bogen2"), 45, true, ui::ColumnAlignment::Right, QStringLiteral("X")},
         {QStringLiteral("Satz"), 60, true, ui::ColumnAlignment::Right, QStringLiteral("Satz")}},
        "Wert", "Preis"));
    mv->addWidget(DBCtrlGridMaterial, 0, 0, 1, 7);
    DBCtrlGridMaterial->setReadOnlyFields(runNames("Preis") << QStringLiteral("Bezeichnung")
                                                            << QStringLiteral("Satz"));
    // A material line follows the sheets when it depends on them and has a waste class.
    colourRunSwitches(DBCtrlGridMaterial, [](const ui::CursorModel& m, int row) {
        return m.value(row, QStringLiteral("Abhaengigkeit")).toInt() > 0 &&
               !m.value(row, QStringLiteral("AufschlagID")).isNull();
    });
    EditAufschlagMaterial = kalkEdit(material, QStringLiteral("EditAufschlagMaterial"), head,
                                     QStringLiteral("AufschlagMaterial"));
    sums(material, mv, 1, "M", EditM, EditAufschlagMaterial, "Material");
    DBCtrlGridFremd = new ui::DbGrid(material);
    DBCtrlGridFremd->setObjectName(QStringLiteral("DBCtrlGridFremd"));
    DBCtrlGridFremd->setDataSource(kalk.DSPFremdleistung());
    DBCtrlGridFremd->setGridLayout(runColumns(
        {{QStringLiteral("Bezeichnung"), 150, true, ui::ColumnAlignment::Left,
          QStringLiteral("Fremdleistung")},
         {QStringLiteral("AufschlagID"), 30, true, ui::ColumnAlignment::Right, QStringLiteral("A")},
         {QStringLiteral("PreiseinheitIDa"), 40, true, ui::ColumnAlignment::Left,
          QStringLiteral("PE")},
         {QStringLiteral("Preiseinheit"), 90, true, ui::ColumnAlignment::Left,
          QStringLiteral("Preiseinheit")}},
        "Wert", "Preis"));
    // The material sums take rows 1 to 3, so this grid goes to row 4 and its own sums start in row
    // 5.
    mv->addWidget(DBCtrlGridFremd, 4, 0, 1, 7);
    DBCtrlGridFremd->setReadOnlyFields(runNames("Preis"));
    EditAufschlagFremdleistung = kalkEdit(material, QStringLiteral("EditAufschlagFremdleistung"),
                                          head, QStringLiteral("AufschlagFremdleistung"));
    sums(material, mv, 5, "F", EditF, EditAufschlagFremdleistung, "Fremdleistung");
    PageControl->addTab(material, QStringLiteral("Material / Fremdleistung"));
    v->addWidget(PageControl, 1);

    auto* lines = new QHBoxLayout;
    // The caption doubles as the tooltip; the setToolTip calls below replace it where the caption
    // is an arrow or does not name the material line.
    const auto lineButton = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromUtf8(text));
        lines->addWidget(b);
        return b;
    };
    ButtonNewLine = lineButton("ButtonNewLine", "Zeile anhängen");
    ButtonDeleteLine = lineButton("ButtonDeleteLine", "Zeile löschen");
    ButtonMNewLine = lineButton("ButtonMNewLine", "Zeile anhängen");
    ButtonMDeleteLine = lineButton("ButtonMDeleteLine", "Zeile löschen");
    ButtonMNewLine->setToolTip(QStringLiteral("Material-Zeile anhängen"));
    ButtonMDeleteLine->setToolTip(QStringLiteral("Material-Zeile löschen"));
    ButtonUp = lineButton("ButtonUp", "▲");
    ButtonDown = lineButton("ButtonDown", "▼");
    ButtonMUp = lineButton("ButtonMUp", "▲");
    ButtonMDown = lineButton("ButtonMDown", "▼");
    ButtonUp->setToolTip(QStringLiteral("Position nach oben verschieben"));
    ButtonDown->setToolTip(QStringLiteral("Position nach unten verschieben"));
    ButtonMUp->setToolTip(QStringLiteral("Position nach oben verschieben [Strg-Pos1]"));
    ButtonMDown->setToolTip(QStringLiteral("Position nach unten verschieben [Strg-Ende]"));
    lines->addStretch(1);
    v->addLayout(lines);

    // The totals down to the final price per run.
    auto* totals = new QGridLayout;
    EditAufschlagGewinn = kalkEdit(this, QStringLiteral("EditAufschlagGewinn"), head,
                                   QStringLiteral("AufschlagGewinn"));
    EditAufschlagProvision = kalkEdit(this, QStringLiteral("EditAufschlagProvision"), head,
                                      QStringLiteral("AufschlagProvision"));
    const QString rowTexts[] = {
        QStringLiteral("= Zwischensumme"), QStringLiteral("+ Aufschlag Gewinn"),
        QStringLiteral("= Zwischensumme"), QStringLiteral("+ Aufschlag Provision"),
        QStringLiteral("= Endpreis"),      QStringLiteral("Preiseinheit")};
    for (int k = 0; k < 6; ++k)
        totals->addWidget(new QLabel(rowTexts[k], this), k, 0);
    totals->addWidget(EditAufschlagGewinn, 1, 1);
    totals->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    totals->addWidget(EditAufschlagProvision, 3, 1);
    totals->addWidget(new QLabel(QStringLiteral("%"), this), 3, 2);
    for (int n = 1; n <= 4; ++n) {
        const size_t i = size_t(n - 1);
        EditZS1[i] = sumBox(this, runField("EditZS1", n));
        EditAG[i] = sumBox(this, runField("EditAG", n));
        EditZS2[i] = sumBox(this, runField("EditZS2", n));
        EditAP[i] = sumBox(this, runField("EditAP", n));
        // Final price and price unit are bound to the position, unlike the sums above them, so
        // showSums does not fill them.
        EditKalkPreis[i] =
            kalkEdit(this, runField("EditKalkPreis", n), position, runField("KalkPreis", n));
        EditKalkPreis[i]->setReadOnly(true);
        EditPE[i] = kalkEdit(this, runField("EditPE", n), position, runField("KalkPreisPE", n));
        EditPE[i]->setReadOnly(true);
        // The order follows rowTexts, since the index is the layout row in both.
        QWidget* column[] = {EditZS1[i], EditAG[i],        EditZS2[i],
                             EditAP[i],  EditKalkPreis[i], EditPE[i]};
        for (int k = 0; k < 6; ++k)
            totals->addWidget(column[k], k, 2 + n);
    }
    v->addLayout(totals);

    ui::connectGuarded(ButtonClose, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Ok); });
    ui::connectGuarded(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    ui::connectGuarded(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    ui::connectGuarded(ButtonCalculate, &QToolButton::clicked, this,
                       [this] { Recalculate(0, true); });
    ui::connectGuarded(ButtonNutzen, &QPushButton::clicked, this, [this] { ShowUps(1); });
    ui::connectGuarded(ButtonNewLine, &QPushButton::clicked, this, [this] { NewLine(false); });
    ui::connectGuarded(ButtonUp, &QPushButton::clicked, this, [this] { MoveLine(false, true); });
    ui::connectGuarded(ButtonDown, &QPushButton::clicked, this, [this] { MoveLine(false, false); });
    ui::connectGuarded(ButtonMUp, &QPushButton::clicked, this, [this] { MoveLine(true, true); });
    ui::connectGuarded(ButtonMDown, &QPushButton::clicked, this, [this] { MoveLine(true, false); });
    ui::connectGuarded(ButtonMNewLine, &QPushButton::clicked, this, [this] { NewLine(true); });
    ui::connectGuarded(ButtonDeleteLine, &QPushButton::clicked, this,
                       [this] { DeleteLine(false); });
    ui::connectGuarded(ButtonMDeleteLine, &QPushButton::clicked, this,
                       [this] { DeleteLine(true); });
    // `activated` fires for a choice made by the user and not for setCurrentIndex, so loading the
    // boxes in formShow does not write to the head.
    ui::connectGuarded(ComboBoxProduktionCode, &QComboBox::activated, this,
                       [this] { headChoiceChanged(); });
    ui::connectGuarded(ComboBoxAufschlag, &QComboBox::activated, this,
                       [this] { headChoiceChanged(); });
    ui::connectGuarded(ButtonAufschlag, &QPushButton::clicked, this,
                       [this] { ShowAufschlag(kalk_, ButtonAufschlag, false); });

    // A quantity typed into a manual material line prices that line again.
    connect(kalk.DSPMaterial(), &db::DataSource::dataChanged, this, [this](db::Field* field) {
        // Recalculate clears ready_ while it computes, so values written during that time do not
        // start another computation from here. A notice without a field is ignored, and so are
        // changes outside edit mode.
        if (!ready_ || !field || !kalk_.EditMode || !kalk_.CalcEventsActive)
            return;
        const QString name = field->fieldName();
        if (name.size() == 5 && name.startsWith(QLatin1String("Wert")))
            ui::guarded([this] { Recalculate(2, false); });
    });
    // A change of a line or the head computes again through the module's notice.
    kalk_.recalculate = [this](CalcSection section, bool allLines) {
        Recalculate(int(section), allLines);
    };
    installKeyChecks();
}

// The hook set in the constructor captures `this`. It is emptied here so that a later change in
// the module cannot call into a destroyed window.
TFormKalkulationSorvanta::~TFormKalkulationSorvanta() {
    kalk_.recalculate = {};
    removeKeyChecks();
}

bool TFormKalkulationSorvanta::editMode() const {
    return kalk_.EditMode;
}

// Has to run before the window shows. A new calculation opens on the material page, a stored one
// on production. An ups box is read-only where NutzenRechnen of its run is 1. The closing
// Recalculate fills the sum boxes before they are first seen.
void TFormKalkulationSorvanta::PrepareShow(bool newHead) {
    PageControl->setActivePage(newHead || kalk_.TVorkalkulation.state() == db::State::Insert
                                   ? TabSheetMaterial
                                   : TabSheetProduktion);
    db::Table& h = kalk_.TVorkalkulation;
    for (int n = 1; n <= 4; ++n)
        ui::setFieldReadOnly(EditNutzen[size_t(n - 1)],
                             h.fieldByName(runField("NutzenRechnen", n)).asInteger() == 1);
    Recalculate(0, true);
}

// Takes the edit mode from the head: opened on a record in Edit or Insert the window starts
// editable, otherwise it waits for ButtonEditClick. showEditState comes last because it reads that
// mode.
void TFormKalkulationSorvanta::formShow() {
    kalk_.EditMode = isEditing(kalk_.TVorkalkulation);
    ready_ = true;
    const int code = kalk_.TVorkalkulation.fieldByName(QStringLiteral("AufschlagID")).asInteger();
    // A code outside 0 to 3, such as 4, leaves the box as it is. The same holds below for a
    // production code that findText does not find, where its -1 would empty the box.
    if (code >= 0 && code < ComboBoxAufschlag->count())
        ComboBoxAufschlag->setCurrentIndex(code);
    const int pc = ComboBoxProduktionCode->findText(
        kalk_.TVorkalkulation.fieldByName(QStringLiteral("ProduktionsCode")).asString());
    if (pc >= 0)
        ComboBoxProduktionCode->setCurrentIndex(pc);
    showEditState();
}

// Shows either the delete or the edit button, never both, and the line buttons in edit mode alone.
// NurLesen disables the two buttons without hiding them; ButtonEditClick tests this itself because
// F8 calls it without going through the button.
void TFormKalkulationSorvanta::showEditState() {
    const bool editing = kalk_.EditMode;
    ButtonDelete->setVisible(editing);
    ButtonEdit->setVisible(!editing);
    for (QPushButton* b : {ButtonNewLine, ButtonDeleteLine, ButtonMNewLine, ButtonMDeleteLine,
                           ButtonUp, ButtonDown, ButtonMUp, ButtonMDown})
        b->setVisible(editing);
    const bool mayWrite = !core::NurLesen();
    ButtonDelete->setEnabled(mayWrite);
    ButtonEdit->setEnabled(mayWrite);
    for (ui::DbGrid* g : {DBCtrlGridProduktion, DBCtrlGridMaterial, DBCtrlGridFremd})
        ui::setGridEditMode(g, editing);
}

// Computes and then refreshes the boxes. `section` is cast to CalcSection; in this window 0 goes
// with `allLines` for a full pass, while 1, 2 and 3 stand for production, material and services.
// ready_ gets its earlier value back rather than true, so a nested call made during a computation
// does not lift the guard of the outer one.
void TFormKalkulationSorvanta::Recalculate(int section, bool allLines) {
    const bool wasReady = ready_;
    ready_ = false;
    try {
        run_.Recalculate(CalcSection(section), allLines);
    } catch (...) {
        // The guard is restored after a failure too, or later typing into value fields would no
        // longer be priced. The boxes then show what the engine holds, and the exception goes on
        // to the caller.
        ready_ = wasReady;
        showSums();
        throw;
    }
    ready_ = wasReady;
    showSums();
}

void TFormKalkulationSorvanta::showSums() {
    const PrecalcEngine& e = run_.engine();
    // An empty optional clears the box, which keeps a missing value apart from a computed zero.
    // The text is padded on the left to eight characters, so one of five gets three spaces; longer
    // text is not cut.
    const auto text = [this](const OptD& v) {
        return v ? core::FormatNumber(*v, decimals_).rightJustified(8) : QString();
    };
    // The arrays are passed by address so that the texts reach the window's own boxes. Their first
    // index is 0 for the sum, 1 for the markup and 2 for the total, as the constructor laid them
    // out.
    const std::pair<CalcSection, std::array<std::array<QLineEdit*, 4>, 3>*> sections[] = {
        {CalcSection::Production, &EditA},
        {CalcSection::Material, &EditM},
        {CalcSection::Services, &EditF}};
    for (const auto& [section, boxes] : sections) {
        const SectionDisplay& d = e.section(section);
        for (size_t n = 0; n < 4; ++n) {
            (*boxes)[0][n]->setText(text(d.sum[n]));
            (*boxes)[1][n]->setText(text(d.markup[n]));
            (*boxes)[2][n]->setText(text(d.total[n]));
        }
    }
    const TotalsDisplay& t = e.totals();
    for (size_t n = 0; n < 4; ++n) {
        EditZS1[n]->setText(text(t.subtotal1[n]));
        EditAG[n]->setText(text(t.profit[n]));
        EditZS2[n]->setText(text(t.subtotal2[n]));
        EditAP[n]->setText(text(t.commission[n]));
    }
}

// Opens the records from the outside in: document, position, then head. If the document does not
// reach an editing state, nothing after it is touched. The test of EditMode is needed because F8
// also arrives while the button is hidden.
void TFormKalkulationSorvanta::ButtonEditClick() {
    if (!ButtonEdit->isEnabled() || kalk_.EditMode)
        return;
    db::Table* position = kalk_.positionSource() ? kalk_.positionSource()->dataSet() : nullptr;
    if (!position)
        return;
    // A document that cannot be edited leaves the window as it is.
    if (!isEditing(belege_))
        belege_.edit();
    if (!isEditing(belege_))
        return;
    if (!isEditing(*position))
        position->edit();
    if (!isEditing(kalk_.TVorkalkulation))
        kalk_.TVorkalkulation.edit();
    // switchRun refuses a line source without autoEdit, so this has to be set together with
    // EditMode.
    for (db::DataSource* s : {kalk_.DSPProduktion(), kalk_.DSPMaterial(), kalk_.DSPFremdleistung()})
        s->setAutoEdit(true);
    kalk_.EditMode = true;
    showEditState();
}

// After both questions the lines and the head are gone for this window. Clearing EditMode and
// closing with Abort keeps canClose from posting or computing a calculation that has just been
// deleted.
void TFormKalkulationSorvanta::ButtonDeleteClick() {
    if (!ButtonDelete->isEnabled())
        return;
    if (!ui::askYesNo(
            QStringLiteral("Sind Sie sicher, dass Sie die gesamte Kalkulation löschen wollen?"),
            ui::DialogResult::No))
        return;
    if (!ui::askYesNo(QStringLiteral("Ganz sicher?"), ui::DialogResult::No))
        return;
    DeleteWholeCalculation(kalk_, true);
    kalk_.EditMode = false;
    setModalResult(ui::DialogResult::Abort);
}

// When `material` is false the visible page decides: production lines on the first page, services
// on the other, so one button serves both. An open record is posted first, so the new line starts
// after the former one has been stored.
void TFormKalkulationSorvanta::NewLine(bool material) {
    if (!kalk_.EditMode)
        return;
    const bool production = PageControl->activePageIndex() == TabSheetProduktion;
    db::Table& t = material     ? kalk_.TPMaterial
                   : production ? kalk_.TPProduktion
                                : kalk_.TPFremdleistung;
    ui::DbGrid* grid = material     ? DBCtrlGridMaterial
                       : production ? DBCtrlGridProduktion
                                    : DBCtrlGridFremd;
    if (isEditing(t))
        t.post();
    t.append();
    grid->setFocus();
}

// A line still being inserted has not been stored yet, so it is cancelled instead of deleted. For
// the same reason such a line counts even when the table is otherwise empty.
void TFormKalkulationSorvanta::DeleteLine(bool material) {
    if (!kalk_.EditMode)
        return;
    const bool production = !material && PageControl->activePageIndex() == TabSheetProduktion;
    db::Table& t = material     ? kalk_.TPMaterial
                   : production ? kalk_.TPProduktion
                                : kalk_.TPFremdleistung;
    if (t.isEmpty() && t.state() != db::State::Insert)
        return;
    const QString question = material ? QStringLiteral("Material-Zeile wirklich löschen?")
                             : production
                                 ? QStringLiteral("Produktions-Zeile wirklich löschen?")
                                 : QStringLiteral("Fremdleistungs-Zeile wirklich löschen?");
    ui::MessageRequest ask;
    ask.kind = ui::MessageKind::Warning;
    ask.text = question;
    ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(ask) != ui::DialogResult::Yes)
        return;
    if (t.state() == db::State::Insert)
        t.cancel();
    else
        t.deleteRecord();
    // Computes the section that lost the line: 2 for material, 1 for production, 3 for services.
    Recalculate(material ? 2 : production ? 1 : 3, false);
}

// Chooses the table as NewLine does. A move that MovePosition reports as not done is answered with
// a beep.
void TFormKalkulationSorvanta::MoveLine(bool material, bool up) {
    if (!kalk_.EditMode)
        return;
    db::Table& t = material                                               ? kalk_.TPMaterial
                   : PageControl->activePageIndex() == TabSheetProduktion ? kalk_.TPProduktion
                                                                          : kalk_.TPFremdleistung;
    if (t.isEmpty() && t.state() != db::State::Insert)
        return;
    if (!core::MovePosition(t, up, QStringLiteral("BelegGruppeID;BelegID;Barcode")))
        QApplication::beep();
}

// Typed values are written first so that the dialog works on them. Its `changed` flag is read
// before the inner block destroys the dialog, and the question follows after that. From run 2 the
// values can go to runs 3 and 4; run 4 has nothing to its right. The recalculation follows even
// without a change.
void TFormKalkulationSorvanta::ShowUps(int run) {
    flushTyping();
    bool changed = false;
    {
        TDlgNutzen dlg(kalk_, run, this);
        ui::runModal(dlg);
        changed = dlg.changed();
    }
    // A changed sheet usually holds for the longer runs too.
    if (changed && run < 4 &&
        ui::askYesNo(QStringLiteral("Druckbogen und Nutzen nach rechts übertragen?"))) {
        for (int target = run + 1; target <= 4; ++target)
            kalk_.CopySheetAndUps(target, run);
    }
    Recalculate(0, true);
}

// Acts while the head is open for writing. A value is set only when it differs, so choosing the
// same entry again does not change the record.
void TFormKalkulationSorvanta::headChoiceChanged() {
    db::Table& h = kalk_.TVorkalkulation;
    if (!isEditing(h))
        return;
    const QString code = ComboBoxProduktionCode->currentText();
    if (h.fieldByName(QStringLiteral("ProduktionsCode")).asString() != code)
        h.fieldByName(QStringLiteral("ProduktionsCode")).setValue(code);
    const int waste = ComboBoxAufschlag->currentIndex();
    if (h.fieldByName(QStringLiteral("AufschlagID")).asInteger() != waste)
        h.fieldByName(QStringLiteral("AufschlagID")).setValue(waste);
}

// Moving the focus to the close button and back makes the edit lose it once. Widgets other than a
// DbEdit are left alone.
void TFormKalkulationSorvanta::flushTyping() {
    // A value typed but not yet written reaches its field.
    if (auto* edit = qobject_cast<ui::DbEdit*>(focusWidget())) {
        ButtonClose->setFocus();
        edit->setFocus();
    }
}

// Open lines are posted and typed text is flushed before the last computation, so that it covers
// them. The Abort result skips all this, as the calculation has been deleted by then.
bool TFormKalkulationSorvanta::canClose() {
    if (modalResult() == ui::DialogResult::Abort)
        return true;
    for (db::Table* t : {&kalk_.TPProduktion, &kalk_.TPMaterial, &kalk_.TPFremdleistung}) {
        if (isEditing(*t))
            t->post();
    }
    if (kalk_.EditMode) {
        flushTyping();
        Recalculate(0, true);
    }
    return true;
}

namespace {

// The grid's current column when it is the value of a run: its run, else 0.
int runOfValueColumn(ui::DbGrid* grid) {
    // Column "Wert3" gives 3. "Preis3" gives 0 because of its length and "Wert7" because its
    // number is out of range. formKeyPress takes 0 as the sign to leave the key alone.
    const ui::CursorModel* m = grid->cursorModel();
    if (!m)
        return 0;
    const QString name = m->fieldOf(grid->currentIndex().column());
    if (name.size() != 5 || !name.startsWith(QLatin1String("Wert")))
        return 0;
    const int run = name.back().digitValue();
    return run >= 1 && run <= 4 ? run : 0;
}

// While a cell is being edited the focus can sit in a child widget of the grid, so a comparison
// with the grid alone would miss it.
bool focusIn(QWidget* focus, QWidget* container) {
    return focus && (focus == container || container->isAncestorOf(focus));
}

// A production line with a performance value or of an area or ink kind computes its values.
bool productionLineComputes(db::Table& t) {
    const int kind = t.fieldByName("Zuordnung").asInteger();
    return !t.fieldByName("LeistungID").isNull() || kind == 7 || kind == 8 || kind == 9;
}

}  // namespace

// Puts the line into edit state from Browse; a line already in Edit or Insert is written as it is.
// A switch that has the wanted state is left alone, so pressing plus twice changes the line once.
void TFormKalkulationSorvanta::switchRun(db::DataSource* lines, int run, bool on) {
    db::Table& t = *lines->dataSet();
    if (!lines->autoEdit() || !kalk_.EditMode || t.isEmpty())
        return;
    db::Field& use = t.fieldByName(runField("Use", run));
    if ((use.asInteger() == 1) == on)
        return;
    if (t.state() == db::State::Browse)
        lines->edit();
    use.setValue(on ? 1 : 0);
}

// Returns true when the key has been used up. `c` is a reference: where it is replaced and false
// is returned, the new character goes back to the caller.
bool TFormKalkulationSorvanta::formKeyPress(QChar& c) {
    QWidget* focus = focusWidget();
    const bool plusMinus = c == u'+' || c == u'-';
    if (focusIn(focus, DBCtrlGridProduktion)) {
        db::Table& t = kalk_.TPProduktion;
        if (t.isEmpty())
            return false;
        const ui::CursorModel* m = DBCtrlGridProduktion->cursorModel();
        const QString field =
            m ? m->fieldOf(DBCtrlGridProduktion->currentIndex().column()) : QString();
        // In the performance cell of a line of kind 9 three separators stand for the comma, so
        // typing 1.5, 1:5 or 1;5 gives 1,5.
        if (field == QLatin1String("Leistung") && t.fieldByName("Zuordnung").asInteger() == 9 &&
            (c == u'.' || c == u':' || c == u';')) {
            c = u',';
            return false;
        }
        const int run = runOfValueColumn(DBCtrlGridProduktion);
        if (run == 0)
            return false;
        // In a line that does not compute, plus and minus stay ordinary characters, so a negative
        // value can be typed there. In a computing line they switch the run on or off.
        if (plusMinus && productionLineComputes(t)) {
            switchRun(kalk_.DSPProduktion(), run, c == u'+');
            return true;
        }
        // With BetragZeit 1 both separators become a colon, so typing 1,30 gives 1:30.
        if ((c == u',' || c == u'.') && t.fieldByName("BetragZeit").asInteger() == 1)
            c = u':';
        return false;
    }
    // In the value columns of the material grid plus and minus act as switches without a test of
    // the line, and the key is used up even when switchRun changes nothing.
    if (focusIn(focus, DBCtrlGridMaterial) && plusMinus) {
        const int run = runOfValueColumn(DBCtrlGridMaterial);
        if (run == 0)
            return false;
        switchRun(kalk_.DSPMaterial(), run, c == u'+');
        return true;
    }
    return false;
}

// Ends with the same result as the close button, so this way out is not taken for Abort, which
// canClose treats as a deleted calculation.
void TFormKalkulationSorvanta::reject() {
    setModalResult(ui::DialogResult::Ok);
}

// Returns true for keys handled here. The mask drops the keypad flag from the modifiers, so Home
// and End on the number pad work as well.
bool TFormKalkulationSorvanta::formKeyDown(QKeyEvent& event) {
    QWidget* focus = focusWidget();
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier) {
        // Ctrl+Home moves a line up, Ctrl+End moves it down. Both are reported as handled wherever
        // the focus is.
        const bool up = event.key() == Qt::Key_Home;
        if (up || event.key() == Qt::Key_End) {
            // The line buttons of the grid that holds the focus.
            if (focusIn(focus, DBCtrlGridProduktion))
                MoveLine(false, up);
            else if (focusIn(focus, DBCtrlGridMaterial))
                MoveLine(true, up);
            return true;
        }
        if (event.key() == Qt::Key_F6) {
            if (focusIn(focus, DBCtrlGridProduktion) || focusIn(focus, DBCtrlGridMaterial)) {
                NewLine(focusIn(focus, DBCtrlGridMaterial));
                return true;
            }
        }
        return false;
    }
    if (mods)
        return false;
    // Page keys leave a grid above its first and below its last line.
    if (event.key() == Qt::Key_PageUp || event.key() == Qt::Key_PageDown) {
        const bool up = event.key() == Qt::Key_PageUp;
        // Names for each grid the control that follows in the direction of the key: PageUp leads
        // from the services to the material markup, PageDown to their own markup.
        const std::pair<ui::DbGrid*, QWidget*> grids[] = {
            {DBCtrlGridProduktion, up ? EditRohFormat1 : EditAufschlagProduktion},
            {DBCtrlGridMaterial, up ? EditRohFormat1 : EditAufschlagMaterial},
            {DBCtrlGridFremd, up ? EditAufschlagMaterial : EditAufschlagFremdleistung}};
        for (const auto& [grid, beyond] : grids) {
            if (!focusIn(focus, grid))
                continue;
            db::Table& t = *grid->dataSource()->dataSet();
            if (t.state() == db::State::Insert || t.isEmpty() ||
                (up ? t.bof() || t.recNo() <= 1 : t.recNo() >= t.recordCount())) {
                beyond->setFocus();
            } else if (up) {
                t.prior();
            } else {
                t.next();
            }
            return true;
        }
        return false;
    }
    switch (event.key()) {
        case Qt::Key_F11:
            PageControl->setFocus();
            return true;
        case Qt::Key_F2:
            ButtonClose->click();
            return true;
        case Qt::Key_F8:
            ButtonEditClick();
            return true;
        case Qt::Key_F12:
            ButtonCalculate->click();
            return true;
        case Qt::Key_F4:
            // The transfer acts on the production line the grid stands on.
            if (focusWidget() != DBCtrlGridProduktion)
                return false;
            if (run_.TransferValueRight())
                Recalculate(int(CalcSection::Production), false);
            return true;
        case Qt::Key_F5:
            // In an ups box F5 opens the dialog for the run of that box; elsewhere it goes on to
            // the key selection.
            for (int n = 1; n <= 4; ++n) {
                if (focusWidget() == EditNutzen[size_t(n - 1)]) {
                    ShowUps(n);
                    return true;
                }
            }
            return openKeySelection(false);
        case Qt::Key_F6:
            return openKeySelection(true);
        default:
            return false;
    }
}

// PrepareShow must come before runModal, which blocks until the window is closed. The window is on
// the stack, so its destructor has emptied the module's hook by the time the caller gets the
// result.
ui::DialogResult ShowKalkulationWindow(TDatenModulSorvantaKalk& kalk, PrecalcRun& run,
                                       const QString& caption, bool newHead, db::Table& belege,
                                       int priceDecimals, QWidget* parent) {
    TFormKalkulationSorvanta form(kalk, run, belege, priceDecimals, parent);
    form.PrepareShow(newHead);
    form.setWindowTitle(caption);
    return ui::runModal(form);
}

}  // namespace vx::production
