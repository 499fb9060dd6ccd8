/*
 * Shows a credit's amount and its free rest above a grid of open items and lets the user pick one.
 * The grid works directly on the data module's open items source, while Anzeigen reads the credit
 * through a cursor of its own. Nothing is booked here: the dialog closes with OK or Cancel, and
 * acting on the chosen item is left to the caller. On destruction the grid is detached from the
 * source, which belongs to the data module.
 */
#include "accounting/payments/forms/TDlgOffenePosten.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "printforms/OwnCursor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The data module is kept by reference for Anzeigen and its source is used by the grid, so it has
// to outlive the dialog.
TDlgOffenePosten::TDlgOffenePosten(TDatenModul& dm, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgOffenePosten"), parent), dm_(dm) {
    setWindowTitle(QStringLiteral(" Guthaben mit Offenen Posten verrechnen"));
    setHelpCode(92000);
    // Creates a field for display only: read-only, and right-aligned because it holds an amount.
    // The dialog as parent owns it.
    const auto feldAnzeige = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    EditBetrag = feldAnzeige("EditBetrag");
    EditBetragFrei = feldAnzeige("EditBetragFrei");
    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Guthaben durch Gutschrift"), EditBetrag);
    felder->addRow(QStringLiteral("noch nicht verbucht"), EditBetragFrei);
    auto* titel = new QLabel(QStringLiteral("Offene Posten des Kunden"), this);
    titel->setObjectName(QStringLiteral("LabelOffenePosten"));

    DBGridOffenePosten = new vx::ui::DbGrid(this);
    DBGridOffenePosten->setObjectName(QStringLiteral("DBGridOffenePosten"));
    DBGridOffenePosten->setReadOnly(true);
    DBGridOffenePosten->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridOffenePosten->setDataSource(dm.dataSource(dm.TOffenePosten));
    // Each entry names the field, the column width and the heading, so "BelegID" appears 60 wide
    // under "Beleg". A renamed table field has to be changed here as well.
    DBGridOffenePosten->setGridLayout(vx::ui::designLayout({{"ID", 50, "ID"},
                                                            {"BelegID", 60, "Beleg"},
                                                            {"BelegDatum", 72, "Datum"},
                                                            {"Betrag", 80, "Betrag"},
                                                            {"WaehrungIDa", 40, "Whg."},
                                                            {"NochOffen", 80, "Offen"},
                                                            {"Mahnbescheid", 40, "MB"},
                                                            {"ZahlArt", 60, "Zahlart"},
                                                            {"NaechsteFaelligkeit", 72, "Fällig"},
                                                            {"Mahnungen", 40, "Mahn."},
                                                            {"LetzteMahnung", 72, "Letzte"},
                                                            {"MahnStufe", 40, "Stufe"}}));
    // Double-clicking a row gives the same result as "Verrechnen". Qt emits this signal only for a
    // valid cell, so a double click on the empty area below the rows does not close the dialog.
    connect(DBGridOffenePosten, &QAbstractItemView::doubleClicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });

    ButtonVerrechnen = new QPushButton(QStringLiteral("Verrechnen"), this);
    ButtonVerrechnen->setObjectName(QStringLiteral("ButtonVerrechnen"));
    ButtonVerrechnen->setDefault(true);
    connect(ButtonVerrechnen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonVerrechnen);
    knoepfe->addWidget(ButtonAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(titel);
    // The stretch of 1 gives the grid all the spare height when the dialog is enlarged.
    layout->addWidget(DBGridOffenePosten, 1);
    layout->addLayout(knoepfe);
    resize(760, 360);
}

// The child widgets are deleted by the base class after this body, so the grid still exists here
// and can let go of the source it does not own.
TDlgOffenePosten::~TDlgOffenePosten() {
    DBGridOffenePosten->setDataSource(nullptr);
}

// Call it before showing the dialog, since the constructor leaves both amounts empty. An ID that
// is not found changes neither field, so on a second call the previous credit's amounts would
// remain.
void TDlgOffenePosten::Anzeigen(int zahlungId) {
    // A cursor of its own for the search, so that locating the credit does not move the position
    // of the shared payments table. It is released at the end of the method.
    const std::unique_ptr<vx::db::Table> z = vx::printforms::ownCursor(*dm_.TZahlungen);
    if (!z->locate(QStringLiteral("ID"), {zahlungId}))
        return;
    // Both amounts are formatted with a fixed two decimals.
    EditBetrag->setText(
        vx::core::FormatNumber(z->fieldByName(QStringLiteral("Betrag")).asFloat(), 2));
    EditBetragFrei->setText(
        vx::core::FormatNumber(z->fieldByName(QStringLiteral("BetragFrei")).asFloat(), 2));
}

// With the focus in the grid the arrow keys choose an item at once; the two amounts above need no
// input.
void TDlgOffenePosten::formShow() {
    DBGridOffenePosten->setFocus();
}
