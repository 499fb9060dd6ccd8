#include "stock/forms/InventarAufgaben.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "shell/tasks/TaskKinds.h"
#include "shell/tasks/TaskServices.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/inventory/TDatenModulInventar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::stock {

namespace {

QToolButton* knopf(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The kind letter in its kind's colour; the other cells of a pending task by its date, of a
// task being worked on in purple.
ui::CellStyle aufgabeStil(const ui::CursorModel& model, int row, const QString& feld, bool selected,
                          bool focused) {
    ui::CellStyle s;
    const int status = model.value(row, QStringLiteral("StatusGruppe")).toInt();
    if (feld == u"ArtIDa") {
        static const QColor farben[] = {QColor(), QColor(Qt::red), QColor(Qt::green),
                                        QColor(0, 0, 128), QColor(128, 0, 128)};
        const int art = model.value(row, QStringLiteral("Art")).toInt();
        if (status >= 5 || art < 1 || art > 4)
            return s;
        const bool erledigt = !model.value(row, QStringLiteral("StatusDatum")).isNull();
        s.background = erledigt ? QColor(Qt::white) : farben[art];
        s.foreground = erledigt ? farben[art] : QColor(Qt::white);
        s.bold = erledigt;
        return s;
    }
    const bool aktiv = selected && focused;
    if (status == 1) {
        s.foreground = aktiv ? QColor(Qt::black) : QColor(128, 0, 128);
        if (aktiv)
            s.background = QColor(Qt::magenta);
        return s;
    }
    QVariant datum = model.value(row, QStringLiteral("Datum"));
    if (datum.isNull() || !datum.isValid())
        datum = model.value(row, QStringLiteral("Deadline"));
    if (status != 2 || datum.isNull() || !datum.isValid())
        return s;
    const QDate tag = datum.toDate(), heute = core::Clock::today();
    if (aktiv) {
        s.background = tag < heute    ? QColor(Qt::red)
                       : tag == heute ? QColor(Qt::yellow)
                                      : QColor(Qt::green);
        s.foreground = tag < heute ? QColor(Qt::white) : QColor(Qt::black);
    } else {
        s.foreground = tag < heute    ? QColor(Qt::red)
                       : tag == heute ? QColor(Qt::blue)
                                      : QColor(0, 128, 0);
    }
    return s;
}

}  // namespace

InventarAufgaben::InventarAufgaben(TDatenModulInventar& m, std::function<bool()> gespeichert,
                                   QWidget* parent)
    : QGroupBox(QStringLiteral("Aufgaben und Ereignisse"), parent),
      m_(m),
      gespeichert_(std::move(gespeichert)) {
    setObjectName(QStringLiteral("PanelAufgaben"));
    auto* v = new QVBoxLayout(this);
    DBGridAufgaben = new ui::DbGrid(this);
    DBGridAufgaben->setObjectName(QStringLiteral("DBGridAufgaben"));
    DBGridAufgaben->setReadOnly(true);
    DBGridAufgaben->setDataSource(&m_.DSInventarAufgaben);
    const int w = fontMetrics().horizontalAdvance(u'W') + 4;
    using ui::ColumnAlignment;
    DBGridAufgaben->setGridLayout(
        {{QStringLiteral("ArtIDa"), w, true, ColumnAlignment::Center, {}, ColumnAlignment::Center},
         {QStringLiteral("DatumGrid"), 80, true, ColumnAlignment::Left, QStringLiteral("Datum")},
         {QStringLiteral("Reserve"), 60, true, ColumnAlignment::Left, QStringLiteral("Frist")},
         {QStringLiteral("BeschreibungGrid"), 300, true, ColumnAlignment::Left,
          QStringLiteral("Beschreibung")}});
    DBGridAufgaben->setCellStyler([this](int row, int column, bool selected, bool focused) {
        const ui::CursorModel* model = DBGridAufgaben->cursorModel();
        return aufgabeStil(*model, row, model->fieldOf(column), selected, focused);
    });
    v->addWidget(DBGridAufgaben);
    auto* knoepfe = new QHBoxLayout;
    ButtonNeu = knopf(this, "ButtonAufgabeNeu", QStringLiteral("Neu"),
                      QStringLiteral("Neue Aufgabe / neues Ereignis erfassen"));
    ButtonBearbeiten = knopf(this, "ButtonAufgabeBearbeiten", QStringLiteral("Bearbeiten"),
                             QStringLiteral("Aufgabe/Ereignis bearbeiten"));
    ButtonLoeschen = knopf(this, "ButtonAufgabeLoeschen", QStringLiteral("Löschen"),
                           QStringLiteral("Aufgabe/Ereignis löschen"));
    for (QToolButton* b : {ButtonNeu, ButtonBearbeiten, ButtonLoeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    v->addLayout(knoepfe);
    ui::connectGuarded(ButtonNeu, &QToolButton::clicked, this, [this] { NeueAufgabe(); });
    ui::connectGuarded(ButtonBearbeiten, &QToolButton::clicked, this,
                       [this] { AufgabeBearbeiten(); });
    ui::connectGuarded(ButtonLoeschen, &QToolButton::clicked, this, [this] { AufgabeLoeschen(); });
    ui::connectGuarded(DBGridAufgaben, &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex& i) { Doppelklick(i.column()); });
    DBGridAufgaben->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridAufgaben, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* m = menu())
            m->popup(DBGridAufgaben->viewport()->mapToGlobal(p));
    });
}

bool InventarAufgaben::zurAufgabe() {
    db::Table& view = m_.TInventarAufgaben;
    db::Table* tasks = m_.dm().TAufgaben;
    if (!tasks || !view.isOpen() || view.isEmpty())
        return false;
    const int id = view.fieldByName(QStringLiteral("ID")).asInteger();
    return tasks->locate(QStringLiteral("ID"), {id}) &&
           tasks->fieldByName(QStringLiteral("ID")).asInteger() == id;
}

void InventarAufgaben::geaendert(int id) {
    m_.RangeAufgaben();
    if (id > 0)
        m_.TInventarAufgaben.locate(QStringLiteral("ID"), {id});
}

void InventarAufgaben::NeueAufgabe() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    TDatenModul& dm = m_.dm();
    db::Table& item = m_.TInventar;
    if (!dm.TAufgaben || !gespeichert_() || !s.createDialog || !s.showDialog || !s.createDialog())
        return;
    db::Table& t = *dm.TAufgaben;
    t.append();
    t.fieldByName(QStringLiteral("MandantID")).setValue(dm.Mandant.ID);
    t.fieldByName(QStringLiteral("LinkTable")).setValue(kInventarArt);
    t.fieldByName(QStringLiteral("LinkID"))
        .setValue(item.fieldByName(QStringLiteral("ID")).value());
    t.fieldByName(QStringLiteral("LinkIDa"))
        .setValue(item.fieldByName(QStringLiteral("IDa")).value());
    t.fieldByName(QStringLiteral("LinkGruppeID")).setValue(-1);
    t.fieldByName(QStringLiteral("LinkBarcode")).setValue(-1);
    s.showDialog(t, false);
    if (t.state() != db::State::Browse)
        t.cancel();
    geaendert(t.isEmpty() ? 0 : t.fieldByName(QStringLiteral("ID")).asInteger());
}

void InventarAufgaben::AufgabeBearbeiten() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    if (!gespeichert_() || !s.createDialog || !s.showDialog || !zurAufgabe() || !s.createDialog())
        return;
    db::Table& t = *m_.dm().TAufgaben;
    const int id = t.fieldByName(QStringLiteral("ID")).asInteger();
    t.edit();
    s.showDialog(t, false);
    // A failed edit is given up without a word.
    if (t.state() != db::State::Browse)
        t.cancel();
    geaendert(id);
}

void InventarAufgaben::Doppelklick(int spalte) {
    if (spalte == 0) {
        AufgabeBearbeiten();
        return;
    }
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    db::Table& view = m_.TInventarAufgaben;
    if (!view.isOpen() || view.isEmpty() || !s.createDialog || !s.showDialog || !s.createDialog())
        return;
    s.showDialog(view, true);
    if (view.state() != db::State::Browse)
        view.cancel();
}

void InventarAufgaben::AufgabeLoeschen() {
    db::Table& view = m_.TInventarAufgaben;
    if (!view.isOpen() || view.isEmpty() || !gespeichert_())
        return;
    const int art = view.fieldByName(QStringLiteral("Art")).asInteger();
    if (!ui::askYesNo(shell::tasks::TaskKindName(art == 4 ? 1 : art) +
                      QStringLiteral(" wirklich löschen?")) ||
        !ui::frageNochmal())
        return;
    view.deleteRecord();
    geaendert(0);
}

QMenu* InventarAufgaben::menu() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    db::Table& view = m_.TInventarAufgaben;
    const QString gemerkt = s.rememberedText ? s.rememberedText() : QString();
    if (gemerkt.isEmpty() || !s.linkToRemembered || !view.isOpen() || view.isEmpty() ||
        view.fieldByName(QStringLiteral("Art")).asInteger() == shell::tasks::Gruppe)
        return nullptr;
    auto* m = new QMenu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    QAction* a = m->addAction(QStringLiteral("Verknüpfen mit ") + gemerkt, this, [this] {
        if (!gespeichert_() || !zurAufgabe())
            return;
        db::Table& t = *m_.dm().TAufgaben;
        const int id = t.fieldByName(QStringLiteral("ID")).asInteger();
        shell::tasks::taskServices().linkToRemembered(t);
        geaendert(id);
    });
    a->setObjectName(QStringLiteral("VerknuepfenMit"));
    return m;
}

}  // namespace vx::stock
