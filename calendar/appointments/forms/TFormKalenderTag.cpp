/*
 * Paints the lines of one calendar day into a two-column tree list and gives such a day a window
 * of its own. The window is built empty; fill sets the heading, hands the lines to the painting
 * function and then fits the first column. It closes on plain Escape or once it is no longer the
 * active window.
 */
#include "calendar/appointments/forms/TFormKalenderTag.h"

#include "core/tools/DateTools.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx::calendar {

void KalenderZeilenZeigen(QTreeWidget& l, const std::vector<KalenderZeile>& zeilen, int viewMode) {
    l.setUpdatesEnabled(false);
    l.clear();
    for (size_t z = 0; z < zeilen.size(); ++z) {
        const KalenderZeile& zeile = zeilen[z];
        auto* item = new QTreeWidgetItem(&l, {zeile.spalte0, zeile.text});
        // The index into zeilen leads from an item back to its line, so it is good only until the
        // list is filled again.
        item->setData(0, Qt::UserRole, int(z));
        if (const auto hg = ZeilenHintergrund(zeile, viewMode))
            for (int c = 0; c < 2; ++c)
                item->setBackground(c, QColor::fromRgb(QRgb(*hg)));
        if (zeile.fett) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
            item->setFont(1, f);
        }
    }
    l.setUpdatesEnabled(true);
}

QString TagesUeberschrift(const QDate& tag) {
    if (!tag.isValid())
        return {};
    // Qt counts Monday as 1 and Sunday as 7, and the name list starts with Sunday: 7 % 7 gives 0,
    // Wednesday stays 3.
    return core::WeekdayNames().at(tag.dayOfWeek() % 7) + QStringLiteral(", ") +
           core::DateToLongText(tag);
}

TFormKalenderTag::TFormKalenderTag(QWidget* parent)
    : Form(QStringLiteral("TFormKalenderTag"), parent) {
    // Makes it a top-level window even with a parent, which still owns it.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Tagesübersicht"));
    setHelpCode(210);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    StaticTextTag = new QLabel(this);
    StaticTextTag->setObjectName(QStringLiteral("StaticTextTag"));
    StaticTextTag->setStyleSheet(
        QStringLiteral("background-color: #808080; color: #FFFFFF; font-weight: bold;"));
    column->addWidget(StaticTextTag);
    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setColumnCount(2);
    ListView->setHeaderLabels({QStringLiteral("Zeit"), QStringLiteral("Fertigstellung")});
    ListView->setHeaderHidden(true);
    ListView->setRootIsDecorated(false);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(ListView, 1);
    resize(360, 420);
    setMinimumSize(size());
}

void TFormKalenderTag::fill(const QDate& tag, const std::vector<KalenderZeile>& zeilen,
                            int viewMode) {
    StaticTextTag->setText(TagesUeberschrift(tag));
    KalenderZeilenZeigen(*ListView, zeilen, viewMode);
    // Has to follow the filling, since the width is measured on the items present.
    ListView->resizeColumnToContents(0);
}

bool TFormKalenderTag::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_Escape || event.modifiers() != Qt::NoModifier)
        return false;
    close();
    return true;
}

void TFormKalenderTag::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    // Another window taking the focus ends the overview; closed after the event, not in it.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            // Asked again because the focus may have come back before the timer fires; with this
            // as context, the call is dropped if the window is destroyed first.
            if (!isActiveWindow())
                close();
        });
}

}  // namespace vx::calendar
