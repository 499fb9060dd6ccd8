/*
 * Builds the delivery terms form: key, description, a shipping check box and a print option that
 * is picked from the shared list. The constructor creates and binds all widgets, registers the key
 * edit and the grid columns, and then calls finishCreate(). The print option can be chosen through
 * its button or the combo, and both end in the same click handler. Around each showing, showList()
 * and formClose() save and restore the kind selected in the shared pick list.
 */
#include "shell/lists/forms/TFormLieferbedingungen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbText.h"
#include "shell/lists/InputLists.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings lieferbedingungenListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9670;
    s.objectText = QStringLiteral("diese Lieferbedingung");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {560, 440};
    return s;
}

}  // namespace

TFormLieferbedingungen::TFormLieferbedingungen(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormLieferbedingungen"),
                      DatenModul()->dataSource(DatenModul()->TLieferbedingungen),
                      lieferbedingungenListSettings(), parent) {
    setWindowTitle(QStringLiteral("Lieferbedingungen"));
    TDatenModul* dm = DatenModul();
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    auto* versand = addCheck(g, 2, 0, QStringLiteral("Versand"), QStringLiteral("Versand"),
                             QStringLiteral("CheckBoxVersand"));
    // The field works with the texts "1" and "0", so the check box is told which text stands for
    // each state.
    versand->setValueChecked(QStringLiteral("1"));
    versand->setValueUnchecked(QStringLiteral("0"));
    ButtonOptionIDa = new QToolButton(g->parentWidget());
    ButtonOptionIDa->setObjectName(QStringLiteral("ButtonOptionIDa"));
    ButtonOptionIDa->setText(QStringLiteral("Druck-Option"));
    // The combo's callback only clicks the button, so the picker call exists once, in the button's
    // handler below.
    ComboBoxDruckOption = addLookup(
        g, 3, 0, QString(), QStringLiteral("OptionIDa"), QStringLiteral("ComboBoxDruckOption"),
        dm->dataSource(dm->TELLink), QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"),
        [this] { ButtonOptionIDa->click(); });
    // This number has to match the first argument of pickInputListKey() below, so that the combo
    // lists the same entries the picker offers.
    bindInputListCombo(ComboBoxDruckOption, 25);
    // The label goes before the button is added, otherwise both would sit in cell (3, 0). The item
    // is used without a null check, so this depends on addLookup() filling that cell even for an
    // empty caption. The row must follow the one given to addLookup().
    delete g->itemAtPosition(3, 0)->widget();  // the button is the combo's label
    g->addWidget(ButtonOptionIDa, 3, 0);
    auto* text = new vx::ui::DbText(g->parentWidget());
    text->setObjectName(QStringLiteral("DBTextOption"));
    text->setDataSource(dataSource());
    text->setDataField(QStringLiteral("OptionText"));
    g->addWidget(text, 3, 2);
    ButtonDelOptionIDa = new QToolButton(g->parentWidget());
    ButtonDelOptionIDa->setObjectName(QStringLiteral("ButtonDelOptionIDa"));
    ButtonDelOptionIDa->setText(QStringLiteral("X"));
    ButtonDelOptionIDa->setToolTip(QStringLiteral("Formular-Zuordnung entfernen"));
    g->addWidget(ButtonDelOptionIDa, 3, 3);
    vx::ui::connectGuarded(ButtonOptionIDa, &QToolButton::clicked, this, [this] {
        pickInputListKey(25, 1, QStringLiteral("Druck-Optionen"), false,
                         QStringLiteral("OptionIDa"));
    });
    vx::ui::connectGuarded(ButtonDelOptionIDa, &QToolButton::clicked, this,
                           [this] { clearFieldWhileEditing(QStringLiteral("OptionIDa")); });

    setKeyEdit(EditKennung);
    // The grid reads the shipping state from VersandGrid, while the check box is bound to Versand,
    // so the two columns of the table must both exist.
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 260, "Bezeichnung"},
                    {"VersandGrid", 50, "Versand"},
                    {"OptionText", 120, "Druck-Option"}});
    finishCreate();
}

// Remembers the kind afresh at each showing, since other forms may have selected another one in
// between.
void TFormLieferbedingungen::showList() {
    previousSelectArt_ = vx::shell::eingabeListen().EingabeListeSelectArt;
}

// Hands the shared pick list back with the kind it had when this form was shown, whatever was
// picked here.
void TFormLieferbedingungen::formClose() {
    vx::shell::SetEingabeListeArt(*DatenModul(), previousSelectArt_);
}
