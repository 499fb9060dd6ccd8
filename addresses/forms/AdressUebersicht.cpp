/*
 * Shows an overview across all addresses on a shared table and then jumps to the address chosen
 * there. adressUebersicht() holds the common course, while the two callers at the end supply the
 * table, the view, the message for an empty result and the target page. They do nothing without a
 * data module or its table.
 */
#include "addresses/forms/AdressUebersicht.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QAction>

namespace vx::addresses {

void adressUebersicht(TFormAdressen& form, db::Table& t,
                      const std::function<void(db::Table&)>& vorbereiten, const QString& leer,
                      const std::function<int()>& zeigen, TFormAdressen::Page seite) {
    QAction* funktion = form.item(QStringLiteral("Funktion1"));
    if (!funktion || !funktion->isVisible() || !t.isOpen() || !zeigen)
        return;
    int adresse = 0;
    {
        // The guard covers the inner block only, so the table's view is restored on the early
        // return, on an exception and before ShowAddressPage() runs.
        const db::ViewGuard sicht(t);
        vorbereiten(t);
        if (t.isEmpty()) {
            ui::showInformation(leer);
            return;
        }
        adresse = zeigen();
    }
    form.ShowAddressPage(adresse, seite);
}

void offeneLeistungenSicht(db::Table& s) {
    // The master link, filter and old index would each narrow or reorder the rows, so they go
    // before the range is set on the index chosen here.
    s.setMasterSource(nullptr);
    s.setFiltered(false);
    s.setIndexName(QString());
    s.setRange({4, -1}, {4, -1});
    s.first();
}

void vertraegeSicht(db::Table& b) {
    b.setFiltered(false);
    b.setIndexName(QString());
    // The range spans many key values, unlike the open services, where both bounds are the same.
    b.setRange({-20}, {-1});
    b.first();
}

void offeneLeistungenAnzeigen(TFormAdressen& form, const std::function<int()>& zeigen) {
    if (TDatenModul* dm = DatenModul(); dm && dm->TBelegPosSumme)
        adressUebersicht(form, *dm->TBelegPosSumme, offeneLeistungenSicht,
                         QStringLiteral("Es befinden sich keine offenen Leistungen im System!"),
                         zeigen, TFormAdressen::TabSheetLeistungen);
}

void uebersichtVertraege(TFormAdressen& form, const std::function<int()>& zeigen) {
    if (TDatenModul* dm = DatenModul(); dm && dm->TBelege)
        adressUebersicht(form, *dm->TBelege, vertraegeSicht,
                         QStringLiteral("Es befinden sich keine Verträge im System!"), zeigen,
                         TFormAdressen::TabSheetVertrag);
}

}  // namespace vx::addresses
