#include "articles/mass/forms/MassRegistration.h"

#include "articles/forms/ArticleListRegistration.h"
#include "articles/mass/ArtikelMassenfunktionen.h"
#include "articles/mass/PreisermittlungJob.h"
#include "articles/mass/forms/TDlgArtikelPreisfindung.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QComboBox>

namespace vx::articles {

namespace {

TFormArtikel* listOf(QWidget* origin) {
    QWidget* w = origin ? origin->window() : nullptr;
    if (auto* list = qobject_cast<TFormArtikel*>(w))
        return list;
    return formArtikel();
}

}  // namespace

bool MassenfunktionErlaubt(QWidget* origin) {
    if (core::NurLesen())
        return false;
    const TFormArtikel* list = listOf(origin);
    return !(list && list->globalMode());
}

void VKPreiseBerechnen(ArtikelMassenfunktionen& mass, batch::BatchRunner& runner, int modus,
                       QWidget* origin) {
    if (!MassenfunktionErlaubt(origin) || runner.isBusy())
        return;
    TDatenModul& dm = mass.dataModule();
    TFormArtikel* list = listOf(origin);
    QWidget* parent = list ? static_cast<QWidget*>(list) : (origin ? origin->window() : nullptr);
    // The job walks the list in article-number order.
    if (list && list->ComboBoxIndex->currentIndex() != 0) {
        list->ComboBoxIndex->setCurrentIndex(0);
        list->ApplyIndex();
    }
    auto* dlg = parent ? parent->findChild<TDlgArtikelPreisfindung*>() : nullptr;
    if (!dlg)
        dlg = new TDlgArtikelPreisfindung(dm, mass.preise(), TDatenModulIni::IniFileName(), parent);
    dlg->SetMode({}, dm.TArtikel && dm.TArtikel->filtered(), modus == 2, modus == 3);
    if (ui::runModal(*dlg) != ui::DialogResult::Ok)
        return;
    if (!runner.SetAktion(kAktionArtikelPreisermittlung))
        return;
    runner.Execute();
}

void registerArticleMassCommands(ui::Catalogue& c, std::function<ArtikelMassenfunktionen*()> mass) {
    for (const auto& [name, m] :
         {std::pair{"HinterlegteFormelnverwenden1", 1}, std::pair{"Formelfreiwhlen1", 2},
          std::pair{"PauschaleSenkungErhhung1", 3}}) {
        const int modus = m;
        c.addCommand(QLatin1String(name), [mass, modus](QWidget* origin) {
            if (ArtikelMassenfunktionen* mf = mass ? mass() : nullptr)
                VKPreiseBerechnen(*mf, batch::runner(), modus, origin);
        });
    }
}

}  // namespace vx::articles
