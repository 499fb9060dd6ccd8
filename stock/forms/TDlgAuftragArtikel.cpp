/*
 * Shows two read-only grids one above the other, the places of an article and its order positions.
 * Neither grid filters anything here: both display what the module's tables hold, so the module
 * has to be prepared for the article first. ArtikelAuftraegeZeigen leaves this to
 * ShowArtikelAuftraege and passes it a callback that builds and runs the dialog.
 */
#include "stock/forms/TDlgAuftragArtikel.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "stock/warehouse/LagerInfo.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgAuftragArtikel::TDlgAuftragArtikel(vx::stock::TDatenModulLager& m, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgAuftragArtikel"), parent),
      positionen_(std::make_unique<vx::db::DataSource>(m.TLagerBelPos())) {
    setWindowTitle(QStringLiteral(" Artikelstatistik"));
    setHelpCode(81500);
    // The dialog owns this data source, while the places grid below uses the module's own
    // DSLagerArtikel. Switching off auto edit keeps the source from putting the table into edit
    // mode by itself.
    positionen_->setAutoEdit(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Lager"), this));
    DBGridLager = vx::ui::named(new vx::ui::DbGrid(this), "DBGridLager");
    DBGridLager->setReadOnly(true);
    DBGridLager->setDataSource(&m.DSLagerArtikel);
    // Each entry names the field, the column width and the caption. The caption can differ from
    // the field name: "Verpackt" appears as "Bevorratung".
    DBGridLager->setGridLayout(vx::ui::designLayout({{"LagerPlatz", 110, "Lager-Platz"},
                                                     {"Bestand", 80, "Bestand"},
                                                     {"Bedarf", 80, "Bedarf"},
                                                     {"Verpackt", 120, "Bevorratung"}}));
    layout->addWidget(DBGridLager, 1);
    layout->addWidget(new QLabel(QStringLiteral("aktive Aufträge"), this));
    DBGridAuftraege = vx::ui::named(new vx::ui::DbGrid(this), "DBGridAuftraege");
    DBGridAuftraege->setReadOnly(true);
    DBGridAuftraege->setDataSource(positionen_.get());
    DBGridAuftraege->setGridLayout(vx::ui::designLayout({{"Belegdatum", 80, "Datum"},
                                                         {"AdresseID", 70, "Adresse"},
                                                         {"Menge", 80, "Menge"},
                                                         {"Geliefert", 80, "Geliefert"},
                                                         {"BezeichnungGrid", 250, "Bezeichnung"}}));
    layout->addWidget(DBGridAuftraege, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ButtonAbbrechen =
        vx::ui::namedButton(this, "ButtonAbbrechen", QStringLiteral("Schließen"), QString());
    knoepfe->addWidget(ButtonAbbrechen);
    layout->addLayout(knoepfe);
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    resize(560, 420);
}

// Defined here and not in the header because the unique_ptr needs the complete DataSource type to
// delete it, and the header only declares that class.
TDlgAuftragArtikel::~TDlgAuftragArtikel() = default;

void ArtikelAuftraegeZeigen(vx::stock::TDatenModulLager& m, const QString& artikel, int gruppe,
                            int beleg, QWidget* parent) {
    // The dialog is created inside the callback, so its grids are bound only once
    // ShowArtikelAuftraege calls back. If mayOpenForm refuses, the dialog is destroyed without
    // having been shown.
    vx::stock::ShowArtikelAuftraege(m, artikel, gruppe, beleg, [&m, parent] {
        TDlgAuftragArtikel dlg(m, parent);
        if (vx::ui::mayOpenForm(&dlg, true))
            vx::ui::runModal(dlg);
    });
}
