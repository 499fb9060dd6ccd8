#include "documents/forms/TFormBelegeLink.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/BelegKopfFelder.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"

#include <QToolButton>

namespace {

constexpr int kBelegeLinkHelpCode = 31100;
const QString kRule = QStringLiteral("BelegeLinkAuswahl");

}  // namespace

TFormBelegeLink::TFormBelegeLink(QWidget* parent)
    : BelegAuswahlForm(QStringLiteral("TFormBelegeLink"), QStringLiteral("Übernommen in ..."),
                       kBelegeLinkHelpCode, parent) {
    grid->setObjectName(QStringLiteral("DBGridBelege"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Beleg übernehmen"));
    vx::ui::GridLayout layout = vx::ui::designLayout({{"Gruppe", 30, "Gr."},
                                                      {"ID", 64, "Nummer"},
                                                      {"Belegdatum", 72, "Datum"},
                                                      {"StatusText", 64, "Status"},
                                                      {"AdresseID", 64, "Adr.-Nr."},
                                                      {"MatchCode", 95, "Match-Code"},
                                                      {"Zeile2", 210, "Adresse"},
                                                      {"BetragBruttoGrid", 110, "Brutto"}});
    layout.last().alignment = vx::ui::ColumnAlignment::Right;
    grid->setGridLayout(layout);
    resize(720, 360);
    setMinimumSize(520, 240);
}

vx::db::Table* TFormBelegeLink::shownTable() const {
    TDatenModul* dm = DatenModul();
    return dm ? dm->TBelegeLink : nullptr;
}

void TFormBelegeLink::attach(vx::db::Table& t) {
    if (t.findField(QStringLiteral("StatusText")))
        t.onCalcFields.add(kRule, vx::db::RulePhase::Check,
                           [](vx::db::Table& r) { vx::documents::BelegKopfFelderBerechnen(r); });
}

void TFormBelegeLink::detach(vx::db::Table& t) {
    t.onCalcFields.remove(kRule);
}
