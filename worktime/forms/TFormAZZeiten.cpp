/*
 * Maintains the working-time models of DSAZZeiten as a table of seven weekdays by nine time
 * columns. Field names and object names are put together from a column name and the day's digit, 1
 * for Monday to 7 for Sunday, and the constructor, timeEdit and FillFollowingDays all depend on
 * that pattern. The lookup key in a Monday edit goes through memberKeyDown to FillFollowingDays,
 * which asks for the last day and copies the value down the column.
 */
#include "worktime/forms/TFormAZZeiten.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace vx::worktime {

namespace {

// The time columns of a weekday row, left to right.
const char* const kZeitSpalten[] = {"SollStunden", "GleitZeitVon", "KernZeitVon",
                                    "KernZeitBis", "GleitZeitBis", "Pause1Von",
                                    "Pause1Bis",   "Pause2Von",    "Pause2Bis"};

shell::ListFormSettings zeitenSettings() {
    shell::ListFormSettings s;
    s.helpCode = 1300;
    s.objectText = QStringLiteral("diese Zeiten");
    s.askTwice = true;
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.designSize = {760, 560};
    s.keyFocusOnGridEdit = true;
    return s;
}

}  // namespace

TFormAZZeiten::TFormAZZeiten(TDatenModulArbeitszeit& az, QWidget* parent)
    : AZListForm(QStringLiteral("TFormAZZeiten"), &az.DSAZZeiten, zeitenSettings(), parent) {
    setWindowTitle(QStringLiteral("Arbeitszeiten"));
    QGridLayout* k = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    setKeyEdit(addEdit(k, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                       QStringLiteral("EditIDa")));
    addEdit(k, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));

    QGridLayout* z = addPanelGroup(QStringLiteral(" Zeiten "), QStringLiteral("GroupBoxZeiten"));
    QWidget* box = z->parentWidget();
    // The titles stand in the order of kZeitSpalten; a column moved in one list must be moved in
    // the other, or its heading will sit over the wrong field.
    const QStringList titles = {"Sollstunden", "Gleitzeit von", "Kernarbeitszeit",
                                "bis",         "Gleitzeit bis", "1. Pause",
                                "bis",         "2. Pause",      "bis"};
    for (int c = 0; c < titles.size(); ++c)
        z->addWidget(new QLabel(titles[c], box), 1, 2 * c + 1);
    // Each edit sits in an odd column, its (empty but for Monday's row name) label before it.
    addCheck(z, 0, 10, QStringLiteral("bezahlt"), QStringLiteral("Pause1Bezahlt"),
             QStringLiteral("CheckBoxPause1Bezahlt"));
    // Row 0 lies above the titles, and 14 is twice the index 7 of Pause2Von, so the box stands
    // over the start of the second break, as the box at 10 does for Pause1Von with index 5.
    addCheck(z, 0, 14, QStringLiteral("bezahlt"), QStringLiteral("Pause2Bezahlt"),
             QStringLiteral("CheckBoxPause2Bezahlt"));
    const QStringList days = {"Montags",  "Dienstags", "Mittwochs", "Donnerstags",
                              "Freitags", "Samstags",  "Sonntags"};
    // Monday takes row 2 and Sunday row 8, below the check boxes and the titles; row 9 is then
    // free for the half day.
    for (int d = 1; d <= 7; ++d) {
        for (int c = 0; c < 9; ++c) {
            // Column "GleitZeitVon" on day 3 gives the field GleitZeitVon3 and the object name
            // EditGleitZeitVon3, the name timeEdit searches for.
            const QString field = QString::fromLatin1(kZeitSpalten[c]) + QString::number(d);
            ui::DbEdit* e = addEdit(z, d + 1, 2 * c, c == 0 ? days[d - 1] : QString(), field,
                                    QStringLiteral("Edit") + field);
            e->setMaximumWidth(56);
            timeKeys(e);
        }
    }
    ui::DbEdit* halb = addEdit(z, 9, 0, QStringLiteral("halber Tag"), QStringLiteral("HalberTag"),
                               QStringLiteral("EditHalberTag"));
    halb->setMaximumWidth(56);
    timeKeys(halb);
    // The hint runs over columns 3 to 17, the last of which holds the edits of the ninth time
    // column.
    z->addWidget(new QLabel(QStringLiteral("(wenn leer, wird die Hälfte der Sollstunden eines "
                                           "Wochentages verwendet)"),
                            box),
                 9, 3, 1, 15);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 300, "Bezeichnung"},
                    {"SollStunden1", 48, "Mo"},
                    {"SollStunden2", 48, "Di"},
                    {"SollStunden3", 48, "Mi"},
                    {"SollStunden4", 48, "Do"},
                    {"SollStunden5", 48, "Fr"},
                    {"SollStunden6", 48, "Sa"},
                    {"SollStunden7", 48, "So"}});
    finishCreate();
}

// Finds the edit by the object name given in the constructor. An unknown column or a day outside 1
// to 7 gives a null pointer.
ui::DbEdit* TFormAZZeiten::timeEdit(const QString& column, int day) const {
    return findChild<ui::DbEdit*>(QStringLiteral("Edit") + column + QString::number(day));
}

// The digit 1 at the end is only a first filter; FillFollowingDays checks the full name. The key
// counts as handled once this filter is passed, even if nothing is filled, for instance outside
// editing.
bool TFormAZZeiten::memberKeyDown(QKeyEvent& event) {
    if (event.key() != ui::KeyLookup || event.modifiers() & Qt::ShiftModifier)
        return false;
    auto* edit = qobject_cast<ui::DbEdit*>(focusWidget());
    if (!edit || !edit->dataField().endsWith(QLatin1Char('1')) || edit->dataField() == u"IDa")
        return false;
    FillFollowingDays(edit);
    return true;
}

void TFormAZZeiten::FillFollowingDays(ui::DbEdit* edit) {
    const QString field = edit->dataField();
    bool monday = false;
    // The field must be exactly one of the time columns followed by 1, so another field whose name
    // happens to end in 1 is not spread over the week.
    for (const char* c : kZeitSpalten)
        monday = monday || field == QString::fromLatin1(c) + u'1';
    if (!monday || !isEditing())
        return;
    // The value is read from the field further down, not from the edit, so text still being typed
    // must reach the record first. If that fails, no question is asked and nothing is copied.
    if (!edit->link()->updateRecord())
        return;
    // Only the day's digit is cut off: "Pause1Von1" becomes "Pause1Von", keeping the number of the
    // break.
    const QString column = field.left(field.size() - 1);
    const ui::DialogResult r =
        ui::askWithButtons(QStringLiteral("Ausfüllen bis ..."), ui::MessageKind::Confirmation,
                           {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Ok,
                            ui::DialogResult::Cancel},
                           {QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                            QStringLiteral("Sonntag"), QString()});
    // The dialog results merely stand for the days on the buttons. Cancel, like any other result,
    // gives 0, and the loop starting at 2 then does not run.
    const int last = r == ui::DialogResult::Yes  ? 5
                     : r == ui::DialogResult::No ? 6
                     : r == ui::DialogResult::Ok ? 7
                                                 : 0;
    db::Table& t = *table();
    const db::Field& von = t.fieldByName(column + u'1');
    for (int d = 2; d <= last; ++d) {
        db::Field& f = t.fieldByName(column + QString::number(d));
        // An empty Monday empties the following days instead of writing 0, so "no time" stays
        // distinct from a time of zero. With 480 on Monday and Freitag chosen, days 2 to 5 get 480
        // while Saturday and Sunday keep their values.
        if (von.isNull())
            f.clear();
        else
            f.setAsInteger(von.asInteger());
    }
}

}  // namespace vx::worktime
