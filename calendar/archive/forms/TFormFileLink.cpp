/*
 * Runs the window over the file archive, either for the entries linked to one record (mode 1) or
 * for all entries (mode 2). The grid reads a cursor of its own, entries_, which carries filter and
 * sort order; an action first brings the module's TDateiAblage to the same ID through
 * locateCurrent and then lets the module do the work. The buttons follow from one description of
 * the situation, and several handlers check it again before they change data. After a change,
 * refresh rereads cursor, buttons and info panel. ShowFormFileLink sets the mode before showing
 * the window and reopens it after a maintenance job.
 */
#include "calendar/archive/forms/TFormFileLink.h"

#include "calendar/archive/ArchivStufe.h"
#include "calendar/archive/ArchiveJobs.h"
#include "calendar/archive/EintragInfo.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/archive/QuickListen.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/archive/forms/TDlgFileLink.h"
#include "calendar/archive/forms/TDlgFileLinkQuick.h"
#include "calendar/archive/forms/TDlgFileLinkSelect.h"
#include "calendar/links/RecordLinks.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/RunJob.h"
#include "core/settings/ArtikelShopUpdate.h"
#include "core/settings/UserSettings.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/TDlgSelect.h"
#include "platform/ui/WindowService.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace vx::calendar {

namespace {
// Counts windows that exist, raised in the constructor and lowered in the destructor. A count
// instead of a flag keeps the answer right when one of two windows closes.
int windowsShown = 0;
// The quick search's kind for the file archive.
constexpr int kSuchArtDateiAblage = 21;
}  // namespace

// True from construction to destruction, so already before the window is visible. ShowFormFileLink
// destroys its window before the maintenance job, which therefore doesn't find that one counted.
bool archiveWindowShown() {
    return windowsShown > 0;
}

// Builds widgets and connections only. Filter, headline and button states come with SetMode, which
// has to run before the window is shown.
TFormFileLink::TFormFileLink(FileArchive& archive, TDatenModulFileLink& modul, QWidget* parent)
    : Form(QStringLiteral("TFormFileLink"), parent), archive_(archive), modul_(modul) {
    setHelpCode(300);
    ++windowsShown;
    // The level is worked out once from the module's setting, the user's own form option and the
    // right to edit users. A change to one of them shows only in the next window.
    stufe_ =
        ArchivStufe(modul_.settings().ArchivForm,
                    core::LoadFormOptionen(core::toolsGlobals().CurrentUserID, false).ArchivForm,
                    core::BenutzerRechte().DarfBenutzerBearbeiten);
    // A separate cursor lets the grid filter and sort without moving the module's own table. The
    // data source gets a bare pointer to it, so the cursor must live at least as long as the
    // source.
    entries_ = modul_.cursorOn(QStringLiteral("DateiAblage"));
    dsEntries_ = std::make_unique<db::DataSource>(entries_.get());
    // Captions and hints contain umlauts and are read as UTF-8; the object names are plain ASCII
    // and match the member names.
    auto knopf = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    auto* column = new QVBoxLayout(this);
    PanelHeadline = new QLabel(this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    column->addWidget(PanelHeadline);
    PanelNavigation = new QWidget(this);
    PanelNavigation->setObjectName(QStringLiteral("PanelNavigation"));
    auto* navigation = new QHBoxLayout(PanelNavigation);
    navigation->setContentsMargins(0, 0, 0, 0);
    ComboBoxIndex = new QComboBox(PanelNavigation);
    ComboBoxIndex->setObjectName(QStringLiteral("ComboBoxIndex"));
    // The order of these three items is fixed by other code: ComboBoxIndexChange uses the position
    // to pick an index name, SucheClick to decide how the text is read, and QuickSearch hands the
    // texts on as its search orders.
    ComboBoxIndex->addItems({QStringLiteral("Ablagenummer (ID)"), QStringLiteral("Dateiname"),
                             QStringLiteral("Ablaufdatum")});
    EditSuchtext = new QLineEdit(PanelNavigation);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    SpeedButtonTake1 = new QPushButton(QStringLiteral("Suchen"), PanelNavigation);
    SpeedButtonTake1->setObjectName(QStringLiteral("SpeedButtonTake1"));
    navigation->addWidget(new QLabel(QStringLiteral("Sortierung"), PanelNavigation));
    navigation->addWidget(ComboBoxIndex);
    navigation->addWidget(EditSuchtext, 1);
    navigation->addWidget(SpeedButtonTake1);
    column->addWidget(PanelNavigation);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code
    // that sets the combo box itself must therefore change the cursor's index too, as SetMode and
    // QuickSearch do.
    connect(ComboBoxIndex, &QComboBox::activated, this,
            [this](int item) { ComboBoxIndexChange(item); });
    connect(SpeedButtonTake1, &QPushButton::clicked, this, [this] { SucheClick(); });
    connect(EditSuchtext, &QLineEdit::returnPressed, this, [this] { SucheClick(); });
    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setDataSource(dsEntries_.get());
    // ButtonInfoClick hides every column from position 2 on, so the first two, date and
    // description, are the ones that stay beside the info panel. A column inserted before them
    // would change which ones remain.
    DBGrid->setGridLayout(ui::designLayout({{"Datum", 80, "Datum"},
                                            {"Beschreibung", 200, "Beschreibung"},
                                            {"DateiName", 200, "DateiName"},
                                            {"DateiErweiterung", 50, "Typ"},
                                            {"GruppeIDa", 80, "Gruppe"},
                                            {"AblaufDatum", 80, "Verfall"}}));
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(DBGrid, 1);
    ListBoxFvI = new QListWidget(this);
    ListBoxFvI->setObjectName(QStringLiteral("ListBoxFvI"));
    // The panel starts hidden, and ShowInfo does no work until it is visible.
    ListBoxFvI->setVisible(false);
    ListBoxFvI->setMinimumWidth(260);
    mitte->addWidget(ListBoxFvI);
    column->addLayout(mitte, 1);
    auto* buttons = new QHBoxLayout;
    ButtonImport = knopf("ButtonImport", "&Importieren", "Neue Elemente importieren [F2]");
    ButtonRun = knopf("ButtonRun", "&Ausführen", "Element öffnen [Enter]");
    ButtonExport = knopf("ButtonExport", "&Export", "Element exportieren");
    ButtonEdit = knopf("ButtonEdit", "&Bearbeiten", "Element bearbeiten [F8]");
    ButtonDelete = knopf("ButtonDelete", "&Löschen", "Element löschen [F7]");
    ButtonScanImport =
        knopf("ButtonScanImport", "&Scan-Import", "Verzeichnis für Schnell-Import auswählen [F10]");
    ButtonArchiv = knopf("ButtonArchiv", "A&rchivieren", "Element archivieren");
    ButtonWartung = knopf("ButtonWartung", "&Wartung", "Verfallene Elemente löschen");
    ButtonScanNew = knopf("ButtonScanNew", "+", "Neues Verzeichnis für Schnell-Import hinzufügen");
    ButtonScanSelect = knopf("ButtonScanSelect", "...", "Anderen Schnell-Import wählen");
    ButtonScanCheck = knopf("ButtonScanCheck", "Scan-&Ordner", "Scan-Verzeichnis öffnen");
    ButtonClose = knopf("ButtonClose", "&Schließen", "Fenster schließen [Esc]");
    ButtonLink = knopf("ButtonLink", "Eintrag übernehmen", "");
    ButtonInfo = knopf("ButtonInfo", "In&fo   <<<", "Infos zum Element einblenden");
    ButtonGeheZu = knopf("ButtonGeheZu", "&Gehe zu ...", "Zum verknüpften Datensatz wechseln");
    // The buttons stand in the row in the order of this list; the close button follows after the
    // stretch and so sits at the right edge.
    for (QPushButton* b : {ButtonImport, ButtonScanImport, ButtonScanNew, ButtonScanSelect,
                           ButtonScanCheck, ButtonRun, ButtonEdit, ButtonExport, ButtonDelete,
                           ButtonArchiv, ButtonWartung, ButtonLink, ButtonGeheZu, ButtonInfo})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ButtonClose);
    column->addLayout(buttons);
    resize(760, 420);
    setAcceptDrops(true);

    ui::connectGuarded(ButtonImport, &QPushButton::clicked, this, [this] { ButtonImportClick(); });
    ui::connectGuarded(ButtonRun, &QPushButton::clicked, this, [this] { ButtonRunClick(); });
    ui::connectGuarded(ButtonExport, &QPushButton::clicked, this, [this] { ButtonExportClick(); });
    ui::connectGuarded(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    // The menu is built anew for each right click and deletes itself when it closes, so nothing
    // has to be kept or freed here.
    ButtonExport->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ButtonExport, &QPushButton::customContextMenuRequested, this,
            [this](const QPoint& p) { exportMenu()->popup(ButtonExport->mapToGlobal(p)); });
    ui::connectGuarded(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    ui::connectGuarded(ButtonScanImport, &QPushButton::clicked, this,
                       [this] { ButtonScanImportClick(); });
    ui::connectGuarded(ButtonScanNew, &QPushButton::clicked, this,
                       [this] { ButtonScanNewClick(); });
    ui::connectGuarded(ButtonScanSelect, &QPushButton::clicked, this,
                       [this] { ButtonScanSelectClick(); });
    ui::connectGuarded(ButtonScanCheck, &QPushButton::clicked, this,
                       [this] { ButtonScanCheckClick(); });
    ButtonScanImport->setContextMenuPolicy(Qt::CustomContextMenu);
    // scanImportMenu returns null when there is no folder to act on; the right click then has no
    // effect.
    connect(ButtonScanImport, &QPushButton::customContextMenuRequested, this,
            [this](const QPoint& p) {
                if (QMenu* menu = scanImportMenu())
                    menu->popup(ButtonScanImport->mapToGlobal(p));
            });
    ui::connectGuarded(ButtonArchiv, &QPushButton::clicked, this, [this] { ButtonArchivClick(); });
    ui::connectGuarded(ButtonWartung, &QPushButton::clicked, this,
                       [this] { ButtonWartungClick(); });
    ui::connectGuarded(ButtonLink, &QPushButton::clicked, this, [this] { ButtonLinkClick(); });
    ui::connectGuarded(ButtonGeheZu, &QPushButton::clicked, this, [this] { ButtonGeheZuClick(); });
    ui::connectGuarded(ButtonInfo, &QPushButton::clicked, this, [this] { ButtonInfoClick(); });
    // The panel follows the list's current entry.
    connect(dsEntries_.get(), &db::DataSource::dataChanged, this, [this](db::Field* f) {
        // Only a signal that names no field refreshes the panel; a signal for a single field is
        // passed over.
        if (!f)
            ShowInfo();
    });
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* menu = gridMenu())
            menu->popup(DBGrid->mapToGlobal(p));
    });
    connect(ButtonClose, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
    // A double click goes past the button, so the button's enabled state has to be asked here.
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (ButtonRun->isEnabled())
            ButtonRunClick();
    });
}

TFormFileLink::~TFormFileLink() {
    --windowsShown;
}

bool TFormFileLink::nurLesen() const {
    return core::NurLesen();
}

// Every value but 2 counts as mode 1. Mode 1 takes headline and filter from the module's context,
// so the context must be set first. The closing refresh brings buttons and panel in line with the
// new mode.
void TFormFileLink::SetMode(int mode) {
    mode_ = mode == 2 ? 2 : 1;
    const LinkKontext& k = modul_.kontext();
    QPalette palette = PanelHeadline->palette();
    if (mode_ == 1) {
        setWindowTitle(QStringLiteral(" Datei-Ablage zu ..."));
        PanelHeadline->setText(QStringLiteral("  ") + k.KontextText);
        // Client, table kind, the two record ids, group and barcode have to match together. The
        // filter asks whether such a link exists, so an entry with three links, one of them to
        // this record, appears once and not three times.
        const core::RecordContext& c = k.link;
        // The record's entries: those with a link of the six values of the context.
        entries_->setFilterRecord(
            {}, db::Table::RecordExists{
                    modul_.TDateiLink().folder(),
                    QStringLiteral("DateiLink"),
                    QStringLiteral("ID"),
                    QStringLiteral("ID"),
                    QStringLiteral("MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode"),
                    {c.mandantId, c.kind, c.linkId, c.linkIda, c.linkGruppeId, c.linkBarcode}});
        // Setting the condition and switching it on are separate steps; the overview below only
        // switches it off.
        entries_->setFiltered(true);
        ButtonImport->setToolTip(QStringLiteral("Neue Elemente importieren [F2]"));
    } else {
        // Combo box, index and search text are reset together, because setting the combo box from
        // code doesn't reach ComboBoxIndexChange. Otherwise the box could show one order while the
        // cursor uses another.
        ComboBoxIndex->setCurrentIndex(0);
        entries_->setIndexName({});
        EditSuchtext->clear();
        setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
        PanelHeadline->setText(QStringLiteral("   Übersicht aller verlinkten Dateien"));
        entries_->setFiltered(false);
        ButtonImport->setToolTip(
            QStringLiteral("Kein Import in der Übersicht möglich!\n"
                           "Öffenen Sie hierzu die Datei-Ablage eines "
                           "Datensatzes."));
    }
    // A kind-wide context stands out in purple.
    const bool allgemein = mode_ == 1 && k.Allgemein;
    PanelHeadline->setAlignment(allgemein ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    palette.setColor(QPalette::WindowText, allgemein ? QColor(128, 0, 128) : QColor(128, 128, 128));
    PanelHeadline->setPalette(palette);
    refresh();
}

// The cursor is reread first, because the buttons and the info panel both depend on the entry it
// stands on.
void TFormFileLink::refresh() {
    entries_->refresh();
    UpdateButtons();
    ShowInfo();
}

// Collects the facts and leaves the decision to fileLinkButtons. The facts are read afresh on each
// call, so ButtonDeleteClick, ButtonArchivClick and ButtonWartungClick call it again for the
// current state.
FileLinkButtons TFormFileLink::knoepfe() {
    FileLinkLage lage;
    lage.mode = mode_;
    lage.stufe = stufe_;
    lage.nurLesen = nurLesen();
    lage.administrator = core::BenutzerRechte().DarfBenutzerBearbeiten;
    lage.eintraege = !entries_->isEmpty();
    lage.benutzer = core::toolsGlobals().CurrentUserID;
    lage.gemerkt = modul_.gemerkt().GemerkterEintrag != 0;
    if (lage.eintraege && mode_ == 1) {
        // Who recorded the record's link to the entry.
        const core::RecordContext& c = modul_.kontext().link;
        // In mode 1 the user who made the link counts, in mode 2 the one who recorded the entry.
        // If user 3 filed the entry and user 5 linked it to this record, mode 1 gives 5 and mode 2
        // gives 3.
        const QVariantList v = modul_.TDateiLink().lookup(
            QStringLiteral("ID;MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode"),
            {entries_->fieldByName(QStringLiteral("ID")).asInteger(), c.mandantId, c.kind, c.linkId,
             c.linkIda, c.linkGruppeId, c.linkBarcode},
            QStringLiteral("ErfasstBenutzerID"));
        // Without a matching link the value keeps the default it has in FileLinkLage.
        if (!v.isEmpty())
            lage.erfasstVon = v.first().toInt();
    } else if (lage.eintraege) {
        // findField is used since its result can be tested for a missing field. A null user
        // becomes -1 and not 0, which could be read as a user number.
        if (const db::Field* f = entries_->findField("ErfasstBenutzerID"))
            lage.erfasstVon = f->isNull() ? -1 : f->asInteger();
    }
    return fileLinkButtons(lage);
}

// Sets enabled states and not just visibility, because formKeyDown asks isEnabled before it runs a
// button's action. It has to run again whenever the current entry, the mode or the selected quick
// import changes.
void TFormFileLink::UpdateButtons() {
    const FileLinkButtons b = knoepfe();
    ButtonImport->setEnabled(b.importEnabled);
    ButtonScanImport->setEnabled(b.importEnabled);
    ButtonScanImport->setVisible(b.importEnabled);
    ButtonScanCheck->setVisible(b.importEnabled);
    ButtonScanCheck->setEnabled(!nurLesen() && !scanOrdner().isEmpty());
    // Adding and choosing belong to the list of quick imports. Scan-check mode works with one
    // fixed folder instead, so both buttons disappear there.
    ButtonScanNew->setVisible(mode_ == 1 && !scanCheck_);
    ButtonScanSelect->setVisible(mode_ == 1 && !scanCheck_);
    ButtonScanNew->setEnabled(!nurLesen());
    ButtonScanSelect->setEnabled(!nurLesen());
    // Callers such as ChangeScanDir rely on this call to bring the new caption onto the import
    // button.
    ShowQuickImport();
    ButtonRun->setEnabled(b.runEnabled);
    ButtonEdit->setEnabled(b.editEnabled);
    ButtonExport->setVisible(b.exportShown);
    ButtonExport->setEnabled(b.exportEnabled);
    ButtonDelete->setEnabled(b.deleteEnabled);
    ButtonArchiv->setVisible(b.archivShown);
    ButtonArchiv->setEnabled(b.archivEnabled);
    ButtonWartung->setEnabled(b.wartungEnabled);
    ButtonLink->setVisible(b.linkShown);
    ButtonGeheZu->setVisible(mode_ == 2);
    PanelNavigation->setVisible(mode_ == 2);
    ButtonGeheZu->setEnabled(b.geheZuEnabled);
    // Caption and hint come from the module on each pass; ButtonLinkClick uses the same hint as
    // its question.
    ButtonLink->setText(modul_.UebernahmeCaption());
    ButtonLink->setToolTip(modul_.UebernahmeHint());
}

// Brings the module's TDateiAblage to the entry the grid stands on. The two are separate cursors,
// so code that reads or changes the module's table must call this first and stop on false. An
// empty list gives false without touching the table.
bool TFormFileLink::locateCurrent() {
    if (entries_->isEmpty())
        return false;
    return modul_.locateEntry(entries_->fieldByName(QStringLiteral("ID")).asInteger());
}

void TFormFileLink::ButtonRunClick() {
    if (!locateCurrent())
        return;
    // QFileInfo::exists is true for folders as well as files, so the test doesn't tell the two
    // apart. When nothing is found, the message shows the path that was tried.
    if (!QFileInfo::exists(modul_.storedPathOf(modul_.TDateiAblage()))) {
        ui::showError(modul_.storedPathOf(modul_.TDateiAblage()) +
                      QStringLiteral("\nDatei nicht gefunden!"));
        return;
    }
    modul_.OpenEntry();
}

void TFormFileLink::ButtonImportClick() {
    if (mode_ != 1 || nurLesen())
        return;
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::OpenMany;
    request.caption = QStringLiteral("Datei für Ablage auswählen ...");
    request.filter = QStringLiteral("Alle Dateien (*)");
    request.profile = QStringLiteral("DateiAblageImport");
    // An empty choice needs no test here, since ImportFiles returns at once for an empty list.
    ImportFiles(ui::dialogs().chooseFiles(request));
}

// The first file's dialog decides for the whole list whether to copy and whether all files form
// one entry. With three files and "together", one FileTogether call gets all three. Without it the
// first is filed and two more dialogs follow, each for a single file.
void TFormFileLink::ImportFiles(const QStringList& paths) {
    // Checked here again, not only by the button.
    if (mode_ != 1 || nurLesen() || paths.isEmpty())
        return;
    // -1 stands for nothing filed yet; the list then keeps its position at the end.
    int letzte = -1;
    // No prepared entry for the first file ends the whole import, because there is no dialog to
    // take the choices from. A later file without one is merely skipped.
    const std::optional<NeuerEintrag> first = modul_.PrepareEntry(paths.first(), false);
    if (!first) {
        refresh();
        return;
    }
    TDlgFileLink dialog(modul_, *first, this);
    dialog.SetDialogMode(paths.size() == 1 ? 1 : 2);
    dialog.setQuelle(paths.first());
    ui::runModal(dialog);
    if (!dialog.gespeichert()) {
        refresh();
        return;
    }
    // Read once from the first dialog and used for every further file, whatever a later dialog
    // shows.
    const bool kopieren = dialog.kopieren();
    if (dialog.zusammen()) {
        if (modul_.FileTogether(paths, dialog.eintrag(), kopieren))
            letzte = modul_.LetzteAblageID();
    } else if (modul_.FileEntry(paths.first(), dialog.eintrag(), kopieren)) {
        letzte = modul_.LetzteAblageID();
        // The further files one by one, stored as the first one was; the first cancel ends.
        for (qsizetype i = 1; i < paths.size(); ++i) {
            // The loop starts at 1, as the first file is already filed. Each further file gets its
            // own prepared entry and so its own description and data.
            const std::optional<NeuerEintrag> e = modul_.PrepareEntry(paths[i], false);
            if (!e)
                continue;
            TDlgFileLink next(modul_, *e, this);
            next.SetDialogMode(1, kopieren);
            next.setQuelle(paths[i]);
            // Move and copy are locked because the call below passes the first dialog's choice;
            // another setting here would have no effect.
            next.RadioButtonMove->setEnabled(false);
            next.RadioButtonCopy->setEnabled(false);
            ui::runModal(next);
            // A cancelled dialog and a failed filing both end the loop. What was filed before
            // stays, and letzte still names the last success.
            if (!next.gespeichert() || !modul_.FileEntry(paths[i], next.eintrag(), kopieren))
                break;
            letzte = modul_.LetzteAblageID();
        }
    }
    // The refresh has to come before the search, since the new entry is not in the cursor until it
    // is reread.
    refresh();
    if (letzte >= 0)
        entries_->locate(QStringLiteral("ID"), {letzte});
}

// In scan-check mode the folder comes from the module, otherwise from the selected quick import.
// An index outside the list gives an empty string, which callers treat as no folder chosen.
QString TFormFileLink::scanOrdner() {
    if (scanCheck_)
        return modul_.scanCheckOrdner();
    const QuickListen& q = modul_.quickListen();
    return q.index >= 0 && q.index < q.quick.size() ? quickFolder(q.quick[q.index]) : QString();
}

// Besides the caption this also settles the selection: with index -1 and two quick imports, index
// 0 is chosen and its caption shown. The range is tested afterwards, so an empty list or an index
// past the end falls back to the neutral caption.
void TFormFileLink::ShowQuickImport() {
    QuickListen& q = modul_.quickListen();
    if (q.index < 0 && !q.quick.isEmpty())
        q.index = 0;
    if (scanCheck_ || q.index < 0 || q.index >= q.quick.size()) {
        ButtonScanImport->setText(QStringLiteral("&Scan-Import"));
        ButtonScanImport->setToolTip(
            QStringLiteral("Verzeichnis für Schnell-Import auswählen [F10]"));
        return;
    }
    ButtonScanImport->setText(quickCaption(q.quick[q.index]));
    // replace changes the string in place. This is a local copy, so the folder stored in the list
    // keeps its text.
    QString folder = quickFolder(q.quick[q.index]);
    ButtonScanImport->setToolTip(QStringLiteral("Alle Dateien aus Verzeichnis \"") +
                                 folder.replace(u'&', QStringLiteral("&&")) +
                                 QStringLiteral("\" importieren [F10]"));
}

// Nothing in this class switches the mode off again. ShowFormFileLink calls this before SetMode,
// whose refresh sets the buttons once more when the window's mode is known.
void TFormFileLink::SetScanCheckMode() {
    scanCheck_ = true;
    ButtonScanCheck->setText(QStringLiteral("Scan-&Check"));
    UpdateButtons();
}

void TFormFileLink::ButtonScanImportClick() {
    if (mode_ != 1 || nurLesen())
        return;
    // Called for its side effect: if nothing is selected yet, it picks the first quick import,
    // which scanOrdner then reads. In the opposite order a filled list could be reported as having
    // no folder.
    ShowQuickImport();
    const QString folder = scanOrdner();
    if (folder.isEmpty()) {
        ui::showInformation(
            QStringLiteral("Sie haben noch kein Verzeichnis für den Scan-Import ausgewählt!\n"
                           "Wählen Sie eine Datei aus, so wird das Verzeichnis, in dem sich die "
                           "Datei befindet, als Import-Verzeichnis gespeichert."));
        // Kind 1 stores the scan-check folder, kind 2 adds a new quick import.
        ScanImportWahl(scanCheck_ ? 1 : 2);
        return;
    }
    ScanImport(folder);
}

// The user picks a file and the folder around it is taken. Kind 1 stores it as the scan-check
// folder, kind 2 appends a quick import, and kind 3 gives the selected quick import a new folder.
// Other kinds are turned away.
void TFormFileLink::ScanImportWahl(int kind) {
    if (mode_ != 1 || nurLesen() || kind < 1 || kind > 3)
        return;
    QuickListen& q = modul_.quickListen();
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Open;
    request.caption = QStringLiteral("Datei für Ablage auswählen ...");
    request.filter = QStringLiteral("Alle Dateien (*)");
    // The choice opens in the folder now in use; the profile comes into play only when there is
    // none.
    request.folder = scanOrdner();
    if (request.folder.isEmpty())
        request.profile = QStringLiteral("DateiAblageImport");
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    if (chosen.isEmpty())
        return;
    const QString file = chosen.first();
    // For "C:/Scans/a.pdf" the folder is "C:/Scans/", with the slash at the end.
    const QString folder = QFileInfo(file).absolutePath() + u'/';
    // This check stands before every change, so a folder refused as a source leaves the settings
    // alone, and the chosen file isn't imported either.
    if (!CheckAlleAblageVerzeichnisse(modul_.settings(), folder, VerzeichnisRolle::Quelle))
        return;
    if (kind == 1) {
        archive_.setScanCheckOrdner(folder);
    } else if (kind == 2) {
        // A refusal here concerns only the list entry. The code goes on below and still imports
        // the chosen file.
        if (const auto refusal = quickNeuVerweigert(q, folder)) {
            ui::showError(*refusal);
        } else {
            TDlgFileLinkQuick dialog(q, -1, this);
            // The last part of the path is proposed as caption, "Scans" for "C:/Scans/", cut to
            // the 20 characters the dialog's field accepts.
            dialog.setBeschriftung(QDir(folder).dirName().left(20));
            if (ui::runModal(dialog) == ui::DialogResult::Ok) {
                q.quick << dialog.item(folder);
                // The new quick import is last in the list and becomes the selected one: after
                // three existing items its index is 3.
                q.index = int(q.quick.size()) - 1;
                // Only marks the list as changed; nothing is written at this point.
                q.quickChanged = true;
                ShowQuickImport();
            }
        }
    } else if (q.index >= 0 && q.index < q.quick.size()) {
        // Everything before the tab, icon digit and caption, is kept and only the folder is
        // replaced: "3Scans", tab, "C:/Alt/" becomes "3Scans", tab, "C:/Neu/". Without a tab the
        // position is -1, left then returns the whole text, and tab and folder are appended to it.
        const qsizetype tab = q.quick[q.index].indexOf(u'\t');
        q.quick[q.index] = q.quick[q.index].left(tab) + u'\t' + folder;
        q.quickChanged = true;
        ShowQuickImport();
    }
    // The chosen file comes in also when its folder was not taken.
    ImportScannedFile(file, false);
    refresh();
}

void TFormFileLink::ButtonScanNewClick() {
    if (mode_ != 1 || nurLesen() || scanCheck_)
        return;
    // The limit is checked before the file choice opens, so nobody picks a file for a quick import
    // that cannot be added.
    if (modul_.quickListen().quick.size() >= kMaxQuickImports) {
        ui::showError(QStringLiteral("Maximal 20 Import-Verzeichnisse zulässig!"));
        return;
    }
    ScanImportWahl(2);
}

// Offers every quick import but the selected one: with three items and index 1 the menu has items
// 0 and 2. With at most one item there is nothing to switch to, and a message takes the menu's
// place; its wording differs between none and one.
QMenu* TFormFileLink::scanSelectMenu() {
    const QuickListen& q = modul_.quickListen();
    if (q.quick.size() <= 1) {
        ui::showInformation(QStringLiteral("Kein ") +
                            (q.quick.size() == 1 ? QStringLiteral("weiterer ") : QString()) +
                            QStringLiteral("Schnell-Import definiert!"));
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuQuick"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each action captures its position in the full list, not in the menu, because the selected
    // item is left out.
    for (int i = 0; i < int(q.quick.size()); ++i)
        if (i != q.index)
            menu->addAction(quickCaption(q.quick[i]), this, [this, i] { ChangeScanDir(i); });
    return menu;
}

void TFormFileLink::ButtonScanSelectClick() {
    if (QMenu* menu = scanSelectMenu())
        menu->popup(QCursor::pos() - QPoint(50, 0));
}

// UpdateButtons is called instead of just ShowQuickImport, since the folder button's enabled state
// also depends on the folder now selected. An index outside the list changes nothing.
void TFormFileLink::ChangeScanDir(int index) {
    QuickListen& q = modul_.quickListen();
    if (index < 0 || index >= q.quick.size())
        return;
    q.index = index;
    UpdateButtons();
}

void TFormFileLink::ButtonScanCheckClick() {
    const QString folder = scanOrdner();
    // No folder, a folder that is gone and a path that names a file all end in the same message.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        modul_.ExploreFolder(folder);
        return;
    }
    ui::showError(QStringLiteral("Das hinterlegte Verzeichnis existiert nicht!\n") + folder);
}

// In scan-check mode the menu is available even without a folder, so that one can be chosen there.
// Otherwise a quick import with a folder has to be selected.
QMenu* TFormFileLink::scanImportMenu() {
    if (!scanCheck_ && scanOrdner().isEmpty())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuScan"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Verzeichnis neu auswählen"), this,
                    [this] { ScanVerzeichnisNeuClick(); });
    // Caption, icon and removal belong to an item of the quick import list and have no counterpart
    // for the single scan-check folder.
    if (!scanCheck_) {
        menu->addAction(QStringLiteral("Beschriftung und Icon ändern"), this,
                        [this] { ScanBeschriftungClick(); });
        menu->addAction(QStringLiteral("Verzeichnis-Option löschen"), this,
                        [this] { ScanOptionLoeschenClick(); });
    }
    return menu;
}

void TFormFileLink::ScanVerzeichnisNeuClick() {
    ScanImportWahl(scanCheck_ ? 1 : 3);
}

void TFormFileLink::ScanBeschriftungClick() {
    QuickListen& q = modul_.quickListen();
    if (scanCheck_ || nurLesen() || q.index < 0 || q.index >= q.quick.size())
        return;
    const QString item = q.quick[q.index];
    // The item's own index instead of -1 tells the dialog which item is being edited, so that its
    // present caption doesn't count as taken by another.
    TDlgFileLinkQuick dialog(q, q.index, this);
    dialog.setBeschriftung(quickCaption(item));
    // The first character holds the icon: "3Scans" gives 3. A character that is no digit gives 0.
    dialog.setIcon(item.left(1).toInt());
    if (ui::runModal(dialog) != ui::DialogResult::Ok)
        return;
    // The folder is taken from the copy made before the dialog, so only icon and caption change.
    q.quick[q.index] = dialog.item(quickFolder(item));
    q.quickChanged = true;
    ShowQuickImport();
}

// Both questions must be agreed to, and the second appears only after a Yes to the first, which
// has No as its default. The folder on disk is not touched; only the list item goes.
void TFormFileLink::ScanOptionLoeschenClick() {
    QuickListen& q = modul_.quickListen();
    if (scanCheck_ || nurLesen() || q.index < 0 || q.index >= q.quick.size())
        return;
    if (!ui::askYesNo(QStringLiteral("Sind Sie sicher, dass Sie die Option für das "
                                     "Verzeichnis\n\"") +
                          quickFolder(q.quick[q.index]) + QStringLiteral("\"\nlöschen wollen?"),
                      ui::DialogResult::No) ||
        !ui::frageNochmal())
        return;
    // With three items and index 2, removal leaves two and the index drops to 1. Removing from the
    // middle keeps the index, which then points to the following item. When the sole item goes,
    // index 0 becomes -1, the value for no selection.
    q.quick.removeAt(q.index);
    if (q.index >= q.quick.size())
        --q.index;
    q.quickChanged = true;
    UpdateButtons();
}

// Imports the folder's files one after the other. False means that the folder was refused or that
// the run was broken off; a folder without files gives true.
bool TFormFileLink::ScanImport(const QString& folder) {
    if (mode_ != 1 || nurLesen())
        return false;
    if (!QFileInfo(folder).isDir()) {
        ui::showError(QStringLiteral("Das hinterlegte Verzeichnis existiert nicht!\n") + folder);
        return false;
    }
    // The folder comes from the employee's settings: it must not lie in the store.
    if (!CheckAlleAblageVerzeichnisse(modul_.settings(), folder, VerzeichnisRolle::Quelle))
        return false;
    // The file list is fixed before the first import, so files that leave the folder during the
    // run don't shift the loop.
    const QStringList files = ScanDateien(folder, modul_.quickListen().ignore);
    if (files.size() > 1)
        ui::showInformation(scanAnzahlText(files.size()));
    bool weiter = true;
    // The second argument says whether another file follows: for three files it is true, true,
    // false. The first false result ends the loop, and the refresh after it still shows what was
    // filed until then.
    for (qsizetype i = 0; i < files.size() && weiter; ++i)
        weiter = ImportScannedFile(files[i], i + 1 < files.size());
    refresh();
    return weiter;
}

// The result says whether to go on with the next file. A file without a prepared entry and a
// skipped file give true, a cancelled dialog gives false, and a saved one gives the success of the
// filing.
bool TFormFileLink::ImportScannedFile(const QString& path, bool weitere) {
    std::optional<NeuerEintrag> e = modul_.PrepareEntry(path, false);
    if (!e)
        return true;
    // The description that PrepareEntry filled in is dropped, so the dialog opens with that field
    // empty.
    e->Beschreibung.clear();
    TDlgFileLink dialog(modul_, *e, this);
    // Mode 4 is used while more files follow, mode 3 for the last or only one.
    dialog.SetDialogMode(weitere ? 4 : 3);
    dialog.setQuelle(path);
    ui::runModal(dialog);
    if (dialog.gespeichert())
        return modul_.FileEntry(path, dialog.eintrag(), false);
    return dialog.uebersprungen();
}

// Without this acceptance Qt would not deliver the drop. Whether the URLs are local files is
// looked at later, in FilesDropped.
void TFormFileLink::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormFileLink::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    FilesDropped(event->mimeData()->urls());
}

// Web addresses are left out, and a drop with nothing else ends without a message. Local files
// dropped on the overview get an explanation here, since ImportFiles would return silently in that
// mode.
void TFormFileLink::FilesDropped(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    if (mode_ == 2) {
        ui::showError(
            QStringLiteral("In der Übersicht können keine Dateien hinzugefügt "
                           "werden!\nÖffnen Sie die Datei-Ablage eines Datensatzes "
                           "(Adresse, Artikel, Beleg, ...)."));
        return;
    }
    ImportFiles(paths);
}

void TFormFileLink::ButtonExportClick() {
    // Only exportShown is read, so a situation with just mode and level is enough; the other facts
    // keep their defaults.
    if (!fileLinkButtons({mode_, stufe_}).exportShown || !locateCurrent())
        return;
    db::Table& a = modul_.TDateiAblage();
    const bool verzeichnis = a.fieldByName(QStringLiteral("Verzeichnis")).asInteger() == 1;
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.caption = QStringLiteral("Datei aus Ablage exportieren ...");
    request.filter = QStringLiteral("Alle Dateien (*)");
    // The folder of the last export from this window is offered again. It is a member and is
    // forgotten when the window is destroyed.
    request.folder = exportOrdner_;
    // An entry that holds a folder has no single file name to choose. The chooser still wants one,
    // so a placeholder is shown and an empty name is passed to ExportEntry below.
    if (verzeichnis) {
        request.fileName = QStringLiteral("Name wird ignoriert");
    } else {
        // Name and extension are stored apart: "Rechnung" and "pdf" give "Rechnung.pdf". An empty
        // extension adds no dot.
        const QString ext = a.fieldByName(QStringLiteral("DateiErweiterung")).asString();
        request.fileName = a.fieldByName(QStringLiteral("DateiName")).asString() +
                           (ext.isEmpty() ? QString() : u'.' + ext);
    }
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    if (chosen.isEmpty())
        return;
    const QFileInfo target(chosen.first());
    exportOrdner_ = target.absolutePath();
    archive_.ExportEntry(exportOrdner_, verzeichnis ? QString() : target.fileName());
}

QMenu* TFormFileLink::exportMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Export-Ordner öffnen"), this, [this] {
        // Asked when the action is chosen, not when the menu is built; an empty folder opens
        // nothing.
        const QString folder = archive_.exportFolder();
        if (!folder.isEmpty())
            modul_.ExploreFolder(folder);
    });
    return menu;
}

// The text names the record in the archive. In mode 2 it is read from the module's current entry,
// so locateCurrent must have succeeded before. Without a RecordLinks service the context's own
// text has to do.
QString TFormFileLink::linkTextOfCurrent() {
    RecordLinks* links = recordLinks();
    if (!links)
        return modul_.kontext().KontextText;
    if (mode_ == 1)
        return links->LinkText(modul_.kontext().link);
    // The overview names the record the entry was filed for.
    db::Table& a = modul_.TDateiAblage();
    // Null numbers count as 0, so an entry with unset link fields still yields a complete context.
    const auto n = [&a](const char* f) {
        const db::Field& x = a.fieldByName(QString::fromLatin1(f));
        return x.isNull() ? 0 : x.asInteger();
    };
    return links->LinkText(core::RecordContext{n("MandantID"), n("LinkTable"), n("LinkID"),
                                               a.fieldByName(QStringLiteral("LinkIDa")).asString(),
                                               n("LinkGruppeID"), n("LinkBarcode")});
}

// Removes only the link between the current entry and the context's record; entry and files stay.
// The module's table must already stand on the entry. False means that the link was not found or
// could not be deleted.
bool TFormFileLink::deleteCurrentLink() {
    db::Table& a = modul_.TDateiAblage();
    const int id = a.fieldByName(QStringLiteral("ID")).asInteger();
    const core::RecordContext& c = modul_.kontext().link;
    db::Table& l = modul_.TDateiLink();
    // findKey reads its values in the order of the active index. The default index is set first,
    // because an earlier user of this shared table may have left another one active.
    l.setIndexName({});
    if (!l.findKey({id, c.mandantId, c.kind, c.linkId, c.linkIda, c.linkGruppeId, c.linkBarcode}))
        return false;
    try {
        l.deleteRecord();
    } catch (const std::exception& ex) {
        // After a failed delete the table is reread and the error reported here. It isn't thrown
        // on, so the click handler can finish with its own refresh.
        l.refresh();
        core::ReportError(QStringLiteral("DateiAblage.Verknuepfung"), QString::number(id),
                          QString::fromUtf8(ex.what()));
        return false;
    }
    // A web-shop picture leaves the article it was linked to.
    if (a.fieldByName(QStringLiteral("BildWebShop")).asInteger() == 1 && c.kind == 20)
        core::SetArtikelShopUpdate(c.linkIda, 0);
    return true;
}

// True means that the whole entry is to go and the caller shall do it. Removing just the link
// happens in here and returns false, so that the caller doesn't delete the entry as well. The
// module's table must stand on the entry before the call.
bool TFormFileLink::ConfirmDelete(bool archive) {
    db::Table& a = modul_.TDateiAblage();
    const int id = a.fieldByName(QStringLiteral("ID")).asInteger();
    const int count = modul_.LinkCount(id);
    const bool folder = a.fieldByName(QStringLiteral("Verzeichnis")).asInteger() == 1;
    // The choice between link and entry only makes sense for a deletion in a record's list with at
    // least two links. Archiving, the overview and an entry with one link go to the plain question
    // below.
    if (!archive && mode_ == 1 && count >= 2 && ui::selectDialogFree()) {
        const db::Field* by = a.findField("ErfasstBenutzerID");
        // A missing field and a null value both become -1.
        const int erfasst = by && !by->isNull() ? by->asInteger() : -1;
        // From level 5 on, a user who did not record the entry may remove only the link. With
        // level 5, an entry recorded by user 3 and user 4 at work, the larger choice never
        // appears.
        if (stufe_ >= 5 && erfasst != core::toolsGlobals().CurrentUserID) {
            if (ui::askYesNo(QStringLiteral("Möchten Sie diese Verknüpfung wirklich löschen?"),
                             ui::DialogResult::No) &&
                ui::frageNochmal())
                deleteCurrentLink();
            return false;
        }
        ui::SelectRequest r;
        r.helpNumber = 12;
        r.headline = QStringLiteral("Dieser Eintrag hat ") + QString::number(count) +
                     QStringLiteral(" Verknüpfungen! Was möchten Sie löschen?");
        // The order of these buttons gives the index tested below: 0 for the link, 1 for the
        // entry, 2 for nothing. The texts must stand in the same order.
        r.buttons = {QStringLiteral("nur &Verknüpfung"), QStringLiteral("gesamten &Eintrag"),
                     QStringLiteral("&nichts")};
        r.texts = {QStringLiteral("Löscht nur die Verknüpfung mit dem aktuellen Datensatz. Die "
                                  "hinterlegten Dateien bleiben in der Dateiablage."),
                   QStringLiteral("Löscht alle ") + QString::number(count) +
                       QStringLiteral(" Verknüpfungen, den Eintrag und die hinterlegten Dateien."),
                   QStringLiteral("Funktion abbrechen. Ich habe es mir anders überlegt.")};
        const std::optional<int> choice = ui::selectChoiceIndex(r, this);
        if (choice == 0) {
            deleteCurrentLink();
            return false;
        }
        // A closed selection has no value and compares unequal to 1, so it counts as a refusal
        // just like the third button.
        return choice == 1 && ui::frageNochmal();
    }
    // For one file with one link this reads "Diesen Eintrag und die hinterlegte Datei wirklich
    // löschen?". From two links on the word "Eintrag" is left out, because the sentence put in
    // front already names it.
    const QString was = QStringLiteral("Diesen") +
                        (count < 2 ? QStringLiteral(" Eintrag") : QString()) +
                        QStringLiteral(" und die hinterlegte") +
                        (folder ? QStringLiteral("n Dateien") : QStringLiteral(" Datei")) +
                        QStringLiteral(" wirklich ") +
                        (archive ? QStringLiteral("archivieren?") : QStringLiteral("löschen?"));
    QString frage = was;
    if (count >= 2) {
        // In a record's list the current link is not counted among the others: three links read
        // "mit 2 weiteren". The overview has no current record and names all 3.
        const QString mit =
            mode_ == 1 ? QStringLiteral("außer mit dem aktuellen mit ") +
                             QString::number(count - 1) + QStringLiteral(" weiteren ")
                       : QStringLiteral("mit ") + QString::number(count) + QStringLiteral(" ");
        frage = QStringLiteral("Dieser Eintrag ist ") + mit +
                QStringLiteral("Datensätzen verknüpft!\n") + was;
    }
    return ui::askYesNo(frage, ui::DialogResult::No) && ui::frageNochmal();
}

void TFormFileLink::ButtonDeleteClick() {
    // The level, the rights and who recorded it are checked again, not only by the button.
    const FileLinkButtons b = knoepfe();
    // The order matters: rights first, then the position that ConfirmDelete reads, then the
    // questions. The refresh is needed on this path too, since ConfirmDelete may have removed a
    // link before it returned false.
    if (!b.deleteEnabled || !locateCurrent() || !ConfirmDelete(false)) {
        refresh();
        return;
    }
    // Depending on the situation the delete button archives instead. The link text is then passed
    // along, to name the record the entry belonged to.
    if (b.deleteArchives)
        modul_.ArchiveEntry(linkTextOfCurrent());
    else
        modul_.DeleteEntry([](const QString& path) {
            // DeleteEntry gets this question as a callback for files that cannot be found; the
            // answer decides whether the entry goes all the same, with No as the default.
            return ui::askYesNo(QStringLiteral("Die Datei(en) konnten nicht gefunden werden!\n") +
                                    path +
                                    QStringLiteral("\nSoll der Eintrag dennoch gelöscht werden?"),
                                ui::DialogResult::No);
        });
    refresh();
}

void TFormFileLink::ButtonArchivClick() {
    const FileLinkButtons b = knoepfe();
    // No refresh is needed after a refusal here: with true as argument ConfirmDelete only asks and
    // never removes a link.
    if (!b.archivShown || !b.archivEnabled || !locateCurrent() || !ConfirmDelete(true))
        return;
    modul_.ArchiveEntry(linkTextOfCurrent());
    refresh();
}

// Only closes the window with a result of its own. ShowFormFileLink recognises it, runs the job
// and opens the window again.
void TFormFileLink::ButtonWartungClick() {
    if (!knoepfe().wartungEnabled)
        return;
    // The window closes first: the deletion runs without a list over the entries it removes.
    setModalResult(kWartung);
}

// Null for read-only users and for an empty list, and the right click then shows nothing.
// Remembering all entries is offered for a record's list only.
QMenu* TFormFileLink::gridMenu() {
    if (nurLesen() || entries_->isEmpty())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Eintrag merken"), this, [this] { EintragMerkenClick(); });
    if (mode_ == 1)
        menu->addAction(QStringLiteral("alle Einträge merken"), this,
                        [this] { AlleEintraegeMerkenClick(); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Dateiname mit Verzeichnis in Zwischenablage"), this,
                    [this] { ZwischenablageClick(); });
    return menu;
}

void TFormFileLink::EintragMerkenClick() {
    if (entries_->isEmpty())
        return;
    const int id = entries_->fieldByName(QStringLiteral("ID")).asInteger();
    // 0 stays in the overview, where no single link is meant, and also when the link is not found.
    int anzeige = 0;
    if (mode_ == 1) {
        // The link the record shows the entry by.
        const core::RecordContext& c = modul_.kontext().link;
        const QVariantList v = modul_.TDateiLink().lookup(
            QStringLiteral("ID;MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode"),
            {id, c.mandantId, c.kind, c.linkId, c.linkIda, c.linkGruppeId, c.linkBarcode},
            QStringLiteral("Anzeige"));
        if (!v.isEmpty())
            anzeige = v.first().toInt();
    }
    // Hides the takeover button at once after success; the next UpdateButtons decides anew whether
    // it is shown.
    if (modul_.EintragMerken(id, anzeige))
        ButtonLink->hide();
}

void TFormFileLink::AlleEintraegeMerkenClick() {
    if (mode_ != 1)
        return;
    // Passes the headline as displayed, which in mode 1 is the context's text behind two spaces.
    modul_.AlleEintraegeMerken(PanelHeadline->text());
    ButtonLink->hide();
}

void TFormFileLink::ZwischenablageClick() {
    if (locateCurrent())
        QApplication::clipboard()->setText(modul_.storedPathOf(modul_.TDateiAblage()));
}

void TFormFileLink::ButtonLinkClick() {
    // Asked again here: the button may be pressed by a key or a script.
    if (mode_ != 1 || nurLesen() || modul_.gemerkt().GemerkterEintrag == 0)
        return;
    // The hint doubles as the question, so the user confirms the same words the button shows.
    if (!ui::askYesNo(modul_.UebernahmeHint() + u'?'))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    modul_.GemerkteUebernehmen();
    QApplication::restoreOverrideCursor();
    // The button is hidden after the refresh and not before, because UpdateButtons sets its
    // visibility and could show it again.
    refresh();
    ButtonLink->hide();
}

// The empty name selects the default order by ID. The clamp turns -1, a combo box without a
// choice, into 0. The cursor then goes to the top of the new order, and the buttons are set again
// since another entry may be current.
void TFormFileLink::ComboBoxIndexChange(int item) {
    if (mode_ != 2)
        return;
    static const char* const indexes[] = {"", "DateiIdx", "AblaufIdx"};
    entries_->setIndexName(QString::fromLatin1(indexes[std::clamp(item, 0, 2)]));
    entries_->first();
    UpdateButtons();
}

void TFormFileLink::SucheClick() {
    if (mode_ != 2)
        return;
    const QString text = EditSuchtext->text();
    // findNearest searches by the active index, so the value's type has to fit the order chosen in
    // the combo box: a number, a name or a date.
    switch (ComboBoxIndex->currentIndex()) {
        case 0:
            // Text that is no number becomes 0, and the search then looks for the entry nearest to
            // ID 0.
            entries_->findNearest({text.trimmed().toInt()});
            break;
        case 1:
            entries_->findNearest({text});
            break;
        default:
            // A date that was understood is written back in full, 1 February 2024 as "01.02.2024",
            // so the user sees how the input was read. Otherwise the field is emptied and the list
            // keeps its position.
            if (const std::optional<QDate> datum = core::TextToDate(text)) {
                entries_->findNearest({*datum});
                EditSuchtext->setText(datum->toString(QStringLiteral("dd.MM.yyyy")));
            } else {
                EditSuchtext->clear();
            }
    }
    DBGrid->setFocus();
    UpdateButtons();
}

// Lets the search dialog choose order and text and then repeats that search in this window. The
// dialog can also end with kRecordKey, which closes this window, while any other result but Ok
// just returns to the grid.
void TFormFileLink::QuickSearch() {
    if (mode_ != 2)
        return;
    // The dialog gets the combo box's texts in the same order, so the row it reports is also the
    // combo box's position.
    QStringList orders;
    for (int i = 0; i < ComboBoxIndex->count(); ++i)
        orders << ComboBoxIndex->itemText(i);
    const ui::DialogResult r =
        runQuickSearch(kSuchArtDateiAblage, orders, false, ComboBoxIndex->currentIndex());
    if (r == TDlgSchnellsuche::kRecordKey) {
        setModalResult(ui::DialogResult::Cancel);
        return;
    }
    if (r != ui::DialogResult::Ok) {
        DBGrid->setFocus();
        return;
    }
    const TDlgSchnellsuche& dlg = DlgSchnellsuche();
    const int order = std::clamp(dlg.SearchRow, 0, ComboBoxIndex->count() - 1);
    if (order != ComboBoxIndex->currentIndex()) {
        // setCurrentIndex doesn't trigger the activated signal, hence the direct call. The order
        // has to change before SucheClick, which reads the text according to it.
        ComboBoxIndex->setCurrentIndex(order);
        ComboBoxIndexChange(order);
    }
    EditSuchtext->setText(dlg.SearchText);
    SucheClick();
}

void TFormFileLink::ButtonInfoClick() {
    // The panel's visibility is itself the state that is toggled; no separate flag is kept.
    const bool zeigen = !ListBoxFvI->isVisible();
    ListBoxFvI->setVisible(zeigen);
    // The panel takes the place of the columns after the description.
    for (int c = 2; c < DBGrid->model()->columnCount(); ++c)
        DBGrid->setColumnHidden(c, zeigen);
    ButtonInfo->setText(zeigen ? QStringLiteral("In&fo   >>>") : QStringLiteral("In&fo   <<<"));
    ButtonInfo->setToolTip(zeigen ? QStringLiteral("Infos zum Element ausblenden")
                                  : QStringLiteral("Infos zum Element einblenden"));
    // Must come after setVisible, because ShowInfo returns at once for a hidden panel.
    ShowInfo();
}

void TFormFileLink::ShowInfo() {
    if (!ListBoxFvI->isVisible())
        return;
    // Cleared before the entry is looked up, so an empty list doesn't leave the last entry's
    // details standing. The lookup also moves the module's table to the current entry.
    ListBoxFvI->clear();
    if (!locateCurrent())
        return;
    RecordLinks* links = recordLinks();
    // Without a RecordLinks service the links get empty texts, and the rest of the information is
    // still shown.
    ListBoxFvI->addItems(EintragInfo(modul_, [links](const core::RecordContext& l) {
        return links ? links->LinkText(l) : QString();
    }));
}

// With nurAnsehen the dialog only displays, which read-only users may do as well; F3 uses this.
// Nothing is saved on that path.
void TFormFileLink::ButtonEditClick(bool nurAnsehen) {
    // Asked again here: F8 may come while the button's state is behind.
    if ((!nurAnsehen && nurLesen()) || !locateCurrent())
        return;
    TDlgFileLink dlg(modul_, modul_.currentEntry(), this);
    dlg.SetEditMode(nurAnsehen);
    ui::runModal(dlg);
    if (nurAnsehen || !dlg.gespeichert())
        return;
    // The dialog worked on the same module while it was open, so the table is put back on the
    // entry before saving. If the entry is no longer there, nothing is written and the refresh
    // shows the present state.
    if (locateCurrent())
        modul_.SaveEntry(dlg.eintrag());
    refresh();
}

// Hands the target over in two parts: the chosen link goes into the module's context, and the
// result Yes makes ShowFormFileLink return true. The caller then finds the record in the context.
void TFormFileLink::ButtonGeheZuClick() {
    if (mode_ != 2 || entries_->isEmpty())
        return;
    const int id = entries_->fieldByName(QStringLiteral("ID")).asInteger();
    const std::vector<core::RecordContext> links = modul_.EntryLinks(id);
    if (links.empty()) {
        core::ReportError(QStringLiteral("DateiAblage"), {},
                          QStringLiteral("Keine Verknüpfung vorhanden"));
        return;
    }
    // With one link there is nothing to choose and index 0 stands.
    size_t chosen = 0;
    if (links.size() > 1) {
        RecordLinks* names = recordLinks();
        QStringList texts;
        // One text per link in the same order, empty if no service can name it, so that the chosen
        // row can serve as index into links.
        for (const core::RecordContext& l : links)
            texts << (names ? names->LinkText(l) : QString());
        TDlgFileLinkSelect select(texts, this);
        // -1 has to be turned away before the conversion to size_t, which would make a huge index
        // of it.
        if (ui::runModal(select) != ui::DialogResult::Ok || select.chosen() < 0)
            return;
        chosen = size_t(select.chosen());
    }
    // A fresh context without a caption: the old headline belongs to another record.
    // ShowFormFileLink fills in the text when it next opens for this record.
    LinkKontext k;
    k.link = links[chosen];
    modul_.setKontext(k);
    setModalResult(ui::DialogResult::Yes);
}

void TFormFileLink::formShow() {
    UpdateButtons();
}

// Function keys ask the button's enabled state and so follow the same rules as a click. They
// return true even when the button is disabled, so the key goes no further. Keys with a modifier
// are left alone.
bool TFormFileLink::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_F2:
            if (ButtonImport->isEnabled())
                ButtonImportClick();
            return true;
        case Qt::Key_F10:
            if (ButtonScanImport->isEnabled())
                ButtonScanImportClick();
            return true;
        case Qt::Key_F7:
            if (ButtonDelete->isEnabled())
                ButtonDeleteClick();
            return true;
        case Qt::Key_F8:
            if (ButtonEdit->isEnabled())
                ButtonEditClick();
            return true;
        // Viewing has no button whose state could be asked, so only the empty list is excluded.
        case Qt::Key_F3:
            if (!entries_->isEmpty())
                ButtonEditClick(true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (ButtonRun->isEnabled())
                ButtonRunClick();
            return true;
        // In the overview Escape leads to the quick search, and the window stays open unless that
        // search ends with kRecordKey. In a record's list it closes the window.
        case Qt::Key_Escape:
            if (mode_ == 2)
                QuickSearch();
            else
                setModalResult(ui::DialogResult::Cancel);
            return true;
        default:
            return false;
    }
}

// Mode 2 shows the overview, mode 3 a record's list with the scan-check folder, any other value
// the plain list. True means that the user chose to go to a linked record, which is then in the
// module's context; false also covers an archive that isn't available.
bool ShowFormFileLink(int mode, QWidget* parent) {
    FileArchive* archive = fileArchive();
    if (!archive || !archive->CheckDMFileLink())
        return false;
    TDatenModulFileLink& modul = *archive->module();
    // A link set from outside comes without its caption: the record's own text stands in.
    if (mode != 2 && modul.kontext().KontextText.isEmpty())
        if (RecordLinks* links = recordLinks()) {
            // The context is copied, completed and set again as a whole; the link in it stays as
            // it was.
            LinkKontext k = modul.kontext();
            k.KontextText = links->LinkAnzeigeText(k.link, false);
            modul.setKontext(k);
        }
    // A copy and not a reference, so the record is still known after the maintenance job, whatever
    // happens to the module's context meanwhile.
    const LinkKontext kontext = modul.kontext();
    for (;;) {
        // The inner block destroys the window, and with it the cursor and its place in the window
        // count, before the job can start. Only the result outlives it.
        ui::DialogResult r;
        {
            TFormFileLink form(*archive, modul, parent);
            if (mode == 3)
                form.SetScanCheckMode();
            form.SetMode(mode == 2 ? 2 : 1);
            r = ui::runModal(form);
        }
        // Every result but the maintenance one leaves the loop, and of those only Yes counts as
        // true.
        if (r != TFormFileLink::kWartung)
            return r == ui::DialogResult::Yes;
        batch::JobStart s;
        s.aktion = kAktionAbgelaufeneLoeschen;
        s.headline = QStringLiteral("Wartung Datei-Ablage");
        batch::runJob(batch::runner(), s);
        // The window comes back on the record it was shown for.
        modul.setKontext(kontext);
    }
}

}  // namespace vx::calendar
