#include "articles/stocktaking/forms/TFormArtikelLosInventur.h"

#include "articles/stocktaking/StockTakingActions.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vx::ui::ColumnAlignment;
using vx::ui::ColumnLayout;

namespace {

constexpr auto kEingabe = "InventurBestandNeu";

}  // namespace

TFormArtikelLosInventur::TFormArtikelLosInventur(vx::db::DataSource& source,
                                                 vx::batch::BatchRunner& runner, QWidget* parent)
    : StockTakingForm(QStringLiteral("TFormArtikelLosInventur"), source, runner, parent) {
    setWindowTitle(QStringLiteral("Artikel - Inventurbestände für Lose erfassen"));
    setHelpCode(24100);
    setSizeGripEnabled(true);
    const auto right = ColumnAlignment::Right;
    setColumns({{QStringLiteral("ArtikelIDa"), 90, true, {}, QStringLiteral("Artikel-Nr.")},
                {QStringLiteral("ID"), 56, true, right, QStringLiteral("Nummer")},
                {QStringLiteral("Datum"), 72, true, {}, QStringLiteral("Datum")},
                {QStringLiteral("BezeichnungGrid"), 260, true, {}, QStringLiteral("Bezeichnung")},
                {QStringLiteral("LosIDa"), 96, true, {}, QStringLiteral("Hersteller-Los")},
                {QStringLiteral("Menge"), 64, true, right, QStringLiteral("Menge")},
                {QStringLiteral("MengeFrei"), 64, true, right, QStringLiteral("verfügbar")},
                {QLatin1String(kEingabe), 96, true, right, QStringLiteral("Inventur-Bestand")}},
               {QLatin1String(kEingabe)});
    DBNavigator = new vx::ui::DbNavigator(this);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator->setDataSource(&source_);
    DBNavigator->setVisibleButtons({vx::ui::DbNavigator::First, vx::ui::DbNavigator::Prior,
                                    vx::ui::DbNavigator::Next, vx::ui::DbNavigator::Last});
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    ButtonReset = button("ButtonReset", QStringLiteral("alle Inventurbestände zurücksetzen"));
    ButtonMarkieren =
        button("ButtonMarkieren", QStringLiteral("alle Lose ohne Restbestand markieren"));
    ButtonDeaktivieren =
        button("ButtonDeaktivieren", QStringLiteral("markierte Losartikel deaktivieren"));
    vx::ui::connectGuarded(ButtonReset, &QPushButton::clicked, this, [this] { ResetClick(); });
    vx::ui::connectGuarded(ButtonMarkieren, &QPushButton::clicked, this, [this] { MarkClick(); });
    vx::ui::connectGuarded(ButtonDeaktivieren, &QPushButton::clicked, this,
                           [this] { DeactivateClick(); });
    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this,
                           [this] { ToggleMark(); });

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Suchtext"), this);
    label->setBuddy(EditSuchtext);
    top->addWidget(DBNavigator);
    top->addSpacing(12);
    top->addWidget(label);
    top->addWidget(EditSuchtext);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonReset);
    buttons->addWidget(ButtonMarkieren);
    buttons->addWidget(ButtonDeaktivieren);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid, 1);
    layout->addLayout(buttons);
    resize(900, 520);
    setMinimumSize(900, 520);
}

void TFormArtikelLosInventur::formShow() {
    // Without the stock subsystem's jobs the buttons have nothing to run.
    ButtonReset->setEnabled(runner_.isRegistered(vx::articles::kAktionInventurZuruecksetzen));
    ButtonMarkieren->setEnabled(runner_.isRegistered(vx::articles::kAktionLoseMarkieren));
    ButtonDeaktivieren->setEnabled(runner_.isRegistered(vx::articles::kAktionLoseDeaktivieren));
    DBGrid->setFocus();
    selectColumn(columnOf(QLatin1String(kEingabe)));
}

void TFormArtikelLosInventur::Search() {
    table().findNearest({1, EditSuchtext->text()});
    DBGrid->setFocus();
    selectColumn(columnOf(QLatin1String(kEingabe)));
}

void TFormArtikelLosInventur::ToggleMark() {
    vx::db::Table& t = table();
    if (!t.isOpen() || t.isEmpty())
        return;
    vx::db::Field& checked = t.fieldByName(QStringLiteral("Checked"));
    const bool marked = checked.asInteger() == 1;
    const bool offen = t.fieldByName(QStringLiteral("Erledigt")).asString() == u"N";
    if (!marked && offen)
        vx::ui::showInformation(QStringLiteral(
            "Nur Los-Artikel ohne Restbestand können zur Deaktivierung markiert werden!"));
    if (t.state() == vx::db::State::Browse)
        t.edit();
    if (marked)
        checked.setValue(0);
    else if (!offen)
        checked.setValue(1);
    SaveEntry();
}

vx::ui::CellStyle TFormArtikelLosInventur::cellStyle(int row, int column, bool selected) {
    if (!selected && DBGrid->cursorModel()->value(row, QStringLiteral("Checked")).toInt() == 1)
        return {QColor(Qt::blue), QColor(Qt::white)};
    return StockTakingForm::cellStyle(row, column, selected);
}

void TFormArtikelLosInventur::ResetClick() {
    if (RunnerMayOpen())
        ResetCounts(vx::articles::kInventurLose);
}

void TFormArtikelLosInventur::MarkClick() {
    if (!RunnerMayOpen() ||
        !vx::ui::askYesNo(QStringLiteral("Es werden nur Lose ohne Restbestand markiert, bei "
                                         "denen auch kein Inventur-Bestand hinterlegt ist!\r"
                                         "Ausführen?")))
        return;
    runMarking(vx::articles::kAktionLoseMarkieren, QStringLiteral(" Lose neu markiert!"));
}

void TFormArtikelLosInventur::DeactivateClick() {
    if (!RunnerMayOpen() || !vx::ui::askYesNo(QStringLiteral("Alle markierten Lose deaktivieren?")))
        return;
    runMarking(vx::articles::kAktionLoseDeaktivieren, QStringLiteral(" Lose deaktiviert!"));
}

void TFormArtikelLosInventur::runMarking(int code, const QString& done) {
    if (!SaveEntry())
        return;
    vx::db::Table& t = table();
    bool started = false;
    RunAction(code, vx::articles::kInventurLose, &started);
    if (!started)
        return;
    t.refresh();
    vx::ui::showInformation(QString::number(runner_.state().Counter1) + done);
}
