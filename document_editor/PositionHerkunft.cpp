/*
 * Fills the position being worked on by copying one picked from a list, after a chain of choices
 * where backing out ends the run without a copy. The current document and position are condensed
 * into a plain value, and a function without table access derives index, key range and title from
 * it. For sources split by group the derivation runs twice: once to learn that a group is needed,
 * then with the chosen group in the keys. The list cursor is re-aimed for this and handed back on
 * leaving.
 */
#include "document_editor/PositionHerkunft.h"

#include "core/settings/Switches.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionBulk.h"
#include "document_editor/PositionCopier.h"
#include "documents/BelegTexte.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

namespace {

db::Field& herkunftFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

QString zuArtikel(const QString& artikel) {
    return QStringLiteral(" zu Artikel \"") + artikel + QLatin1Char('"');
}

}  // namespace

// The keys must stand in the field order of the index named beside them. Project 42 in group 3
// with article A1 gives ProjektIdx, the range {3, 42, A1} and a title naming project and article;
// without an article the range is {3, 42} and spans the project's articles.
HerkunftSicht herkunftSicht(const HerkunftLage& l) {
    const bool mitArtikel = !l.artikel.isEmpty();
    HerkunftSicht s;
    switch (HerkunftWahl(l.wahl)) {
        case HerkunftWahl::Beleg:
            s.schluessel = {l.belegGruppe, l.belegId};
            s.titel = QStringLiteral("des aktuellen Beleges");
            break;
        case HerkunftWahl::AlleBelege:
            s.gruppeSpalte = mitArtikel;
            if (mitArtikel) {
                s.index = QStringLiteral("ArtikelIdx");
                s.schluessel = {l.artikel};
                s.titel = zuArtikel(l.artikel);
            } else {
                s.index = QStringLiteral("DatumIdx");
                // Ranged on the group alone. The title stays empty because the caption already
                // begins with the group's name.
                s.schluessel = {l.gruppe};
                s.gruppeNoetig = s.wiederholen = true;
            }
            break;
        case HerkunftWahl::Adresse:
            s.gruppeSpalte = true;
            s.titel = QStringLiteral("des Kunden/Lieferanten");
            if (mitArtikel) {
                s.index = QStringLiteral("ArtikelAdresseIdx");
                s.schluessel = {l.artikel, l.adresseId};
                s.titel += zuArtikel(l.artikel);
            } else {
                s.index = QStringLiteral("AdresseIdx");
                s.schluessel = {l.adresseId};
            }
            break;
        case HerkunftWahl::Projekt:
            s.index = QStringLiteral("ProjektIdx");
            s.schluessel = {l.gruppe, l.projektId};
            s.titel = QStringLiteral("des Projektes \"") + l.projekt + QLatin1Char('"');
            if (mitArtikel) {
                s.schluessel << l.artikel;
                s.titel += zuArtikel(l.artikel);
            }
            s.gruppeNoetig = s.wiederholen = true;
            break;
        default:
            s.titel = QStringLiteral("- undefiniert -");
            break;
    }
    return s;
}

void PositionHerkunft::PositionUebernehmen() {
    db::Table& b = k_.TBelege;
    db::Table& pos = k_.TBelegPositionen;
    if (!b.isOpen() || !pos.isOpen())
        return;
    if (core::switches().EditionSorvanta && herkunftFeld(pos, "ID2").asInteger() > 0) {
        ui::showError(QStringLiteral("In Sorten nicht möglich!"));
        return;
    }
    // An absent darfOeffnen counts as permission. A position table without rows still passes while
    // a new row is being inserted, since eof blocks only when nothing is in edit.
    if ((darfOeffnen && !darfOeffnen()) || !k_.schalter.BelegEditierbar ||
        !documents::bearbeitet(b) || (pos.eof() && !documents::bearbeitet(pos)))
        return;
    // Has to run before the article is read into the search values below, or the list would be
    // ranged on the number from before the typing.
    if (artikelNummerUebernehmen)
        artikelNummerUebernehmen();
    const PositionBulk bulk(k_);
    db::Table& quelle = k_.TBelegPosSumme;
    // Must exist before the master link and the filter are taken off, so that each return below
    // gives the cursor its former view back.
    const db::ViewGuard sicht(quelle);
    quelle.setMasterSource(nullptr);
    quelle.setFiltered(false);
    const bool projekt =
        !herkunftFeld(b, "ProjektID").isNull() && herkunftFeld(b, "ProjektID").asInteger() != 0;
    const int wahl = k_.dialoge.kopierQuelle ? k_.dialoge.kopierQuelle(projekt) : 0;
    if (wahl < 1 || wahl > 4)
        return;
    HerkunftLage lage{.wahl = wahl,
                      .artikel = herkunftFeld(pos, "ArtikelIDa").asString(),
                      .belegGruppe = herkunftFeld(b, "GruppeID").asInteger(),
                      .belegId = herkunftFeld(b, "ID").asInteger(),
                      .adresseId = herkunftFeld(b, "AdresseID").asInteger(),
                      .projektId = herkunftFeld(b, "ProjektID").asInteger(),
                      .projekt = herkunftFeld(b, "Projekt").asString()};
    // Runs once for sources without a group. With one, leaving the list empty-handed leads back to
    // the group dialog, and answering that with 0 is the way out.
    for (;;) {
        HerkunftSicht s = herkunftSicht(lage);
        if (s.gruppeNoetig) {
            gruppe_ = gruppeWaehlen ? gruppeWaehlen() : 0;
            if (gruppe_ < 1 || gruppe_ > 10)
                return;
            lage.gruppe = gruppe_;
            s = herkunftSicht(lage);
        }
        // The old range goes first, because its keys belong to the index of the previous pass.
        quelle.cancelRange();
        quelle.setIndexName(s.index);
        quelle.setRange(s.schluessel, s.schluessel);
        quelle.first();
        const QString caption =
            documents::BelegGruppeName(gruppe_) + QStringLiteral(" - Positionen ") + s.titel;
        if (positionWaehlen && positionWaehlen(caption, s.gruppeSpalte)) {
            // A copy within the same document is not asked about and counts as No. Yes hands 2 to
            // the copier, No hands 0, and Cancel ends the run without copying.
            const ui::DialogResult verknuepfung =
                wahl == int(HerkunftWahl::Beleg)
                    ? ui::DialogResult::No
                    : ui::askYesNoCancel(QStringLiteral("Belegverknüpfung merken?"));
            if (verknuepfung != ui::DialogResult::Cancel)
                copier_.CopyPosition(verknuepfung == ui::DialogResult::Yes ? 2 : 0, false,
                                     wahl == int(HerkunftWahl::Beleg));
            return;
        }
        if (!s.wiederholen)
            return;
    }
}

}  // namespace vx::beleg
