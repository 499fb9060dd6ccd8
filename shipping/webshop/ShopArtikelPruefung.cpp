/*
 * Checks the articles waiting for the shop export one by one and stops at the first that fails.
 * CheckShopArtikel restricts the cursor to the waiting ones and walks them, while pruefeArtikel
 * judges a single article. The public members running and resumePoint carry the state between
 * calls and let an event handler stop the walk.
 */
#include "shipping/webshop/ShopArtikelPruefung.h"

#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::shipping::webshop {

namespace {

constexpr int kWartet = 5;
const QString kFertig = QStringLiteral(").(");

// The first check the article fails, empty when it passes all ticked ones.
QString pruefeArtikel(db::Table& a, db::Table& links, const ShopPruefungen& p, const QDate& heute) {
    if (p.kategorie) {
        const QString ida = a.fieldByName(QStringLiteral("IDa")).asString();
        // The range is lifted again before the result is used, so links is unrestricted for the
        // next article.
        links.setRange({ida}, {ida});
        const bool hat = !links.isEmpty();
        links.cancelRange();
        if (!hat)
            return QStringLiteral("Keine Kategorie zugewiesen!");
    }
    // Applies only to an article with an offer price. The last day still counts: with today the
    // 10th, an end on the 10th passes and one on the 9th fails.
    if (p.angebotsPreis && !a.fieldByName(QStringLiteral("AktionsPreis")).isNull()) {
        const db::Field& bis = a.fieldByName(QStringLiteral("AktionBis"));
        if (bis.isNull() || bis.asDate() < heute)
            return QStringLiteral("Das Datum für das Ende der Aktion ist leer oder ungültig!");
    }
    // An article without a price is let through; the small bound stands in for a comparison of a
    // floating-point value with zero.
    if (p.grundPreis &&
        (a.fieldByName(QStringLiteral("InhaltMenge")).isNull() ||
         a.fieldByName(QStringLiteral("GrundpreisEinheit")).asInteger() < 1) &&
        a.fieldByName(QStringLiteral("VKBrutto")).asFloat() > 0.0009)
        return QStringLiteral(
            "Die Angaben zum Grundpreis sind unvollständig!\n(\"Menge des "
            "Inhalts\" und/oder \"Einheit Grundpreises\" ungültig)");
    return {};
}

}  // namespace

bool ShopArtikelPruefung::CheckShopArtikel(db::Table& a, const db::Table& kategorien,
                                           const ShopPruefungen& p, const QDate& heute) {
    db::Table& links = core::ownCursor(links_, kategorien);
    links.setIndexName(QString());
    const QString listIndex = a.indexName();
    running = true;
    a.setIndexName(QStringLiteral("ShopIdx"));
    a.setRange({kWartet}, {kWartet});
    if (resumePoint.isEmpty()) {
        ui::showInformation(
            QStringLiteral("Vor dem Export werden die Shop-Artikel, welche aktualisiert werden "
                           "müssen, überprüft.\nDie Prüfung kann jederzeit mittels [Esc] "
                           "unterbrochen werden."));
        a.first();
    } else {
        // Lands on the last article that passed, or the next one if it is gone, so that article is
        // checked once more.
        a.findNearest({kWartet, resumePoint});
    }
    while (running && !a.eof()) {
        if (processEvents)
            processEvents();
        // processEvents may have cleared running, so it is tested again before the article is
        // judged.
        if (!running)
            break;
        if (a.fieldByName(QStringLiteral("Shop")).asInteger() == 1) {
            const QString fehler = pruefeArtikel(a, links, p, heute);
            if (!fehler.isEmpty()) {
                running = false;
                ui::showError(fehler);
                break;
            }
        }
        // Set only after the article passed, and also for articles skipped because Shop is not 1.
        resumePoint = a.fieldByName(QStringLiteral("IDa")).asString();
        a.next();
    }
    // A stop returns here with range and index still set, which keeps the cursor on the article
    // concerned.
    if (!running)
        return false;
    running = false;
    resumePoint = kFertig;
    a.cancelRange();
    a.setIndexName(listIndex);
    return true;
}

}  // namespace vx::shipping::webshop
