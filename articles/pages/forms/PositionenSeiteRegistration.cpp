/*
 * Fits the article list window with its detail pages and menu items when the catalogue command
 * "TabSheetBelege" runs on it. The set-up functions place the positions, batch and accessory pages
 * on their tabs and extend the article and supplier pop-ups. Pages follow the article through two
 * signals, the tab change and the article data source, and do their work while they are showing.
 * Jumps to a document or address first check the list's mode, then move shared cursors or fill the
 * shared jump request, and then open an editor or switch the module. The services passed in are
 * copied into the handlers, which run long after registration, and missing ones disable or leave
 * out what needs them.
 */
#include "articles/pages/forms/PositionenSeiteRegistration.h"

#include "articles/exports/PositionenExport.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/pages/forms/TArtikelLosSeite.h"
#include "articles/pages/forms/TArtikelPositionenSeite.h"
#include "articles/pages/forms/TArtikelZubehoerSeite.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/RunJob.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::articles {

namespace {

// An empty text stands for "no article": no data module, a closed table or an empty one. Callers
// test for that instead of checking the table themselves.
QString aktuellerArtikel() {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TArtikel || !dm->TArtikel->isOpen() || dm->TArtikel->isEmpty())
        return {};
    return dm->TArtikel->fieldByName(QStringLiteral("IDa")).asString();
}

// Declared ahead because einrichten calls it, while its helpers for documents and addresses follow
// further down.
void sprungEinrichten(TFormArtikel& list, TArtikelPositionenSeite& page,
                      const PositionenSeiteDienste& d);

// Builds the positions page from its environment of callbacks, then ties it to the tab and the
// article cursor.
void einrichten(TFormArtikel& list, const PositionenSeiteDienste& d) {
    TDatenModul* dm = DatenModul();
    QWidget* tab = list.PageControl->widget(TFormArtikel::TabSheetBelege);
    // A page already on the tab means the set-up has run; a second run must not stack another one
    // on it.
    if (!dm || !tab || tab->findChild<TArtikelPositionenSeite*>())
        return;
    TArtikelPositionenSeite::Umgebung u;
    u.dm = dm;
    u.zustand = d.zustand;
    // The rights are indexed by group number. Group 0 and numbers past the end are refused before
    // the access, and the rights are fetched anew at each question.
    u.darfLesen = [](int g) {
        const auto& r = core::BenutzerRechte();
        return g > 0 && g < int(r.BelegLesen.size()) && r.BelegLesen[size_t(g)];
    };
    // Both flags are static in TFormArtikel, so the choice outlives this page and is shared by all
    // article lists.
    u.merken = [](bool alle, bool lager) {
        TFormArtikel::AlleGruppen = alle;
        TFormArtikel::Lagerkontrolle = lager;
    };
    // Copied out of `d`, as the callback below is kept by the page and runs after this function
    // has returned.
    const auto exporter = d.export_;
    u.exportieren = [exporter](const QString& gruppe) {
        PositionenExport* e = exporter ? exporter() : nullptr;
        TDatenModul* dm = DatenModul();
        if (!e || !dm)
            return;
        // The exporter gets article, group and program folder before the job starts, because the
        // job is given just its action and headline.
        e->prepareSaveDialog(aktuellerArtikel(), gruppe, dm->programDir());
        batch::JobStart start;
        start.aktion = kAktionPositionenExport;
        start.headline = QStringLiteral("Positionen exportieren");
        batch::runJob(batch::runner(), start);
    };
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new TArtikelPositionenSeite(std::move(u), tab);
    // The button's state follows from whether an exporter was supplied; the callback still checks
    // that one is really returned.
    page->ButtonBelPosExport->setEnabled(static_cast<bool>(exporter));
    layout->addWidget(page);
    sprungEinrichten(list, *page, d);
    QTabWidget* tabs = list.PageControl;
    // Brings the page in line with tab and article. It is safe to repeat, and both signals below
    // use it.
    const auto follow = [page, tabs] {
        const bool shown = tabs->currentIndex() == TFormArtikel::TabSheetBelege;
        // The filter is filled on the change from inactive to active, not at each move to another
        // article, which would refill the box under the user's hands. It has to come before
        // setAktiv, which ends the inactive state tested here.
        if (shown && !page->aktiv())
            page->FillBelegGruppeFilter();
        page->setAktiv(shown, aktuellerArtikel());
    };
    ui::connectGuarded(tabs, &QTabWidget::currentChanged, page, follow);
    if (auto* popup = list.findChild<QMenu*>(QStringLiteral("PopupMenuArtGrid"))) {
        QAction* umsatz = popup->addAction(QStringLiteral("&Umsatz mit diesem Artikel"));
        umsatz->setObjectName(QStringLiteral("UmsatzmitdiesemArtikel1"));
        // Settled once at set-up; the handler tests the tables again, since the data module is
        // fetched anew there.
        umsatz->setEnabled(dm->TBelegPosSumme && dm->TBelegeLink);
        ui::connectGuarded(umsatz, &QAction::triggered, page, [] {
            TDatenModul* d = DatenModul();
            const QString ida = aktuellerArtikel();
            if (!d || ida.isEmpty() || !d->TBelegPosSumme || !d->TBelegeLink)
                return;
            // Both cursors are opened at first use, so a user who never asks for the turnover does
            // not pay for them.
            for (db::Table* t : {d->TBelegPosSumme, d->TBelegeLink})
                if (!t->isOpen())
                    t->open();
            ui::setHourglass(true);
            // The guard takes the hourglass away on every way out, an exception included.
            const auto restore = qScopeGuard([] { ui::setHourglass(false); });
            // Starts with the current year and goes back as long as the user agrees. The
            // EditionSorvanta switch decides which field of the positions is summed.
            UmsatzMitArtikel(*d->TBelegPosSumme, *d->TBelegeLink, ida, core::Clock::today().year(),
                             core::switches().EditionSorvanta ? QStringLiteral("PreisNetto")
                                                              : QStringLiteral("GesamtPreis"));
        });
    }
    if (db::DataSource* source = dm->TArtikel ? dm->dataSource(dm->TArtikel) : nullptr)
        QObject::connect(source, &db::DataSource::dataChanged, page, [page, follow](db::Field* f) {
            // A call without a field is followed, while one that names a field is a change within
            // the record and leaves the page alone. A hidden page is skipped too and catches up
            // through the tab change.
            if (!f && page->aktiv())
                ui::guarded(follow);
        });
}

// Enter in the positions grid shows the position's document, as a double click does.
class EnterZeigt : public QObject {
public:
    EnterZeigt(QObject* parent, std::function<void()> zeigen)
        : QObject(parent), zeigen_(std::move(zeigen)) {}

protected:
    // Returning true consumes the key, so the grid does not also act on it. All other events go on
    // to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded(zeigen_);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> zeigen_;
};

// The address editor, which another subsystem provides, shows the address cursor's address.
QString adressEditor() {
    return QStringLiteral("ButtonAdresse");
}

// The address `nummer` in the address editor: the address cursor is put on it first.
void adresseAnzeigen(TFormArtikel& list, int nummer) {
    TDatenModul* dm = DatenModul();
    db::Table* a = dm ? dm->TAdressen : nullptr;
    // A number of 0 or less means "no address"; this and a missing editor command end quietly, as
    // the menu item is disabled in the same cases.
    if (nummer <= 0 || !a || !ui::catalogue().hasCommand(adressEditor()))
        return;
    if (!a->isOpen())
        a->open();
    if (!a->locate(QStringLiteral("ID"), {nummer})) {
        // Stopping here matters: the editor shows whatever the cursor stands on, which would be a
        // different address.
        ui::showError(QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(nummer));
        return;
    }
    ui::catalogue().run(adressEditor(), &list);
}

// "Adresse anzeigen" in `menu`, for the address number `nummer` answers when the menu opens.
void adresseAnzeigenEinrichten(TFormArtikel& list, QMenu& menu, const QString& caption,
                               const QString& name, std::function<int()> nummer) {
    QAction* zeigen = menu.addAction(caption);
    zeigen->setObjectName(name);
    // `nummer` is asked when the menu opens and once more when the item is chosen, so the address
    // belongs to the row that is current at that moment.
    QObject::connect(&menu, &QMenu::aboutToShow, zeigen, [zeigen, nummer] {
        zeigen->setEnabled(nummer() > 0 && ui::catalogue().hasCommand(adressEditor()));
    });
    ui::connectGuarded(zeigen, &QAction::triggered, &list,
                       [&list, nummer] { adresseAnzeigen(list, nummer()); });
}

// The supplier grid's "Adresse anzeigen" and "Zur Adresse wechseln": the supplier's address in
// the address editor or the address list.
void lieferantEinrichten(TFormArtikel& list) {
    QMenu* menu = list.PopupMenuLieferanten;
    if (!menu)
        return;
    // Answers 0 when there is no supplier row, which the tests for a number above 0 turn into a
    // disabled item.
    const auto nummer = [] {
        TDatenModul* dm = DatenModul();
        db::Table* t = dm ? dm->TArtikelLieferanten : nullptr;
        if (!t || !t->isOpen() || t->isEmpty())
            return 0;
        return t->fieldByName(QStringLiteral("LieferantID")).asInteger();
    };
    adresseAnzeigenEinrichten(list, *menu, QStringLiteral("Adresse anzeigen"),
                              QStringLiteral("AdresseAnzeigenLieferant"), nummer);
    QAction* adresse = menu->addAction(QStringLiteral("Zur Adresse wechseln"));
    adresse->setObjectName(QStringLiteral("ZurAdresseWechselnLieferant"));
    const auto lieferant = nummer;
    QObject::connect(menu, &QMenu::aboutToShow, adresse, [&list, adresse, lieferant] {
        adresse->setEnabled(!list.globalMode() && lieferant() > 0);
    });
    ui::connectGuarded(adresse, &QAction::triggered, &list, [&list, lieferant] {
        shell::GotoZiel* jump = shell::ModuleRegistry::instance().jumpRequest();
        const int id = lieferant();
        // The state of the item was set when the menu opened, so global mode, choosing mode and
        // the number are tested again before anything is changed.
        if (!jump || id <= 0 || !list.CheckNotGlobal() || list.takeMode())
            return;
        // The jump request is one object held by the registry. It has to be complete before
        // switchModule, which leaves this list.
        jump->Key = QString::number(id);
        jump->DatensatzArt = 10;
        list.switchModule(1);
    });
}

// The position's document: the document list put on its group, the document and the position
// made current; then shown in the editor near the list, or the list closes for the document
// list, which keeps that document. False when nothing was found or moved.
bool zumBeleg(TFormArtikel& list, const addresses::BelegZugang& z, bool wechseln) {
    TDatenModul* dm = DatenModul();
    db::Table* p = dm ? dm->TArtikelBelegPositionen : nullptr;
    if (!p || !p->isOpen() || p->isEmpty() || !z.gruppeZeigen || !z.imEditorZeigen)
        return false;
    // The tests for switching come before any cursor moves, so a refusal leaves the document list
    // as it was.
    if (wechseln && (!z.zurListeWechseln || !list.CheckNotGlobal() || list.takeMode()))
        return false;
    // `darfOeffnen` is optional: without it nothing objects, with it a false ends the jump.
    if (z.darfOeffnen && !z.darfOeffnen())
        return false;
    const auto wert = [p](const char* name) {
        return p->fieldByName(QString::fromLatin1(name)).asInteger();
    };
    // Group, document and position number are taken as plain numbers first, so the steps below do
    // not depend on where `p` stands afterwards.
    const int gruppe = wert("BelegGruppeID");
    if (gruppe <= 0)
        return false;
    const int beleg = wert("BelegID");
    const int id = wert("ID");
    try {
        z.gruppeZeigen(gruppe, false);
        // The existence test uses TBelegeLink, so a missing document is noticed before TBelege and
        // its positions are moved.
        if (dm->TBelegeLink
                ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, beleg}, QStringLiteral("ID"))
                .isEmpty()) {
            ui::showError(QStringLiteral("Zugehöriger Beleg nicht gefunden!"));
            return false;
        }
        dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, beleg});
        // The position is sought after its document. Not finding it does not stop the jump; the
        // document is shown all the same.
        dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;ID"),
                                     {gruppe, beleg, id});
    } catch (const std::exception& e) {
        // The report names the position's origin as article-group-document, for example
        // "A1-4-123", and the jump ends with false.
        core::ReportError(
            QStringLiteral("ArtikelZumBeleg"),
            p->fieldByName(QStringLiteral("ArtikelIDa")).asString() + u'-' +
                QString::number(gruppe) + u'-' + QString::number(beleg),
            QString::fromUtf8(e.what()) + QStringLiteral("|Belegzuordnung fehlgeschlagen"));
        return false;
    }
    if (wechseln) {
        // The document side prepares its list first, then this window hands over to the other
        // module.
        z.zurListeWechseln();
        list.switchModule(3);
    } else {
        z.imEditorZeigen(&list);
        // Read again after the editor call, so that changes saved during it appear in the grid.
        p->refresh();
    }
    return true;
}

// The positions grid's pop-up and double click: the position's document shown or switched to,
// or the list switched to its address. Switching is refused in the global way and does nothing
// while an article is chosen.
void sprungEinrichten(TFormArtikel& list, TArtikelPositionenSeite& page,
                      const PositionenSeiteDienste& d) {
    // The menu is a child of the page and goes with it.
    auto* menu = new QMenu(&page);
    menu->setObjectName(QStringLiteral("PopupMenuBelPos"));
    QAction* anzeigen = menu->addAction(QStringLiteral("&Beleg anzeigen"));
    anzeigen->setObjectName(QStringLiteral("Beleganzeigen1"));
    QAction* beleg = menu->addAction(QStringLiteral("Zum Beleg &wechseln"));
    beleg->setObjectName(QStringLiteral("ZumBelegwechseln1"));
    // Without a current position the result is an invalid QVariant, whose toInt is 0; the tests
    // for a number above 0 thus cover the empty grid as well.
    const auto wert = [](const char* name) {
        db::Table* t = DatenModul() ? DatenModul()->TArtikelBelegPositionen : nullptr;
        if (!t || !t->isOpen() || t->isEmpty())
            return QVariant();
        return t->fieldByName(QString::fromLatin1(name)).value();
    };
    adresseAnzeigenEinrichten(list, *menu, QStringLiteral("&Adresse anzeigen"),
                              QStringLiteral("AdresseAnzeigenBeleg"),
                              [wert] { return wert("AdresseID").toInt(); });
    QAction* adresse = menu->addAction(QStringLiteral("Zur Adresse wechseln"));
    adresse->setObjectName(QStringLiteral("ZurAdresseWechselnBeleg"));
    // A copy, since the handlers below outlive the reference `d`.
    const addresses::BelegZugang z = d.belegZugang;
    // zumBeleg needs both callbacks; without them the document items stay disabled.
    const bool da = z.gruppeZeigen && z.imEditorZeigen;
    // The states are worked out each time the menu opens, as position, mode and address can have
    // changed since. Switching needs one callback more than showing does.
    QObject::connect(
        menu, &QMenu::aboutToShow, menu, [&list, anzeigen, beleg, adresse, wert, z, da] {
            const bool position = da && wert("BelegGruppeID").toInt() > 0;
            anzeigen->setEnabled(position);
            beleg->setEnabled(position && bool(z.zurListeWechseln) && !list.globalMode());
            adresse->setEnabled(!list.globalMode() && wert("AdresseID").toInt() > 0);
        });
    ui::connectGuarded(anzeigen, &QAction::triggered, &list,
                       [&list, z] { zumBeleg(list, z, false); });
    ui::connectGuarded(beleg, &QAction::triggered, &list, [&list, z] { zumBeleg(list, z, true); });
    ui::connectGuarded(page.DBGridBelege, &QAbstractItemView::doubleClicked, &list,
                       [&list, z] { zumBeleg(list, z, false); });
    ui::connectGuarded(adresse, &QAction::triggered, &list, [&list, wert] {
        shell::GotoZiel* jump = shell::ModuleRegistry::instance().jumpRequest();
        if (!jump || wert("AdresseID").toInt() <= 0 || !list.CheckNotGlobal() || list.takeMode())
            return;
        // The key is handed over as text, the same form the supplier jump uses.
        jump->Key = wert("AdresseID").toString();
        jump->DatensatzArt = 10;
        list.switchModule(1);
    });
    // The filter belongs to the page, so it needs no deletion of its own.
    page.DBGridBelege->installEventFilter(
        new EnterZeigt(&page, [&list, z] { zumBeleg(list, z, false); }));
    // Qt emits customContextMenuRequested just under this policy. For a scroll area the point is
    // in viewport coordinates, so it is the viewport that maps it to the screen.
    page.DBGridBelege->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(page.DBGridBelege, &QWidget::customContextMenuRequested, menu,
                     [menu, &page](const QPoint& p) {
                         menu->popup(page.DBGridBelege->viewport()->mapToGlobal(p));
                     });
}

// "Artikel merken" and "Wechseln zu:" in the article pop-up; the captions name the remembered
// article each time the pop-up opens.
void merkenEinrichten(TFormArtikel& list, const PositionenSeiteDienste& d) {
    // Without the article pop-up or a place to remember an article, none of the four items is
    // created.
    auto* popup = list.findChild<QMenu*>(QStringLiteral("PopupMenuArtGrid"));
    if (!popup || !d.gemerkterArtikel)
        return;
    // The callback answers a pointer to the remembered number, possibly null. Reading and
    // remembering go through it, so each handler asks for it again.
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
        // The search code comes from TArtikelLink, which leaves the list's own article cursor
        // where it is. Without a hit the text stays empty.
        if (!ida.isEmpty() && dm && dm->TArtikelLink)
            suchCode =
                dm->TArtikelLink->lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("SuchCode"))
                    .value(0)
                    .toString();
        // The items below stand in the order of the first three captions; a change in
        // MerkenBeschriftungen must be repeated here.
        const QStringList texte = MerkenBeschriftungen(ida, suchCode);
        int i = 0;
        for (QAction* a : {wechseln, gehoertZu, gehoertZum}) {
            a->setText(texte.value(i++));
            a->setEnabled(!ida.isEmpty());
        }
    };
    // Run once now, so texts and states are right before the pop-up opens for the first time.
    beschriften();
    QObject::connect(popup, &QMenu::aboutToShow, wechseln, beschriften);
    ui::connectGuarded(merken, &QAction::triggered, &list, [gemerkt, beschriften] {
        // With no current article an empty number is stored, which clears the memory; the captions
        // then fall back to their plain form and the three items are disabled.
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
            // May be empty; ZubehoerVerknuepfen then tells the user to create an article first.
            const QString aktuell = aktuellerArtikel();
            if (!dm->TArtikelGehoertZu->isOpen())
                dm->TArtikelGehoertZu->open();
            // With B2 remembered and A1 current, "Artikel gehört zu" links A1 as belonging to B2,
            // and "gehört zum aktuellen Artikel" links B2 as belonging to A1.
            if (umgekehrt)
                ZubehoerVerknuepfen(*dm->TArtikelGehoertZu, *g, aktuell);
            else
                ZubehoerVerknuepfen(*dm->TArtikelGehoertZu, aktuell, *g);
        });
    // Moves the list's own article cursor.
    ui::connectGuarded(wechseln, &QAction::triggered, &list, [gemerkt] {
        QString* g = gemerkt();
        TDatenModul* dm = DatenModul();
        if (g && !g->isEmpty() && dm && dm->TArtikel)
            dm->TArtikel->locate(QStringLiteral("IDa"), {*g});
    });
}

// Puts `page` onto the list's page `index`; while that page shows, `folgen` keeps it on the
// current article.
void seiteEinbauen(TFormArtikel& list, int index, QWidget* page, std::function<void()> folgen) {
    // The tab must exist and have no layout yet; both callers test for the tab and for a page
    // already on it.
    auto* layout = new QVBoxLayout(list.PageControl->widget(index));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    QTabWidget* tabs = list.PageControl;
    // `follow` is copied into both connections and carries `folgen` with it, so nothing refers to
    // this call's arguments later.
    const auto follow = [tabs, index, folgen = std::move(folgen)] {
        // While another tab shows, article moves cost nothing here; changing to this tab brings
        // the page up to date.
        if (tabs->currentIndex() == index)
            folgen();
    };
    ui::connectGuarded(tabs, &QTabWidget::currentChanged, page, follow);
    // Without a data module or article table the page is still installed, but it follows tab
    // changes alone.
    if (TDatenModul* dm = DatenModul(); dm && dm->TArtikel)
        if (db::DataSource* source = dm->dataSource(dm->TArtikel))
            QObject::connect(source, &db::DataSource::dataChanged, page, [follow](db::Field* f) {
                if (!f)
                    ui::guarded(follow);
            });
}

// The batch page and the article pop-up's item that takes a batch to the current article.
void loseEinrichten(TFormArtikel& list, const PositionenSeiteDienste& d) {
    QWidget* tab = list.PageControl->widget(TFormArtikel::TabSheetLos);
    auto* popup = list.findChild<QMenu*>(QStringLiteral("PopupMenuArtGrid"));
    // Without `regeln` the batch page is not built at all, and the item for taking over a batch is
    // left out with it.
    if (!tab || !d.regeln || tab->findChild<TArtikelLosSeite*>())
        return;
    TArtikelLosSeite::Umgebung u;
    u.regeln = d.regeln;
    u.gemerkterArtikel = d.gemerkterArtikel;
    // The pop-up is optional: without it the page is built all the same, just without this item.
    if (popup) {
        u.losAufDiesenArtikel = popup->addAction(QStringLiteral("Los auf diesen Artikel buchen"));
        u.losAufDiesenArtikel->setObjectName(QStringLiteral("LosaufdiesenArtikelbuchen1"));
    }
    QTabWidget* pages = list.PageControl;
    // Lets the page bring itself to the front without knowing the window it sits in.
    u.zeigen = [pages] { pages->setCurrentIndex(TFormArtikel::TabSheetLos); };
    auto* page = new TArtikelLosSeite(std::move(u), tab);
    seiteEinbauen(list, TFormArtikel::TabSheetLos, page, [page] { page->folgen(); });
    // Gives the list a way to search a batch by number without knowing the page's type.
    list.losSuchen = [page](int nummer) { page->GotoLos(nummer); };
}

// The accessories page, ranged on the current article while it shows.
void zubehoerEinrichten(TFormArtikel& list) {
    QWidget* tab = list.PageControl->widget(TFormArtikel::TabSheetGehoertZu);
    if (!tab || tab->findChild<TArtikelZubehoerSeite*>())
        return;
    auto* page = new TArtikelZubehoerSeite(tab);
    seiteEinbauen(list, TFormArtikel::TabSheetGehoertZu, page, [page] { page->folgen(); });
}

}  // namespace

// Nothing is built here. The commands keep copies of the services and do the work when they are
// run with an article list as origin; any other origin is ignored.
void registerPositionenSeite(ui::Catalogue& catalogue, PositionenSeiteDienste dienste) {
    if (dienste.losNummerFragen)
        catalogue.addCommand(QStringLiteral("ArtikelLosnummersuchen1"), [dienste](QWidget* origin) {
            auto* list = qobject_cast<TFormArtikel*>(origin);
            // The batch page exists once the set-up below has run for this list; before that the
            // command does nothing.
            auto* page = list ? list->findChild<TArtikelLosSeite*>() : nullptr;
            if (!page)
                return;
            // No number in the answer means no search, so the page keeps its batch.
            if (const std::optional<int> n = dienste.losNummerFragen(list))
                page->GotoLos(*n);
        });
    catalogue.addCommand(QStringLiteral("TabSheetBelege"), [dienste](QWidget* origin) {
        if (auto* list = qobject_cast<TFormArtikel*>(origin)) {
            // The order of the calls is the order of the items in the article pop-up: turnover
            // first, then the remembered article, then the batch.
            einrichten(*list, dienste);
            merkenEinrichten(*list, dienste);
            loseEinrichten(*list, dienste);
            zubehoerEinrichten(*list);
            lieferantEinrichten(*list);
        }
    });
}

}  // namespace vx::articles
