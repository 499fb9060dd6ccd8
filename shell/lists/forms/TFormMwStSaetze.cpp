/*
 * Builds the VAT rates form, with an old and a new rate, the date of the change, and the ledger
 * accounts that belong to both. The account rows are generated from a small table, which also
 * yields the widget names and the name of the neighbouring BU field. Each account lookup calls
 * FibuKontoWaehlen() with its own field, and that passes the field on to the account picker.
 * showList() adapts the form to the configured accounting interface, and stateChanged() locks the
 * number of an existing rate.
 */
#include "shell/lists/forms/TFormMwStSaetze.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/TDatenModulListen.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings mwStSaetzeListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9500;
    s.objectText = QStringLiteral("diesen MwSt-Satz");
    s.askTwice = true;
    s.saveQuestionNew = QStringLiteral("Neuen MwSt-Satz speichern?");
    s.designSize = {640, 600};
    return s;
}

const QString kNoInterface =
    QStringLiteral("In den Einstellungen den Mandanten ist keine Fibuschnittstelle ausgewählt!");

}  // namespace

TFormMwStSaetze::TFormMwStSaetze(QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormMwStSaetze"),
                     DatenModul()->dataSource(DatenModul()->TMwStSaetze), mwStSaetzeListSettings(),
                     parent) {
    setWindowTitle(QStringLiteral("Umsatzsteuersätze"));
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Nummer"), QStringLiteral("ID"),
                          QStringLiteral("EditKennung"));
    addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    addEdit(g, 1, 0, QStringLiteral("Satz"), QStringLiteral("MwStSatzAlt"),
            QStringLiteral("EditMwStSatzAlt"));
    addEdit(g, 1, 2, QStringLiteral("ab Datum"), QStringLiteral("AbDatum"),
            QStringLiteral("EditAbDatum"));
    addEdit(g, 2, 0, QStringLiteral("Satz neu"), QStringLiteral("MwStSatzNeu"),
            QStringLiteral("EditMwStSatzNeu"));

    QGridLayout* k = addPanelGroup(QStringLiteral(" Fibu-Konten "), QStringLiteral("GroupBoxFibu"));
    ButtonFibuKonten = new QToolButton(k->parentWidget());
    ButtonFibuKonten->setObjectName(QStringLiteral("ButtonFibuKonten"));
    ButtonFibuKonten->setText(QStringLiteral("Einkauf"));
    k->addWidget(ButtonFibuKonten, 0, 0);
    vx::ui::connectGuarded(ButtonFibuKonten, &QToolButton::clicked, this,
                           [this] { FibuKontoWaehlen(QStringLiteral("FiBuKontoEK")); });
    // Without the list data module this is null, and the lookups below are created with a null
    // list source.
    vx::db::DataSource* konten = DatenModulListen() ? DatenModulListen()->DSFibuKonten : nullptr;
    // One entry makes one grid row. The field name also forms the object names: "FiBuKontoEK"
    // gives "ComboBoxFiBuKontoEK" and "EditFiBuKontoEKBU", so renaming a field here renames its
    // widgets too.
    const struct {
        const char* label;
        const char* field;
    } accounts[] = {{"Einkauf", "FiBuKontoEK"},           {"Verkauf", "FiBuKontoVK"},
                    {"Einkauf neu", "FiBuKontoEKNeu"},    {"Verkauf neu", "FiBuKontoVKNeu"},
                    {"Skonto EK", "FiBuSkontoEK"},        {"Skonto VK", "FiBuSkontoVK"},
                    {"Skonto EK neu", "FiBuSkontoEKNeu"}, {"Skonto VK neu", "FiBuSkontoVKNeu"}};
    // Row 0 is taken by the button. The eight accounts fill rows 1 to 8, which leaves row at 9 for
    // the tax rate numbers after the loop.
    int row = 1;
    for (const auto& a : accounts) {
        const QString field = QString::fromLatin1(a.field);
        // The callback captures field by value, because the variable ends with each pass of the
        // loop while the callback lives on with the combo.
        addLookup(k, row, 0, QString::fromUtf8(a.label), field, QStringLiteral("ComboBox") + field,
                  konten, QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"),
                  [this, field] { FibuKontoWaehlen(field); });
        // "FiBuKontoEKNeu" keeps its key in "FiBuKontoEKBUNeu".
        QString bu = field;
        // The suffix "Neu" has three characters and must stay at the end: "FiBuSkontoVKNeu" has
        // 15, so "BU" goes in at 12 and gives "FiBuSkontoVKBUNeu". Names without the suffix just
        // get "BU" appended.
        if (bu.endsWith(QStringLiteral("Neu")))
            bu.insert(bu.size() - 3, QStringLiteral("BU"));
        else
            bu += QStringLiteral("BU");
        addEdit(k, row, 2, QStringLiteral("BU"), bu, QStringLiteral("Edit") + bu);
        ++row;
    }
    EditSteuersatznummer =
        addEdit(k, row, 0, QStringLiteral("Steuersatznummer"), QStringLiteral("FiBuSatzNummer"),
                QStringLiteral("EditSteuersatznummer"));
    EditSteuersatznummerNeu =
        addEdit(k, row, 2, QStringLiteral("Steuersatznummer neu"),
                QStringLiteral("FiBuSatzNummerNeu"), QStringLiteral("EditSteuersatznummerNeu"));
    // The labels are needed as members so that showList() can hide them with their edits. They are
    // looked up by cell, so row must still have the value used for the two addEdit() calls.
    LabelSteuersatznummer = qobject_cast<QLabel*>(k->itemAtPosition(row, 0)->widget());
    LabelSteuersatznummer->setObjectName(QStringLiteral("LabelSteuersatznummer"));
    LabelSteuersatznummerNeu = qobject_cast<QLabel*>(k->itemAtPosition(row, 2)->widget());
    LabelSteuersatznummerNeu->setObjectName(QStringLiteral("LabelSteuersatznummerNeu"));

    setKeyEdit(EditKennung);
    setGridColumns({{"ID", 60, "Nummer"},
                    {"Bezeichnung", 240, "Bezeichnung"},
                    {"MwStSatzAlt", 80, "Satz"},
                    {"AbDatum", 90, "ab Datum"},
                    {"MwStSatzNeu", 80, "Satz neu"}});
    finishCreate();
}

// Shared by the button and all account lookups, so the message for a missing accounting interface
// is given in one place.
void TFormMwStSaetze::FibuKontoWaehlen(const QString& field) {
    pickFibuKonto(field, kNoInterface);
}

// The tax rate numbers are visible for interface 3 alone, and labels and edits switch together.
// The setting is read at each showing, so a change made meanwhile shows up when the form is next
// opened.
void TFormMwStSaetze::showList() {
    const bool varial = vx::shell::listenEinstellungen().FiBuSchnittstelle == 3;
    for (QWidget* w :
         {static_cast<QWidget*>(LabelSteuersatznummer), static_cast<QWidget*>(EditSteuersatznummer),
          static_cast<QWidget*>(LabelSteuersatznummerNeu),
          static_cast<QWidget*>(EditSteuersatznummerNeu)})
        w->setVisible(varial);
}

// The lock applies in the Edit state only. In any other state, or when table() is null, the number
// stays writable, so a new rate can be given one.
void TFormMwStSaetze::stateChanged() {
    // A saved rate keeps its number.
    EditKennung->setReadOnly(table() && table()->state() == vx::db::State::Edit);
}
