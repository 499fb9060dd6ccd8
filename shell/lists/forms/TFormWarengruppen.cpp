/*
 * Builds the edit form for product groups: head fields, a kind selection and three tabs for usage
 * text, extra levy and ledger accounts. The accounts tab is generated from a list of field names,
 * each with a second field ending in "Neu" beside it. Lookups and buttons there hand their field
 * name to FibuKontoWaehlen, which passes it on to the shared account picker. Switches and settings
 * read at construction decide which tabs are visible.
 */
#include "shell/lists/forms/TFormWarengruppen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/TDatenModulListen.h"

#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

vx::shell::ListFormSettings warengruppenListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9550;
    s.objectText = QStringLiteral("diese Warengruppe");
    s.saveQuestionNew = QStringLiteral("Neue Warengruppe speichern?");
    s.designSize = {640, 620};
    return s;
}

}  // namespace

TFormWarengruppen::TFormWarengruppen(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormWarengruppen"),
                      DatenModul()->dataSource(DatenModul()->TWarengruppen),
                      warengruppenListSettings(), parent) {
    setWindowTitle(QStringLiteral("Warengruppen"));
    QGridLayout* g = addPanelGroup();
    EditIDa = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                      QStringLiteral("EditIDa"), true);
    addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    auto* art = addRadio(g->parentWidget(), QStringLiteral(" Art "), QStringLiteral("ArtID"),
                         QStringLiteral("RadioGroupArt"),
                         {QStringLiteral("Handelsware"), QStringLiteral("Dienstleistung"),
                          QStringLiteral("Rohstoff")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    sideBySide(art);
    g->addWidget(art, 1, 0, 1, 4);

    PageControl = new QTabWidget(g->parentWidget());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The memo itself is the tab page, so this pointer refers to the memo and not to a container
    // around it.
    TabSheetVerwendung =
        addMemo(PageControl, QStringLiteral("Verwendung"), QStringLiteral("MemoVerwendung"));
    PageControl->addTab(TabSheetVerwendung, QStringLiteral("Verwendung"));

    TabSheetZusatzsteuern = new QWidget(PageControl);
    TabSheetZusatzsteuern->setObjectName(QStringLiteral("TabSheetZusatzsteuern"));
    auto* z = new QGridLayout(TabSheetZusatzsteuern);
    addEdit(z, 0, 0, QStringLiteral("Abgabewert in Prozent oder Fixbetrag"),
            QStringLiteral("AbgabeWert"), QStringLiteral("EditAbgabeWert"));
    // Choice and stored value run in parallel: the nine texts match the values 0 to 8 by position,
    // so inserting a text in the middle shifts the meaning of stored records.
    z->addWidget(addRadio(TabSheetZusatzsteuern, QStringLiteral(" Zusatzabgabe "),
                          QStringLiteral("AbgabeCode"), QStringLiteral("RadioGroupAbgabe"),
                          {QStringLiteral("keine"), QStringLiteral("in Prozent enthalten"),
                           QStringLiteral("in Prozent bereits aufgeschlagen"),
                           QStringLiteral("in Prozent, Aufschlag auf Nettopreis"),
                           QStringLiteral("in Prozent, Aufschlag auf Bruttopreis"),
                           QStringLiteral("Fixbetrag, im Nettopreis enthalten"),
                           QStringLiteral("Fixbetrag, im Bruttopreis enthalten"),
                           QStringLiteral("Fixbetrag, Aufschlag auf Nettopreis"),
                           QStringLiteral("Fixbetrag, Aufschlag auf Bruttopreis")},
                          {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                           QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}),
                 1, 0, 1, 2);
    // The pages scroll where the window is lower than they are: it fits a small screen.
    PageControl->addTab(scrolledPage(TabSheetZusatzsteuern), QStringLiteral("Optionen"));

    TabSheetFibukonten = new QWidget(PageControl);
    TabSheetFibukonten->setObjectName(QStringLiteral("TabSheetFibukonten"));
    auto* k = new QGridLayout(TabSheetFibukonten);
    // The lists module may not exist; the lookups are then built with a null source instead of
    // reading through a null pointer.
    vx::db::DataSource* konten = DatenModulListen() ? DatenModulListen()->DSFibuKonten : nullptr;
    // Base names of the account fields. Each must exist in the table twice, once as written and
    // once with "Neu" appended.
    const char* accounts[] = {"FiBuKontoEK", "FiBuKontoEKEU", "FiBuKontoEKWelt",
                              "FiBuKontoVK", "FiBuKontoVKEU", "FiBuKontoVKWelt"};
    int row = 0;
    // One row per account, with the plain field on the left and the "Neu" field on the right. For
    // the second name and neu = 1, the field is "FiBuKontoEKEUNeu", in row 1 from column 2, and
    // the combo box is named "ComboBoxFiBuKontoEKEUNeu".
    for (const char* a : accounts) {
        for (int neu = 0; neu < 2; ++neu) {
            const QString field =
                QString::fromLatin1(a) + (neu ? QStringLiteral("Neu") : QString());
            // The callback runs long after the loop, so it captures the field name by value.
            addLookup(k, row, neu * 2, field, field, QStringLiteral("ComboBox") + field, konten,
                      QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"),
                      [this, field] { FibuKontoWaehlen(field); });
        }
        ++row;
    }
    // After the loop row is 6, the first free row below the six accounts.
    addEdit(k, row, 0, QStringLiteral("ab Datum"), QStringLiteral("AbDatum"),
            QStringLiteral("EditAbDatum"));
    // Two buttons in row 7, in columns 1 and 3. Their text is the same; they differ in object name
    // and in the field they fill, and each serves the purchase account of its own side.
    for (int neu = 0; neu < 2; ++neu) {
        auto* b = new QToolButton(TabSheetFibukonten);
        b->setObjectName(neu ? QStringLiteral("ButtonFibuKontoEKNeu")
                             : QStringLiteral("ButtonFibuKontoEK"));
        b->setText(QStringLiteral("Einkauf Inland"));
        const QString field =
            neu ? QStringLiteral("FiBuKontoEKNeu") : QStringLiteral("FiBuKontoEK");
        vx::ui::connectGuarded(b, &QToolButton::clicked, this,
                               [this, field] { FibuKontoWaehlen(field); });
        k->addWidget(b, row + 1, neu * 2 + 1);
    }
    PageControl->addTab(scrolledPage(TabSheetFibukonten), QStringLiteral("Fibukonten"));
    g->addWidget(PageControl, 2, 0, 1, 4);

    const auto& ls = vx::shell::listenEinstellungen();
    // The indexes follow the order of the addTab calls above: 0 usage, 1 options, 2 accounts. A
    // tab added or moved there needs new numbers here.
    PageControl->setTabVisible(1, !vx::core::switches().EditionSorvanta);
    // The accounts tab needs both the interface setting 3 and individual accounts switched on; one
    // alone leaves it hidden.
    PageControl->setTabVisible(2, ls.FiBuSchnittstelle == 3 && ls.FibuKontenIndividuell);
    // Page 0 is the one that the two lines above can never hide.
    PageControl->setCurrentIndex(0);

    setKeyEdit(EditIDa);
    // IDa must stay the first column: takenText returns the text of the first column as the key.
    setGridColumns(
        {{"IDa", 70, "Kennung"}, {"Bezeichnung", 320, "Bezeichnung"}, {"Abgabe", 130, "Abgabe"}});
    finishCreate();
}

// Common end point of the combo boxes and the two buttons. The field name tells the picker where
// the account belongs; the text is the message for a client without a ledger interface.
void TFormWarengruppen::FibuKontoWaehlen(const QString& field) {
    pickFibuKonto(field,
                  QStringLiteral("In den Einstellungen des Mandanten ist keine Fibuschnittstelle "
                                 "ausgewählt!"));
}
