/*
 * Builds an address window in which the navigator, the grid and four edits hang on the one data
 * source passed to the constructor. The controls are not connected to each other here; they meet
 * only through that source, so the record chosen in the navigator or grid is the one the edits
 * work on. The constructor does all the work, first the bound controls, then the layout around
 * them.
 */
#include "apps/screens/DemoAdressen.h"

#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace vx::screens {

namespace {

// Titles are read as UTF-8 because they can hold letters such as the ß in "Straße"; the field
// names are plain ASCII, for which Latin-1 is enough.
ui::ColumnLayout column(const char* field, int width, const char* title) {
    ui::ColumnLayout c;
    c.fieldName = QString::fromLatin1(field);
    c.width = width;
    c.title = QString::fromUtf8(title);
    return c;
}

}  // namespace

DemoAdressen::DemoAdressen(db::DataSource* adressen, QWidget* parent)
    : ui::Form(QStringLiteral("DemoAdressen"), parent) {
    setWindowTitle(QStringLiteral("Adressen"));

    DBNavigator = new ui::DbNavigator(this);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator->setHints(ui::navigatorHintText());
    DBNavigator->setDataSource(adressen);

    DBGridAdressen = new ui::DbGrid(this);
    DBGridAdressen->setObjectName(QStringLiteral("DBGridAdressen"));
    DBGridAdressen->setDataSource(adressen);
    ui::GridLayout columns;
    columns << column("ID", 72, "Nummer") << column("Name1", 200, "Name")
            << column("Strasse", 170, "Straße") << column("Plz", 60, "PLZ")
            << column("Ort", 150, "Ort");
    DBGridAdressen->setGridLayout(columns);
    DBGridAdressen->setAlwaysShowSelection(true);
    DBGridAdressen->horizontalHeader()->setStretchLastSection(true);

    auto* panel = new QGroupBox(QStringLiteral("Adresse"), this);
    panel->setObjectName(QStringLiteral("GroupBoxAdresse"));
    auto* grid = new QGridLayout(panel);
    // The label takes column col and the edit starts at col + 1. With a span of 3 the name covers
    // columns 1 to 3, which is as wide as the postcode, the town's label and the town together in
    // row 2.
    const auto edit = [&](int row, int col, const char* caption, const char* field,
                          const char* name, int span) {
        auto* label = new QLabel(QString::fromUtf8(caption), panel);
        auto* e = new ui::DbEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(adressen);
        e->setDataField(QString::fromLatin1(field));
        // The buddy makes the & in the caption work: Alt+N puts the focus into the name edit.
        label->setBuddy(e);
        grid->addWidget(label, row, col);
        grid->addWidget(e, row, col + 1, 1, span);
        return e;
    };
    EditName1 = edit(0, 0, "&Name", "Name1", "EditName1", 3);
    EditStrasse = edit(1, 0, "St&raße", "Strasse", "EditStrasse", 3);
    EditPlz = edit(2, 0, "&PLZ", "Plz", "EditPlz", 1);
    EditOrt = edit(2, 2, "&Ort", "Ort", "EditOrt", 1);
    // The postcode needs room for seven characters only; the town takes the rest.
    EditPlz->setMaximumWidth(EditPlz->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 9 + 12);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBNavigator, 0, Qt::AlignLeft);
    // Only the grid has a stretch factor, so added height goes to its rows.
    layout->addWidget(DBGridAdressen, 1);
    layout->addWidget(panel);

    resize(720, 480);
    setMinimumSize(560, 400);
}

}  // namespace vx::screens
