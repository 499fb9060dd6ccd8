#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// The employee's read right for a document group 1 .. 9.
using DarfLesen = std::function<bool(int gruppe)>;

// The positions page's group filter: "Alle" and the nine groups in their order.
QStringList alleBelegGruppenEintraege();
// The entries an employee sees: every group for one who reads all nine, nothing for one who
// reads none, else "Alle" (only for more than one group) and the groups he may read.
QStringList BelegGruppenEintraege(const DarfLesen& darfLesen);
// The group of an entry ("R - Rechnung" → 4); 0 for "Alle" or an unknown text.
int BelegGruppeVonEintrag(const QString& eintrag);

// Stock control is offered only over all groups and only to an employee who reads delivery
// notes, invoices, credit notes and goods-in documents.
bool LagerkontrolleSichtbar(bool alleGruppen, const DarfLesen& darfLesen);

// The colour of a position's status: invoices purple; documents that move stock green when the
// position counts in stock, else red; the others the grid's own.
enum class StatusFarbe { Standard, Rechnung, Lagerwirksam, NichtLagerwirksam };
StatusFarbe PositionStatusFarbe(int belegArt, int status);

// The pop-up of a batch: moving to another article only for a batch no document made; the
// (de)activation only for a finished batch.
struct LosMenue {
    bool umbuchen = false;
    bool aktivierenSichtbar = false;
    QString aktivierenText;
};
LosMenue LosMenueZustand(int id, int belegId, const QString& erledigt, int aktiv);
// "Auf gemerkten Artikel umbuchen": the current batch, whoever made it, goes to `artikel`.
// False (nothing changed) without a batch or an article, or when the save was refused.
bool LosUmbuchen(db::Table& lose, const QString& artikel);
// "Los deaktivieren" / "Los aktivieren" of the current batch.
bool LosAktivUmschalten(db::Table& lose);

// Links `artikel` as belonging to `gehoertZu` in the accessory table, after asking whether it
// goes into offers by itself (Cancel: nothing). Without a current article the user is told to
// create one; a pair that exists or that the rules refuse is "bereits zugewiesen".
void ZubehoerVerknuepfen(db::Table& gehoertZuTabelle, const QString& artikel,
                         const QString& gehoertZu);

// The remembered article as the captions show it: "number / SuchCode" in quotation marks.
QString GemerkterArtikelText(const QString& ida, const QString& suchCode);
// The five captions that name the remembered article, plain without one: "Wechseln zu:",
// "Artikel gehört zu:", "gehört zum aktuellen Artikel", "Auf gemerkten Artikel umbuchen",
// "Set-Artikel kopieren von:".
QStringList MerkenBeschriftungen(const QString& ida, const QString& suchCode);

// The turnover of one article in one year: invoices add, credit notes subtract; only documents
// past "gedruckt" and not cancelled count.
struct JahresUmsatz {
    double summe = 0;
    int rechnungen = 0;
    int gutschriften = 0;
};
// `positionen` is a cursor on the document positions with the index ArtikelIdx and the value
// field `wertFeld`; documents are read by group and number from `belege`. A document that is
// missing goes to `fehlt`, which answers whether to report further ones.
JahresUmsatz ArtikelJahresUmsatz(db::Table& positionen, db::Table& belege, const QString& artikel,
                                 int jahr, const QString& wertFeld,
                                 const std::function<void(int gruppe, int beleg)>& fehlt);
// "Umsatz 2025: 1.234,50 " and the two counts, then "Weiter mit Vorjahr?".
QString UmsatzFrage(int jahr, const JahresUmsatz& umsatz);
// The question year by year, from `jahr` back while the user answers Yes; a missing document is
// reported until the user declines further reports.
void UmsatzMitArtikel(db::Table& positionen, db::Table& belege, const QString& artikel, int jahr,
                      const QString& wertFeld);

}  // namespace vx::articles
