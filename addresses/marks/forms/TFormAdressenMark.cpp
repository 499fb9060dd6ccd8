/*
 * Shows the marked addresses and contact persons in a sortable grid and offers printing, export,
 * removal, restoring and marking of further persons. The grid works directly on the mark module's
 * own table, so sort index and current row are shared with it and must be put back after use.
 * Printing runs through callbacks handed in by setPrinting; until then the print button and
 * address export are disabled. A label collection, tracked by sammeln_, changes what the print
 * button and a double click do. The window closes with Ok when an address was chosen, and the
 * caller reads it from AdresseID.
 */
#include "addresses/marks/forms/TFormAdressenMark.h"

#include "addresses/marks/DetailBerechnungScope.h"
#include "addresses/marks/MarkControlFile.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/TDlgMarkAns.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyModifiers.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <optional>

namespace vx::addresses {

namespace {

constexpr int kAdressenMarkHelpCode = 10600;
// The print forms' table of the marks.
constexpr int kMarkTable = 19;
// Paired by position with the entries of ComboBoxIndex: entry 1, "Name", selects "NameIdx". A new
// sort order needs a place in both lists and a higher upper bound in ComboBoxIndexChange.
const char* const kIndexes[] = {"MatchCodeIdx", "NameIdx", "AnsprechIdx", "LandPlzIdx", ""};

QToolButton* tool(QWidget* parent, const char* name, const char* text, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

}  // namespace

TFormAdressenMark::TFormAdressenMark(TDatenModulMark& marks, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormAdressenMark"), parent),
      marks_(marks),
      calcFields_(marks.dataModule(), marks) {
    setWindowTitle(QStringLiteral("Markierte Adressen/Ansprechpartner"));
    setHelpCode(kAdressenMarkHelpCode);
    setKeyPreview(true);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("S&ortieren"), this);
    ComboBoxIndex = new QComboBox(this);
    ComboBoxIndex->setObjectName(QStringLiteral("ComboBoxIndex"));
    ComboBoxIndex->setToolTip(QStringLiteral("Markierte Adressen sortieren nach ..."));
    ComboBoxIndex->addItems({QStringLiteral("Match-Code"), QStringLiteral("Name"),
                             QStringLiteral("Ansprechpartner"), QStringLiteral("Land-Plz"),
                             QStringLiteral("Adress-Nummer")});
    label->setBuddy(ComboBoxIndex);
    top->addWidget(label);
    top->addWidget(ComboBoxIndex);
    ButtonPrint = tool(this, "ButtonPrint", "Drucken", "Etiketten oder Liste drucken");
    ButtonExport = tool(this, "ButtonExport", "Export", "Steuerdatei generieren oder Export");
    ButtonRemove = tool(this, "ButtonRemove", "Entfernen", "Markierung entfernen [F3]");
    ButtonUnremove =
        tool(this, "ButtonUnremove", "Wiederherstellen", "Entfernte Markierung wiederherstellen");
    ButtonAns = tool(this, "ButtonAns", "Ansprechpartner", "Ansprechpartner markieren ...");
    for (QToolButton* b : {ButtonPrint, ButtonExport, ButtonRemove, ButtonUnremove, ButtonAns})
        top->addWidget(b);
    // Labels and lists need the print forms' dialogs (setPrinting).
    ButtonPrint->setEnabled(false);
    PopupMenuPrint = new QMenu(this);
    PopupMenuPrint->setObjectName(QStringLiteral("PopupMenuPrint"));
    QAction* etiketten = PopupMenuPrint->addAction(QStringLiteral("&Etiketten drucken"));
    etiketten->setObjectName(QStringLiteral("Etikettendrucken1"));
    QAction* liste = PopupMenuPrint->addAction(QStringLiteral("&Liste drucken"));
    liste->setObjectName(QStringLiteral("Listedrucken1"));
    // Appears once a mark has been removed in this window; fillUnremove controls it from then on.
    ButtonUnremove->setVisible(false);
    PopupMenuExport = new QMenu(this);
    PopupMenuExport->setObjectName(QStringLiteral("PopupMenuExport"));
    QAction* steuerdatei = PopupMenuExport->addAction(QStringLiteral("Steuerdatei generieren"));
    steuerdatei->setObjectName(QStringLiteral("Steuerdateigenerieren1"));
    QAction* export1 = PopupMenuExport->addAction(QStringLiteral("Adressen exportieren"));
    export1->setObjectName(QStringLiteral("Adressenexportieren1"));
    // Stays disabled until setPrinting brings an export callback.
    export1->setEnabled(false);
    PopupMenuUnremove = new QMenu(this);
    PopupMenuUnremove->setObjectName(QStringLiteral("PopupMenuUnremove"));
    top->addStretch();
    ButtonAdresse = new QPushButton(QStringLiteral("zur Adresse wechseln ..."), this);
    ButtonAdresse->setObjectName(QStringLiteral("ButtonAdresse"));
    ButtonClose = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    top->addWidget(ButtonAdresse);
    top->addWidget(ButtonClose);
    layout->addLayout(top);

    db::Table& t = marks_.TMark();
    source_ = std::make_unique<db::DataSource>(&t);
    // Together with the read-only grid this keeps typing in the list from putting the mark table
    // into edit mode.
    source_->setAutoEdit(false);
    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setDataSource(source_.get());
    DBGrid->setGridLayout(vx::ui::designLayout({{"MatchCode", 95, "Match-Code"},
                                                {"Name", 200, "Name"},
                                                {"Ansprechpartner", 160, "Ansprechpartner"},
                                                {"LandIDa", 40, "Land"},
                                                {"Plz", 50, "Plz"},
                                                {"Ort", 160, "Ort"}}));
    layout->addWidget(DBGrid, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    layout->addWidget(StatusBar);
    resize(760, 480);
    setMinimumSize(760, 480);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, which is
    // why the constructor calls ComboBoxIndexChange itself at the end.
    vx::ui::connectGuarded(ComboBoxIndex, &QComboBox::activated, this,
                           [this] { ComboBoxIndexChange(); });
    vx::ui::connectGuarded(ButtonRemove, &QToolButton::clicked, this,
                           [this] { ButtonRemoveClick(); });
    connect(ButtonUnremove, &QToolButton::clicked, this,
            [this] { PopupMenuUnremove->popup(QCursor::pos()); });
    connect(ButtonExport, &QToolButton::clicked, this,
            [this] { PopupMenuExport->popup(QCursor::pos()); });
    // One button, two roles: while labels are being collected it ends the collection, otherwise it
    // opens the print menu.
    vx::ui::connectGuarded(ButtonPrint, &QToolButton::clicked, this, [this] {
        if (sammeln_)
            endLabelCollection();
        else
            PopupMenuPrint->popup(QCursor::pos());
    });
    vx::ui::connectGuarded(etiketten, &QAction::triggered, this,
                           [this] { Etikettendrucken1Click(); });
    vx::ui::connectGuarded(liste, &QAction::triggered, this, [this] { Listedrucken1Click(); });
    vx::ui::connectGuarded(export1, &QAction::triggered, this,
                           [this] { Adressenexportieren1Click(); });
    vx::ui::connectGuarded(steuerdatei, &QAction::triggered, this,
                           [this] { Steuerdateigenerieren1Click(); });
    vx::ui::connectGuarded(ButtonAns, &QToolButton::clicked, this, [this] { ButtonAnsClick(); });
    vx::ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this, [this] {
        db::Table& m = marks_.TMark();
        if (m.isEmpty())
            return;
        // The ID is stored before the window gets its result, since the caller reads AdresseID as
        // soon as the modal run returns Ok. With an empty list the click does nothing and the
        // window stays open.
        AdresseID = m.fieldByName(QStringLiteral("AdresseID")).asInteger();
        setModalResult(vx::ui::DialogResult::Ok);
    });
    connect(ButtonClose, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // Normally a double click acts like the button that goes to the address. During a collection
    // it adds a label through the callback instead, so the window stays open.
    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!sammeln_)
            ButtonAdresse->click();
        else if (printing_.etikettSammeln)
            printing_.etikettSammeln();
    });
    ComboBoxIndex->setCurrentIndex(0);
    ComboBoxIndexChange();
    // Setting the sort order does not say which row is current, so the list is placed on its first
    // row explicitly.
    t.first();
}

TFormAdressenMark::~TFormAdressenMark() {
    // A collection still running ends with the window, without printing.
    if (sammeln_ && printing_.sammlungBeenden)
        printing_.sammlungBeenden(false);
    // The table belongs to the module and outlives this window, so the sort order chosen here must
    // not stay on it.
    marks_.TMark().setIndexName({});
}

// An empty callback means the function is not offered. With only liste set, for example, the print
// button is enabled, its list entry works and its label entry is greyed out.
void TFormAdressenMark::setPrinting(AddressPrinting printing) {
    printing_ = std::move(printing);
    ButtonPrint->setEnabled(printing_.liste || printing_.etiketten);
    findChild<QAction*>(QStringLiteral("Listedrucken1"))->setEnabled(bool(printing_.liste));
    findChild<QAction*>(QStringLiteral("Etikettendrucken1"))->setEnabled(bool(printing_.etiketten));
    findChild<QAction*>(QStringLiteral("Adressenexportieren1"))
        ->setEnabled(bool(printing_.exportieren));
}

// Common frame for list, labels, export and the end of a collection. It does nothing without a
// callback or without marks, and the callback's return value is not used.
void TFormAdressenMark::printMarks(const std::function<bool(const QString&, int)>& print,
                                   const char* purpose) {
    db::Table& m = marks_.TMark();
    if (!print || m.isEmpty())
        return;
    // The callback may walk through the whole table, which is the one behind the grid. The
    // bookmark brings the user back to the row that was current before.
    const auto place = m.bookmark();
    {
        // Lives for the length of the callback and is gone before the cursor moves back, hence the
        // separate block.
        DetailBerechnungScope details(marks_.dataModule(), marks_);
        print(QString::fromLatin1(purpose), kMarkTable);
    }
    if (place.isValid())
        m.gotoBookmark(place);
}

void TFormAdressenMark::Listedrucken1Click() {
    printMarks(printing_.liste, "LiMarkAdressen");
}

void TFormAdressenMark::Etikettendrucken1Click() {
    if (sammeln_) {
        endLabelCollection();
        return;
    }
    printMarks(printing_.etiketten, "EtMarkAdressen");
    // The callback itself decides whether labels are printed at once or collected, so that is
    // asked after it has returned.
    if (printing_.sammelt && printing_.sammelt())
        beginLabelCollection();
}

// The changed background and the pressed button show that double clicks now collect labels. The
// state lasts until endLabelCollection or the destruction of the window.
void TFormAdressenMark::beginLabelCollection() {
    sammeln_ = true;
    QPalette aqua = DBGrid->palette();
    aqua.setColor(QPalette::Base, QColor(0, 255, 255));
    DBGrid->setPalette(aqua);
    // A button that is not checkable ignores setChecked, so this has to come first.
    ButtonPrint->setCheckable(true);
    ButtonPrint->setChecked(true);
}

// Clears sammeln_ at the start, so the destructor will not end the same collection a second time.
// With ask false there is no question and the collected labels are not printed.
void TFormAdressenMark::endLabelCollection(bool ask) {
    sammeln_ = false;
    DBGrid->setPalette(QPalette());
    ButtonPrint->setChecked(false);
    ButtonPrint->setCheckable(false);
    const bool drucken = ask && vx::ui::askYesNo(QStringLiteral("Etiketten drucken?"));
    // Has the signature of a print callback so that printMarks can run it inside its frame; the
    // two arguments are not needed.
    const auto end = [this, drucken](const QString&, int) {
        if (printing_.sammlungBeenden)
            printing_.sammlungBeenden(drucken);
        return true;
    };
    // The collected marks print with their addresses and contact persons.
    if (marks_.TMark().isEmpty())
        end({}, 0);
    else
        printMarks(end, "EtMarkAdressen");
}

void TFormAdressenMark::Adressenexportieren1Click() {
    printMarks(printing_.exportieren, "ExMarkAdressen");
}

// Also serves as the general update after marks were added, as it renews the row count too. The
// index is clamped: with no entry selected the combo box gives -1, which becomes 0 and sorts by
// match code.
void TFormAdressenMark::ComboBoxIndexChange() {
    const int i = qBound(0, ComboBoxIndex->currentIndex(), 4);
    marks_.TMark().setIndexName(QString::fromLatin1(kIndexes[i]));
    updateCount();
}

// The number comes from the module's count, not from the rows the grid shows.
void TFormAdressenMark::updateCount() {
    StatusBar->showMessage(QString::number(marks_.count()) + QStringLiteral(" Datensätze"));
}

// Removes the current row after a question. "Ja, nicht weiter fragen" sets frageWeg_, which holds
// as long as this window exists; closing the question in another way than the two yes buttons
// removes nothing.
void TFormAdressenMark::ButtonRemoveClick() {
    db::Table& m = marks_.TMark();
    if (m.isEmpty() || m.fieldByName(QStringLiteral("AdresseID")).isNull())
        return;
    if (!frageWeg_) {
        const vx::ui::DialogResult answer = vx::ui::askWithButtons(
            QStringLiteral("Markierung entfernen?"), vx::ui::MessageKind::Confirmation,
            {vx::ui::DialogResult::Yes, vx::ui::DialogResult::YesToAll,
             vx::ui::DialogResult::Cancel},
            {QStringLiteral("Ja"), QStringLiteral("Ja, nicht weiter fragen"),
             QStringLiteral("Abbrechen")});
        if (answer == vx::ui::DialogResult::YesToAll)
            frageWeg_ = true;
        else if (answer != vx::ui::DialogResult::Yes)
            return;
    }
    // The IDs and names are copied before the delete, because afterwards the fields belong to
    // another row. They are what the restore menu needs, and they are lost with the window.
    removed_.add(m.fieldByName(QStringLiteral("AdresseID")).asInteger(),
                 m.fieldByName(QStringLiteral("AnsprechpartnerID")).asInteger(),
                 m.fieldByName(QStringLiteral("Name")).asString(),
                 m.fieldByName(QStringLiteral("Ansprechpartner")).asString());
    fillUnremove();
    m.deleteRecord();
    updateCount();
}

// Builds the menu anew each time instead of patching it. Every action captures its position i in
// the list, and that position is right only for the list the menu was built from, so each add or
// take must be followed by this call.
void TFormAdressenMark::fillUnremove() {
    PopupMenuUnremove->clear();
    const std::vector<RemovedMark>& entries = removed_.entries();
    for (int i = 0; i < int(entries.size()); ++i) {
        QAction* a = PopupMenuUnremove->addAction(entries[size_t(i)].caption);
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, i] { MenuUnremoveClick(i); });
    }
    ButtonUnremove->setVisible(!removed_.empty());
}

void TFormAdressenMark::MenuUnremoveClick(int index) {
    if (index < 0 || index >= int(removed_.entries().size()))
        return;
    // This is a reference into the list, so it may not be used after take below.
    const RemovedMark& entry = removed_.entries()[size_t(index)];
    // A mark whose address is gone stays in the list.
    if (!marks_.MarkierungSetzen(entry.adresseId, entry.ansprechpartnerId))
        return;
    removed_.take(index);
    fillUnremove();
    // Renews sort order and row count, as the restored mark is a row again.
    ComboBoxIndexChange();
}

void TFormAdressenMark::ButtonAnsClick() {
    // A runner set on this window takes precedence over the program-wide one. If it is already
    // busy, the click is ignored, so two marking runs do not overlap on it.
    vx::batch::BatchRunner& runner = runner_ ? *runner_ : vx::batch::runner();
    db::Table& m = marks_.TMark();
    if (runner.isBusy() || m.isEmpty())
        return;
    const int adresse = m.fieldByName(QStringLiteral("AdresseID")).asInteger();
    MarkAnsWahl wahl;
    {
        TDlgMarkAns dlg(adresse, this);
        const vx::ui::DialogResult r = vx::ui::runModal(dlg);
        // Both results start the marking; whether it covers one address or all is carried in the
        // choices themselves. They are copied out before the dialog is destroyed at the end of the
        // block.
        if (r != vx::ui::DialogResult::Ok && r != vx::ui::DialogResult::All)
            return;
        wahl = dlg.Wahl();
    }
    AnsprechpartnerMarkieren(marks_, runner, wahl);
    // The run works on the marks behind the grid, so the table is reread before sort order and
    // count are renewed.
    m.refresh();
    ComboBoxIndexChange();
}

// Locks the controls that could close the window, start another output or change the sort order
// during the export. Disabling ButtonClose has a second effect: canClose reads it, so the window
// refuses to close by other ways too.
void TFormAdressenMark::setExportRunning(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ButtonClose, ButtonPrint, ButtonExport, ComboBoxIndex})
        w->setEnabled(!on);
    // Labels and lists come back only where the print forms are present.
    if (!on)
        ButtonPrint->setEnabled(printing_.liste || printing_.etiketten);
    vx::ui::setHourglass(on);
}

void TFormAdressenMark::Steuerdateigenerieren1Click() {
    // A running collection is dropped without a question and without printing before the export
    // begins.
    if (sammeln_)
        endLabelCollection(false);
    vx::ui::FileRequest request;
    request.mode = vx::ui::FileRequest::Mode::Save;
    request.caption = QStringLiteral("Steuerdatei generieren ...");
    request.filter = QStringLiteral("Textdateien (*.csv)");
    request.folder = marks_.dataModule().programDir();
    request.profile = QStringLiteral("MarkSteuerdatei");
    // The buttons carry their own captions over fixed results: Yes stands for the tab, No for the
    // semicolon. Cancel ends the action before a file is asked for.
    const vx::ui::DialogResult separator = vx::ui::askWithButtons(
        QStringLiteral("Trennzeichen?"), vx::ui::MessageKind::Confirmation,
        {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No, vx::ui::DialogResult::Cancel},
        {QStringLiteral("&Tabulator"), QStringLiteral("&Semikolon"), QString()});
    if (separator != vx::ui::DialogResult::Yes && separator != vx::ui::DialogResult::No)
        return;
    QStringList files = vx::ui::dialogs().chooseFiles(request);
    if (files.isEmpty())
        return;
    QString path = files.first();
    // Only a name without any suffix is extended: "marken" becomes "marken.csv", while
    // "marken.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    std::optional<int> written;
    setExportRunning(true);
    // An exception is turned into an empty result here so that the controls and the cursor are
    // restored below. A failed write and an exception then lead to the same error message; a
    // written count of 0 still counts as success.
    try {
        written = MarkSteuerdateiSchreiben(
            marks_.dataModule(), marks_, path,
            separator == vx::ui::DialogResult::Yes ? QLatin1Char('\t') : QLatin1Char(';'));
    } catch (const std::exception&) {
        written.reset();
    }
    setExportRunning(false);
    if (written)
        vx::ui::showInformation(QStringLiteral("Steuerdatei mit ") + QString::number(*written) +
                                QStringLiteral(" Adressen nach \"") + path +
                                QStringLiteral("\" exportiert!"));
    else
        vx::ui::showError(QStringLiteral("Fehler beim Exportieren der Daten!"));
}

// The close button is disabled only while an export runs, so its state doubles as the sign that
// the window may go.
bool TFormAdressenMark::canClose() {
    return ButtonClose->isEnabled();
}

bool TFormAdressenMark::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F3 && vx::ui::noAltCtrl(event) &&
        !(event.modifiers() & Qt::ShiftModifier)) {
        // The key bypasses the button's signal, so it needs its own guard around the handler. F3
        // with Shift, Ctrl or Alt is passed on to the base form.
        vx::ui::guarded([this] { ButtonRemoveClick(); });
        return true;
    }
    return vx::ui::Form::formKeyDown(event);
}

}  // namespace vx::addresses
