/*
 * Compares the price of the current position with the one price finding returns and, if the user
 * agrees, writes price, price unit and levy into the position. CheckArtikelPreisAuflage is a
 * stricter entrance that adds conditions and then calls CheckArtikelPreis. Every successful price
 * search ends in abgabePruefen, even if the user declined the price, so a changed levy code is
 * still noticed.
 */
#include "articles/pricing/PositionPriceCheck.h"

#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <cmath>

namespace vx::articles {

namespace {

bool on(const std::function<bool()>& hook) {
    // The first test matters: calling an empty std::function throws.
    return hook && hook();
}

}  // namespace

void PositionPreisPruefung::CheckArtikelPreis(const QString& preisFeld, double menge) {
    // Written as a negated comparison, so that a quantity that is not a number is rejected as
    // well.
    if (belege_.fieldByName(QStringLiteral("GruppeID")).asInteger() >= 6 ||
        !on(hooks_.editorPreisPruefung) || !(menge > 0.0009))
        return;
    auto pos = [this](const char* name) -> db::Field& {
        return positionen_.fieldByName(QString::fromLatin1(name));
    };
    auto beleg = [this](const char* name) -> db::Field& {
        return belege_.fieldByName(QString::fromLatin1(name));
    };
    const QString waehrung = beleg("WaehrungIDa").asString();
    // The values are matched to the fields of PreisAnfrage by position, so a change in that
    // struct's order must be repeated here.
    const PreisAnfrage a{pos("ArtikelIDa").asString(),
                         waehrung,
                         menge,
                         beleg("Bruttopreise").asBoolean(),
                         beleg("MwStfrei").asBoolean(),
                         beleg("PreisStaffel").asInteger(),
                         pos("MwStSatzID").asInteger(),
                         beleg("Belegdatum").asDate(),
                         UmrechnungMelden(e_, pos("ID2").asInteger() < 1)};
    PreisErgebnis r;
    // Without a price the position stays untouched, and the levy check is skipped too, because `r`
    // then holds no reliable code.
    if (!preise_.GetArtikelPreis(a, r))
        return;

    db::Field& feld = positionen_.fieldByName(preisFeld);
    // An empty price field is filled without asking. Otherwise the question comes only from a
    // difference above 0.0009, so 12.50 against 12.5005 passes silently.
    bool uebernehmen = feld.isNull();
    if (!uebernehmen && std::abs(feld.asFloat() - r.preis) > 0.0009) {
        const int d = e_.NachKommaPreis;
        uebernehmen = ui::askYesNo(
            QStringLiteral("Beleg-Preis: ") + core::FormatAmount(feld.asFloat(), d) + waehrung +
            QLatin1Char('\r') + QStringLiteral("Soll der ") + PreisArtWort(r.preisArt) +
            QStringLiteral("preis ") + core::FormatAmount(r.preis, d) + waehrung +
            QStringLiteral(" aus dem Artikelstamm übernommen werden?"));
    }
    if (uebernehmen) {
        // With siebdruck_ set, the unit is fixed at 1 and the levy fields are left to
        // abgabePruefen.
        if (siebdruck_) {
            pos("PreisEinheit").setValue(1);
        } else {
            pos("PreisEinheit").setValue(r.preisEinheit);
            if (r.abgabeCode == 0) {
                pos("AbgabeWert").clear();
                pos("AbgabeCode").clear();
            } else {
                pos("AbgabeWert").setValue(r.abgabeWert);
                pos("AbgabeCode").setValue(int(r.abgabeCode));
            }
        }
        feld.setValue(r.preis);
        // The notice appears only if the position allowed discounts until now, so repeated checks
        // do not show it again.
        if (r.rabattEntziehen && pos("RabattFaehig").asBoolean()) {
            pos("RabattFaehig").setValue(false);
            ui::showInformation(QStringLiteral("Die Rabattfähigkeit dieser Position wurde aufgrund "
                                               "des zugewiesenen Staffelpreises entzogen!"));
        }
    }
    abgabePruefen(r);
}

void PositionPreisPruefung::abgabePruefen(const PreisErgebnis& r) {
    auto pos = [this](const char* name) -> db::Field& {
        return positionen_.fieldByName(QString::fromLatin1(name));
    };
    // When an accepted price has just written its levy code, the two are equal and no second
    // question follows.
    if (unsigned(pos("AbgabeCode").asInteger()) == r.abgabeCode)
        return;
    if (!ui::askYesNo(QStringLiteral("Der Abgabecode der Warengruppe hat sich geändert!\r"
                                     "Soll dieser neu zugewiesen werden?")))
        return;
    const QString ida = pos("ArtikelIDa").asString();
    // PreisErgebnis carries no product group, so it is read from the article again.
    const QVariantList row =
        artikel_.lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("WarenGruppeIDa"));
    if (row.isEmpty()) {
        core::ReportError(QStringLiteral("CheckArtikelPreis"),
                          pos("BelegGruppeID").asString() + QLatin1Char('-') +
                              pos("BelegID").asString() + QLatin1Char('-') +
                              pos("Barcode").asString(),
                          QStringLiteral("Artikel-Nummer \"") + ida +
                              QStringLiteral("\" nicht gefunden"));
        return;
    }
    const QString gruppe = row[0].toString();
    // An article without a product group can have no levy, so group, value and code are cleared
    // together.
    if (gruppe.isEmpty()) {
        pos("WarenGruppeIDa").clear();
        pos("AbgabeWert").clear();
        pos("AbgabeCode").clear();
        return;
    }
    pos("WarenGruppeIDa").setValue(gruppe);
    pos("AbgabeWert").setValue(r.abgabeWert);
    pos("AbgabeCode").setValue(int(r.abgabeCode));
}

void PositionPreisPruefung::CheckArtikelPreisAuflage(const QString& preisFeld, double menge) {
    // An empty hook counts as "no": it blocks the check for the first two, but lets it pass for
    // kalkulationAktiv. Positions with ID2 of 1 or more are left out.
    if (!on(hooks_.positionsEreignisse) || !on(hooks_.editorSichtbar) ||
        positionen_.fieldByName(QStringLiteral("ID2")).asInteger() >= 1 ||
        on(hooks_.kalkulationAktiv))
        return;
    CheckArtikelPreis(preisFeld, menge);
}

}  // namespace vx::articles
