/*
 * Shows a read-only list of appointments, either the general overview or those of one order
 * position, and closes itself when left idle. The list works on a table borrowed through its
 * ports: formShow saves the table's view and sets a filter, ApplyRange sets index and key range,
 * and formClose or the destructor puts the view back. Keys and mouse movement on the grid restart
 * the idle timer, as does each new range.
 */
#include "worktime/terminal/forms/TFormZeitTermine.h"

#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx::worktime {

TFormZeitTermine::TFormZeitTermine(ZeitTerminePorts ports, QWidget* parent)
    : ui::Form(QStringLiteral("TFormZeitTermine"), parent), ports_(std::move(ports)) {
    setWindowTitle(QStringLiteral("Termine"));
    setHelpCode(820);
    setSizeGripEnabled(true);
    auto* v = new QVBoxLayout(this);
    DBGridTermine = new ui::DbGrid(this);
    DBGridTermine->setObjectName(QStringLiteral("DBGridTermine"));
    DBGridTermine->setReadOnly(true);
    ui::GridLayout columns;
    for (const char* f : {"Datum", "Zeit", "ArtIDa", "Kunde", "Link"}) {
        ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(f);
        c.width = 80;
        columns << c;
    }
    DBGridTermine->setGridLayout(columns);
    DBGridTermine->horizontalHeader()->setStretchLastSection(true);
    DBGridTermine->installEventFilter(this);
    // Mouse events reach the viewport and key events the grid itself, so both need the filter.
    // Without mouse tracking, moves would be reported just while a button is held.
    DBGridTermine->viewport()->installEventFilter(this);
    DBGridTermine->viewport()->setMouseTracking(true);
    v->addWidget(DBGridTermine, 1);
    auto* unten = new QHBoxLayout;
    CheckBoxLimit = new QCheckBox(this);
    CheckBoxLimit->setObjectName(QStringLiteral("CheckBoxLimit"));
    CheckBoxLimit->setToolTip(QStringLiteral("Anzeige limitieren"));
    CheckBoxLimit->setChecked(true);
    EditAnzeige = new QSpinBox(this);
    EditAnzeige->setObjectName(QStringLiteral("EditAnzeige"));
    EditAnzeige->setRange(1, 360);
    EditAnzeige->setValue(14);
    LabelTage = new QLabel(QStringLiteral("Tage"), this);
    LabelTage->setObjectName(QStringLiteral("LabelTage"));
    ButtonSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonSchliessen->setObjectName(QStringLiteral("ButtonSchliessen"));
    unten->addWidget(CheckBoxLimit);
    unten->addWidget(EditAnzeige);
    unten->addWidget(LabelTage);
    unten->addStretch();
    unten->addWidget(ButtonSchliessen);
    v->addLayout(unten);
    resize(640, 400);
    setMinimumSize(640, 400);
    Timer = new QTimer(this);
    Timer->setInterval(kLeerlauf);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &TFormZeitTermine::TimerTimer);
    ui::connectGuarded(CheckBoxLimit, &QCheckBox::toggled, this, [this] {
        // Changes made while the form is hidden are skipped; formShow sets the controls and the
        // range itself.
        if (!isVisible())
            return;
        SyncLimitControls();
        ApplyRange();
    });
    ui::connectGuarded(EditAnzeige, &QSpinBox::valueChanged, this, [this] {
        if (isVisible())
            ApplyRange();
    });
    ui::connectGuarded(ButtonSchliessen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
}

// Covers a form destroyed without formClose. After formClose both members are empty, so the view
// is not restored twice.
TFormZeitTermine::~TFormZeitTermine() {
    if (termine_ && vorher_)
        termine_->restoreView(*vorher_);
}

void TFormZeitTermine::formShow() {
    // Group 0 means no particular order: the overview of all appointments, which alone offers the
    // limit in days.
    const bool alle = auftrag_.gruppe == 0;
    CheckBoxLimit->setVisible(alle);
    EditAnzeige->setVisible(alle);
    LabelTage->setVisible(alle);
    SyncLimitControls();
    termine_ = ports_.termine ? ports_.termine() : nullptr;
    if (termine_ && termine_->isOpen()) {
        // The view is saved before filter, index and range are changed, since the table belongs to
        // someone else who expects it back as it was.
        vorher_ = termine_->saveView();
        termine_->setFilter(QStringLiteral("DruckTasche=1"));
        termine_->setFiltered(true);
        source_ = std::make_unique<db::DataSource>(termine_);
        DBGridTermine->setDataSource(source_.get());
    } else {
        // A closed table counts as none: the grid stays empty, and ApplyRange does no more than
        // start the idle timer.
        termine_ = nullptr;
    }
    setWindowTitle(alle ? QStringLiteral("Übersicht Termine")
                        : QStringLiteral("Termine zu ") + auftrag_.text);
    ApplyRange();
}

void TFormZeitTermine::formClose() {
    Timer->stop();
    // The grid lets go of the source before it is destroyed, and the view is restored after that,
    // so the grid does not follow the table back.
    DBGridTermine->setDataSource(nullptr);
    source_.reset();
    if (termine_ && vorher_)
        termine_->restoreView(*vorher_);
    vorher_.reset();
    termine_ = nullptr;
}

void TFormZeitTermine::SyncLimitControls() {
    EditAnzeige->setEnabled(CheckBoxLimit->isChecked());
    LabelTage->setEnabled(CheckBoxLimit->isChecked());
}

void TFormZeitTermine::ApplyRange() {
    // Comes before the check for a table, so that an empty list closes after the idle time too.
    RestartTimer();
    if (!termine_)
        return;
    db::Table& t = *termine_;
    const bool alle = auftrag_.gruppe == 0;
    // The index must be set before its key fields are read and the range is built, because the
    // bounds follow the order of those fields.
    t.setIndexName(alle ? QStringLiteral("StatusIdx") : QStringLiteral("BelegPosIdx"));
    // Appointments shared between clients lead with the client.
    const QStringList keys = t.activeKeyFields();
    const int mandantAt = int(keys.indexOf(QStringLiteral("MandantID")));
    const QVariant mandant = ports_.mandant ? ports_.mandant() : 0;
    QVariantList start, end;
    if (alle) {
        start = {QStringLiteral("T"), QStringLiteral("O")};
        // The limit adds a date as third value. With 14 days on 10 March the range ends on 23
        // March, as today is the first day; the very early start date keeps past appointments in.
        // Without the limit the two leading values alone bound the range.
        if (CheckBoxLimit->isChecked()) {
            end = start;
            start << QDate(1899, 12, 31);
            end << core::Clock::today().addDays(EditAnzeige->value() - 1);
        } else {
            end = start;
        }
    } else {
        // One order position: equal bounds select exactly its group, number and barcode.
        start = {auftrag_.gruppe, auftrag_.beleg, auftrag_.barcode};
        end = start;
    }
    // The client goes in at the place its field has in the index; at position 0 the start becomes
    // client, "T", "O", date. An index without the field gives -1 and leaves the bounds alone, and
    // so does a position beyond the values given.
    if (mandantAt >= 0 && mandantAt <= start.size()) {
        start.insert(mandantAt, mandant);
        end.insert(mandantAt, mandant);
    }
    t.setRange(start, end);
    t.first();
}

void TFormZeitTermine::TimerTimer() {
    setModalResult(ui::DialogResult::Cancel);
}

void TFormZeitTermine::RestartTimer() {
    // Starting a running QTimer begins its interval anew, so the single shot fires after a full
    // idle period.
    Timer->start();
}

bool TFormZeitTermine::formKeyPress(QChar& c) {
    const QString header = ports_.barcodeHeader ? ports_.barcodeHeader() : QString();
    // A scan begins: the list closes and the scan goes on to the terminal.
    if (c == QChar(0x1b) || (!header.isEmpty() && c == header.front()))
        setModalResult(ui::DialogResult::Cancel);
    return false;
}

bool TFormZeitTermine::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
            RestartTimer();
            break;
        default:
            break;
    }
    // The event is passed on in each case; the filter merely notes the activity.
    return ui::Form::eventFilter(watched, event);
}

}  // namespace vx::worktime
