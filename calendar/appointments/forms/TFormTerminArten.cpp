/*
 * Builds the window for appointment types on top of a generic list form: edits and check boxes are
 * bound to table columns by name, while the two combo boxes for Farbe and Signal are wired by
 * hand. A choice in a combo box goes into the table while editing, and the data source's change
 * signal brings stored values back through listenZeigen. ShowFormTerminArten sets the mode, runs
 * the form modally and hands back the code taken.
 */
#include "calendar/appointments/forms/TFormTerminArten.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/forms/TerminListen.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/WindowService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace vx::calendar {

namespace {

shell::ListFormSettings artenSettings() {
    shell::ListFormSettings s;
    s.helpCode = 220;
    s.objectText = QStringLiteral("diese Termin-Art");
    s.saveQuestionNew = QStringLiteral("Neue Termin-Art speichern?");
    s.designSize = {560, 480};
    return s;
}

}  // namespace

TFormTerminArten::TFormTerminArten(TDatenModulTermin& modul, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormTerminArten"), modul.DSTerminArten.get(),
                      artenSettings(), parent),
      modul_(modul) {
    setWindowTitle(QStringLiteral("Termin-Arten"));
    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    ui::DbEdit* kennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                                  QStringLiteral("EditKennung"), true);
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    g->addWidget(new QLabel(QStringLiteral("Drucken auf"), g->parentWidget()), 2, 0);
    addCheck(g, 2, 1, QStringLiteral("Tasche"), QStringLiteral("DruckTasche"),
             QStringLiteral("CheckBoxT"));
    addCheck(g, 2, 2, QStringLiteral("Auftragsbestätigung"), QStringLiteral("DruckAB"),
             QStringLiteral("CheckBoxAB"));
    addCheck(g, 3, 1, QStringLiteral("Hervorheben"), QStringLiteral("Hervorheben"),
             QStringLiteral("CheckBoxHervorheben"));
    addCheck(g, 3, 2, QStringLiteral("Statistik"), QStringLiteral("Statistik"),
             QStringLiteral("CheckBoxStatistik"));
    ComboBoxFarbe = new QComboBox(g->parentWidget());
    ComboBoxFarbe->setObjectName(QStringLiteral("ComboBoxFarbe"));
    ComboBoxSignal = new QComboBox(g->parentWidget());
    ComboBoxSignal->setObjectName(QStringLiteral("ComboBoxSignal"));
    g->addWidget(new QLabel(QStringLiteral("Farbe"), g->parentWidget()), 4, 0);
    g->addWidget(ComboBoxFarbe, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Signal"), g->parentWidget()), 5, 0);
    g->addWidget(ComboBoxSignal, 5, 1);
    // Makes the handler for one column. It keeps only the pointer to the column name, so the name
    // must outlive the form, as a string literal does. The item's index itself is the stored
    // value, so the order of the combo entries must not change under existing records.
    const auto waehlen = [this](const char* field) {
        return [this, field](int item) {
            if (isEditing())
                table()->fieldByName(QString::fromLatin1(field)).setValue(item);
            else
                listenZeigen();  // while browsing the list shows the stored value
        };
    };
    // activated fires on a user's choice only, not on setCurrentIndex, so showing a stored value
    // in listenZeigen never writes it back.
    ui::connectGuarded(ComboBoxFarbe, &QComboBox::activated, this, waehlen("Farbe"));
    ui::connectGuarded(ComboBoxSignal, &QComboBox::activated, this, waehlen("Signal"));
    // A call without a field is taken as a change of the whole record and refreshes both boxes; a
    // change of another column is ignored.
    connect(modul.DSTerminArten.get(), &db::DataSource::dataChanged, this, [this](db::Field* f) {
        if (!f || f->fieldName() == u"Farbe" || f->fieldName() == u"Signal")
            listenZeigen();
    });
    setKeyEdit(kennung);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 200, "Bezeichnung"},
                    {"DruckAB", 80, "Bestätignung"},
                    {"DruckTasche", 60, "Tasche"},
                    {"Hervorheben", 80, "Hervorheben"},
                    {"Statistik", 60, "Statistik"}});
    finishCreate();
}

void TFormTerminArten::listenZeigen() {
    db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    // An index outside the list falls back to entry 0: with 8 entries, 7 stays 7, while 8 and -1
    // show entry 0. The stored value is left as it is.
    const auto item = [t](const char* field, const QComboBox* c) {
        const int n = t->fieldByName(QString::fromLatin1(field)).asInteger();
        return n >= 0 && n < c->count() ? n : 0;
    };
    ComboBoxFarbe->setCurrentIndex(item("Farbe", ComboBoxFarbe));
    ComboBoxSignal->setCurrentIndex(item("Signal", ComboBoxSignal));
}

// The combo boxes are filled first because listenZeigen checks the stored index against their
// count; with empty lists no value could be shown.
void TFormTerminArten::showList() {
    FillColourCombo(*ComboBoxFarbe);
    FillSignalCombo(*ComboBoxSignal);
    if (table() && table()->isOpen())
        table()->refresh();
    listenZeigen();
}

// Uses both boxes without a null check, so it may run only after the constructor has made them.
void TFormTerminArten::stateChanged() {
    ComboBoxFarbe->setEnabled(isEditing());
    ComboBoxSignal->setEnabled(isEditing());
}

// Mode and title are set on each call, since the same form can be passed again in the other mode.
QString ShowFormTerminArten(TFormTerminArten& form, bool waehlen) {
    form.setTakeMode(waehlen);
    form.setWindowTitle(waehlen ? QStringLiteral("Termin-Art auswählen")
                                : QStringLiteral("Termin-Arten"));
    ui::runModal(form);
    // TakeResult is static and may hold an earlier choice, so without choose mode an empty string
    // is returned instead.
    return waehlen ? TFormTerminArten::TakeResult : QString();
}

}  // namespace vx::calendar
