/*
 * Maintains the rounding rules of DSAZRundung, each with a start date, and finds the rule for a
 * date typed in the toolbar. The values and limits are bound controls, while the four rounding
 * kinds are plain combo boxes that the form fills and stores itself. Each combo carries its field
 * name as a property: the handler set up in kindCombo writes the choice to that field, and
 * showKinds reads it back after record and state changes. Return in the toolbar's date edit runs
 * through memberKeyDown to JumpToDate.
 */
#include "worktime/forms/TFormAZRundung.h"

#include "core/tools/DateTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace vx::worktime {

TFormAZRundung::TFormAZRundung(TDatenModulArbeitszeit& az, QWidget* parent)
    : AZListForm(
          QStringLiteral("TFormAZRundung"), &az.DSAZRundung,
          [] {
              shell::ListFormSettings s;
              s.helpCode = 860;
              s.objectText = QStringLiteral("diese Rundungswerte");
              s.askTwice = true;
              s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
              s.gridTakes = false;
              s.designSize = {600, 560};
              s.keyFocusOnGridEdit = true;
              return s;
          }(),
          parent) {
    setWindowTitle(QStringLiteral("Arbeitszeit Rundung"));
    // This edit is bound to no field; it only holds the date to search for.
    EditDatum = new QLineEdit(ToolBar1);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditDatum->setMaximumWidth(90);
    ToolBar1->addWidget(EditDatum);

    QGridLayout* k = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    QWidget* box = k->parentWidget();
    setKeyEdit(addEdit(k, 0, 0, QStringLiteral("ab Datum"), QStringLiteral("DatumAb"),
                       QStringLiteral("EditDatumAb")));
    k->addWidget(new QLabel(QStringLiteral("Rundungsart"), box), 1, 1);
    k->addWidget(new QLabel(QStringLiteral("Rundungswert [Minuten]"), box), 1, 2, 1, 4);
    ComboBoxZeitVonArt =
        kindCombo(k, 2, QStringLiteral("Anfangszeit"), "ZeitVonArt", "ComboBoxZeitVonArt");
    // A clock time has two values, inside and outside a limit. The asterisk points to the radio
    // groups further down, which say whether the flexitime or the core time limit is meant.
    addEdit(k, 2, 2, QStringLiteral("innerhalb*"), QStringLiteral("ZeitVonWertIG"),
            QStringLiteral("EditZeitVonWertIG"));
    addEdit(k, 2, 4, QStringLiteral("außerhalb*"), QStringLiteral("ZeitVonWertAG"),
            QStringLiteral("EditZeitVonWertAG"));
    ComboBoxZeitBisArt =
        kindCombo(k, 3, QStringLiteral("Endzeit"), "ZeitBisArt", "ComboBoxZeitBisArt");
    addEdit(k, 3, 2, QStringLiteral("innerhalb*"), QStringLiteral("ZeitBisWertIG"),
            QStringLiteral("EditZeitBisWertIG"));
    addEdit(k, 3, 4, QStringLiteral("außerhalb*"), QStringLiteral("ZeitBisWertAG"),
            QStringLiteral("EditZeitBisWertAG"));
    // The clock-out into a break is rounded by the "Bis" rule, the clock-in after it by "Von".
    ComboBoxPauseBisArt =
        kindCombo(k, 4, QStringLiteral("Beginn der Pause"), "PauseBisArt", "ComboBoxPauseBisArt");
    // Breaks have a single rounding value, so the caption stays empty and the columns for the
    // outside value are left free.
    addEdit(k, 4, 2, QString(), QStringLiteral("PauseBisWert"), QStringLiteral("EditPauseBisWert"));
    ComboBoxPauseVonArt =
        kindCombo(k, 5, QStringLiteral("Ende der Pause"), "PauseVonArt", "ComboBoxPauseVonArt");
    addEdit(k, 5, 2, QString(), QStringLiteral("PauseVonWert"), QStringLiteral("EditPauseVonWert"));
    const QStringList grenzen = {QStringLiteral("Gleitzeitgrenze"),
                                 QStringLiteral("Kernarbeitszeitgrenze")};
    // The limit is stored from 0 ("0" flexitime, "1" core time), unlike the rounding kinds, which
    // are stored from 1.
    ui::DbRadioGroup* anfang =
        addRadio(box, QStringLiteral(" * Rundung der Anfangszeit "), QStringLiteral("RundenAnfang"),
                 QStringLiteral("RadioGroupRundenAnfang"), grenzen, {"0", "1"});
    ui::DbRadioGroup* ende =
        addRadio(box, QStringLiteral(" * Rundung der Endzeit "), QStringLiteral("RundenEnde"),
                 QStringLiteral("RadioGroupRundenEnde"), grenzen, {"0", "1"});
    k->addWidget(anfang, 6, 0, 1, 3);
    k->addWidget(ende, 6, 3, 1, 3);
    setGridColumns({{"DatumAb", 100, "ab Datum"}});
    finishCreate();
    // Only record changes need a connection here; state changes reach showKinds through the
    // stateChanged override.
    connect(dataSource(), &db::DataSource::dataChanged, this, [this] { showKinds(); });
}

QComboBox* TFormAZRundung::kindCombo(QGridLayout* grid, int row, const QString& label,
                                     const char* field, const char* name) {
    QWidget* box = grid->parentWidget();
    grid->addWidget(new QLabel(label, box), row, 0);
    auto* c = new QComboBox(box);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(
        {QStringLiteral("aufrunden"), QStringLiteral("abrunden"), QStringLiteral("kaufmännisch")});
    // The field name travels with the combo, so that the handler below and showKinds serve all
    // four combos with the same code.
    c->setProperty("field", QString::fromLatin1(field));
    grid->addWidget(c, row, 1);
    // The activated signal comes only from a choice by the user. The setCurrentIndex calls in
    // showKinds do not raise it, so showing a record never writes to it. The first item,
    // "aufrunden", has index 0 and is stored as 1.
    ui::connectGuarded(c, &QComboBox::activated, this, [this, c](int item) {
        if (isEditing())
            table()->fieldByName(c->property("field").toString()).setAsInteger(item + 1);
    });
    return c;
}

// Brings all four combos in line with the record, and lets them be used only while it is edited.
void TFormAZRundung::showKinds() {
    db::Table* t = table();
    const bool open = t && t->isOpen();
    for (QComboBox* c :
         {ComboBoxZeitVonArt, ComboBoxZeitBisArt, ComboBoxPauseBisArt, ComboBoxPauseVonArt}) {
        c->setEnabled(isEditing());
        const int v = open ? t->fieldByName(c->property("field").toString()).asInteger() : 0;
        // A stored 2 selects index 1, "abrunden". A value outside 1 to 3, or a closed table, gives
        // -1, which leaves the combo without a selection instead of showing a wrong kind.
        c->setCurrentIndex(v >= 1 && v <= 3 ? v - 1 : -1);
    }
}

void TFormAZRundung::stateChanged() {
    showKinds();
}

void TFormAZRundung::showList() {
    AZListForm::showList();
    // The refresh comes before showKinds, so the combos show the values just read again.
    if (db::Table* t = table(); t && t->isOpen())
        t->refresh();
    showKinds();
}

// Only Return or Enter with the focus in the toolbar's date edit is taken; other keys are reported
// as not handled and go their usual way.
bool TFormAZRundung::memberKeyDown(QKeyEvent& event) {
    if (focusWidget() != EditDatum ||
        (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter))
        return false;
    JumpToDate(EditDatum->text());
    return true;
}

// Text that is no date, a closed table or a record being edited leaves the position alone; a jump
// during editing would move away from the unfinished record. With rules starting in January and
// July, a day in May leads to the January rule.
void TFormAZRundung::JumpToDate(const QString& text) {
    const std::optional<QDate> d = core::TextToDate(text);
    db::Table* t = table();
    if (!d || !t || !t->isOpen() || isEditing())
        return;
    t->findNearest({*d});
}

}  // namespace vx::worktime
