/*
 * Builds the country form over the data module's country table, with a panel of bound fields, a
 * grid, and a pick button and a clear button each for currency and print option. The constructor
 * creates the widgets, connects them and ends with finishCreate(). A pick button opens another
 * list and hands the choice to a field of the country record, and data changes then decide which
 * clear buttons are enabled. Picking a print option goes through the shared pick list, whose
 * selected kind showList() remembers and formClose() puts back.
 */
#include "shell/lists/forms/TFormLaender.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbText.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/Picker.h"
#include "shell/lists/forms/TFormWaehrungen.h"
#include "shell/lists/forms/Waehlen.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings laenderListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9600;
    s.objectText = QStringLiteral("diese Länderkennung");
    s.saveQuestionNew = QStringLiteral("Neue Länderkennung speichern?");
    s.designSize = {600, 520};
    return s;
}

// The grid's parent widget becomes the button's parent, so Qt deletes the button together with the
// panel. The cell may be empty: itemAtPosition() then returns null and nothing is deleted.
QToolButton* button(QGridLayout* g, const char* name, const QString& text, int row, int column) {
    auto* b = new QToolButton(g->parentWidget());
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    // The button takes the place of the combo's label.
    if (QLayoutItem* item = g->itemAtPosition(row, column))
        delete item->widget();
    // QGridLayout accepts several widgets in one cell and would lay them over each other, so the
    // old one has to be gone before this call.
    g->addWidget(b, row, column);
    return b;
}

}  // namespace

// The data module must exist before this form is created, because its pointer is used here without
// a check.
TFormLaender::TFormLaender(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormLaender"),
                      DatenModul()->dataSource(DatenModul()->TLaender), laenderListSettings(),
                      parent) {
    setWindowTitle(QStringLiteral("Länder"));
    TDatenModul* dm = DatenModul();
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    // The lambda reads ButtonWaehrungen when it runs, not when it is created, so the button may
    // follow the combo. It has to follow it, because button() replaces the label that addLookup()
    // puts into cell (1, 0).
    ComboBoxWaehrung = addLookup(
        g, 1, 0, QString(), QStringLiteral("WaehrungIDa"), QStringLiteral("ComboBoxWaehrung"),
        dm->dataSource(dm->TWaehrungen), QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"),
        [this] { ButtonWaehrungen->click(); });
    ButtonWaehrungen = button(g, "ButtonWaehrungen", QStringLiteral("Währung"), 1, 0);
    ButtonDelWaehrungIDa = button(g, "ButtonDelWaehrungIDa", QStringLiteral("X"), 1, 2);
    ButtonDelWaehrungIDa->setToolTip(QStringLiteral("Formular-Zuordnung entfernen"));
    addEdit(g, 2, 0, QStringLiteral("ISO 2stellig"), QStringLiteral("ISO2"),
            QStringLiteral("EditISO2"), true);
    addEdit(g, 2, 2, QStringLiteral("ISO 3stellig"), QStringLiteral("ISO3"),
            QStringLiteral("EditISO3"), true);
    addEdit(g, 3, 0, QStringLiteral("Nummer"), QStringLiteral("Nummer"),
            QStringLiteral("EditNummer"));
    g->addWidget(new QLabel(QStringLiteral("Kontinent"), g->parentWidget()), 3, 2);
    auto* kontinent = new vx::ui::DbComboBox(g->parentWidget());
    kontinent->setObjectName(QStringLiteral("ComboBoxKontinent"));
    // The choices are fixed in code and do not come from a table, so another continent needs
    // another entry here.
    kontinent->addItems({QStringLiteral("Afrika"), QStringLiteral("Amerika"),
                         QStringLiteral("Asien"), QStringLiteral("Australien"),
                         QStringLiteral("Europa")});
    kontinent->setDataSource(dataSource());
    kontinent->setDataField(QStringLiteral("Kontinent"));
    g->addWidget(kontinent, 3, 3);
    addCheck(g, 4, 0, QStringLiteral("EU-Land"), QStringLiteral("EGLand"),
             QStringLiteral("CheckBoxEGLand"));
    addCheck(g, 4, 2, QStringLiteral("Sonderland"), QStringLiteral("SonderLand"),
             QStringLiteral("CheckBoxSonderLand"));
    ComboBoxDruckOption = addLookup(
        g, 5, 0, QString(), QStringLiteral("OptionIDa"), QStringLiteral("ComboBoxDruckOption"),
        dm->dataSource(dm->TELLink), QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"),
        [this] { ButtonOptionIDa->click(); });
    // The same 25 is passed to pickInputListKey() in the click handler below. Change both
    // together, or the combo and its picker work on different lists.
    bindInputListCombo(ComboBoxDruckOption, 25);
    ButtonOptionIDa = button(g, "ButtonOptionIDa", QStringLiteral("Druck-Option"), 5, 0);
    auto* text = new vx::ui::DbText(g->parentWidget());
    text->setObjectName(QStringLiteral("DBTextOption"));
    text->setDataSource(dataSource());
    text->setDataField(QStringLiteral("OptionText"));
    g->addWidget(text, 5, 2);
    ButtonDelOptionIDa = button(g, "ButtonDelOptionIDa", QStringLiteral("X"), 5, 3);
    ButtonDelOptionIDa->setToolTip(QStringLiteral("Formular-Zuordnung entfernen"));

    // The picker has to run first, because the next statement reads the choice from the static
    // TFormWaehrungen::TakeResult. isEditing() is asked at the time of the click, so the picker
    // gets the current state of the record.
    vx::ui::connectGuarded(ButtonWaehrungen, &QToolButton::clicked, this, [this] {
        WaehrungWaehlen(ButtonWaehrungen, isEditing());
        vx::shell::uebernehmeAuswahl(*table(), QStringLiteral("WaehrungIDa"),
                                     TFormWaehrungen::TakeResult);
    });
    vx::ui::connectGuarded(ButtonOptionIDa, &QToolButton::clicked, this, [this] {
        pickInputListKey(25, 1, QStringLiteral("Druck-Optionen"), false,
                         QStringLiteral("OptionIDa"));
    });
    vx::ui::connectGuarded(ButtonDelWaehrungIDa, &QToolButton::clicked, this,
                           [this] { clearFieldWhileEditing(QStringLiteral("WaehrungIDa")); });
    vx::ui::connectGuarded(ButtonDelOptionIDa, &QToolButton::clicked, this,
                           [this] { clearFieldWhileEditing(QStringLiteral("OptionIDa")); });
    // A null field is treated as a change that may affect the whole record, so it refreshes the
    // buttons too. Of the single fields only the two with a clear button matter. The connection is
    // made after both buttons exist, since updateClearButtons() uses them without a check.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (!f || f->fieldName() == QStringLiteral("WaehrungIDa") ||
            f->fieldName() == QStringLiteral("OptionIDa"))
            updateClearButtons();
    });

    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 220, "Bezeichnung"},
                    {"WaehrungIDa", 60, "Währung"},
                    {"ISO2", 50, "ISO"},
                    {"Kontinent", 90, "Kontinent"}});
    finishCreate();
}

// A clear button is enabled exactly when its field has text. With "EUR" in WaehrungIDa and an
// empty OptionIDa, the currency can be cleared and the print option cannot.
void TFormLaender::updateClearButtons() {
    ButtonDelWaehrungIDa->setEnabled(
        !vx::shell::fieldText(table(), QStringLiteral("WaehrungIDa")).isEmpty());
    ButtonDelOptionIDa->setEnabled(
        !vx::shell::fieldText(table(), QStringLiteral("OptionIDa")).isEmpty());
}

// The selected kind is read at each showing, before the user can open a picker from this form, so
// formClose() restores what was set at that time.
void TFormLaender::showList() {
    previousSelectArt_ = vx::shell::eingabeListen().EingabeListeSelectArt;
    updateClearButtons();
}

// Without this step the shared pick list would stay on the kind last chosen through this form.
void TFormLaender::formClose() {
    vx::shell::SetEingabeListeArt(*DatenModul(), previousSelectArt_);
}
