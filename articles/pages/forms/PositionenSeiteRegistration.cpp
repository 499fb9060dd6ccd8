#include "articles/pages/forms/PositionenSeiteRegistration.h"

#include "articles/exports/PositionenExport.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/pages/forms/TArtikelLosSeite.h"
#include "articles/pages/forms/TArtikelPositionenSeite.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/RunJob.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/WindowHelpers.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::articles {

namespace {

QString aktuellerArtikel() {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TArtikel || !dm->TArtikel->isOpen() || dm->TArtikel->isEmpty())
        return {};
    return dm->TArtikel->fieldByName(QStringLiteral("IDa")).asString();
}

void sprungEinrichten(TFormArtikel& list, TArtikelPositionenSeite& page,
                      const PositionenSeiteDienste& d);

void einrichten(TFormArtikel& list, const PositionenSeiteDienste& d) {
    TDatenModul* dm = DatenModul();
    QWidget* tab = list.PageControl->widget(TFormArtikel::TabSheetBelege);
    if (!dm || !tab || tab->findChild<TArtikelPositionenSeite*>())
        return;
    TArtikelPositionenSeite::Umgebung u;
    u.dm = dm;
    u.zustand = d.zustand;
    u.darfLesen = [](int g) {
        const auto& r = core::BenutzerRechte();
        return g > 0 && g < int(r.BelegLesen.size()) && r.BelegLesen[size_t(g)];
    };
    u.merken = [](bool alle, bool lager) {
        TFormArtikel::AlleGruppen = alle;
        TFormArtikel::Lagerkontrolle = lager;
    };
    const auto exporter = d.export_;
    u.exportieren = [exporter](const QString& gruppe) {
        PositionenExport* e = exporter ? exporter() : nullptr;
        TDatenModul* dm = DatenModul();
        if (!e || !dm)
            return;
        e->prepareSaveDialog(aktuellerArtikel(), gruppe, dm->programDir());
        batch::JobStart start;
        start.aktion = kAktionPositionenExport;
        start.headline = QStringLiteral("Positionen exportieren");
        batch::runJob(batch::runner(), start);
    };
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new TArtikelPositionenSeite(std::move(u), tab);
    page->ButtonBelPosExport->setEnabled(static_cast<bool>(exporter));
    layout->addWidget(page);
    sprungEinrichten(list, *page, d);
    QTabWidget* tabs = list.PageControl;
    const auto follow = [page, tabs] {
        const bool shown = tabs->currentIndex() == TFormArtikel::TabSheetBelege;
        if (shown && !page->aktiv())
            page->FillBelegGruppeFilter();
        page->setAktiv(shown, aktuellerArtikel());
    };
    ui::connectGuarded(tabs, &QTabWidget::currentChanged, page, follow);
    if (auto* popup = list.findChild<QMenu*>(QStringLiteral("PopupMenuArtGrid"))) {
        QAction* umsatz = popup->addAction(QStringLiteral("&Umsatz mit diesem Artikel"));
        umsatz->setObjectName(QStringLiteral("UmsatzmitdiesemArtikel1"));
        umsatz->setEnabled(dm->TBelegPosSumme && dm->TBelegeLink);
        ui::connectGuarded(umsatz, &QAction::triggered, page, [] {
            TDatenModul* d = DatenModul();
            const QString ida = aktuellerArtikel();
            if (!d || ida.isEmpty() || !d->TBelegPosSumme || !d->TBelegeLink)
                return;
            for (db::Table* t : {d->TBelegPosSumme, d->TBelegeLink})
                if (!t->isOpen())
                    t->open();
            ui::setHourglass(true);
            const auto restore = qScopeGuard([] { ui::setHourglass(false); });
            UmsatzMitArtikel(*d->TBelegPosSumme, *d->TBelegeLink, ida, core::Clock::today().year(),
                             core::switches().EditionSorvanta ? QStringLiteral("PreisNetto")
                                                              : QStringLiteral("GesamtPreis"));
        });
    }
    if (db::DataSource* source = dm->TArtikel ? dm->dataSource(dm->TArtikel) : nullptr)
        QObject::connect(source, &db::DataSource::dataChanged, page, [page, follow](db::Field* f) {
            if (!f && page->aktiv())
                ui::guarded(follow);
        });
}

// The positions grid's pop-up: to the position's document in the document list, or to its
// address in the address list. Refused in the global way; nothing while choosing an article.
void sprungEinrichten(TFormArtikel& list, TArtikelPositionenSeite& page,
                      const PositionenSeiteDienste& d) {
    auto* menu = new QMenu(&page);
    menu->setObjectName(QStringLiteral("PopupMenuBelPos"));
    QAction* beleg = menu->addAction(QStringLiteral("Zum Beleg &wechseln"));
    beleg->setObjectName(QStringLiteral("ZumBelegwechseln1"));
    QAction* adresse = menu->addAction(QStringLiteral("Zur Adresse wechseln"));
    adresse->setObjectName(QStringLiteral("ZurAdresseWechselnBeleg"));
    const auto position = [] {
        return DatenModul() ? DatenModul()->TArtikelBelegPositionen : nullptr;
    };
    const auto wert = [position](const char* name) {
        db::Table* t = position();
        if (!t || !t->isOpen() || t->isEmpty())
            return QVariant();
        return t->fieldByName(QString::fromLatin1(name)).value();
    };
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&list, beleg, adresse, wert, d] {
        beleg->setEnabled(!list.globalMode() && d.positionsCode &&
                          wert("BelegGruppeID").toInt() > 0);
        adresse->setEnabled(!list.globalMode() && wert("AdresseID").toInt() > 0);
    });
    const auto springen = [&list](int art, const QString& key, int modul) {
        shell::GotoZiel* jump = shell::ModuleRegistry::instance().jumpRequest();
        if (!jump || key.isEmpty() || !list.CheckNotGlobal() || list.takeMode())
            return;
        jump->Key = key;
        jump->DatensatzArt = art;
        list.switchModule(modul);
    };
    ui::connectGuarded(beleg, &QAction::triggered, &list, [wert, springen, d] {
        const int gruppe = wert("BelegGruppeID").toInt();
        if (gruppe > 0 && d.positionsCode)
            springen(31, d.positionsCode(gruppe, wert("BelegID").toInt(), wert("Barcode").toInt()),
                     3);
    });
    ui::connectGuarded(adresse, &QAction::triggered, &list, [wert, springen] {
        if (wert("AdresseID").toInt() > 0)
            springen(10, wert("AdresseID").toString(), 1);
    });
    page.DBGridBelege->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(page.DBGridBelege, &QWidget::customContextMenuRequested, menu,
                     [menu, &page](const QPoint& p) {
                         menu->popup(page.DBGridBelege->viewport()->mapToGlobal(p));
                     });
}

// "Artikel merken" and "Wechseln zu:" in the article pop-up; the captions name the remembered
// article each time the pop-up opens.
void merkenEinrichten(TFormArtikel& list, const PositionenSeiteDienste& d) {
    auto* popup = list.findChild<QMenu*>(QStringLiteral("PopupMenuArtGrid"));
    if (!popup || !d.gemerkterArtikel)
        return;
    const auto gemerkt = d.gemerkterArtikel;
    QAction* merken = popup->addAction(QStringLiteral("Artikel merken"));
    merken->setObjectName(QStringLiteral("MerkeArtikel"));
    QAction* wechseln = popup->addAction(QStringLiteral("Wechseln zu:"));
    wechseln->setObjectName(QStringLiteral("ChangeArtikel"));
    QAction* gehoertZu = popup->addAction(QStringLiteral("Artikel gehört zu:"));
    gehoertZu->setObjectName(QStringLiteral("MenuSetArtikel"));
    QAction* gehoertZum = popup->addAction(QStringLiteral("gehört zum aktuellen Artikel"));
    gehoertZum->setObjectName(QStringLiteral("MenuSetArtikel2"));
    const auto beschriften = [gemerkt, wechseln, gehoertZu, gehoertZum] {
        QString* g = gemerkt();
        const QString ida = g ? *g : QString();
        QString suchCode;
        TDatenModul* dm = DatenModul();
        if (!ida.isEmpty() && dm && dm->TArtikelLink)
            suchCode =
                dm->TArtikelLink->lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("SuchCode"))
                    .value(0)
                    .toString();
        const QStringList texte = MerkenBeschriftungen(ida, suchCode);
        int i = 0;
        for (QAction* a : {wechseln, gehoertZu, gehoertZum}) {
            a->setText(texte.value(i++));
            a->setEnabled(!ida.isEmpty());
        }
    };
    beschriften();
    QObject::connect(popup, &QMenu::aboutToShow, wechseln, beschriften);
    ui::connectGuarded(merken, &QAction::triggered, &list, [gemerkt, beschriften] {
        if (QString* g = gemerkt()) {
            *g = aktuellerArtikel();
            beschriften();
        }
    });
    // The current article belongs to the remembered one, or the other way round.
    for (const auto& [item, umgekehrt] : {std::pair{gehoertZu, false}, std::pair{gehoertZum, true}})
        ui::connectGuarded(item, &QAction::triggered, &list, [gemerkt, umgekehrt] {
            QString* g = gemerkt();
            TDatenModul* dm = DatenModul();
            if (!g || g->isEmpty() || !dm || !dm->TArtikelGehoertZu)
                return;
            const QString aktuell = aktuellerArtikel();
            if (!dm->TArtikelGehoertZu->isOpen())
                dm->TArtikelGehoertZu->open();
            if (umgekehrt)
                ZubehoerVerknuepfen(*dm->TArtikelGehoertZu, *g, aktuell);
            else
                ZubehoerVerknuepfen(*dm->TArtikelGehoertZu, aktuell, *g);
        });
    ui::connectGuarded(wechseln, &QAction::triggered, &list, [gemerkt] {
        QString* g = gemerkt();
        TDatenModul* dm = DatenModul();
        if (g && !g->isEmpty() && dm && dm->TArtikel)
            dm->TArtikel->locate(QStringLiteral("IDa"), {*g});
    });
}

// The batch page and the article pop-up's item that takes a batch to the current article.
void loseEinrichten(TFormArtikel& list, const PositionenSeiteDienste& d) {
    QWidget* tab = list.PageControl->widget(TFormArtikel::TabSheetLos);
    auto* popup = list.findChild<QMenu*>(QStringLiteral("PopupMenuArtGrid"));
    if (!tab || !d.regeln || tab->findChild<TArtikelLosSeite*>())
        return;
    TArtikelLosSeite::Umgebung u;
    u.regeln = d.regeln;
    u.gemerkterArtikel = d.gemerkterArtikel;
    if (popup) {
        u.losAufDiesenArtikel = popup->addAction(QStringLiteral("Los auf diesen Artikel buchen"));
        u.losAufDiesenArtikel->setObjectName(QStringLiteral("LosaufdiesenArtikelbuchen1"));
    }
    QTabWidget* pages = list.PageControl;
    u.zeigen = [pages] { pages->setCurrentIndex(TFormArtikel::TabSheetLos); };
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new TArtikelLosSeite(std::move(u), tab);
    layout->addWidget(page);
    QTabWidget* tabs = list.PageControl;
    const auto follow = [page, tabs] {
        if (tabs->currentIndex() == TFormArtikel::TabSheetLos)
            page->folgen();
    };
    ui::connectGuarded(tabs, &QTabWidget::currentChanged, page, follow);
    if (TDatenModul* dm = DatenModul(); dm && dm->TArtikel)
        if (db::DataSource* source = dm->dataSource(dm->TArtikel))
            QObject::connect(source, &db::DataSource::dataChanged, page, [follow](db::Field* f) {
                if (!f)
                    ui::guarded(follow);
            });
}

}  // namespace

void registerPositionenSeite(ui::Catalogue& catalogue, PositionenSeiteDienste dienste) {
    if (dienste.losNummerFragen)
        catalogue.addCommand(QStringLiteral("ArtikelLosnummersuchen1"), [dienste](QWidget* origin) {
            auto* list = qobject_cast<TFormArtikel*>(origin);
            auto* page = list ? list->findChild<TArtikelLosSeite*>() : nullptr;
            if (!page)
                return;
            if (const std::optional<int> n = dienste.losNummerFragen(list))
                page->GotoLos(*n);
        });
    catalogue.addCommand(QStringLiteral("TabSheetBelege"), [dienste](QWidget* origin) {
        if (auto* list = qobject_cast<TFormArtikel*>(origin)) {
            einrichten(*list, dienste);
            merkenEinrichten(*list, dienste);
            loseEinrichten(*list, dienste);
        }
    });
}

}  // namespace vx::articles
