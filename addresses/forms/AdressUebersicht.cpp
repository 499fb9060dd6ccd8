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

void offeneLeistungenAnzeigen(TFormAdressen& form, const std::function<int()>& zeigen) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TBelegPosSumme)
        return;
    adressUebersicht(
        form, *dm->TBelegPosSumme,
        [](db::Table& s) {
            // Away from the document head, on the open services of all addresses.
            s.setMasterSource(nullptr);
            s.setFiltered(false);
            s.setIndexName(QString());
            s.setRange({4, -1}, {4, -1});
            s.first();
        },
        QStringLiteral("Es befinden sich keine offenen Leistungen im System!"), zeigen,
        TFormAdressen::TabSheetLeistungen);
}

void uebersichtVertraege(TFormAdressen& form, const std::function<int()>& zeigen) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TBelege)
        return;
    adressUebersicht(
        form, *dm->TBelege,
        [](db::Table& b) {
            b.setFiltered(false);
            b.setIndexName(QString());
            b.setRange({-20}, {-1});
            b.first();
        },
        QStringLiteral("Es befinden sich keine Verträge im System!"), zeigen,
        TFormAdressen::TabSheetVertrag);
}

}  // namespace vx::addresses
