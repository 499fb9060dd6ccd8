/*
 * Supplies the logic behind an article's detail pages: which document groups an employee may pick,
 * how a position's status is coloured, what the batch menu offers, and the texts that name a
 * remembered article. Small functions decide from plain values, while others save a change to a
 * table or put a question to the user. Writing functions return the table to browsing after a
 * refused save. The turnover is summed year by year from the document positions, with the
 * documents looked up for their status, until the user stops. The list of group entries is shared
 * by the filter and the turnover messages, and a group's number is its place in that list.
 */
#include "articles/pages/DetailPages.h"

#include "articles/ArticleFilters.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QDate>

namespace vx::articles {

namespace {

// The place in the array is the group number, with 0 for "Alle". Filter, reverse lookup and
// missing-document message all depend on this order and on the four characters before each group
// name.
const char* const kEintraege[] = {
    "Alle",           "A - Angebot",      "T - Auftrag",    "L - Lieferschein", "R - Rechnung",
    "G - Gutschrift", "P - Preisanfrage", "B - Bestellung", "S - Stornierung",  "E - Wareneingang"};
constexpr int kGruppen = 9;
// Both numbers are places in kEintraege: 4 is "R - Rechnung", 5 is "G - Gutschrift".
constexpr int kRechnung = 4;
constexpr int kGutschrift = 5;

}  // namespace

QStringList alleBelegGruppenEintraege() {
    QStringList out;
    for (const char* e : kEintraege)
        out << QString::fromUtf8(e);
    return out;
}

QStringList BelegGruppenEintraege(const DarfLesen& darfLesen) {
    const QStringList alle = alleBelegGruppenEintraege();
    QStringList lesbar;
    // An empty `darfLesen` counts as no right at all. Rights for 3 and 4 give "Alle", "L -
    // Lieferschein", "R - Rechnung"; a right for 4 alone gives just "R - Rechnung", as "Alle"
    // would add nothing.
    for (int g = 1; g <= kGruppen; ++g)
        if (darfLesen && darfLesen(g))
            lesbar << alle.at(g);
    if (lesbar.size() == kGruppen)
        return alle;
    // Without any readable group the box stays empty: the full list would show them all.
    if (lesbar.size() > 1)
        lesbar.prepend(alle.first());
    return lesbar;
}

int BelegGruppeVonEintrag(const QString& eintrag) {
    const QStringList alle = alleBelegGruppenEintraege();
    // An unknown text yields -1 and "Alle" yields 0; both end as 0, so a caller cannot tell them
    // apart.
    const int at = int(alle.indexOf(eintrag));
    return at > 0 ? at : 0;
}

bool LagerkontrolleSichtbar(bool alleGruppen, const DarfLesen& darfLesen) {
    if (!alleGruppen || !darfLesen)
        return false;
    // One unreadable group is enough to withhold stock control, since its positions would be part
    // of the figures.
    for (int g : {3, 4, 5, 9})
        if (!darfLesen(g))
            return false;
    return true;
}

// Invoices are settled first, so their colour does not depend on whether the document type or the
// status moves stock.
StatusFarbe PositionStatusFarbe(int belegArt, int status) {
    if (belegArt == 4)
        return StatusFarbe::Rechnung;
    if (!BelegArtLagerwirksam(belegArt))
        return StatusFarbe::Standard;
    return BelegPositionLagerwirksam(belegArt, status) ? StatusFarbe::Lagerwirksam
                                                       : StatusFarbe::NichtLagerwirksam;
}

// Judges from plain values, without a table. An `aktiv` other than 1 counts as inactive and offers
// "Los aktivieren"; that text is filled in even when the item stays hidden.
LosMenue LosMenueZustand(int id, int belegId, const QString& erledigt, int aktiv) {
    LosMenue m;
    m.umbuchen = id > 0 && belegId <= 0;
    m.aktivierenSichtbar = erledigt == u"J";
    m.aktivierenText =
        aktiv == 1 ? QStringLiteral("Los deaktivieren") : QStringLiteral("Los aktivieren");
    return m;
}

namespace {

// Runs `change` between edit and post on the current record. False covers an empty table as well
// as a database error or an abort, so the caller learns that nothing was saved but not why.
template <typename Change>
bool saveChange(db::Table& t, Change change) {
    if (t.isEmpty())
        return false;
    try {
        t.edit();
        change();
        t.post();
        return true;
    } catch (const db::DbError&) {
    } catch (const db::Aborted&) {
    }
    // A refused post can leave the record in editing; cancelling drops the half-made change and
    // makes the table usable for the next move.
    if (t.state() != db::State::Browse)
        t.cancel();
    return false;
}

}  // namespace

bool LosUmbuchen(db::Table& lose, const QString& artikel) {
    if (artikel.isEmpty())
        return false;
    return saveChange(lose,
                      [&] { lose.fieldByName(QStringLiteral("ArtikelIDa")).setValue(artikel); });
}

bool LosAktivUmschalten(db::Table& lose) {
    return saveChange(lose, [&] {
        db::Field& f = lose.fieldByName(QStringLiteral("Aktiv"));
        // 1 becomes 0, and every other value becomes 1, so an odd value is brought back to the two
        // states by one switch.
        f.setValue(f.asInteger() == 1 ? 0 : 1);
    });
}

void ZubehoerVerknuepfen(db::Table& t, const QString& artikel, const QString& gehoertZu) {
    if (artikel.isEmpty() || gehoertZu.isEmpty()) {
        ui::showError(QStringLiteral("Legen Sie zuerst einen Artikel an!"));
        return;
    }
    // Asked before append, so that Cancel leaves no begun record behind. No still creates the
    // link, merely without the offer mark.
    const ui::DialogResult a = ui::askYesNoCancel(
        QStringLiteral("Artikel für automatische Übernahme in Angebote kennzeichnen?"));
    if (a == ui::DialogResult::Cancel)
        return;
    try {
        t.append();
        t.fieldByName(QStringLiteral("ArtikelIDa")).setValue(artikel);
        t.fieldByName(QStringLiteral("GehoertZuIDa")).setValue(gehoertZu);
        t.fieldByName(QStringLiteral("AutoAngebot")).setValue(a == ui::DialogResult::Yes);
        t.post();
        return;
    } catch (const db::DbError&) {
    } catch (const db::Aborted&) {
    }
    if (t.state() != db::State::Browse)
        t.cancel();
    ui::showInformation(QStringLiteral("Artikel bereits zugewiesen!"));
}

QString GemerkterArtikelText(const QString& ida, const QString& suchCode) {
    return u'"' + ida + QStringLiteral(" / ") + suchCode + u'"';
}

// The order of the five texts is a contract: the article pop-up takes the first three by position.
// Both branches must keep the same order.
QStringList MerkenBeschriftungen(const QString& ida, const QString& suchCode) {
    if (ida.isEmpty())
        return {QStringLiteral("Wechseln zu:"), QStringLiteral("Artikel gehört zu:"),
                QStringLiteral("gehört zum aktuellen Artikel"),
                QStringLiteral("Auf gemerkten Artikel umbuchen"),
                QStringLiteral("Set-Artikel kopieren von:")};
    const QString a = GemerkterArtikelText(ida, suchCode);
    return {QStringLiteral("Wechseln zu: ") + a, QStringLiteral("Artikel gehört zu: ") + a,
            a + QStringLiteral(" gehört zum aktuellen Artikel"),
            QStringLiteral("Auf Artikel ") + a + QStringLiteral(" umbuchen"),
            QStringLiteral("Set-Artikel kopieren von: ") + a};
}

// Walks the article's positions, keeps invoices and credit notes of the year, and looks up each
// one's document for its status. An invoice position of 500 and a credit note position of 120 give
// a sum of 380 with one count each.
JahresUmsatz ArtikelJahresUmsatz(db::Table& p, db::Table& belege, const QString& artikel, int jahr,
                                 const QString& wertFeld,
                                 const std::function<void(int gruppe, int beleg)>& fehlt) {
    JahresUmsatz u;
    // Master link, index and range of the caller's cursor are changed below, so the guard has to
    // be set up first.
    const db::ViewGuard back(p);
    // Detached from the documents, as the totals cursor is their detail otherwise.
    p.setMasterSource(nullptr);
    p.setIndexName(QStringLiteral("ArtikelIdx"));
    // The date is checked row by row, so the range does not depend on the index's direction.
    p.setRange({artikel}, {artikel});
    const QDate von(jahr, 1, 1);
    const QDate bis(jahr, 12, 31);
    for (p.first(); !p.eof(); p.next()) {
        const int gruppe = p.fieldByName(QStringLiteral("BelegGruppeID")).asInteger();
        if (gruppe != kRechnung && gruppe != kGutschrift)
            continue;
        const QDate datum = p.fieldByName(QStringLiteral("Belegdatum")).asDate();
        // Both ends of the year belong to it. An invalid date compares as earlier than any valid
        // one and so drops out here too.
        if (datum < von || datum > bis)
            continue;
        const int beleg = p.fieldByName(QStringLiteral("BelegID")).asInteger();
        const QVariantList status =
            belege.lookup(QStringLiteral("GruppeID;ID"), {gruppe, beleg}, QStringLiteral("Status"));
        // A position without its document has no status to judge, so it is reported if wanted and
        // left out of sum and counts.
        if (status.isEmpty()) {
            if (fehlt)
                fehlt(gruppe, beleg);
            continue;
        }
        const int s = status.first().toInt();
        // Status 3 to 19 counts.
        if (s <= 2 || s >= 20)
            continue;
        const db::Field* w = p.findField(wertFeld);
        // If the cursor lacks the value field, the position is still counted but adds 0.
        const double wert = w ? w->asFloat() : 0;
        if (gruppe == kRechnung) {
            u.summe += wert;
            ++u.rechnungen;
        } else {
            u.summe -= wert;
            ++u.gutschriften;
        }
    }
    return u;
}

QString UmsatzFrage(int jahr, const JahresUmsatz& u) {
    return QStringLiteral("Umsatz ") + QString::number(jahr) + QStringLiteral(": ") +
           core::FormatAmount(u.summe, 2) + QStringLiteral("\rRechnungspositionen: ") +
           QString::number(u.rechnungen) + QStringLiteral("\rGutschriftpositionen: ") +
           QString::number(u.gutschriften) + QStringLiteral("\rWeiter mit Vorjahr?");
}

void UmsatzMitArtikel(db::Table& positionen, db::Table& belege, const QString& artikel, int jahr,
                      const QString& wertFeld) {
    // Lives across the years, so a refusal to hear of further missing documents holds until the
    // whole run ends.
    bool melden = true;
    const auto fehlt = [&melden](int gruppe, int beleg) {
        if (!melden)
            return;
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Error;
        // Cutting four characters turns "R - Rechnung" into "Rechnung", giving "Rechnung 123 nicht
        // gefunden!". The group here is 4 or 5, as the summing skips the others before it looks
        // for a document.
        r.text = QString::fromUtf8(kEintraege[gruppe]).mid(4) + u' ' + QString::number(beleg) +
                 QStringLiteral(" nicht gefunden!\rWeiter melden?");
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        melden = ui::dialogs().message(r) == ui::DialogResult::Yes;
    };
    // There is no earliest year: the run ends with the first answer other than Yes, closing the
    // message included.
    for (int y = jahr;; --y) {
        const JahresUmsatz u = ArtikelJahresUmsatz(positionen, belege, artikel, y, wertFeld, fehlt);
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Information;
        r.text = UmsatzFrage(y, u);
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(r) != ui::DialogResult::Yes)
            return;
    }
}

}  // namespace vx::articles
