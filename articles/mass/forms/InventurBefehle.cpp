#include "articles/mass/forms/InventurBefehle.h"

#include "articles/forms/ArticleListRegistration.h"
#include "articles/mass/Inventur.h"
#include "articles/mass/forms/MassRegistration.h"
#include "articles/stocktaking/forms/StockTakingRegistration.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/ui/Catalogue.h"

#include <QComboBox>

namespace vx::articles {

namespace {

// The stock-taking items run for an employee who may do more than read, from the list opened
// the normal way; the counts may then be entered.
bool vorbereitet(TDatenModul& dm, batch::BatchRunner& runner, QWidget* origin) {
    return MassenfunktionErlaubt(origin) && InventurAblauf(dm, runner).InventurVorbereiten();
}

QWidget* fensterVon(TFormArtikel* list, QWidget* origin) {
    return list ? static_cast<QWidget*>(list) : (origin ? origin->window() : nullptr);
}

}  // namespace

void EingabeGitterZeigen(TDatenModul& dm, batch::BatchRunner& runner, int mode,
                         const QStringList& priceColumns, QWidget* origin) {
    TFormArtikel* list = ArtikelListeVon(origin);
    int sortOrder = list ? qMax(0, list->ComboBoxIndex->currentIndex()) : 0;
    if (list)
        list->SuspendFilter(true, false);
    ArtikelInventurErfassen(dm, mode, runner, {}, sortOrder, fensterVon(list, origin),
                            priceColumns);
    if (!list)
        return;
    list->RestoreFilter();
    if (list->ComboBoxIndex->currentIndex() != sortOrder) {
        list->ComboBoxIndex->setCurrentIndex(sortOrder);
        list->ApplyIndex();
    }
}

void InventurbestaendeErfassen(TDatenModul& dm, batch::BatchRunner& runner, QWidget* origin) {
    if (vorbereitet(dm, runner, origin))
        EingabeGitterZeigen(dm, runner, 1, {}, origin);
}

void LosInventurbestaendeErfassen(TDatenModul& dm, BatchRules* batches, batch::BatchRunner& runner,
                                  QWidget* origin) {
    if (vorbereitet(dm, runner, origin))
        LosInventurErfassen(dm, batches, runner, fensterVon(ArtikelListeVon(origin), origin));
}

void registerInventurCommands(ui::Catalogue& c, std::function<BatchRules*()> batches) {
    c.addCommand(QStringLiteral("Inventurbestndeerfassen1"), [](QWidget* origin) {
        if (TDatenModul* dm = DatenModul())
            InventurbestaendeErfassen(*dm, batch::runner(), origin);
    });
    c.addCommand(QStringLiteral("InventurBestandLosArtikel1"), [batches](QWidget* origin) {
        if (TDatenModul* dm = DatenModul())
            LosInventurbestaendeErfassen(*dm, batches ? batches() : nullptr, batch::runner(),
                                         origin);
    });
}

}  // namespace vx::articles
