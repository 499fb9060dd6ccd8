/*
 * Puts a storage place or a lot of the position's article into the position, and offers the same
 * choice of place to callers that have no position. Both follow one pattern: a guard remembers the
 * table's view, the table is ranged on the article, a callback shows the list, and the table's
 * current record or the returned number is the answer. The values are copied out while the guard
 * still lives, since the cursor goes back to its old view afterwards. The position is put into
 * edit where needed but is not posted here.
 */
#include "document_editor/PositionLager.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using documents::feld;

// The guard is initialised before the body runs, so it records the view as it was before the
// changes. Pending edits are settled first by checkBrowseMode, ahead of the switch of index and
// range.
PlatzBereich::PlatzBereich(db::Table& plaetze, const QString& ida, bool nurBelegt)
    : zurueck_(plaetze) {
    plaetze.checkBrowseMode();
    plaetze.setMasterSource(nullptr);
    plaetze.setIndexName(QStringLiteral("ArtikelIdx"));
    plaetze.setRange({ida}, {ida});
    if (nurBelegt) {
        plaetze.setFilter(QStringLiteral("KeinBestand=0"));
        plaetze.setFiltered(true);
    }
}

QString Lagerplatz::text() const {
    return LagerOrtIDa + QLatin1Char('-') + Regal + QLatin1Char('-') + Boden + QLatin1Char('-') +
           Platz;
}

// Reads the record the cursor stands on into values of its own, which stay usable after the
// table's view has been restored.
Lagerplatz lagerplatzLesen(db::Table& plaetze) {
    return {feld(plaetze, "ID").value(), feld(plaetze, "LagerOrtIDa").asString(),
            feld(plaetze, "Regal").asString(), feld(plaetze, "Boden").asString(),
            feld(plaetze, "Platz").asString()};
}

std::optional<Lagerplatz> LagerplatzWaehlen(db::Table* plaetze, const QString& ida,
                                            bool automatisch, const PlatzListe& liste) {
    if (!plaetze || !plaetze->isOpen())
        return std::nullopt;
    const PlatzBereich bereich(*plaetze, ida, true);
    // Counts within range and filter, so a second place marked as empty does not prevent the
    // automatic choice. With none or several, the list decides even if automatisch is set.
    if (automatisch && plaetze->recordCount() == 1) {
        plaetze->first();
        return lagerplatzLesen(*plaetze);
    }
    // An absent list counts as left without a choice. The check for an empty table keeps a
    // confirmed but empty list from being read as a place.
    if (!liste || !liste(*plaetze, true, QStringLiteral("Artikel-Lagerplatz auswählen")) ||
        plaetze->isEmpty())
        return std::nullopt;
    return lagerplatzLesen(*plaetze);
}

// Gives the caller a cursor of its own in the folder of the article table. Only a database error
// on opening is turned into nullptr; other exceptions pass through.
std::unique_ptr<db::Table> lagerplatzTabelle(TDatenModul& dm) {
    if (!core::switches().System.MultiLager || !dm.TArtikel)
        return nullptr;
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(dm.TArtikel->folder());
    t->setTableName(QStringLiteral("LagerArtikel"));
    try {
        t->open();
    } catch (const db::DbError&) {
        // A client without the table keeps no places.
        return nullptr;
    }
    return t;
}

PlatzListe lagerplatzListe() {
    return [](db::Table& plaetze, bool uebernehmen, const QString& caption) {
        // The article is taken back out of the range set by PlatzBereich: its first start value is
        // the ida. Without a range the list receives an invalid variant.
        const std::optional<db::RangeSpec> bereich = plaetze.range();
        const std::optional<QString> key = ui::catalogue().pick(
            QStringLiteral("ArtikelLagerplatzWaehlen"),
            {nullptr,
             uebernehmen,
             {{QStringLiteral("ida"), bereich ? bereich->start.value(0) : QVariant()},
              {QStringLiteral("nurBelegt"), plaetze.filtered()},
              {QStringLiteral("caption"), caption}}});
        // The locate is what hands the choice over, since callers read the current record. A key
        // that is not found in the ranged table counts as no choice.
        return key && plaetze.locate(QStringLiteral("ID"), {key->toInt()});
    };
}

bool PositionLager::editierbar() const {
    return k_.schalter.BelegEditierbar && artikel_.positionenEditierbar();
}

// Empty places are hidden when abLager agrees with a group below 6. Group 2 with abLager true and
// group 7 with abLager false both show only places with stock; group 2 with abLager false shows
// the empty ones too.
void PositionLager::SetPositionLagerplatz(bool abLager, bool automatisch) {
    db::Table& p = k_.TBelegPositionen;
    const QString ida = feld(p, "ArtikelIDa").asString();
    if (ida.isEmpty()) {
        ui::showError(QStringLiteral("Geben Sie zuerst einen Artikel an!"));
        view_.focusArticleNumber();
        return;
    }
    db::Table* plaetze = lagerArtikel ? lagerArtikel() : nullptr;
    if (!plaetze || !plaetze->isOpen())
        return;
    // Taking goods out of a sale or into a purchase: places holding nothing do not count.
    const PlatzBereich bereich(*plaetze, ida,
                               abLager == (feld(p, "BelegGruppeID").asInteger() < 6));
    // A single place is taken without a dialog. With none or several, the list opens only if the
    // document kind books stock for this article type; an absent buchtBestand means it does not.
    if (automatisch) {
        if (plaetze->recordCount() == 1) {
            plaetze->first();
            UebernehmeLagerplatz(abLager, *plaetze);
            return;
        }
        if (!buchtBestand ||
            !buchtBestand(feld(k_.TBelege, "ArtID").asInteger(), feld(p, "ArtikelTyp").asInteger()))
            return;
    }
    // Without edit rights the list still opens, but for viewing: the caption changes and the
    // result is ignored.
    const bool uebernehmen = editierbar();
    const QString caption = uebernehmen ? QStringLiteral("Artikel-Lagerplatz auswählen")
                                        : QStringLiteral("Artikel-Lagerplätze");
    if (platzWaehlen && platzWaehlen(*plaetze, uebernehmen, caption) && uebernehmen)
        UebernehmeLagerplatz(abLager, *plaetze);
}

void PositionLager::UebernehmeLagerplatz(bool abLager, db::Table& plaetze) {
    if (!editierbar() || plaetze.isEmpty())
        return;
    db::Table& p = k_.TBelegPositionen;
    if (p.state() == db::State::Browse)
        p.edit();
    const QString seite = abLager ? QStringLiteral("Ab") : QStringLiteral("Zu");
    // Target names are built from the side and the left column, so abLager true copies ID into
    // AbLagerArtikelID and Regal into AbLagerRegal. Both sides must therefore exist with the same
    // endings.
    const std::pair<const char*, const char*> felder[] = {{"LagerArtikelID", "ID"},
                                                          {"LagerOrtIDa", "LagerOrtIDa"},
                                                          {"LagerRegal", "Regal"},
                                                          {"LagerBoden", "Boden"},
                                                          {"LagerPlatz", "Platz"}};
    for (const auto& [ziel, quelle] : felder)
        feld(p, seite + QString::fromLatin1(ziel)).setValue(feld(plaetze, quelle).value());
}

void PositionLager::LosAuswaehlen() {
    db::Table& p = k_.TBelegPositionen;
    const QString ida = feld(p, "ArtikelIDa").asString();
    db::Table* lose = k_.dm().TArtikelLose;
    if (ida.isEmpty() || !lose || !lose->isOpen())
        return;
    db::ViewGuard zurueck(*lose);
    lose->checkBrowseMode();
    lose->setMasterSource(nullptr);
    lose->setIndexName(QStringLiteral("ArtikelIdx"));
    lose->setRange({QStringLiteral("N"), ida}, {QStringLiteral("N"), ida});
    lose->last();
    const bool uebernehmen = editierbar();
    const int los = losWaehlen ? losWaehlen(*lose, uebernehmen) : 0;
    if (!uebernehmen)
        return;
    const QVariant bisher = feld(p, "LosID").value();
    // Searched within the range, so a lot that has left it counts as gone. Leaving the list
    // without a choice keeps lot 7 while it is still found there, and clears it otherwise.
    const bool nochOffen = !bisher.isNull() && lose->locate(QStringLiteral("ID"), {bisher});
    if (los <= 0 && nochOffen)
        return;
    if (p.state() == db::State::Browse)
        p.edit();
    // Runs before LosID is written, so the number set below stands whatever the callback does to
    // that field.
    if (artikelLosAnwenden)
        artikelLosAnwenden(los > 0 ? los : 0);
    if (los > 0)
        feld(p, "LosID").setValue(los);
    else
        feld(p, "LosID").clear();
}

}  // namespace vx::beleg
