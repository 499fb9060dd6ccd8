#pragma once

#include "calendar/archive/ArchivStufe.h"
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QUrl;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
}

namespace vx::calendar {

class FileArchive;
class TDatenModulFileLink;

// The files of one record (mode 1) or of all records (mode 2): made for each opening on the
// module's link context, shown modally and released.
class TFormFileLink : public ui::Form {
    Q_OBJECT

public:
    TFormFileLink(FileArchive& archive, TDatenModulFileLink& modul, QWidget* parent = nullptr);
    ~TFormFileLink() override;

    void SetMode(int mode);
    int mode() const { return mode_; }
    void UpdateButtons();
    // The entry the list stands on becomes the module's current entry; false without one.
    bool locateCurrent();

    void ButtonRunClick();
    void ButtonImportClick();
    // Files `paths` for the record one by one through the entry dialog, or together as one
    // folder entry when the first dialog says so.
    void ImportFiles(const QStringList& paths);
    // What a drop on the window brings: local files and folders are imported, other addresses
    // left out; the overview takes none.
    void FilesDropped(const QList<QUrl>& urls);
    // F10: every file of the current quick import's folder (in scan-check mode the scan-check
    // folder), one entry dialog each; without a folder one is chosen first.
    void ButtonScanImportClick();
    // Kind 0: imports the files of `folder` not on the blacklist; false when the run stopped.
    bool ScanImport(const QString& folder);
    // Kinds 1 to 3: a file is chosen, and its folder becomes the scan-check folder (1), a new
    // quick import (2) or the current quick import's folder (3); the file is imported then.
    void ScanImportWahl(int kind);
    // Files one scanned file, always moved; whether the scan goes on.
    bool ImportScannedFile(const QString& path, bool weitere);
    // The payables' archive: one scan-check folder instead of the quick imports.
    void SetScanCheckMode();
    bool scanCheckMode() const { return scanCheck_; }
    // Labels the scan button after the current quick import.
    void ShowQuickImport();
    void ButtonScanNewClick();
    void ButtonScanSelectClick();
    void ButtonScanCheckClick();
    // Makes quick import `index` the current one.
    void ChangeScanDir(int index);
    // The choice of the other quick imports; nullptr (after the message) when there is none.
    QMenu* scanSelectMenu();
    // The context menu of the scan button; nullptr while it has nothing to offer.
    QMenu* scanImportMenu();
    void ScanVerzeichnisNeuClick();
    void ScanBeschriftungClick();
    void ScanOptionLoeschenClick();
    void ButtonExportClick();
    // The export button's context menu: "Export-Ordner öffnen" shows the employee's export
    // folder.
    QMenu* exportMenu();
    // Asks how the current entry is to be removed; true: the whole entry. May itself delete
    // only the record's link.
    bool ConfirmDelete(bool archive);
    void ButtonDeleteClick();
    void ButtonArchivClick();
    // The result that has the expired entries deleted and the window shown again.
    static constexpr ui::DialogResult kWartung = ui::DialogResult::Retry;
    // Closes with `kWartung`.
    void ButtonWartungClick();
    // The list's context menu: remembering the current entry or all of the record's, and the
    // stored path to the clipboard; nullptr while it does not open.
    QMenu* gridMenu();
    void EintragMerkenClick();
    void AlleEintraegeMerkenClick();
    void ZwischenablageClick();
    // Takes what is remembered over into the record, after the question.
    void ButtonLinkClick();
    // The overview's sort order (0 number, 1 file name, 2 expiry date) and its search: the
    // nearest entry by the text read in that order; a text that is no date is emptied.
    void ComboBoxIndexChange(int item);
    void SucheClick();
    // Esc in the overview: the shared quick search in the overview's orders; a chosen order and
    // text search, a record key closes the window.
    void QuickSearch();
    // The info panel beside the list, shown or hidden, and its lines of the current entry.
    void ButtonInfoClick();
    void ShowInfo();
    // F8 (`nurAnsehen` false) and F3: the entry dialog on the current entry; an edit is saved
    // with its file moved when its storage kind changed.
    void ButtonEditClick(bool nurAnsehen = false);
    // The overview: the current entry's record (chosen among several) becomes the link
    // context, and the window closes with yes.
    void ButtonGeheZuClick();

    QLabel* PanelHeadline = nullptr;
    ui::DbGrid* DBGrid = nullptr;
    QPushButton *ButtonImport = nullptr, *ButtonRun = nullptr, *ButtonExport = nullptr,
                *ButtonDelete = nullptr, *ButtonScanImport = nullptr, *ButtonArchiv = nullptr,
                *ButtonWartung = nullptr, *ButtonClose = nullptr, *ButtonScanNew = nullptr,
                *ButtonScanSelect = nullptr, *ButtonScanCheck = nullptr, *ButtonLink = nullptr,
                *ButtonGeheZu = nullptr, *ButtonEdit = nullptr, *ButtonInfo = nullptr;
    QListWidget* ListBoxFvI = nullptr;
    QWidget* PanelNavigation = nullptr;
    QComboBox* ComboBoxIndex = nullptr;
    QLineEdit* EditSuchtext = nullptr;
    QPushButton* SpeedButtonTake1 = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void refresh();
    bool nurLesen() const;
    FileLinkButtons knoepfe();
    // Deletes the record's link to the current entry; false when it could not.
    bool deleteCurrentLink();
    QString linkTextOfCurrent();
    // The folder F10 imports from: the scan-check folder or the current quick import's.
    QString scanOrdner();

    FileArchive& archive_;
    TDatenModulFileLink& modul_;
    std::unique_ptr<db::Table> entries_;
    std::unique_ptr<db::DataSource> dsEntries_;
    int mode_ = 0;
    int stufe_ = 0;
    bool scanCheck_ = false;
    QString exportOrdner_;
};

// Whether an archive window exists (link texts then describe positions and payables in full).
bool archiveWindowShown();

// Shows the archive window on the module's link context in `mode` (3: the payables' record
// mode); true when it closed with yes.
bool ShowFormFileLink(int mode, QWidget* parent);

}  // namespace vx::calendar
