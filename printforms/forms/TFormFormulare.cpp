#include "printforms/forms/TFormFormulare.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/SettingsHelpers.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "printforms/Formulartyp.h"
#include "printforms/designer/DesignerInserts.h"
#include "printforms/forms/TDlgFormularFilter.h"
#include "printforms/forms/TDlgFormularSuchen.h"
#include "printforms/forms/TDlgTabStop.h"
#include "printforms/forms/TDlgVarName.h"
#include "shell/search/ExtraFields.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vx::printforms;

namespace {

vx::shell::ListFormSettings formulareListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 175000;
    s.objectText = QStringLiteral("dieses Formular");
    s.saveQuestionNew = QStringLiteral("Neues Formular speichern?");
    s.fixedWidth = false;
    s.designSize = {900, 760};
    s.flexibleColumn = 5;
    return s;
}

QToolButton* tool(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// Record kinds that belong under another one are shown indented.
bool untergeordnet(int kind) {
    return kind == 3 || (kind >= 11 && kind <= 19) || (kind >= 21 && kind <= 29) ||
           (kind >= 31 && kind <= 39) || (kind >= 41 && kind <= 45) || kind == 111;
}

}  // namespace

TFormFormulare::TFormFormulare(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormFormulare"),
                      DatenModul()->dataSource(DatenModul()->TFormulare), formulareListSettings(),
                      parent) {
    setWindowTitle(QStringLiteral("Formulare"));
    wizardFolder_ = vx::core::ProgramDir();
    buildTools();
    buildKennung();
    buildPages();
    buildMenus();
    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 90, "Kennung"},
                    {"AktivGrid", 40, "Aktiv"},
                    {"MandantID", 50, "Mand."},
                    {"Typ", 120, "Typ"},
                    {"Tabelle", 120, "Tabelle"},
                    {"Bezeichnung", 220, "Bezeichnung"},
                    {"SchriftArt", 110, "Schrift"},
                    {"SchriftGroesse", 40, "Gr."}});
    FillFormularTableList();
    FillTestDruckerMenu();
    vorgabenBreite_ = GroupBoxVorgaben->sizeHint().width();
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (!f || f->fieldName() == QLatin1String("TypID") ||
            f->fieldName() == QLatin1String("DateiAusgabe") ||
            f->fieldName() == QLatin1String("TabellenNummer") ||
            f->fieldName() == QLatin1String("MandantID") ||
            f->fieldName() == QLatin1String("SchriftArt"))
            dataChanged();
    });
    // The form's switches are numbers.
    for (vx::ui::DbCheckBox* c : Panel->findChildren<vx::ui::DbCheckBox*>()) {
        c->setValueChecked(QStringLiteral("1"));
        c->setValueUnchecked(QStringLiteral("0"));
    }
    finishCreate();
    PageControl->setCurrentWidget(TabSheetEinstellungen);
    enableServices();
    stateChanged();
}

TFormFormulare::~TFormFormulare() {
    delete DlgTabStop.data();
    delete DlgVarName.data();
    delete DlgFormularFilter.data();
}

void TFormFormulare::setServices(FormDesignerServices services) {
    services_ = std::move(services);
    FillFormularFontList();
    enableServices();
    stateChanged();
}

void TFormFormulare::setFilter(DesignerFilter* filter, std::function<void(bool)> apply) {
    filter_ = filter;
    applyFilter_ = std::move(apply);
}

void TFormFormulare::buildTools() {
    struct Tool {
        QToolButton** button;
        const char* name;
        const char* text;
        const char* hint;
    } tools[] = {
        {&ButtonCopy, "ButtonCopy", "Kopie", "Formular kopieren"},
        {&ToolButtonPrint, "ToolButtonPrint", "Druck", "Probedruck mit aktuellem Beleg"},
        {&ButtonExport, "ButtonExport", "Export", "Formulare exportieren"},
        {&ButtonImport, "ButtonImport", "Import", "Formulare importieren"},
        {&ButtonFilter, "ButtonFilter", "Filter", "Filter ein/aus"},
        {&ButtonOffset, "ButtonOffset", "Offset", "Offset des Testdruckers anzeigen"},
        {&ButtonBereiche, "ButtonBereiche", "Bereiche", "Bereiche in leeres Formular einfügen"},
        {&ButtonFelder, "ButtonFelder", "Feld", "Tabellen-Feld auswählen [F5]"},
        {&ButtonVarNames, "ButtonVarNames", "Var.", "Variablen-Bezeichner auswählen [Shift-F5]"},
        {&ButtonTabStop, "ButtonTabStop", "Tab", "TabStop auswählen [F6]"},
        {&ButtonTBS, "ButtonTBS", "TBS",
         "Textbausteine [F9]\nTextbaustein einfügen [Strg]+[F9]\nmarkierten Text speichern "
         "[Alt]+[F9]"},
    };
    for (const Tool& t : tools) {
        *t.button = tool(ToolBar1, t.name, QString::fromUtf8(t.text), QString::fromUtf8(t.hint));
        ToolBar1->addWidget(*t.button);
    }
    ButtonFilter->setCheckable(true);
    ButtonFilter->setEnabled(false);
    const auto on = [this](QToolButton* b, void (TFormFormulare::*slot)()) {
        vx::ui::connectGuarded(b, &QToolButton::clicked, this, [this, slot] { (this->*slot)(); });
    };
    on(ButtonCopy, &TFormFormulare::ButtonCopyClick);
    on(ToolButtonPrint, &TFormFormulare::ToolButtonPrintClick);
    on(ButtonFilter, &TFormFormulare::ButtonFilterClick);
    on(ButtonOffset, &TFormFormulare::ButtonOffsetClick);
    on(ButtonBereiche, &TFormFormulare::ButtonBereicheClick);
    on(ButtonFelder, &TFormFormulare::ButtonFelderClick);
    on(ButtonVarNames, &TFormFormulare::ButtonVarNamesClick);
    on(ButtonTabStop, &TFormFormulare::ButtonTabStopClick);
    on(ButtonTBS, &TFormFormulare::ButtonTBSClick);
    vx::ui::connectGuarded(ButtonExport, &QToolButton::clicked, this, [this] {
        if (services_.exportForm)
            services_.exportForm(this, *table());
    });
    vx::ui::connectGuarded(ButtonImport, &QToolButton::clicked, this, [this] {
        if (services_.importForm)
            services_.importForm(this, *table());
    });
}

void TFormFormulare::buildKennung() {
    QGridLayout* g = addPanelGroup(QStringLiteral(" Formular "), QStringLiteral("GroupBoxKennung"));
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    ButtonIndex = tool(g->parentWidget(), "ButtonIndex", QStringLiteral("…"),
                       QStringLiteral("nächste freie Kennung suchen"));
    ButtonIndex->hide();
    g->addWidget(ButtonIndex, 0, 2);
    EditBezeichnung = addEdit(g, 0, 3, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    CheckBoxAktiv = addCheck(g, 0, 5, QStringLiteral("Aktiv"), QStringLiteral("Aktiv"),
                             QStringLiteral("CheckBoxAktiv"));
    TDatenModul* dm = DatenModul();
    addLookup(g, 1, 0, QStringLiteral("Mandant"), QStringLiteral("MandantID"),
              QStringLiteral("ComboBoxMandant"), dm->dataSource(dm->TMandanten),
              QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"), {});
    ButtonDelMandant = tool(g->parentWidget(), "ButtonDelMandant", QStringLiteral("×"),
                            QStringLiteral("Zuordnung der Gruppe entfernen"));
    g->addWidget(ButtonDelMandant, 1, 2);
    vx::ui::connectGuarded(ButtonDelMandant, &QToolButton::clicked, this,
                           [this] { clearFieldWhileEditing(QStringLiteral("MandantID")); });
    vx::ui::connectGuarded(ButtonIndex, &QToolButton::clicked, this,
                           [this] { ButtonIndexClick(); });

    QGridLayout* z = addPanelGroup(QStringLiteral(" Zuordnung "), QStringLiteral("GroupBoxTyp"));
    ComboBoxTyp = new QComboBox(z->parentWidget());
    ComboBoxTyp->setObjectName(QStringLiteral("ComboBoxTyp"));
    for (int t = 1; t <= FormulartypMax; ++t)
        ComboBoxTyp->addItem(FormulartypName(t));
    z->addWidget(new QLabel(QStringLiteral("Typ"), z->parentWidget()), 0, 0);
    z->addWidget(ComboBoxTyp, 0, 1);
    LabelTable = new QLabel(QStringLiteral("Tabelle"), z->parentWidget());
    LabelTable->setObjectName(QStringLiteral("LabelTable"));
    ComboBoxTable = new QComboBox(z->parentWidget());
    ComboBoxTable->setObjectName(QStringLiteral("ComboBoxTable"));
    z->addWidget(LabelTable, 0, 2);
    z->addWidget(ComboBoxTable, 0, 3);
    DBCheckBoxDirectPrint =
        addCheck(z, 0, 3, QStringLiteral("Daten direkt zum Drucker"), QStringLiteral("DirectPrint"),
                 QStringLiteral("DBCheckBoxDirectPrint"));
    z->addWidget(DBCheckBoxDirectPrint, 1, 1);
    DBCheckBoxDirectPrint->setToolTip(QStringLiteral("Entsprechender Treiber erforderlich"));
    DBCheckBoxExport = addCheck(z, 1, 2, QStringLiteral("Prüfformular ohne Ausgabe"),
                                QStringLiteral("DateiAusgabe"), QStringLiteral("DBCheckBoxExport"));
    vx::ui::connectGuarded(ComboBoxTyp, &QComboBox::activated, this, [this](int index) {
        vx::db::Table& t = *table();
        if (!isEditing()) {
            SetTypLayout();
            return;
        }
        t.fieldByName(QStringLiteral("TypID")).setValue(index + 1);
        // Web-shop exports always go into a file.
        if (index + 1 == 24)
            t.fieldByName(QStringLiteral("DateiAusgabe")).setValue(1);
    });
    vx::ui::connectGuarded(ComboBoxTable, &QComboBox::activated, this, [this](int index) {
        if (!isEditing() || index < 0) {
            showTable();
            return;
        }
        table()->fieldByName(QStringLiteral("TabellenNummer")).setValue(nummern_.value(index));
    });
}

void TFormFormulare::FillFormularTableList() {
    tabellen_.clear();
    nummern_.clear();
    for (int kind = 1; kind <= 150; ++kind) {
        const QString name = vx::shell::DatensatzArtName(kind, true);
        if (name.isEmpty() || name.startsWith(QLatin1Char('-')))
            continue;
        tabellen_ << QString::number(kind) + QLatin1Char(' ') +
                         (untergeordnet(kind) ? QStringLiteral("-  ") : QString()) + name;
        nummern_ << kind;
    }
    ComboBoxTable->clear();
    ComboBoxTable->addItems(tabellen_);
    ComboBoxTable->setCurrentIndex(-1);
}

void TFormFormulare::FillFormularFontList() {
    if (!services_.printerFonts)
        return;
    const QSignalBlocker block(ComboBoxFont);
    const QString current = ComboBoxFont->currentText();
    ComboBoxFont->clear();
    ComboBoxFont->addItems(services_.printerFonts());
    ComboBoxFont->setCurrentText(current);
}

void TFormFormulare::FillTestDruckerMenu() {
    const TDatenModulIni* ini = DatenModulIni();
    for (int slot = 1; slot <= 9; ++slot) {
        QAction* a = TestDrucker[std::size_t(slot - 1)];
        QString caption;
        if (slot == 8)
            caption = QStringLiteral("8 - PDF-Drucker");
        else if (slot == 9)
            caption = QStringLiteral("9 - Fax");
        else if (ini && !ini->Drucker.Name[std::size_t(slot)].isEmpty())
            caption = QString::number(slot) + QStringLiteral(" - ") +
                      ini->Drucker.Name[std::size_t(slot)];
        // An unnamed slot is hidden and keeps its caption.
        a->setVisible(!caption.isEmpty());
        if (!caption.isEmpty())
            a->setText(caption);
        a->setChecked(testSlot() == slot);
    }
}

void TFormFormulare::showTable() {
    vx::db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    const vx::db::Field& f = t->fieldByName(QStringLiteral("TabellenNummer"));
    if (f.isNull()) {
        ComboBoxTable->setCurrentIndex(-1);
        return;
    }
    // No matching entry: the selection stays.
    if (const qsizetype i = nummern_.indexOf(f.asInteger()); i >= 0)
        ComboBoxTable->setCurrentIndex(int(i));
}

void TFormFormulare::dataChanged() {
    vx::db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    ButtonDelMandant->setEnabled(!t->fieldByName(QStringLiteral("MandantID")).isNull());
    PanelFont->setFont(QFont(t->fieldByName(QStringLiteral("SchriftArt")).asString()));
    showTable();
    SetTypLayout();
}

void TFormFormulare::SetTypLayout() {
    vx::db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    const int typ = t->fieldByName(QStringLiteral("TypID")).asInteger();
    if (typ >= 1 && ComboBoxTyp->currentIndex() != typ - 1)
        ComboBoxTyp->setCurrentIndex(typ - 1);
    const int klasse = designer::layoutClass(typ);
    if (klasse != klasse_) {
        for (QWidget* edit : {RandUntenEdit, RandRechtsEdit}) {
            edit->setVisible(klasse != 3);
            for (QLabel* l : edit->parentWidget()->findChildren<QLabel*>())
                if (l->buddy() == edit)
                    l->setVisible(klasse != 3);
        }
        for (QGroupBox* g : {GroupBoxEttForm, GroupBoxEttAnzahl, GroupBoxEttOpt})
            g->setVisible(klasse == 3);
        const int page = PageControl->indexOf(TabSheetEtikett);
        PageControl->setTabText(page, klasse == 3 ? QStringLiteral("Etikettenbogen")
                                                  : QStringLiteral("manuelle Felder"));
        GroupBoxVorgaben->setMinimumWidth(klasse == 3 ? vorgabenBreite_
                                                      : GroupBoxAuswahl->sizeHint().width());
        // Between the classes 2 and 3 the tab stops and the label page stay as they are.
        if (!(klasse_ > 1 && klasse > 1)) {
            for (int i = 10; i < 20; ++i) {
                TabEdits[std::size_t(i)]->setVisible(klasse == 1);
                TabNameEdits[std::size_t(i)]->setVisible(klasse == 1);
            }
            PageControl->setTabVisible(page, klasse != 1);
            if (klasse == 1 && PageControl->currentWidget() == TabSheetEtikett)
                PageControl->setCurrentWidget(TabSheetEinstellungen);
        }
        DBCheckBoxExport->setText(klasse == 1 ? QStringLiteral("Prüfformular ohne Ausgabe")
                                              : QStringLiteral("zum Export in CSV-Datei"));
        klasse_ = klasse;
    }
    const bool csv = klasse == 2 && t->fieldByName(QStringLiteral("DateiAusgabe")).asInteger() == 1;
    if (csv != csv_ || !GroupBoxCSV->isVisibleTo(this) != !csv) {
        QWidget* focus = focusWidget();
        const bool hidden =
            focus && (GroupBoxSeite->isAncestorOf(focus) ||
                      GroupBoxTabulatoren->isAncestorOf(focus) || TabSheetTab->isAncestorOf(focus));
        if (csv && hidden)
            EditKennung->setFocus();
        if (!csv && GroupBoxCSV->isAncestorOf(focus))
            EditKennung->setFocus();
        GroupBoxCSV->setVisible(csv);
        GroupBoxSeite->setVisible(!csv);
        GroupBoxTabulatoren->setVisible(!csv);
        if (csv && PageControl->currentWidget() == TabSheetTab)
            PageControl->setCurrentWidget(TabSheetEinstellungen);
        PageControl->setTabVisible(PageControl->indexOf(TabSheetTab), !csv);
        csv_ = csv;
    }
    DBCheckBoxExport->setVisible(klasse != 1 || typ == 1);
    const bool mitTabelle = FormulartypMitTabelle(typ);
    LabelTable->setVisible(mitTabelle);
    ComboBoxTable->setVisible(mitTabelle);
    DBCheckBoxExport->setEnabled(typ != 24);
    DBCheckBoxDirectPrint->setVisible(typ != 24);
    LabelInit->setText(typ == 21
                           ? QStringLiteral("Dateiname\nTrennung\nMaskierung\nStartzeile\nIndex")
                           : QStringLiteral("Initialisierung"));
    showCursor();
}

void TFormFormulare::showCursor() {
    const QTextCursor c = Memo->textCursor();
    StatusBar->showMessage(
        QStringLiteral("%1 / %2 ").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
}

void TFormFormulare::showList() {
    const TDatenModulIni* ini = DatenModulIni();
    if (ini)
        applyEditorFont(ini->System.FormularFont, ini->System.FormularFontSize);
    FillTestDruckerMenu();
    if (filter_) {
        ButtonFilter->setEnabled(designer::filterGesetzt(*filter_));
        ButtonFilter->setChecked(ButtonFilter->isEnabled() && table()->filtered());
    }
    klasse_ = 0;
    dataChanged();
}

void TFormFormulare::stateChanged() {
    const bool editing = isEditing();
    ButtonIndex->setVisible(table()->state() == vx::db::State::Insert);
    for (QToolButton* b : {ButtonBereiche, ButtonFelder, ButtonVarNames, ButtonTabStop})
        b->setEnabled(editing);
    BereicheEinfuegen->setEnabled(editing);
    TabellenFeld->setEnabled(editing && services_.chooseField != nullptr);
    ButtonFelder->setEnabled(editing && services_.chooseField != nullptr);
    VariablenBezeichner->setEnabled(editing);
    TabStopAuswaehlen->setEnabled(editing);
    if (DlgTabStop)
        DlgTabStop->markReload();
}

void TFormFormulare::enableServices() {
    const bool tbs = services_.chooseTextModule != nullptr;
    ButtonTBS->setEnabled(tbs);
    UebersichtTextbausteine->setEnabled(tbs);
    TextbausteinLaden->setEnabled(services_.textModuleText != nullptr);
    TextbausteinSpeichern->setEnabled(services_.saveTextModule != nullptr);
    ButtonExport->setEnabled(services_.exportForm != nullptr);
    FormularExportieren->setEnabled(services_.exportForm != nullptr);
    ButtonImport->setEnabled(services_.importForm != nullptr);
    FormularImportieren->setEnabled(services_.importForm != nullptr);
    DatenimportAssistent->setEnabled(services_.runImportWizard != nullptr);
    Druckerzuweisung->setEnabled(services_.druckerzuweisung != nullptr);
}

int TFormFormulare::testSlot() const {
    vx::core::UserOptionen* o = services_.userOptions ? services_.userOptions() : nullptr;
    return o ? o->DruckerTest : -1;
}
