/*
 * Shows one employee's absences for a year as a grid of twelve month rows by 31 day columns, and
 * lets those with the right enter or remove them. FillYear loads the year into shown_ and copies
 * its day texts into the cells; the delegate then paints from both, taking the kind of day from
 * the text and the absence code from shown_. ShiftYear sets jahr_ and the heading but loads
 * nothing, so FillYear has to follow it. A change goes from the selected cells through popupMenu
 * to ChangeAbsences, which turns columns into dates, hands them on and reloads the year.
 */
#include "worktime/forms/TFormBenutzerUrlaub.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/NameText.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "worktime/FehltageAendern.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/forms/ArbeitszeitFenster.h"
#include "worktime/forms/CodeColour.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::worktime {

namespace {

const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Draws the cells: grey headings, the code colours of absences (the code on the first day of a
// run only), the day states and a red frame around Sundays.
class UrlaubDelegate : public QStyledItemDelegate {
public:
    UrlaubDelegate(const TFormBenutzerUrlaub& form, QObject* parent)
        : QStyledItemDelegate(parent), form_(form) {}

    // The order of the branches decides: headings first, then cells without text, then the
    // selection, and only then absences and day states. A selected cell therefore hides its code
    // colour and Sunday frame, while a selected cell without text stays grey.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row(), col = index.column();
        const QRect r = option.rect;
        p->save();
        const QString text = index.data().toString();
        if (row == 0 || col == 0) {
            p->fillRect(r, QColor(0x80, 0x80, 0x80));
            p->setPen(Qt::white);
            const Qt::Alignment a = col == 0 && row > 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                    : col == 0          ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::AlignCenter;
            p->drawText(r.adjusted(2, 0, -2, 0), a, text);
        } else if (text.isEmpty()) {
            p->fillRect(r, QColor(0x80, 0x80, 0x80));
        } else if (option.state & QStyle::State_Selected) {
            p->fillRect(r, Qt::yellow);
            p->setPen(Qt::red);
            p->drawText(r, Qt::AlignCenter, QStringLiteral("X"));
        } else {
            const FehltageJahr& jahr = form_.shown();
            const int slot = jahr.slot(row, col);
            // Slots count from 1, so slot 1 reads codes[0]. A slot of 0 or beyond the list falls
            // through to the plain day state.
            if (slot > 0 && slot <= jahr.codes.size()) {
                const FehltageJahr::Code& c = jahr.codes[slot - 1];
                p->fillRect(r, codeColour(c.farbe));
                p->setPen(c.textWeiss ? Qt::white : Qt::black);
                // A run starts where the left neighbour has another slot: with slot 2 on days 3 to
                // 5, only day 3 gets the text. Day 1 has just the heading to its left and so
                // always shows its code, even when the absence began in the month before.
                if (col == 1 || jahr.slot(row, col - 1) != slot)
                    p->drawText(r, Qt::AlignCenter, c.ida);
            } else {
                // The fourth character of the day text is its state. A shorter text gives a null
                // character, which paints plain white without a mark.
                const QChar state = text.size() >= 4 ? text.at(3) : QChar();
                p->fillRect(r, state == u'0' ? QApplication::palette().button().color()
                                             : QColor(Qt::white));
                p->setPen(Qt::black);
                if (state == u'2')
                    p->drawText(r, Qt::AlignCenter, QStringLiteral("?"));
            }
            if (text.startsWith(u'7')) {
                p->setPen(Qt::red);
                // A one-pixel outline reaches one pixel past the rectangle on the right and below;
                // shrinking it keeps the frame inside its own cell.
                p->drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
        p->restore();
    }

private:
    const TFormBenutzerUrlaub& form_;
};

}  // namespace

TFormBenutzerUrlaub::TFormBenutzerUrlaub(TDatenModulArbeitszeit& az, int benutzerId,
                                         QWidget* parent)
    : ui::Form(QStringLiteral("TFormBenutzerUrlaub"), parent),
      az_(az),
      benutzerId_(benutzerId),
      jahr_(core::Clock::today().year()) {
    setWindowTitle(QStringLiteral("Übersicht Fehltage"));
    setHelpCode(1120);
    ButtonLast = new QToolButton(this);
    ButtonLast->setObjectName(QStringLiteral("ButtonLast"));
    ButtonLast->setText(QStringLiteral("<"));
    ButtonLast->setToolTip(QStringLiteral("vorheriges Jahr [<-]"));
    ButtonNext = new QToolButton(this);
    ButtonNext->setObjectName(QStringLiteral("ButtonNext"));
    ButtonNext->setText(QStringLiteral(">"));
    ButtonNext->setToolTip(QStringLiteral("nächste Jahr [->]"));
    StaticTextName = new QLabel(this);
    StaticTextName->setObjectName(QStringLiteral("StaticTextName"));
    StaticTextName->setAlignment(Qt::AlignCenter);
    ui::connectGuarded(ButtonLast, &QToolButton::clicked, this, [this] {
        ShiftYear(-1);
        FillYear();
    });
    ui::connectGuarded(ButtonNext, &QToolButton::clicked, this, [this] {
        ShiftYear(1);
        FillYear();
    });

    GridUrlaub = new QTableWidget(13, 32, this);
    GridUrlaub->setObjectName(QStringLiteral("GridUrlaub"));
    GridUrlaub->horizontalHeader()->hide();
    GridUrlaub->verticalHeader()->hide();
    GridUrlaub->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridUrlaub->setSelectionMode(QAbstractItemView::NoSelection);
    GridUrlaub->setShowGrid(true);
    // The grid does not take ownership of a delegate set on it; passing the grid as parent gets it
    // deleted along with the grid.
    GridUrlaub->setItemDelegate(new UrlaubDelegate(*this, GridUrlaub));
    GridUrlaub->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 1; c <= 31; ++c)
        GridUrlaub->setColumnWidth(c, 20);
    GridUrlaub->setColumnWidth(0, 100);
    // Each cell gets its item here because the headings below and FillYear call item() and use the
    // result without a null check.
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 32; ++c)
            GridUrlaub->setItem(r, c, new QTableWidgetItem);
    GridUrlaub->item(0, 0)->setText(QStringLiteral("Monat \\ Tag"));
    for (int m = 1; m <= 12; ++m)
        GridUrlaub->item(m, 0)->setText(QString::fromUtf8(kMonate[m - 1]));
    for (int d = 1; d <= 31; ++d)
        GridUrlaub->item(0, d)->setText(QString::number(d));
    GridUrlaub->setMinimumSize(100 + 31 * 20 + 24, 13 * 20 + 8);
    // Only who may edit employees marks days and changes them.
    if (core::MayEditEmployees()) {
        // A contiguous selection can still span several rows, which is why popupMenu and
        // ChangeAbsences check for one row themselves.
        GridUrlaub->setSelectionMode(QAbstractItemView::ContiguousSelection);
        GridUrlaub->setContextMenuPolicy(Qt::CustomContextMenu);
        ui::connectGuarded(GridUrlaub, &QWidget::customContextMenuRequested, this,
                           [this](const QPoint& at) { popupMenu(at); });
    }

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(ButtonLast);
    top->addWidget(StaticTextName, 1);
    top->addWidget(ButtonNext);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(GridUrlaub, 1);
    layout->addWidget(StatusBar);
}

void TFormBenutzerUrlaub::formShow() {
    // A shift of 0 keeps the year and just writes the heading.
    ShiftYear(0);
    FillYear();
}

void TFormBenutzerUrlaub::ShiftYear(int delta) {
    jahr_ += delta;
    QString name;
    // Without an open employee table the name stays empty and the heading is the year followed by
    // the dash.
    if (TDatenModul* dm = DatenModul(); dm && dm->TBenutzer && dm->TBenutzer->isOpen()) {
        const QVariantList v =
            dm->TBenutzer->lookup(QStringLiteral("ID"), {benutzerId_}, QStringLiteral("Name"));
        if (!v.isEmpty())
            name = core::JoinNameList(v.first().toString());
    }
    StaticTextName->setText(QString::number(jahr_) + QStringLiteral(" - ") + name);
}

void TFormBenutzerUrlaub::FillYear() {
    TDatenModul* dm = DatenModul();
    // Without the data module the grid and shown_ keep the year loaded before.
    if (!dm)
        return;
    // Months and days index tage directly from 1, matching the grid's rows and columns, as row 0
    // and column 0 are headings.
    shown_ = worktime::FillYear(*dm, az_, benutzerId_, jahr_, core::Clock::today());
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            GridUrlaub->item(m, d)->setText(shown_.tage[size_t(m)][size_t(d)]);
    StatusBar->showMessage(shown_.statusText());
    // Setting an unchanged text triggers no repaint, yet the code or colour in shown_ may differ,
    // so the whole grid is redrawn.
    GridUrlaub->viewport()->update();
}

}  // namespace vx::worktime

namespace vx::worktime {

namespace {

// The selected cells lie in one row.
bool oneRow(const QTableWidget& grid) {
    // -1 means no range seen yet. An empty selection thus counts as one row, and callers that need
    // cells must test for that themselves.
    int row = -1;
    for (const QTableWidgetSelectionRange& r : grid.selectedRanges()) {
        if (r.topRow() != r.bottomRow() || (row >= 0 && r.topRow() != row))
            return false;
        row = r.topRow();
    }
    return true;
}

}  // namespace

void TFormBenutzerUrlaub::popupMenu(const QPoint& at) {
    if (!oneRow(*GridUrlaub)) {
        ui::showError(QStringLiteral("Markieren Sie bitte nur eine Zeile!"));
        return;
    }
    QMenu menu(this);
    for (bool mitarbeiter : {true, false}) {
        QMenu* sub =
            menu.addMenu(mitarbeiter ? QStringLiteral("Fehltage für Mitarbeiter")
                                     : QStringLiteral("Allgemeine Urlaubs- und Feiertage"));
        // The lambda copies both flags, since the loop variables are gone by the time an action is
        // triggered.
        for (bool eintragen : {true, false})
            ui::connectGuarded(sub->addAction(eintragen ? QStringLiteral("eintragen")
                                                        : QStringLiteral("entfernen")),
                               &QAction::triggered, this, [this, mitarbeiter, eintragen] {
                                   ChangeAbsences(mitarbeiter, eintragen);
                               });
    }
    // A scroll area reports the menu position relative to its viewport, so the viewport has to map
    // it.
    menu.exec(GridUrlaub->viewport()->mapToGlobal(at));
}

void TFormBenutzerUrlaub::ChangeAbsences(bool mitarbeiter, bool eintragen) {
    if (!oneRow(*GridUrlaub)) {
        ui::showError(
            QStringLiteral("Fehltage können nicht über mehrere Zeilen verändert werden!"));
        return;
    }
    const QList<QTableWidgetSelectionRange> ranges = GridUrlaub->selectedRanges();
    if (ranges.isEmpty())
        return;
    // With a single row established, the first range gives the month for the whole selection; row
    // 0 is the day heading and ends the call.
    const int monat = ranges.first().topRow();
    if (monat < 1)
        return;
    QList<int> spalten;
    for (const QTableWidgetSelectionRange& r : ranges)
        for (int c = r.leftColumn(); c <= r.rightColumn(); ++c)
            spalten << c;
    // Ranges need not come in column order; sorting makes the dates ascend.
    std::sort(spalten.begin(), spalten.end());
    QList<QDate> tage;
    for (int tag : spalten) {
        const QString text = tag >= 1 ? shown_.tage[size_t(monat)][size_t(tag)] : QString();
        // Column 0 and cells without text are passed over. Days in state 0 are skipped only when
        // entering, so an entry on such a day can still be removed: marking days 5 to 8 with 6 and
        // 7 in state 0 enters 5 and 8 but removes on all four.
        if (text.isEmpty() || (eintragen && text.size() >= 4 && text.at(3) == u'0'))
            continue;
        tage << QDate(jahr_, monat, tag);
    }
    QString code;
    if (eintragen) {
        code = ShowFormAZMeldeCode(az_, GridUrlaub, true, mitarbeiter ? 2 : 1);
        // An empty code ends the call before anything is changed, as does answering no to the
        // deletion below.
        if (code.isEmpty())
            return;
    } else if (!ui::askYesNo(
                   QStringLiteral("Wollen sie die markierten Einträge wirklich löschen?"))) {
        return;
    }
    // Employee id 0 stands for the general days. When removing, code is still empty here.
    if (TDatenModul* dm = DatenModul())
        worktime::ChangeAbsences(*dm, az_, mitarbeiter ? benutzerId_ : 0, eintragen, code, tage);
    FillYear();
}

}  // namespace vx::worktime
