#include "document_editor/PositionLager.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/FeldZugriff.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using documents::feld;

bool PositionLager::editierbar() const {
    return k_.schalter.BelegEditierbar && artikel_.positionenEditierbar();
}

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
    db::ViewGuard zurueck(*plaetze);
    plaetze->checkBrowseMode();
    plaetze->setMasterSource(nullptr);
    plaetze->setIndexName(QStringLiteral("ArtikelIdx"));
    plaetze->setRange({ida}, {ida});
    // Taking goods out of a sale or into a purchase: places holding nothing do not count.
    if (abLager == (feld(p, "BelegGruppeID").asInteger() < 6)) {
        plaetze->setFilter(QStringLiteral("KeinBestand=0"));
        plaetze->setFiltered(true);
    }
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
    const bool nochOffen = !bisher.isNull() && lose->locate(QStringLiteral("ID"), {bisher});
    if (los <= 0 && nochOffen)
        return;
    if (p.state() == db::State::Browse)
        p.edit();
    if (artikelLosAnwenden)
        artikelLosAnwenden(los > 0 ? los : 0);
    if (los > 0)
        feld(p, "LosID").setValue(los);
    else
        feld(p, "LosID").clear();
}

}  // namespace vx::beleg
