#pragma once

#include "articles/ArticleDisplayUpkeep.h"
#include "articles/ArticleFilterBuilder.h"
#include "articles/ArticleFilters.h"
#include "shell/lists/forms/ModuleListForm.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <functional>
#include <memory>

class QAction;
class TDatenModul;
class TDlgArtikelFilter;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace vx::db {
class DataSource;
class Field;
class Table;
}  // namespace vx::db

namespace vx::core {
struct UserOptionen;
}  // namespace vx::core

namespace vx::ui {
class DbGrid;
class DbMemo;
}  // namespace vx::ui

// The article list: the read-only list of the articles over the pages of the current article.
// Created once, it runs as the articles module, for choosing an article (take button visible
// and enabled), for looking one up (visible, disabled) or opened from anywhere in global mode.
class TFormArtikel : public vx::shell::ModuleListForm, private vx::articles::ArticleView {
    Q_OBJECT

public:
    // The page indexes; pages that do not show keep theirs.
    enum Page {
        TabSheetData,
        TabSheetBezeichnung,
        TabSheetBaugruppen,
        TabSheetLos,
        TabSheetGehoertZu,
        TabSheetSprachen,
        TabSheetWaehrungen,
        TabSheetBelege,
        TabSheetLager,
        TabSheetLieferanten,
        TabSheetUmsatz,
        TabSheetFilter,
        TabSheetBild,
        PageCount
    };

    // The chosen article's number after a selection; empty: none was taken.
    static inline QString ArtikelAuswahlIDa;
    // The positions page's group filter stands on "Alle"; its stock control.
    static inline bool AlleGruppen = true;
    static inline bool Lagerkontrolle = false;

    explicit TFormArtikel(QWidget* parent = nullptr);
    ~TFormArtikel() override;

    bool sessionShown() const { return sitzungAngezeigt_; }
    int keyRights() const { return hakenAktion_; }

    // The word-index search (another subsystem's dialog): answers the chosen article number and
    // keeps the text. Unset: its item stays disabled.
    using IndexSuche = std::function<QString(QWidget* parent, QString& suchtext)>;
    void setIndexSuche(IndexSuche suche);
    // The employee's options, which keep whether blocked articles are hidden and are written
    // back when he leaves. Unset or none: the window keeps the switch for itself.
    using Optionen = std::function<vx::core::UserOptionen*()>;
    void setOptionen(Optionen optionen) { optionen_ = std::move(optionen); }
    // The batch page's search by batch number, for jumps to a batch; unset: such jumps are
    // dropped.
    std::function<void(int nummer)> losSuchen;

    // Operations other windows call.
    void ApplyIndex();
    void SearchArticle();
    void QuickSearch();
    void QuickFilter();
    void ApplyArtikelFilter(bool on);
    void SuspendFilter(bool switchOff, bool keepPosition);
    void RestoreFilter();
    // The check mark of "Gesperrte Artikel ausblenden" and the cursor's filter follow the
    // employee's switch.
    void SyncFilterMenu();
    void GesperrteArtikelausblenden1Click();
    void GotoJumpTarget();
    void PageControlChange();
    void ToolButtonTakeClick();
    void DBGridArtikelDblClick();
    void IndexSuche1Click();
    void GridNewClick();
    void GridDeleteClick();
    void GridSaveClick();
    bool CheckNotGlobal();
    // Whether the article has archived files; empty while the archive is not there.
    using ArchivStand = std::function<bool(const QString& artikelIda)>;
    void setArchivStand(ArchivStand stand);
    // The archive button shows whether the current article has files.
    void RefreshFileArchiveState();

    // The filter page.
    void FillFilterFields();
    void ClearFilterEditor();
    void ButtonNeuClick();
    void ButtonErsetzenClick();
    void ButtonEntfernenClick();
    void ButtonSetFilterClick();
    void SaveFilterFile();
    void LoadFilterFile();
    QStringList filterLines() const;

    // Double click or Enter on an article: a picking mode of a page or command takes it first
    // (true: taken), before the take button or the editor.
    QList<std::function<bool()>> gridChoice;
    // Esc or the quick search: a command running over the list may take it first (true: taken).
    QList<std::function<bool()>> quickSearchChoice;

    // The filter of the article cursor: its text and the record filter's state.
    QString FilterText;
    bool FilterMeldung = false;
    vx::articles::ArtikelFilter& filter() { return filter_; }
    // The quick filter dialog, created on first use.
    TDlgArtikelFilter* quickFilterDialog() const { return quickFilter_.get(); }

    QToolButton *ToolButtonAdressen = nullptr, *ToolButtonBelege = nullptr, *ToolButtonOP = nullptr,
                *ToolButtonAuftrag = nullptr, *ToolButtonZusatz = nullptr,
                *ToolButtonSetSplitter = nullptr, *ButtonFilter = nullptr,
                *ToolButtonMarkieren = nullptr, *ButtonPrint = nullptr,
                *ButtonDateiAblage = nullptr;
    vx::ui::DbGrid* DBGridArtikel = nullptr;
    QWidget* PanelRight = nullptr;
    QPushButton* ButtonArtikelMaske = nullptr;
    QSplitter* Splitter = nullptr;
    QTabWidget* PageControl = nullptr;
    vx::ui::DbMemo* DBMemoBezeichnung = nullptr;
    // The supplier page: the current article's supplier prices and their pop-up.
    vx::ui::DbGrid* DBGridLieferanten = nullptr;
    QMenu* PopupMenuLieferanten = nullptr;
    // The stock page: the current article's places and "Neuen Lagerplatz zuweisen".
    vx::ui::DbGrid* DBGridLager = nullptr;
    QPushButton* ButtonTNew = nullptr;
    void ButtonTNewClick();
    QLabel *LabelEKDurch = nullptr, *LabelEKLetzter = nullptr, *LabelEKNetto = nullptr,
           *LabelEKNeu = nullptr;
    // The filter page.
    QComboBox *ComboBoxUnd = nullptr, *ComboBoxFeld = nullptr, *ComboBoxOperator = nullptr,
              *ComboBoxBoolean = nullptr;
    // The value chosen from a master or input list: its rows' key as item data.
    QComboBox* DBLookupComboBoxFilter = nullptr;
    QLineEdit* EditFilter = nullptr;
    QListWidget* ListBoxFilter = nullptr;
    QPushButton *ButtonNeu = nullptr, *ButtonErsetzen = nullptr, *ButtonEntfernen = nullptr,
                *ButtonLaden = nullptr, *ButtonSpeichern = nullptr, *ButtonLoeschen = nullptr,
                *ButtonSetFilter = nullptr;

    // A panel text of the data page by its name.
    QLabel* panel(const QString& name) const;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The display upkeep's view.
    void setPanelText(const QString& control, const QString& text) override;
    void setMarkVisible(const QString& control, bool visible) override;
    void rangeDetailPages() override;
    void elementeSeiteEinrichten() override {}
    void updateDateiAblageImage() override { RefreshFileArchiveState(); }

    void buildToolBar();
    void buildClient();
    void buildPages();
    void buildDataPage();
    void buildFilterPage();
    void buildSupplierPage();
    void buildStockPage();
    // The places of the current article while the stock page shows.
    void showStockPage();
    void bindSupplierPage(TDatenModul& dm);
    void buildMenus();
    void applySwitches();
    void applyRights();
    void applyPreisAnzeige();
    void bindData();
    void loadGridLayout();
    void positionFirstShow();
    void openEditor();
    void setDetailShown(bool shown);
    bool keyTable(QKeyEvent& event);
    bool locateArticle(const QString& field, const QString& value);
    void comboBoxFeldChange();
    // Fills the lookup with the list of `kind`; false when that list is not there.
    bool setupFilterLookup(int kind);
    static int lookupKind(const QString& feld);
    void updateFilterButtons();
    vx::articles::FilterBedingung editorCondition() const;
    vx::db::Table* artikel() const;
    bool gesperrteAusblenden() const;

    QHash<QString, QLabel*> panels_;
    IndexSuche indexSuche_;
    Optionen optionen_;
    QString indexSuchText_;
    vx::db::DataSource* source_ = nullptr;
    vx::articles::ArticleDisplayUpkeep upkeep_;
    vx::articles::ArtikelFilter filter_;
    vx::articles::ArtikelFilter gespeicherteFilter_;
    QString gespeicherterFilterText_;
    QStringList filterFields_;
    bool sitzungAngezeigt_ = false;
    bool detailShown_ = true;
    int hakenAktion_ = 31;
    int prevFensterArt_ = 0;
    int prevEKAnzeige_ = -1;
    std::unique_ptr<TDlgArtikelFilter> quickFilter_;
    std::unique_ptr<vx::db::Table> elFilter_;
    std::unique_ptr<vx::db::Table> lagerZeilen_;
    std::unique_ptr<vx::db::DataSource> lagerQuelle_;
    ArchivStand archivStand_;
};
