/*
 * Builds the form that maintains the flexitime limit records of DSAZGrenzen on top of AZListForm.
 * The constructor is all there is: it hands the settings and the data source to the base, fills
 * two panel groups with controls bound to fields by name, declares the grid columns and calls
 * finishCreate last. Loading, saving and deleting are left to the base.
 */
#include "worktime/forms/TFormAZGrenzen.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <QGridLayout>
#include <QLabel>

namespace vx::worktime {

TFormAZGrenzen::TFormAZGrenzen(TDatenModulArbeitszeit& az, QWidget* parent)
    : AZListForm(
          QStringLiteral("TFormAZGrenzen"), &az.DSAZGrenzen,
          [] {
              shell::ListFormSettings s;
              s.helpCode = 1320;
              s.objectText = QStringLiteral("diese Grenzen");
              s.askTwice = true;
              s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
              s.keyFocusOnGridEdit = true;
              return s;
          }(),
          parent) {
    setWindowTitle(QStringLiteral("Grenzen"));
    QGridLayout* k = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    setKeyEdit(addEdit(k, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                       QStringLiteral("EditIDa")));
    addEdit(k, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    QGridLayout* g = addPanelGroup(QStringLiteral(" Grenzen "), QStringLiteral("GroupBoxGrenzen"));
    // addPanelGroup hands back only the layout. Its parent widget is the group box, which has to
    // own the labels and the radio group created below.
    QWidget* box = g->parentWidget();
    addEdit(g, 0, 0, QStringLiteral("untere Grenze"), QStringLiteral("GrenzeUnten"),
            QStringLiteral("EditGrenzeUnten"));
    g->addWidget(new QLabel(QStringLiteral("Stunden"), box), 0, 2);
    addEdit(g, 1, 0, QStringLiteral("obere Grenze"), QStringLiteral("GrenzeOben"),
            QStringLiteral("EditGrenzeOben"));
    g->addWidget(new QLabel(QStringLiteral("Stunden"), box), 1, 2);
    // The two limits are labelled in hours, but this unit is entered as hh:mm, so its edit also
    // goes through timeKeys.
    timeKeys(addEdit(g, 2, 0, QStringLiteral("Verwertungseinheit"),
                     QStringLiteral("VerwertungsEinheit"),
                     QStringLiteral("EditVerwertungsEinheit")));
    g->addWidget(new QLabel(QStringLiteral("hh:mm"), box), 2, 2);
    // Captions and stored values are parallel lists: the first caption stands for "1" in
    // Verarbeitung, the second for "2". Reordering one list alone would change what existing
    // records mean.
    ui::DbRadioGroup* v =
        addRadio(box, QStringLiteral(" Verarbeitung "), QStringLiteral("Verarbeitung"),
                 QStringLiteral("RadioGroupVerarbeitung"),
                 {QStringLiteral("Mehrarbeit ausbezahlen (außer Gleitzeit unter Untergrenze)"),
                  QStringLiteral("Überstunden in Gleitzeit umwandeln (bis Gleitzeit-Obergrenze)")},
                 {QStringLiteral("1"), QStringLiteral("2")});
    g->addWidget(v, 3, 0, 1, 3);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 240, "Bezeichnung"},
                    {"GrenzeUnten", 60, "untere Grenze"},
                    {"GrenzeOben", 60, "obere Grenze"},
                    {"VerwertungsEinheit", 60, "Einheit"}});
    finishCreate();
}

}  // namespace vx::worktime
