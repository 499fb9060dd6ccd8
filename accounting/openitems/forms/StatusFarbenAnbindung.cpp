/*
 * Colours the cells of the open-items list and shows a short hint for a clicked status cell. One
 * StatusFarben object per list window hooks into the grid's cell styler and its click signal. Both
 * paths read the row through the grid's cursor model and ask stil() for colour and hint, so what
 * is painted and what is explained come from the same state. The window owns the object as its
 * QObject parent and thereby ends it.
 */
#include "accounting/openitems/forms/StatusFarbenAnbindung.h"

#include "accounting/openitems/OPStatusStil.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"

#include <QCursor>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>

namespace vx::accounting::openitems {

namespace {

const QString kStatusFeld = QStringLiteral("Status");

// The colours and the hint of one list window.
class StatusFarben : public QObject {
public:
    explicit StatusFarben(TFormOffenePosten& form) : QObject(&form), form_(form) {
        setObjectName(QStringLiteral("StatusFarben"));
        timer_ = new QTimer(&form);
        timer_->setObjectName(QStringLiteral("TimerGridHint"));
        timer_->setInterval(2000);
        connect(timer_, &QTimer::timeout, this, [this] { TimerGridHintTimer(); });
        ui::DbGrid* grid = form.DBGrid;
        grid->setCellStyler([this](int row, int column, bool selected, bool focused) {
            return zelle(row, column, selected, focused);
        });
        connect(grid, &QAbstractItemView::clicked, this,
                [this](const QModelIndex& index) { DBGridCellClick(index.row(), index.column()); });
    }

private:
    QVariant wert(int row, const QString& feld) const {
        const ui::CursorModel* m = form_.DBGrid->cursorModel();
        return m ? m->value(row, feld) : QVariant();
    }
    bool istStatusSpalte(int column) const {
        const ui::CursorModel* m = form_.DBGrid->cursorModel();
        return m && m->fieldOf(column) == kStatusFeld;
    }
    QDate laufDatum() const {
        // A window without the date field, and a text that is no date, both give an invalid QDate,
        // which stil() hands on as it is.
        if (!form_.EditDatum)
            return {};
        return core::TextToDate(form_.EditDatum->text()).value_or(QDate());
    }
    OPStatusZelle stil(int row) const {
        return OPStatusStil(statusDaten([&](const QString& feld) { return wert(row, feld); }),
                            core::Clock::today(), form_.Einzugsansicht, laufDatum());
    }

    ui::CellStyle zelle(int row, int column, bool selected, bool focused) const {
        ui::CellStyle s;
        // The order decides who wins: a state colour beats the selection, while a status cell
        // without one falls through to the selection test below.
        if (istStatusSpalte(column)) {
            const OPStatusFarbe farbe = stil(row).farbe;
            if (farbe != OPStatusFarbe::Keine) {
                s.background = QColor::fromRgb(statusFarbeRgb(farbe));
                return s;
            }
        } else if (column == 1 && form_.Einzugsansicht &&
                   wert(row, QStringLiteral("Abbuchen")).toBool()) {
            s.background = QColor(Qt::blue);
            return s;
        }
        // Once the grid loses the focus, its selected cells take the plain window colours.
        if (selected && !focused) {
            const QPalette& p = form_.DBGrid->palette();
            s.foreground = p.color(QPalette::WindowText);
            s.background = p.color(QPalette::Window);
        }
        return s;
    }

    void DBGridCellClick(int row, int column) {
        if (!istStatusSpalte(column) || wert(row, kStatusFeld).toString().isEmpty())
            return;
        // Stopped before the new hint appears, so the time left from an earlier click can't cut it
        // short; the restart below gives it the full 2000 ms.
        timer_->stop();
        if (const std::optional<QString> hinweis = stil(row).hinweis) {
            form_.DBGrid->setToolTip(*hinweis);
            QToolTip::showText(QCursor::pos(), *hinweis, form_.DBGrid);
        }
        timer_->start();
    }

    void TimerGridHintTimer() {
        // A QTimer repeats by default, so it is stopped here to fire once per click.
        timer_->stop();
        form_.DBGrid->setToolTip(QString());
        QToolTip::hideText();
    }

    TFormOffenePosten& form_;
    QTimer* timer_ = nullptr;
};

}  // namespace

void statusFarbenAnbinden(TFormOffenePosten& form) {
    if (form.DBGrid)
        new StatusFarben(form);
}

}  // namespace vx::accounting::openitems
