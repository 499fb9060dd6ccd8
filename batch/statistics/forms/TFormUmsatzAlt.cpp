/*
 * Builds an editing list over the turnover source passed in: a group of edits and a grid that show
 * the same fields of a record. The constructor does all the work in a fixed order: the settings go
 * to the base form, then come the edits, the key edit and the grid columns, and finishCreate
 * closes the setup.
 */
#include "batch/statistics/forms/TFormUmsatzAlt.h"

#include "platform/ui/DbEdit.h"

#include <QGridLayout>

namespace vx::batch::statistics {

namespace {

// Narrow strings in UTF-8, so they have to be read with fromUtf8 or the umlaut of March breaks.
const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

shell::ListFormSettings altSettings() {
    shell::ListFormSettings s;
    s.helpCode = 16100;
    s.objectText = QStringLiteral("diesen Umsatz");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.fixedWidth = false;
    s.designSize = {620, 480};
    s.flexibleColumn = -1;
    return s;
}

}  // namespace

TFormUmsatzAlt::TFormUmsatzAlt(db::DataSource* umsatz, QWidget* parent)
    : ListForm(QStringLiteral("TFormUmsatzAlt"), umsatz, altSettings(), parent) {
    setWindowTitle(QStringLiteral("Alt-Umsätze"));
    QGridLayout* g = addPanelGroup(QStringLiteral(" Umsatz "), QStringLiteral("GroupBoxUmsatz"));
    EditJahr = addEdit(g, 0, 0, QStringLiteral("Jahr"), QStringLiteral("Jahr"),
                       QStringLiteral("EditJahr"));
    // The first half-year fills rows 1 to 6 from column 0, the second the same rows from column 2.
    // Field names count from 1: m = 7 gives August in row 2, column 2, bound to Monat8.
    for (int m = 0; m < 12; ++m)
        addEdit(g, 1 + m % 6, m < 6 ? 0 : 2, QString::fromUtf8(kMonate[m]),
                QStringLiteral("Monat%1").arg(m + 1), QStringLiteral("EditMonat%1").arg(m + 1));
    EditSumme = addEdit(g, 7, 0, QStringLiteral("Summe"), QStringLiteral("Summe"),
                        QStringLiteral("EditSumme"));
    // The total follows from the months, so it is shown here but cannot be typed.
    EditSumme->setReadOnly(true);
    setKeyEdit(EditJahr);
    setGridColumns({{"Jahr", 50, "Jahr"},
                    {"Summe", 90, "Summe"},
                    {"Monat1", 70, "Januar"},
                    {"Monat2", 70, "Februar"},
                    {"Monat3", 70, "März"},
                    {"Monat4", 70, "April"},
                    {"Monat5", 70, "Mai"},
                    {"Monat6", 70, "Juni"},
                    {"Monat7", 70, "Juli"},
                    {"Monat8", 70, "August"},
                    {"Monat9", 70, "September"},
                    {"Monat10", 70, "Oktober"},
                    {"Monat11", 70, "November"},
                    {"Monat12", 70, "Dezember"}});
    finishCreate();
}

}  // namespace vx::batch::statistics
