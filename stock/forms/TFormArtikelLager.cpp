/*
 * Shows the storage places of an article in a read-only grid over a table that the caller owns and
 * has prepared. There is no result value of its own: in take mode uebernehmen closes the window
 * with OK, and the table's cursor then stands on the chosen place. Without take mode the window is
 * just a list that is closed again.
 */
#include "stock/forms/TFormArtikelLager.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/WindowHelpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The form keeps a reference to `plaetze` and puts its own data source on it, so the table has to
// outlive the form.
TFormArtikelLager::TFormArtikelLager(vx::db::Table& plaetze, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormArtikelLager"), parent),
      plaetze_(plaetze),
      quelle_(std::make_unique<vx::db::DataSource>(&plaetze)) {
    setWindowTitle(QStringLiteral("Artikel-Lagerplätze"));
    setKeyPreview(true);
    quelle_->setAutoEdit(false);
    auto* column = new QVBoxLayout(this);
    DBGrid = vx::ui::named(new vx::ui::DbGrid(this), "DBGrid");
    DBGrid->setDataSource(quelle_.get());
    DBGrid->setGridLayout(vx::ui::designLayout({{"LagerOrtIDa", 60, "Lager"},
                                                {"Regal", 50, "Regal"},
                                                {"Boden", 50, "Boden"},
                                                {"Platz", 50, "Platz"},
                                                {"Bestand", 80, "Bestand"}}));
    DBGrid->setReadOnly(true);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setAlwaysShowSelection(true);
    column->addWidget(DBGrid, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ButtonUebernehmen = vx::ui::namedButton(this, "ButtonUebernehmen", QStringLiteral("Übernehmen"),
                                            QStringLiteral("Lagerplatz übernehmen"));
    ButtonSchliessen =
        vx::ui::namedButton(this, "ButtonSchliessen", QStringLiteral("Schließen"), QString());
    knoepfe->addWidget(ButtonUebernehmen);
    knoepfe->addWidget(ButtonSchliessen);
    column->addLayout(knoepfe);
    // Take mode is off until setTakeMode(true). The visibility of this button is also the state
    // that formKeyDown tests, so there is no separate flag to keep in step.
    ButtonUebernehmen->hide();
    connect(ButtonUebernehmen, &QPushButton::clicked, this, &TFormArtikelLager::uebernehmen);
    connect(ButtonSchliessen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    resize(420, 300);
}

// Defined here and not in the header because unique_ptr needs the complete DataSource type to
// delete it, and the header merely declares that class.
TFormArtikelLager::~TFormArtikelLager() = default;

void TFormArtikelLager::setTakeMode(bool on) {
    ButtonUebernehmen->setVisible(on);
}

// Reached from the button and from Enter. On an empty table it does nothing and the window stays
// open, so an OK means that there was a row to take.
void TFormArtikelLager::uebernehmen() {
    // Only a place can be taken.
    if (plaetze_.isEmpty())
        return;
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TFormArtikelLager::formKeyDown(QKeyEvent& event) {
    // isHidden() tells whether the button itself was hidden by setTakeMode; isVisible() would also
    // be false while the window is not on screen. Outside take mode the key is reported as not
    // handled.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        event.modifiers() == Qt::NoModifier && !ButtonUebernehmen->isHidden()) {
        uebernehmen();
        return true;
    }
    return false;
}
