/*
 * Lets the user arrange the measures for printing by dragging them between a grid of 16 by 8 cells
 * and a list of those not placed. The arrangement lives in anordnung_, loaded from the layout file
 * in formShow; grid and list are just views that zeigen rebuilds from it. eventFilter takes over
 * the drag events of both views and passes permitted drops to the three Drop methods, which change
 * the arrangement and redraw. Saving happens in done, before the window closes.
 */
#include "production/measures/forms/TFormMassDruckFormat.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/measures/MasseDruckDatei.h"
#include "production/orders/TDatenModulAuftrag.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace vx::production {

namespace {

// Cells are numbered row by row, as in the file: row 2, column 3 is cell 2 * 8 + 3 = 19. zeigen
// does the reverse, 19 / 8 = 2 and 19 % 8 = 3.
int zelle(int zeile, int spalte) {
    return zeile * kMasseDruckSpalten + spalte;
}

}  // namespace

TFormMassDruckFormat::TFormMassDruckFormat(TDatenModulAuftrag& auftrag, const QString& path,
                                           QWidget* parent)
    : ui::Form(QStringLiteral("TFormMassDruckFormat"), parent), auftrag_(auftrag), path_(path) {
    setWindowTitle(QStringLiteral("Anordnung der Maße für den Druck"));
    setHelpCode(10400);
    setKeyPreview(true);
    StringGrid = new QTableWidget(kMasseDruckZeilen, kMasseDruckSpalten, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->horizontalHeader()->setVisible(false);
    StringGrid->verticalHeader()->setVisible(false);
    // Cells change by dragging alone; typed text would have no counterpart in the arrangement.
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(StringGrid), static_cast<QAbstractItemView*>(ListBox)}) {
        v->setDragEnabled(true);
        v->setAcceptDrops(true);
        v->setDragDropMode(QAbstractItemView::DragDrop);
        // With a copy action the source view does not delete its own item after a drag. The items
        // are replaced by zeigen instead.
        v->setDefaultDropAction(Qt::CopyAction);
        // Item views receive drag events at their viewport, not at the outer widget, so the filter
        // has to sit there.
        v->viewport()->installEventFilter(this);
    }
    EditBezeichnung = new QLineEdit(this);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    EditBezeichnung->setReadOnly(true);
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setToolTip(QStringLiteral("Speichern [F2]"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonAbbrechen->setToolTip(QStringLiteral("Abbrechen [Esc]"));
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Ok); });
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
    // The name field follows the current cell, whether it is reached by mouse or keyboard.
    ui::connectGuarded(StringGrid, &QTableWidget::currentCellChanged, this, [this] {
        zelleGewaehlt(StringGrid->currentRow(), StringGrid->currentColumn());
    });
    auto* g = new QGridLayout(this);
    g->addWidget(StringGrid, 0, 0, 1, 3);
    g->addWidget(ListBox, 0, 3);
    g->addWidget(EditBezeichnung, 1, 0);
    g->addWidget(ButtonSpeichern, 1, 1);
    g->addWidget(ButtonAbbrechen, 1, 2);
    resize(900, 420);
}

TFormMassDruckFormat::~TFormMassDruckFormat() = default;

void TFormMassDruckFormat::formShow() {
    // Each showing starts from the file again, so unsaved changes of an earlier showing are gone.
    geaendert_ = false;
    anordnung_ = std::make_unique<MasseDruckAnordnung>(auftrag_.MassNamen,
                                                       LeseMasseDruck(path_, auftrag_.MassNamen));
    zeigen();
}

void TFormMassDruckFormat::zeigen() {
    if (!anordnung_)
        return;
    for (int k = 0; k < kMasseDruckZellen; ++k) {
        // Measure 0 stands for an empty cell. The others are looked up by their character, 32 + n,
        // so measure 5 is asked for as "%".
        const int n = anordnung_->mass(k);
        auto* item = new QTableWidgetItem(n ? auftrag_.GetMassName(QString(QChar(32 + n)), false)
                                            : QString());
        item->setData(Qt::UserRole, n);
        // The grid owns its items and deletes the one replaced, so redrawing leaves none behind.
        StringGrid->setItem(k / kMasseDruckSpalten, k % kMasseDruckSpalten, item);
    }
    // The list is rebuilt from the unplaced measures, so one dropped into the grid disappears here
    // and one taken out comes back.
    ListBox->clear();
    for (int n : anordnung_->frei()) {
        const QString nummer = TDatenModulAuftrag::MassNummerText(n);
        auto* item = new QListWidgetItem(auftrag_.GetMassName(nummer, true), ListBox);
        // The number is kept with the entry, because a drop needs the measure and not its
        // displayed name.
        item->setData(Qt::UserRole, n);
    }
}

void TFormMassDruckFormat::zelleGewaehlt(int zeile, int spalte) {
    const int n = anordnung_ ? anordnung_->mass(zelle(zeile, spalte)) : 0;
    EditBezeichnung->setText(n ? auftrag_.GetMassName(TDatenModulAuftrag::MassNummerText(n), true)
                               : QString());
}

// The common end of a successful drop: it marks the layout as changed for the question in done,
// redraws both views and refreshes the name field, as the current cell need not have moved.
void TFormMassDruckFormat::nachDrop(int zeile, int spalte) {
    geaendert_ = true;
    zeigen();
    zelleGewaehlt(zeile, spalte);
}

bool TFormMassDruckFormat::DropVonListe(int mass, int zeile, int spalte) {
    // The arrangement has the last word. If it refuses the drop, nothing is redrawn and the layout
    // does not count as changed.
    if (!anordnung_ || !anordnung_->vonListe(mass, zelle(zeile, spalte)))
        return false;
    nachDrop(zeile, spalte);
    return true;
}

bool TFormMassDruckFormat::DropImGrid(int vonZeile, int vonSpalte, int zeile, int spalte) {
    if (!anordnung_ || !anordnung_->verschieben(zelle(vonZeile, vonSpalte), zelle(zeile, spalte)))
        return false;
    nachDrop(zeile, spalte);
    return true;
}

bool TFormMassDruckFormat::DropInListe(int vonZeile, int vonSpalte) {
    if (!anordnung_ || !anordnung_->zurListe(zelle(vonZeile, vonSpalte)))
        return false;
    nachDrop(vonZeile, vonSpalte);
    return true;
}

bool TFormMassDruckFormat::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type typ = event->type();
    // Other events go on to the base class, so clicking, selecting and starting a drag work as
    // usual.
    if (typ != QEvent::DragEnter && typ != QEvent::DragMove && typ != QEvent::Drop)
        return ui::Form::eventFilter(watched, event);
    // Drag enter and drag move events derive from the drop event, so one cast serves all three
    // types.
    auto* e = static_cast<QDropEvent*>(event);
    // A drag from another program has no source widget here and matches neither view, so it is
    // refused below.
    const bool vomGrid = e->source() == StringGrid;
    const bool vonListe = e->source() == ListBox;
    const QPoint pos = e->position().toPoint();
    bool erlaubt = false;
    if (watched == StringGrid->viewport()) {
        const int zeile = StringGrid->rowAt(pos.y()), spalte = StringGrid->columnAt(pos.x());
        // Beside the cells rowAt and columnAt give -1. A cell that already holds a measure is
        // refused too, so a drop replaces nothing.
        const bool frei =
            zeile >= 0 && spalte >= 0 && anordnung_ && anordnung_->mass(zelle(zeile, spalte)) == 0;
        erlaubt = frei && ((vonListe && ListBox->currentItem()) || vomGrid);
        // Enter and move events just answer whether a drop is possible, which sets the cursor; the
        // arrangement changes on the drop itself.
        if (erlaubt && typ == QEvent::Drop) {
            if (vonListe)
                DropVonListe(ListBox->currentItem()->data(Qt::UserRole).toInt(), zeile, spalte);
            else
                DropImGrid(StringGrid->currentRow(), StringGrid->currentColumn(), zeile, spalte);
        }
    } else if (watched == ListBox->viewport()) {
        // The list takes measures from the grid alone; dragging within the list has no effect, as
        // its order comes from the arrangement.
        erlaubt = vomGrid;
        if (erlaubt && typ == QEvent::Drop)
            DropInListe(StringGrid->currentRow(), StringGrid->currentColumn());
    }
    if (erlaubt) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
    // The event ends here whether accepted or not. Otherwise the views would carry out their own
    // drop and insert items of which the arrangement knows nothing.
    return true;
}

bool TFormMassDruckFormat::formKeyDown(QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_F2:
            ButtonSpeichern->click();
            return true;
        case Qt::Key_Escape:
            setModalResult(ui::DialogResult::Cancel);
            return true;
        default:
            return false;
    }
}

// Closing without Ok asks first if something was moved. Yes goes on to the write below, No closes
// and leaves the file alone, and any other answer keeps the window open. F2 and the save button
// arrive with Ok and write without a question, even when nothing was changed.
void TFormMassDruckFormat::done(int r) {
    ui::DialogResult ergebnis = ui::DialogResult(r);
    if (ergebnis != ui::DialogResult::Ok && geaendert_) {
        switch (ui::askYesNoCancel(QStringLiteral("Änderung speichern?"))) {
            case ui::DialogResult::Yes:
                ergebnis = ui::DialogResult::Ok;
                break;
            case ui::DialogResult::No:
                break;
            default:
                return;
        }
    }
    // A failed write keeps the old file; the window stays open with what was arranged.
    if (ergebnis == ui::DialogResult::Ok && anordnung_ &&
        !SchreibeMasseDruck(path_, anordnung_->zellen())) {
        ui::showError(QStringLiteral("Fehler beim Speichern des Druckformates der Maße!"));
        return;
    }
    ui::Form::done(int(ergebnis));
}

void ShowMassDruckFormat(TDatenModulAuftrag& auftrag, QWidget* anchor) {
    TFormMassDruckFormat form(auftrag, MasseDruckPfad(), anchor);
    ui::placeFormNear(&form, anchor);
    // The result is not needed, since done has already written the file by the time the window
    // closes.
    ui::runModal(form);
}

}  // namespace vx::production
