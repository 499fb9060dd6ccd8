/*
 * Lays out one step of a cheque run: the supplier's details on top, the payables in a read-only
 * grid and the buttons below. The caller fills the fields through the public pointers and gets the
 * answer as the modal result, with Ok, No and Cancel kept apart. No record is changed here. The
 * grid's blue mark depends on the column order and on a field that is not itself a column, so
 * layout and styler belong together.
 */
#include "accounting/payments/forms/TDlgScheckdruck.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgScheckdruck::TDlgScheckdruck(vx::db::DataSource* verbindlichkeiten, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgScheckdruck"), parent) {
    setHelpCode(89000);
    setWindowTitle(QStringLiteral(" Scheckdruck"));
    auto* gruppe = new QGroupBox(QStringLiteral(" Lieferanten-Angaben "), this);
    EditLieferant = new QLineEdit(gruppe);
    EditLieferant->setObjectName(QStringLiteral("EditLieferant"));
    EditLieferant->setReadOnly(true);
    EditLieferant->setAccessibleName(QStringLiteral("Anschrift"));
    EditSumme = new QLineEdit(gruppe);
    EditSumme->setObjectName(QStringLiteral("EditSumme"));
    EditSumme->setReadOnly(true);
    EditSumme->setAlignment(Qt::AlignRight);
    EditSumme->setAccessibleName(QStringLiteral("Summe"));
    CheckBoxAsk = new QCheckBox(QStringLiteral("Lieferanten einzeln abfragen"), gruppe);
    CheckBoxAsk->setObjectName(QStringLiteral("CheckBoxAsk"));
    // Ticked from the start, so asking for each supplier is the default and the user has to switch
    // it off.
    CheckBoxAsk->setChecked(true);
    auto* g = new QGridLayout(gruppe);
    g->addWidget(new QLabel(QStringLiteral("Anschrift"), gruppe), 0, 0);
    g->addWidget(EditLieferant, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Summe"), gruppe), 1, 0);
    g->addWidget(EditSumme, 1, 1);
    // The legend for the blue mark that the cell styler below gives to the payables.
    g->addWidget(new QLabel(QStringLiteral("markierte: Abbuchen (Skonto)"), gruppe), 1, 2);
    g->addWidget(CheckBoxAsk, 2, 0, 1, 3);

    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    // Without a source the grid stays empty, but still gets its columns and headings.
    if (verbindlichkeiten)
        DBGrid->setDataSource(verbindlichkeiten);
    // Each entry gives field, width and heading. "Info" has to remain the first column, because
    // the styler recognises it by its index 0 and not by its name.
    DBGrid->setGridLayout(vx::ui::designLayout({{"Info", 30, "Info"},
                                                {"Jahr", 40, "Jahr"},
                                                {"LfdNr", 45, "Lfd-Nr."},
                                                {"BelegDatum", 72, "Datum"},
                                                {"BelegNummer", 80, "Beleg-Nr."},
                                                {"Betrag", 80, "Betrag"},
                                                {"WaehrungIDa", 40, "Whg."},
                                                {"NochOffen", 80, "Noch offen"},
                                                {"NaechsteFaelligkeit", 80, "Fällig"}}));
    // A payable marked for payment shows its mark in blue.
    DBGrid->setCellStyler([this](int row, int column, bool, bool) {
        vx::ui::CellStyle s;
        // The model can be null, so it is tested before the row is read. The column is tested
        // first, so the field is looked up only for cells of the first column; the others keep the
        // default style. "Abbuchen" is not among the columns and is therefore read from the model
        // by name.
        const vx::ui::CursorModel* m = DBGrid->cursorModel();
        if (column == 0 && m && m->value(row, QStringLiteral("Abbuchen")).toBool())
            s.foreground = QColor(0, 0, 255);
        return s;
    });

    // The text may carry an "&" for the keyboard shortcut; the object name is passed separately
    // and stays free of it.
    const auto knopf = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    ButtonDrucken = knopf(QStringLiteral("&Drucken"), "ButtonDrucken");
    ButtonDrucken->setDefault(true);
    ButtonUeberspringen = knopf(QStringLiteral("&Überspringen"), "ButtonUeberspringen");
    ButtonAbbrechen = knopf(QStringLiteral("Abbrechen"), "ButtonAbbrechen");
    ButtonAdresse = knopf(QStringLiteral("Adresse"), "ButtonAdresse");
    vx::ui::connectGuarded(ButtonDrucken, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    // No instead of Cancel lets the caller tell a skipped supplier from a stopped run.
    vx::ui::connectGuarded(ButtonUeberspringen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::No); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // The stretch keeps the address button at the left edge and pushes the other three to the
    // right. Qt's default tab order follows creation, so Tab still reaches the address button
    // after them.
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ButtonAdresse);
    knoepfe->addStretch();
    for (QPushButton* b : {ButtonDrucken, ButtonUeberspringen, ButtonAbbrechen})
        knoepfe->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addWidget(DBGrid, 1);
    layout->addLayout(knoepfe);
    resize(640, 420);
    // Only the height may grow.
    setMinimumSize(size());
    // Has to come after the resize, as both limits are taken from the current size: 640 by 420
    // becomes the minimum and 640 also the maximum width. A new width therefore needs changing
    // only in the resize.
    setMaximumWidth(width());
}
