/*
 * Sums up stock, demand and orders of one article into a line of text, and narrows the same tables
 * to that article while a callback shows them. Both functions open the document positions first,
 * then set index and range under view guards. The finished line is kept in the module under its
 * article, and the row rules in LagerRegeln.cpp drop it by clearing InfoArtikelIDa.
 */
#include "stock/warehouse/LagerInfo.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <cmath>

namespace vx::stock {

using db::Table;

namespace {

// Two sums closer than this count as equal: 12.0005 against 12 prints one number, 12.001 against
// 12 prints both.
constexpr double kAbweichung = 0.0009;

double infoZahl(Table& t, const char* name) {
    return t.fieldByName(name).asFloat();
}

}  // namespace

std::optional<QString> BuildLagerInfo(TDatenModulLager& m, const QString& artikel, int gruppe,
                                      int beleg) {
    Table* pos = nullptr;
    try {
        // The positions are opened before the kept line is looked at, so a failure here gives
        // nullopt even for an article whose line is kept.
        pos = &m.OpenLagerBelPos();
    } catch (const db::DbError&) {
        return std::nullopt;
    }
    if (!artikel.isEmpty() && artikel == m.InfoArtikelIDa)
        return m.InfoText;
    // An empty article forgets the kept line and gives an empty text, which differs from the
    // nullopt of a failed open.
    if (artikel.isEmpty()) {
        m.InfoArtikelIDa.clear();
        m.InfoText.clear();
        return QString();
    }
    double bestand = 0, bedarf = 0, vorrat = 0;
    int kanban = 0, andere = 0;
    if (m.TLagerArtikel.isOpen()) {
        Table& a = m.TLagerArtikel;
        db::ViewGuard blick(a);
        // The link to the master has to go before the range is set, or the rows would follow the
        // master's current record instead of covering all places.
        a.setMasterSource(nullptr);
        a.setIndexName(QStringLiteral("ArtikelIdx"));
        a.setRange({artikel}, {artikel});
        for (db::SnapshotWalk walk(a); walk.next();) {
            bestand += infoZahl(a, "Bestand");
            bedarf += infoZahl(a, "Bedarf");
            vorrat += infoZahl(a, "Bevorratung");
            // Rows with KeinBestand 1 are counted apart, but their quantities go into the same
            // three sums.
            ++(a.fieldByName("KeinBestand").asInteger() == 1 ? kanban : andere);
        }
    }
    double auftrag = 0, offen = 0;
    int positionen = 0;
    {
        db::ViewGuard blick(*pos);
        pos->setIndexName(QStringLiteral("AuftragArtikelIdx"));
        const QVariantList schluessel = {QStringLiteral("X"), 1, artikel};
        pos->setRange(schluessel, schluessel);
        for (db::SnapshotWalk walk(*pos); walk.next();) {
            // A position is left out when either its group or its document matches.
            if (pos->fieldByName("BelegGruppeID").asInteger() == gruppe ||
                pos->fieldByName("BelegID").asInteger() == beleg)
                continue;
            const double menge = infoZahl(*pos, "Menge");
            auftrag += menge;
            const db::Field& geliefert = pos->fieldByName("Geliefert");
            // A position without a Geliefert value adds its whole quantity: 10 with none and 5
            // with 2 give auftrag 15 and offen 12, so both numbers are printed.
            offen += geliefert.isNull() ? menge : geliefert.asFloat();
            ++positionen;
        }
    }
    const int nk = m.dm().Mandant.NachKommaMenge;
    const auto n = [nk](double v) { return core::FormatNumber(v, nk); };
    const auto anzahl = [](int k) { return QString(u'(' + QString::number(k) + u") "); };
    QString text = QStringLiteral(" Bestand: ") + n(bestand) + u' ';
    if (andere > 1)
        text += anzahl(andere);
    text += QStringLiteral(" Bedarf: ") + n(bedarf) + u' ';
    if (std::fabs(bedarf - vorrat) > kAbweichung)
        text += QStringLiteral("/ ") + n(vorrat) + u' ';
    if (kanban > 1)
        text += anzahl(kanban);
    text += QStringLiteral(" Auftrag: ") + n(auftrag) + u' ';
    if (std::fabs(auftrag - offen) > kAbweichung)
        text += QStringLiteral("/ ") + n(offen) + u' ';
    if (positionen > 1)
        text += anzahl(positionen);
    // Stored only after the reads have succeeded, so an exception on the way cannot put a
    // half-built line under this article.
    m.InfoArtikelIDa = artikel;
    m.InfoText = text;
    return text;
}

void ShowArtikelAuftraege(TDatenModulLager& m, const QString& artikel, int gruppe, int beleg,
                          const std::function<void()>& zeigen) {
    if (artikel.isEmpty() || !zeigen)
        return;
    Table* pos = nullptr;
    try {
        pos = &m.OpenLagerBelPos();
    } catch (const db::DbError&) {
        return;
    }
    Table& a = m.TLagerArtikel;
    // Both guards are taken before any view is changed and live until the function ends. So
    // `zeigen` must not return before the display is finished, and an exception from it still
    // restores the views.
    db::ViewGuard zeilenBlick(a);
    db::ViewGuard positionenBlick(*pos);
    if (a.isOpen()) {
        a.setMasterSource(nullptr);
        a.setIndexName(QStringLiteral("ArtikelIdx"));
        a.setRange({artikel}, {artikel});
    }
    pos->setIndexName(QStringLiteral("AuftragArtikelIdx"));
    const QVariantList schluessel = {QStringLiteral("X"), 1, artikel};
    pos->setRange(schluessel, schluessel);
    // This is the same exclusion as the skip in BuildLagerInfo, turned round: a position stays
    // only if group and document both differ.
    pos->setFilter(QStringLiteral("BelegGruppeID<>%1 and BelegID<>%2").arg(gruppe).arg(beleg));
    pos->setFiltered(true);
    zeigen();
}

}  // namespace vx::stock
