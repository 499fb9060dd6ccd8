#pragma once

#include "documents/BelegListe.h"
#include "platform/ui/DbGrid.h"
#include "shell/lists/forms/ModuleListForm.h"

#include "core/datamodule/DatenModulFlags.h"

#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::documents {
class BelegEditorSeam;
}
namespace vx::shell {
struct RememberedRecord;
}

// The document list: one group's documents at a time, within the employee's read rights,
// filtered to all, open or finished documents, sorted and searched. Created once, it runs as
// the documents module and modally for choosing a document.
class TFormBelege : public vx::shell::ModuleListForm {
    Q_OBJECT

public:
    enum Page { TabSheetData, TabSheetPositionen };

    // What the last choice took; cleared at each show.
    struct Auswahl {
        int GruppeID = 0, ID = 0, PositionID = 0, Barcode = 0, AdresseID = 0, AnsprechpartnerID = 0;
    };
    static Auswahl Gewaehlt;

    explicit TFormBelege(QWidget* parent = nullptr);
    ~TFormBelege() override;

    // The editor, when it is built; without it the editor's commands do nothing.
    void setEditor(std::shared_ptr<vx::documents::BelegEditorSeam> editor);
    vx::documents::BelegEditorSeam* editor() const { return editor_.get(); }
    // The group choice of the quick search (answers 1-10, 0 cancelled); without it the current
    // group stays.
    using GruppeWahl = std::function<int(QWidget* parent)>;
    void setGruppeWahl(GruppeWahl wahl) { gruppeWahl_ = std::move(wahl); }
    const GruppeWahl& gruppeWahl() const { return gruppeWahl_; }
    // Whether the document the cursor stands on has archived files; without it the archive
    // button shows nothing.
    using ArchivStand = std::function<bool(vx::db::Table& beleg)>;
    void setArchivStand(ArchivStand stand);
    // The archive button shows whether the current document has files.
    void RefreshFileArchiveState();

    // Operations other windows call.
    void SwitchToBelegGruppe(int gruppe);
    void ShowAuftraege();
    void SelectBelegGruppe(int gruppe);
    void ApplyBelegGruppe();
    void PressAnzeigeAlle();
    void ApplyBelegLeseRechte();
    bool RequireBeleg();
    int GetCheckedGruppe() const;
    bool GotoScan();
    void GotoSuchtext();
    void ComboBoxIndexChange();
    void ButtonAnzeigeClick();
    void RadioButtonClick();
    void OpenEditorWithKey(int key);
    void ButtonBelegClick();
    // The quick search's answer; kRecordKey: a record of some kind was chosen and jumped to.
    vx::ui::DialogResult ShowSchnellsuche();
    void UpdateEKLabels();
    void RestoreListPosition();
    void ToolButtonTakeClick();
    void DBGridBelegeDblClick();
    // Jumps that close the list for the main window to follow.
    void ZurAdressewechseln1Click();
    // The open item of a booked invoice or credit note in the open-items window.
    void ZurBuchungwechseln1Click();
    void NachObjektewechseln1Click();
    // F6 of the screen-printing edition: the post-calculation of the current position, then the
    // next position, after the last one the next document.
    void NachkalkulationWeiter();
    // The column layout for a screen class (0 normal, 1 120 dpi) and its saving.
    void LoadColumnLayout(int dpiMode);
    void GridSaveClick(int dpiMode);
    void GridNewClick();
    void GridDeleteClick();

    vx::documents::BelegAnzeige anzeige() const;
    int aktuelleTextDruckKlasse() const { return textDruckKlasse_; }
    int fixDatumRichtung() const { return fixDatumRichtung_; }

    // Set by the windows that place the list on a document before it is first shown.
    bool ListeBenutzt = false;
    // A new document is started for this address when the window is activated.
    int NeuBelegAdresseID = 0;
    bool IndexChangeKeepsRecord = true;

    QToolButton *ToolButtonAdressen = nullptr, *ToolButtonArtikel = nullptr,
                *ToolButtonOP = nullptr, *ToolButtonAuftrag = nullptr, *ToolButtonZusatz = nullptr,
                *ToolButtonSetSplitter = nullptr, *ToolButtonBelegStornieren = nullptr,
                *ToolButtonBelegBuchen = nullptr, *ButtonF4 = nullptr, *ButtonDruck = nullptr,
                *ButtonFax = nullptr, *ButtonPDF = nullptr, *ButtonGruppenDruck = nullptr,
                *ButtonVerteiler = nullptr, *ButtonKalender = nullptr, *ButtonDateiAblage = nullptr,
                *ButtonKasse = nullptr;
    vx::ui::DbGrid* DBGridBelege = nullptr;
    QWidget* PanelRight = nullptr;
    QPushButton *ButtonBeleg = nullptr, *ButtonAnzeigeAlle = nullptr,
                *ButtonAnzeigeOffene = nullptr, *ButtonAnzeigeRABuch = nullptr;
    std::array<QRadioButton*, 10> RadioButtons{};
    QSplitter* Splitter = nullptr;
    QTabWidget* PageControl = nullptr;
    vx::ui::DbGrid* DBGridBelegPositionen = nullptr;
    QPlainTextEdit *MemoKopftext = nullptr, *MemoAnlagen = nullptr;
    QLabel *LabelAnlagen = nullptr, *LabelDebKredKonto = nullptr, *LabelVolumenPunkte = nullptr,
           *LabelErloes = nullptr, *LabelSummeEK = nullptr, *StaticTextErloes = nullptr,
           *StaticTextSummeEK = nullptr, *StaticTextErloesProzent = nullptr;
    QMenu* PopupMenuBelege = nullptr;
    QMenu* PopupMenuPositionen = nullptr;
    QMenu* PopupMenuDateiAblage = nullptr;

    // The info panel's text of the current document's field `name`.
    QLabel* infoText(const QString& name) const { return infoTexts_.value(name); }

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar();
    void buildClient();
    void buildPages();
    void buildMenus();
    void buildSideMenu();
    void buildBelegMenu();
    void updateBelegMenu();
    void bindData();
    void firstShowRestore();
    void applyPositionColumns(int gruppe);
    void recallListState(const vx::shell::RememberedRecord& mem);
    void gotoLast();
    bool moveToBeleg(int gruppe, int id);
    // Choosing a document keeps the list.
    void switchModule(int modul);
    void setDetailShown(bool shown);
    void splitterMoved();
    void updatePopups();
    void updateCaption();
    void infoAnzeigen(const QString& feld);
    bool searchByIndex() const;
    vx::db::Table* belege() const;
    // Whether the archive button's pop-up may open: the current document has files.
    bool PopupMenuDateiAblagePopup() const;
    vx::ui::CellStyle statusStyle(int row, int column, bool selected, bool focused) const;
    vx::ui::CellStyle positionStyle(int row, int column, bool selected, bool focused) const;

    QHash<QString, QLabel*> infoTexts_;
    std::shared_ptr<vx::documents::BelegEditorSeam> editor_;
    GruppeWahl gruppeWahl_;
    ArchivStand archivStand_;
    vx::db::DataSource* source_ = nullptr;
    vx::db::DataSource* positionen_ = nullptr;
    // The position columns of the edition, before a group changes any.
    vx::ui::GridLayout positionLayout_;
    // The documents are the active list while the window shows.
    std::optional<vx::core::ActiveListScope> activeList_;
    int SavedGruppe = -1, SavedBelegID = -1, SavedIndex = -1;
    int PrevEKAnzeige = -1;
    int textDruckKlasse_ = 0;
    int fixDatumRichtung_ = 0;
    bool detailShown_ = true;
};
