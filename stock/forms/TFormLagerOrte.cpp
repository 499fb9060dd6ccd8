/*
 * Maintains the warehouses and leads from the current one to its places, its articles and the
 * delivery export. The buttons and the activated grid row all work on the current record of
 * TLagerOrte in the shared data module, so each path checks that there is one and posts pending
 * edits before it goes on. The list also runs in take mode, where a row is taken instead of
 * opened. Which buttons appear is settled in showList, from that mode and from whether several
 * warehouses are kept.
 */
#include "stock/forms/TFormLagerOrte.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"
#include "stock/forms/LagerFenster.h"
#include "stock/forms/TFormLagerArtikel.h"
#include "stock/warehouse/LieferExport.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <QAction>
#include <QGridLayout>
#include <QToolBar>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings lagerOrteSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 25000;
    s.objectText = QStringLiteral("diesen Lagerort");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.gridTakes = false;
    s.designSize = {560, 520};
    return s;
}

}  // namespace

TFormLagerOrte::TFormLagerOrte(vx::stock::TDatenModulLager& m, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormLagerOrte"), &m.DSLagerOrte, lagerOrteSettings(),
                      parent),
      m_(m) {
    setWindowTitle(QStringLiteral("Lagerorte"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    ButtonLager = new QToolButton(ToolBar1);
    ButtonLager->setObjectName(QStringLiteral("ButtonLager"));
    ButtonLager->setText(QStringLiteral("Lagerplätze am Lagerort"));
    ButtonLager->setToolTip(QStringLiteral("Lagerplätze am Lagerort"));
    lagerAktion_ = ToolBar1->addWidget(ButtonLager);
    vx::ui::connectGuarded(ButtonLager, &QToolButton::clicked, this,
                           [this] { ButtonLagerClick(); });
    ButtonArtikel = new QToolButton(ToolBar1);
    ButtonArtikel->setObjectName(QStringLiteral("ButtonArtikel"));
    ButtonArtikel->setText(QStringLiteral("Artikel am Lagerort"));
    ButtonArtikel->setToolTip(QStringLiteral("Artikel am Lagerort"));
    artikelAktion_ = ToolBar1->addWidget(ButtonArtikel);
    vx::ui::connectGuarded(ButtonArtikel, &QToolButton::clicked, this, [this] {
        // The test for an empty table comes first, so that nothing is posted when there is no
        // warehouse to show. The article window reads the current record for its title and its
        // rows, which is why an open edit has to be settled before.
        if (!m_.TLagerOrte.isEmpty() && postPending())
            ShowLagerArtikel(m_, this);
    });
    ButtonExport = new QToolButton(ToolBar1);
    ButtonExport->setObjectName(QStringLiteral("ButtonExport"));
    ButtonExport->setText(QStringLiteral("Export"));
    ButtonExport->setToolTip(QStringLiteral("Lieferungen über Barcodekarten exportieren"));
    exportAktion_ = ToolBar1->addWidget(ButtonExport);
    vx::ui::connectGuarded(ButtonExport, &QToolButton::clicked, this,
                           [this] { ButtonExportClick(); });

    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    EditIDa = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                      QStringLiteral("EditIDa"), true);
    CheckBoxKeinBestand =
        addCheck(g, 0, 2, QStringLiteral("keine Bestandsführung"), QStringLiteral("KeinBestand"),
                 QStringLiteral("CheckBoxKeinBestand"));
    EditBezeichnung = addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    g->addWidget(EditBezeichnung, 1, 1, 1, 3);
    EditAdresse = addEdit(g, 2, 0, QStringLiteral("Adresse"), QStringLiteral("Adresse"),
                          QStringLiteral("EditAdresse"));
    EditAdresse->setReadOnly(true);
    g->addWidget(EditAdresse, 2, 1, 1, 3);
    EditEMail = addEdit(g, 3, 0, QStringLiteral("eMail"), QStringLiteral("EMail"),
                        QStringLiteral("EditEMail"));
    g->addWidget(EditEMail, 3, 1, 1, 3);
    EditLagerCode1 = addEdit(g, 4, 0, QStringLiteral("Dateikennung"), QStringLiteral("LagerCode1"),
                             QStringLiteral("EditLagerCode1"));
    EditLagerCode2 = addEdit(g, 4, 2, QStringLiteral("Abladestelle"), QStringLiteral("LagerCode2"),
                             QStringLiteral("EditLagerCode2"));
    QGridLayout* n = addPanelGroup(QStringLiteral(" Notizen "), QStringLiteral("GroupBoxNotizen"));
    MemoNotizen =
        addMemo(n->parentWidget(), QStringLiteral("Notizen"), QStringLiteral("MemoNotizen"));
    MemoNotizen->setMaximumHeight(60);
    n->addWidget(MemoNotizen, 0, 0);
    setKeyEdit(EditIDa);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 300, "Bezeichnung"},
                    {"AdresseID", 80, "Adresse"}});
    finishCreate();
}

void TFormLagerOrte::showList() {
    // The export button depends on several warehouses alone and so stays visible in take mode.
    // With several warehouses and take mode off all three show; with a single warehouse and take
    // mode on none does.
    lagerAktion_->setVisible(!takeMode());
    exportAktion_->setVisible(m_.multiLager());
    artikelAktion_->setVisible(m_.multiLager() && !takeMode());
}

void TFormLagerOrte::gridActivated() {
    // Take mode decides first, so a row activated there never opens the places. The test for an
    // empty code below keeps activation of a blank row silent, where ButtonLagerClick would show
    // its error message.
    if (takeMode())
        take();
    else if (!vx::shell::fieldText(table(), QStringLiteral("IDa")).isEmpty())
        ButtonLagerClick();
}

void TFormLagerOrte::ButtonLagerClick() {
    vx::db::Table& orte = m_.TLagerOrte;
    // An empty table and a row without a code are treated alike, as the places are keyed by the
    // warehouse code. The table is tested first, so the field is read only when there is a record.
    if (orte.isEmpty() || orte.fieldByName("IDa").asString().isEmpty()) {
        vx::ui::showError(QStringLiteral("Geben Sie zuerst einen Lagerort ein!"));
        return;
    }
    // A new or changed warehouse has to be stored before its places are shown; if posting fails
    // the user stays in this window with the edit.
    if (!postPending())
        return;
    // The last argument turns the field around: KeinBestand 0 passes true, 1 passes false.
    vx::stock::ShowLager(m_, ButtonLager, false, orte.fieldByName("KeinBestand").asInteger() == 0);
}

void TFormLagerOrte::ButtonExportClick() {
    TDatenModul* dm = DatenModul();
    const TDatenModulIni* ini = DatenModulIni();
    // The order matters: postPending can write to the table, so it runs only after both modules
    // and a current warehouse are known to be there. If one of them is missing the click ends
    // without a message.
    if (!dm || !ini || m_.TLagerOrte.isEmpty() || !postPending())
        return;
    const int jahr = vx::ui::jahrMonatWaehlen(QStringLiteral("Warenlieferung exportieren ..."));
    // Zero or a negative number counts as no period chosen and ends the export before anything is
    // written.
    if (jahr <= 0)
        return;
    // Both pointers were tested above and may be used here without another check; the program
    // directory and the CSV settings come from the modules, the warehouse from m_.
    vx::stock::LieferungenExportieren(m_, jahr, dm->programDir(), ini->Csv);
}
