#pragma once

#include "printforms/FormularFilter.h"
#include "printforms/designer/FormSearch.h"
#include "printforms/designer/PageFormat.h"
#include "printforms/forms/FormDesignerServices.h"
#include "shell/lists/forms/ListUnits.h"

#include <QPointer>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolButton;

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbMemo;
class DbRadioGroup;
}  // namespace vx::ui

class TDlgTabStop;
class TDlgVarName;
class TDlgFormularFilter;
class TDlgFormularSuchen;

// The form designer: the list of print forms above the current form's settings, texts and
// names, with the helpers that write form-language text into the form text, the test print,
// the offset check, copies and page formats. The form chooser shows it with its take button.
class TFormFormulare : public vx::shell::TextKeyListForm<TFormFormulare> {
    Q_OBJECT

public:
    explicit TFormFormulare(QWidget* parent = nullptr);
    ~TFormFormulare() override;

    void setServices(vx::printforms::FormDesignerServices services);
    // The program-wide list filter the form rules read; without it the filter is inert.
    void setFilter(vx::printforms::DesignerFilter* filter, std::function<void(bool on)> apply);
    // Opened by the chooser in its mode without a preset filter: Esc opens the filter dialog.
    void setUngefiltert(bool on) { ungefiltert_ = on; }

    // Lays the window out for the form the table stands on.
    void SetTypLayout();
    int layoutKlasse() const { return klasse_; }
    bool csvModus() const { return csv_; }

    // The helpers behind the buttons, menu items and keys.
    void ButtonBereicheClick();
    void ButtonFelderClick();
    void ButtonVarNamesClick();
    void ButtonTabStopClick();
    void ButtonTBSClick();
    void TextbausteinLadenClick();
    void TextbausteinSpeichernClick();
    void ButtonIndexClick();
    void ButtonCopyClick();
    void ToolButtonPrintClick();
    void ButtonOffsetClick();
    void FormatMerkenClick();
    void FormatZuweisenClick();
    void EinrueckenClick(int width);
    // Opens the find dialog, or with `ersetzen` the find and replace dialog, closing the other.
    void SuchenClick(bool ersetzen);
    // The open dialog's next match, selected; false (after telling the user) when none follows.
    bool SuchenWeiter();
    // Replaces the selected match and seeks the next, or with `alle` every match.
    void ErsetzenClick(bool alle);
    void AnzeigeFormulareFilternClick();
    void ButtonFilterClick();
    void Schriftanpassen1Click();
    void ImportAssistent1Click();
    void TestdruckerWaehlen(int slot);
    // Wraps the form text's selection in a style pair ('B', 'I' or 'U').
    void stilKey(QChar command);

    // The table entries and the record-kind numbers behind them.
    const QStringList& tabellenEintraege() const { return tabellen_; }
    const QList<int>& tabellenNummern() const { return nummern_; }

    QToolButton* ButtonCopy = nullptr;
    QToolButton* ToolButtonPrint = nullptr;
    QToolButton* ButtonExport = nullptr;
    QToolButton* ButtonImport = nullptr;
    QToolButton* ButtonFilter = nullptr;
    QToolButton* ButtonOffset = nullptr;
    QToolButton* ButtonBereiche = nullptr;
    QToolButton* ButtonFelder = nullptr;
    QToolButton* ButtonVarNames = nullptr;
    QToolButton* ButtonTabStop = nullptr;
    QToolButton* ButtonTBS = nullptr;
    QToolButton* ButtonIndex = nullptr;
    QToolButton* ButtonDelMandant = nullptr;
    vx::ui::DbEdit* EditKennung = nullptr;
    vx::ui::DbEdit* EditBezeichnung = nullptr;
    vx::ui::DbCheckBox* CheckBoxAktiv = nullptr;
    QComboBox* ComboBoxTyp = nullptr;
    QComboBox* ComboBoxTable = nullptr;
    QLabel* LabelTable = nullptr;
    vx::ui::DbCheckBox* DBCheckBoxDirectPrint = nullptr;
    vx::ui::DbCheckBox* DBCheckBoxExport = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TabSheetEinstellungen = nullptr;
    QWidget* TabSheetForm = nullptr;
    QWidget* TabSheetInit = nullptr;
    QWidget* TabSheetEtikett = nullptr;
    QWidget* TabSheetTab = nullptr;
    QWidget* TabSheetVariablen = nullptr;
    QWidget* TabSheetHilfe = nullptr;
    QGroupBox* GroupBoxSeite = nullptr;
    QGroupBox* GroupBoxTabulatoren = nullptr;
    QGroupBox* GroupBoxCSV = nullptr;
    QGroupBox* GroupBoxEttForm = nullptr;
    QGroupBox* GroupBoxEttAnzahl = nullptr;
    QGroupBox* GroupBoxVorgaben = nullptr;
    QGroupBox* GroupBoxEttOpt = nullptr;
    QGroupBox* GroupBoxAuswahl = nullptr;
    QComboBox* ComboBoxFont = nullptr;
    QLabel* PanelFont = nullptr;
    QWidget* RandUntenEdit = nullptr;
    QWidget* RandRechtsEdit = nullptr;
    std::array<QWidget*, 20> TabEdits{};
    std::array<QWidget*, 20> TabNameEdits{};  // on the names page
    vx::ui::DbMemo* Memo = nullptr;
    vx::ui::DbMemo* MemoInit = nullptr;
    vx::ui::DbMemo* MemoHilfe = nullptr;
    QLabel* LabelInit = nullptr;
    QMenuBar* MainMenu = nullptr;
    std::array<QAction*, 9> TestDrucker{};
    QAction* BereicheEinfuegen = nullptr;
    QAction* TabellenFeld = nullptr;
    QAction* VariablenBezeichner = nullptr;
    QAction* TabStopAuswaehlen = nullptr;
    QAction* UebersichtTextbausteine = nullptr;
    QAction* TextbausteinLaden = nullptr;
    QAction* TextbausteinSpeichern = nullptr;
    QAction* FormularExportieren = nullptr;
    QAction* FormularImportieren = nullptr;
    QAction* DatenimportAssistent = nullptr;
    QAction* Druckerzuweisung = nullptr;
    QAction* FormatMerken = nullptr;
    QAction* FormatZuweisen = nullptr;
    QMenu* PopupMenuFormular = nullptr;
    QPointer<TDlgTabStop> DlgTabStop;
    QPointer<TDlgVarName> DlgVarName;
    QPointer<TDlgFormularFilter> DlgFormularFilter;
    QPointer<TDlgFormularSuchen> DlgSuchen;
    QPointer<TDlgFormularSuchen> DlgErsetzen;

protected:
    void showList() override;
    void stateChanged() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void escapeInBrowse() override;
    bool canClose() override;
    void formClose() override;

private:
    void buildTools();
    void buildMenus();
    void buildKennung();
    void buildPages();
    QWidget* buildEinstellungen();
    QWidget* buildEtikett();
    QWidget* buildNamen();
    QWidget* buildVariablen();
    void FillFormularTableList();
    void FillFormularFontList();
    void FillTestDruckerMenu();
    void showTable();
    void showCursor();
    void dataChanged();
    bool memoHasFocus() const;
    bool requireMemo();
    void insertText(const QString& text);
    vx::printforms::designer::FeldZiel feldZiel();
    int testSlot() const;
    void applyEditorFont(const QString& name, int size);
    void enableServices();
    // The separator lines of the import file's columns that the initialisation names.
    QStringList importSpaltenAusDatei();

    vx::printforms::FormDesignerServices services_;
    vx::printforms::DesignerFilter* filter_ = nullptr;
    std::function<void(bool)> applyFilter_;
    vx::printforms::designer::FormSearch search_;
    vx::printforms::designer::PageFormat format_;
    TDlgFormularSuchen* offenerSuchDialog() const;
    // The form text the search's copy was made of, and the match selected last.
    QString suchBasis_;
    std::optional<vx::printforms::designer::FormSearch::Treffer> treffer_;
    QString wizardFolder_;
    QStringList tabellen_;
    QList<int> nummern_;
    int klasse_ = 0;
    bool csv_ = false;
    bool ungefiltert_ = false;
    int vorgabenBreite_ = 0;
};
