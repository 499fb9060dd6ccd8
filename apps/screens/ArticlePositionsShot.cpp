/*
 * Registers two pictures of the article list on article 1001, one of its positions page and one
 * taken around the turnover question. Both write their sample positions through the data module
 * first, skipping records already there, and have the context keep a guard on the article cursor
 * while the window lives. The turnover case also needs document records for two of the positions,
 * and it answers the modal question while the menu action is still running.
 */
#include "apps/screens/ArticlePositionsShot.h"

#include "apps/screens/Antworten.h"
#include "apps/screens/ModalPictures.h"
#include "apps/screens/SampleDatabase.h"
#include "articles/forms/TFormArtikel.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "printforms/OwnCursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QDate>
#include <QMessageBox>
#include <QTabWidget>

namespace vx::screens {

namespace {

// Whether the record is there, past any range or link of the program's cursor.
bool vorhanden(const db::Table& like, const char* fields, const QVariantList& key) {
    // The search runs on a second cursor that goes away with this function, so the program's own
    // cursor also stays on its record.
    const std::unique_ptr<db::Table> t = printforms::ownCursor(like);
    return t->locate(QString::fromLatin1(fields), key);
}

// Positions of article 1001 in an invoice, delivery notes of several states, a goods-in
// document and a credit note.
void samplePositions(TDatenModul& dm) {
    const struct {
        int gruppe, beleg, art, status, tag;
        double menge, preis;
        const char* match;
    } kRows[] = {{3, 21, 3, 4, 2, 5, 24.90, "MUELLER"},  {3, 22, 3, 1, 9, 2, 24.90, "SCHMIDT"},
                 {3, 23, 3, 20, 12, 1, 24.90, "WEBER"},  {9, 5, 12, 5, 14, 20, 13.10, "LIEFERANT"},
                 {4, 31, 4, 3, 16, 4, 24.90, "MUELLER"}, {5, 2, 8, 3, 20, 1, 24.90, "WEBER"},
                 {3, 24, 3, 8, 22, 3, 24.90, "BECKER"}};
    // A row reads in the order of the struct: the first is document 3/21 of kind 3 in status 4,
    // dated 2 November 2026, with a quantity of 5 at 24.90. The position number is 1 throughout,
    // so group and document number alone tell the rows apart and must not repeat.
    for (const auto& r : kRows) {
        // Each row is checked by its full key, so a database holding some of the positions gets
        // just those it lacks.
        if (vorhanden(*dm.TBelegPositionen, "BelegGruppeID;BelegID;ID", {r.gruppe, r.beleg, 1}))
            continue;
        addSampleRow(*dm.TBelegPositionen, {{"BelegGruppeID", r.gruppe},
                                            {"BelegID", r.beleg},
                                            {"ID", 1},
                                            {"ID2", 0},
                                            {"BelegArtID", r.art},
                                            {"BelegStatus", r.status},
                                            {"ArtikelIDa", "1001"},
                                            {"Bezeichnung", "Schraubendreher-Satz, 6-teilig"},
                                            {"Menge", r.menge},
                                            {"Geliefert", r.menge},
                                            {"Multiplikator", 1.0},
                                            {"MengeneinheitIDa", "Stk"},
                                            {"EinzelPreis", r.preis},
                                            {"WaehrungIDa", "EUR"},
                                            {"MwStSatzID", 1},
                                            {"Belegdatum", QDate(2026, 11, r.tag)},
                                            {"MatchCode", r.match},
                                            {"AdresseID", 1}});
    }
}

// The documents of the invoice and the credit note, so that both count in the turnover.
void sampleDocuments(TDatenModul& dm) {
    // The two keys are those of the rows 4/31 and 5/2 in samplePositions, and the status 3 is the
    // same there. A key changed in one place has to be changed in the other.
    for (const auto& [gruppe, id] : {std::pair{4, 31}, std::pair{5, 2}})
        if (!vorhanden(*dm.TBelege, "GruppeID;ID", {gruppe, id}))
            addSampleRow(*dm.TBelege, {{"GruppeID", gruppe},
                                       {"ID", id},
                                       {"Status", 3},
                                       {"Belegdatum", QDate(2026, 11, 16)},
                                       {"AdresseID", 1},
                                       {"WaehrungIDa", "EUR"}});
}

std::unique_ptr<QObject> positionen(ui::WindowContext& context) {
    TDatenModul& dm = *DatenModul();
    samplePositions(dm);
    // The guard is made before the form and before the cursor moves, so that it holds the view as
    // it was. The context keeps it beyond this function, as the window still needs the cursor
    // afterwards.
    context.keep(std::make_unique<db::ViewGuard>(*dm.TArtikel));
    auto list = std::make_unique<TFormArtikel>();
    list->show();
    // The article is chosen after the form is built and shown, so nothing the form does to the
    // cursor while opening can replace 1001.
    dm.TArtikel->findKey({QStringLiteral("1001")});
    list->PageControl->setCurrentIndex(TFormArtikel::TabSheetBelege);
    return list;
}

// The turnover question of the current year over the list, photographed and answered No.
std::unique_ptr<QObject> umsatz(ui::WindowContext& context, ModalPictures& pictures) {
    TDatenModul& dm = *DatenModul();
    samplePositions(dm);
    sampleDocuments(dm);
    context.keep(std::make_unique<db::ViewGuard>(*dm.TArtikel));
    auto list = std::make_unique<TFormArtikel>();
    list->show();
    dm.TArtikel->findKey({QStringLiteral("1001")});
    // The answering function needs a plain pointer, since the form stays owned by the local
    // variable until it is returned at the end.
    TFormArtikel* shown = list.get();
    // The action is looked up by its object name. Without it the list is still returned, but no
    // question picture is written.
    if (auto* item = list->findChild<QAction*>(QStringLiteral("UmsatzmitdiesemArtikel1")))
        mitAntworten([item] { item->trigger(); },
                     [shown, &pictures](QWidget* modal) {
                         // The function gets whatever modal widget is up. One that is not a
                         // message box is left alone.
                         auto* box = qobject_cast<QMessageBox*>(modal);
                         if (!box)
                             return;
                         // The picture has to be saved before the box is answered, because the
                         // answer closes it.
                         gespeichert(
                             mitMeldung(shown, box),
                             pictures.file(QStringLiteral("TFormArtikel_Umsatz-Frage.png")));
                         // The modal call inside the action returns only when the box is closed,
                         // so a box without a "Nein" button is rejected instead.
                         if (QAbstractButton* nein = knopf(box, QStringLiteral("Nein")))
                             nein->click();
                         else
                             box->reject();
                     },
                     pictures.settleMs());
    return list;
}

}  // namespace

void addArticlePositionsShot(ui::Catalogue& c, ModalPictures& pictures) {
    c.addWindow({QStringLiteral("TFormArtikel_Positionen"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), positionen});
    // The catalogue's functions take just a context, so the lambda carries the picture store
    // along. It holds it by reference, and the store must therefore live as long as this entry can
    // be called.
    c.addWindow({QStringLiteral("TFormArtikel_Umsatz"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [&pictures](ui::WindowContext& context) { return umsatz(context, pictures); }});
}

}  // namespace vx::screens
