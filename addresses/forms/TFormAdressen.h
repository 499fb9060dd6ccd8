#pragma once

#include "shell/lists/forms/ModuleListForm.h"

#include <QHash>
#include <QKeySequence>
#include <functional>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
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
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
class DbMemo;
class DbNavigator;
}  // namespace vx::ui

// The address window: the read-only list of the client's addresses over the pages of the
// current address. Created once, it runs as the addresses module, for choosing an address
// (take button visible and enabled) or opened from anywhere in global mode (take button
// visible, disabled).
class TFormAdressen : public vx::shell::ModuleListForm {
    Q_OBJECT

public:
    // The page indexes; pages that do not show keep theirs.
    enum Page {
        TabSheetData,
        TabSheetMemo,
        TabSheetTermine,
        TabSheetInfos,
        TabSheetAnsprechpartner,
        TabSheetZusatzadressen,
        TabSheetBank,
        TabSheetVertrag,
        TabSheetLeistungen,
        TabSheetBelege,
        TabSheetUmsatz,
        TabSheetStichworte,
        TabSheetFilter,
        PageCount
    };

    // The address taken in selection mode: -1 before the first show, 0 when none was taken.
    static inline int TakeResult = -1;
    // The contact person a jump to a contact person selects; -1 none.
    static inline int GotoAnsprechpartnerID = -1;

    explicit TFormAdressen(QWidget* parent = nullptr);
    ~TFormAdressen() override;

    // The word-index and phone-number searches (another subsystem's dialogs): each answers the
    // taken address, or (table number, ID) of a phone-index entry, and keeps the remembered
    // text. Unset: their items stay disabled.
    using IndexSuche = std::function<int(QWidget* parent, QString& suchtext)>;
    using TelefonSuche = std::function<std::pair<int, int>(QWidget* parent, QString& suchtext)>;
    void setIndexSuche(IndexSuche suche);
    void setTelefonSuche(TelefonSuche suche);
    // Makes the current bank account the address's active one for debits (1), transfers (2)
    // or both (3); another subsystem's rules. Unset: the items of the bank page stay disabled.
    using BankAktivierung = std::function<bool(int art)>;
    void setBankAktivierung(BankAktivierung aktivieren);
    void KontoAktivieren(int art);
    // Checks the stored turnover of kind `art` (1 customers, 2 suppliers) of address
    // `adresseId` for `jahr` against its documents; another subsystem's routine. Unset: the
    // turnover page's check button stays disabled.
    using UmsatzPruefen = std::function<void(int adresseId, int jahr, int art)>;
    void setUmsatzPruefen(UmsatzPruefen pruefen);
    // The turnover page's check button: asks for the year and checks the current address.
    void ButtonUmsatzKalkClick();
    // Whether files are filed for address `adresseId`; the archive's. Unset: the archive button
    // shows no state.
    using ArchivStand = std::function<bool(int adresseId)>;
    void setArchivStand(ArchivStand stand);
    // The archive button shows whether the current address has files.
    void RefreshFileArchiveState();
    void ShowFileArchiveState(bool files);
    const QString& indexSuchtext() const { return indexSuchtext_; }

    // Operations other windows call.
    void ComboBoxIndexChange();
    void ApplyIndex();
    void SearchAddress();
    // The dialog's result: TDlgSchnellsuche::kRecordKey when it ended with a record's key.
    vx::ui::DialogResult QuickSearch();
    // Esc: cancels a keyword change, else an address change; closes the list while it is
    // choosing; otherwise the quick search.
    void SchnellSuche1Click();
    // Makes address `id` current and shows its page `page` (nothing when it is not found).
    void ShowAddressPage(int id, Page page);
    void GotoJumpTarget();
    bool CheckAddressPresent();
    bool CheckNotGlobal();
    void PageControlChange();
    // The detail ranges; the pages they serve belong to later work and stay empty until then.
    void SetDocumentRange() {}
    void SetServiceRange() {}
    void SetInfoRange() {}
    void SetAppointmentRange() {}
    void SetUmsatzRange();
    void SetReadOnlyControls();

    void ToolButtonTakeClick();
    void DBGridAdressenDblClick();
    // In mark mode the person's mark is toggled, otherwise the address's persons are listed.
    void DBGridAnsprechpartnerDblClick();
    // F12: the current address becomes the remembered record, with the list's sort choice and
    // page.
    void DatensatzMerken();
    void IndexSuche1Click();
    void SucheTelefonnummerClick();
    // The key rights of the shared list-key handler.
    int keyRights() const { return keyRights_; }
    // The mark mode is on (its tool button is down).
    bool markierenModus() const;
    // The rights for the employee and the mark mode: its open key does nothing while marking.
    void updateKeyRights();
    bool firstShowDone() const { return firstShowDone_; }
    // The filter was switched from the filter page: take mode warns once after it went on.
    void noteAddressFilter(bool on) { addressFilterNote_ = on; }

    // Tool bar and search.
    QToolButton *ToolButtonArtikel = nullptr, *ToolButtonBelege = nullptr, *ToolButtonOP = nullptr,
                *ToolButtonAuftrag = nullptr, *ToolButtonZusatz = nullptr,
                *ToolButtonSetSplitter = nullptr, *ButtonFilter = nullptr,
                *ToolButtonMarkieren = nullptr, *ToolButtonAdresse = nullptr,
                *ToolButtonEMail = nullptr, *ButtonHomePage = nullptr, *ButtonMapLink = nullptr,
                *ButtonListe = nullptr, *ButtonKontoauszug = nullptr, *ButtonKalender = nullptr,
                *ButtonDateiAblage = nullptr;
    // The list, the right panel and the pages.
    vx::ui::DbGrid* DBGridAdressen = nullptr;
    QWidget* PanelRight = nullptr;
    QPushButton *ButtonAdresse = nullptr, *ButtonAnsprechpartner = nullptr,
                *ButtonZusatzadressen = nullptr, *ButtonBankverbindungen = nullptr,
                *ButtonProjekte = nullptr, *ButtonUmsatzKalk = nullptr;
    QSplitter* Splitter = nullptr;
    QTabWidget* PageControl = nullptr;
    vx::ui::DbMemo* DBMemoNotizen = nullptr;
    vx::ui::DbNavigator* DBNavigatorNotiz = nullptr;
    QLabel* LabelEinkaufsverband = nullptr;
    vx::ui::DbGrid *DBGridAnsprechpartner = nullptr, *DBGridZusatzadressen = nullptr,
                   *DBGridBank = nullptr, *DBGrid2 = nullptr;
    QMenu* PopupMenuAdrGrid = nullptr;
    QMenu* PopupMenuBank = nullptr;
    QMenu* PopupMenuDateiAblage = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildClient();
    void buildPages();
    void buildMenus();
    void buildPopups();
    // Whether the current address has archived files (the archive button's pop-up opens).
    bool PopupMenuDateiAblagePopup();
    void applySwitches();
    void applyRights();
    void bindData();
    void loadGridLayout();
    void positionFirstShow();
    void changeObjekte();
    void takeAddress();
    void openEditor();
    void setDetailShown(bool shown);
    void splitterMoved();
    bool keyTable(QKeyEvent& event);
    // Alt+D: the numbers of the address, of the couple or of the shown contact person.
    void dial();
    void toggleContactMark();
    void showEinkaufsverband();
    // The home-page button works only for an address with a home page.
    void showHomePageState();
    // The phone search's employee: the employee list shows him next.
    void showEmployee(int id);
    vx::db::Table* adressen() const;

    QList<QAction*> providedItems_;
    IndexSuche indexSuche_;
    TelefonSuche telefonSuche_;
    BankAktivierung bankAktivierung_;
    UmsatzPruefen umsatzPruefen_;
    ArchivStand archivStand_;
    QString indexSuchtext_;
    QString telefonSuchtext_;
    vx::db::DataSource* source_ = nullptr;
    bool firstShowDone_ = false;
    bool focusGridOnActivate_ = true;
    bool addressFilterNote_ = false;
    bool detailShown_ = true;
    int keyRights_ = 31;
};
