/*
 * Builds the form for the surcharge models of DSAZZuschlag, with one row of bound edits for each
 * of three groups of days. The constructor does all the work; the rest of the behaviour comes from
 * AZListForm.
 */
#include "worktime/forms/TFormAZZuschlag.h"

#include "platform/ui/DbEdit.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <QGridLayout>
#include <QLabel>

namespace vx::worktime {

TFormAZZuschlag::TFormAZZuschlag(TDatenModulArbeitszeit& az, QWidget* parent)
    : AZListForm(
          QStringLiteral("TFormAZZuschlag"), &az.DSAZZuschlag,
          [] {
              shell::ListFormSettings s;
              s.helpCode = 1310;
              s.objectText = QStringLiteral("diesen Zuschlag");
              s.askTwice = true;
              s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
              s.keyFocusOnGridEdit = true;
              return s;
          }(),
          parent) {
    setWindowTitle(QStringLiteral("Zuschlag"));
    QGridLayout* k = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    setKeyEdit(addEdit(k, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                       QStringLiteral("EditIDa")));
    addEdit(k, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    QGridLayout* z =
        addPanelGroup(QStringLiteral(" Zuschläge "), QStringLiteral("GroupBoxZuschlag"));
    const QStringList bands = {"Montag bis Freitags", "Samstags", "Sonn- und Feiertags"};
    // The number n is the suffix of the field names and the row is n - 1: Saturdays are n = 2, in
    // row 1, with ZeitBis2, ZeitAb2 and Zuschlag2. The order of the bands is therefore fixed by
    // the stored fields.
    for (int n = 1; n <= 3; ++n) {
        const QString s = QString::number(n);
        const int row = n - 1;
        z->addWidget(new QLabel(bands[row], z->parentWidget()), row, 0);
        // Each row describes two spans, from 00:00 to ZeitBis and from ZeitAb to 24:00, which
        // share one percentage.
        timeKeys(addEdit(z, row, 1, QStringLiteral("00:00 bis"), QStringLiteral("ZeitBis") + s,
                         QStringLiteral("EditZeitBis") + s));
        timeKeys(addEdit(z, row, 3, QStringLiteral("und"), QStringLiteral("ZeitAb") + s,
                         QStringLiteral("EditZeitAb") + s));
        z->addWidget(new QLabel(QStringLiteral("bis 24:00 Uhr"), z->parentWidget()), row, 5);
        // The surcharge is a percentage and not a time, so this edit does not go through timeKeys.
        addEdit(z, row, 6, QStringLiteral("Zuschlag [%]"), QStringLiteral("Zuschlag") + s,
                QStringLiteral("EditZuschlag") + s);
    }
    setGridColumns({{"IDa", 60, "Kennung"}, {"Bezeichnung", 300, "Bezeichnung"}});
    finishCreate();
}

}  // namespace vx::worktime
