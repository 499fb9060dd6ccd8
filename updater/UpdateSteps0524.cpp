// The price rounding bands taken from Velmarix.ini into their table, and the price rules
// rebuilt with fixed amounts apart from their factors.
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/TableRebuild.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"

#include "core/settings/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QDir>

namespace vx::updater {

namespace {

// Converts in two stages. takeRoundingBands reads the bands from the ini file and writes them to a
// freshly created PreisRundung in the program store; after that the price rules of each article
// folder are rebuilt, with convertPriceRule called for each row. The bands come first, and if they
// fail or are cancelled the price rules are not touched. The stages use separate units, so a later
// failure among the rules does not take back the bands.
const QString kRundung = QStringLiteral("Rundung");

// A decimal of [Rundung], with a comma or a point; empty or unreadable: `def`.
double roundingValue(const core::IniFile& ini, const QString& key, double def) {
    const std::optional<QString> text = ini.value(kRundung, key);
    if (!text || text->isEmpty())
        return def;
    bool ok = false;
    // Works on a copy because replace changes the string in place. "1,5" is read as 1.5, while
    // "1.234,50" becomes "1.234.50", which is no number, and so gives the default.
    const double v = QString(*text).replace(u',', u'.').toDouble(&ok);
    return ok ? v : def;
}

struct Band {
    double bis = 0;
    // Variants rather than doubles, so that the first band can leave these three empty.
    QVariant teiler, rest, maximal;
};

std::vector<Band> roundingBands(const QString& programFolder) {
    core::IniFile ini;
    ini.load(QDir(programFolder).filePath(QStringLiteral("Velmarix.ini")));
    std::vector<Band> out;
    // Without Wert0 the start is 1.0 and the first band reaches to 0.99 with no rounding values.
    // Wert0=0 gives no such band. The limit 0.009 separates zero from one hundredth without an
    // exact comparison of doubles.
    const double start = roundingValue(ini, QStringLiteral("Wert0"), 1.0);
    if (start > 0.009)
        out.push_back({start - 0.01, {}, {}, {}});
    for (int n = 1; n <= 6; ++n) {
        const QString k = QString::number(n);
        // The last band has a fixed upper limit and Wert6 is never read, but its other three
        // values must still be present.
        const double bis = n == 6 ? 10000000.0 : roundingValue(ini, QStringLiteral("Wert") + k, 0);
        const double teiler = roundingValue(ini, QStringLiteral("Teiler") + k, 0);
        const double rest = roundingValue(ini, QStringLiteral("Runden") + k, 0);
        const double maximal = roundingValue(ini, QStringLiteral("Abrunden") + k, 0);
        // A band needs all four values. With Wert2=50 and Teiler2=10 but no Runden2, rest is 0 and
        // band 2 is left out; the loop still goes on to band 3.
        if (bis > 0.009 && teiler > 0.009 && rest > 0.009 && maximal > 0.009)
            out.push_back({RoundUpdaterValue(2, bis), RoundUpdaterValue(2, teiler),
                           RoundUpdaterValue(2, rest), RoundUpdaterValue(2, maximal)});
    }
    return out;
}

// The bands as one unit of the program store; false after the error was reported.
bool takeRoundingBands(StepRun& run) {
    UpdaterContext& ctx = run.context();
    db::Database& db = *ctx.database();
    const QString folder = ctx.programFolder();
    const QString table = QStringLiteral("PreisRundung");
    try {
        // File and layout are read before the unit, so the old table is dropped only once its
        // replacement is known.
        const std::vector<Band> bands = roundingBands(folder);
        const db::TableDef def = tableBuilder(table, builderSwitches(folder));
        const auto unit = run.runUnit(db::Database::cleanFolder(folder), table, {folder}, [&] {
            // Existing rows are not carried over: the ini file alone decides the new content. That
            // is why a plain drop and create is enough here, without replaceTable.
            if (db.tableExists(folder, table))
                db.dropTable(folder, table);
            db.createTable(folder, def);
            // Prepared after createTable because the statement names the new table. The column
            // order must match the values passed to run.
            UpdaterSql::Prepared insert(
                db.handle(), QStringLiteral("INSERT INTO %1 (PreisBis, Teiler, RestRundenAuf, "
                                            "MaximalAbrungen) VALUES (?, ?, ?, ?)")
                                 .arg(UpdaterSql::qualified(ctx.programStore(), table)));
            for (const Band& b : bands)
                insert.run({b.bis, b.teiler, b.rest, b.maximal});
        });
        if (unit == StepRun::Unit::Cancelled)
            return false;
    } catch (const db::DbError&) {
        run.LogUpdateError(
            QStringLiteral(
                "Die Rundungswerte für die Preisfindung konnten nicht übernommen werden!"),
            {});
        return false;
    }
    run.log(QStringLiteral("Rundungswerte für Preisfindung übernommen"));
    return true;
}

void moveAmount(CopyRow& r, const QString& basis, int code, const QString& faktor,
                const QString& betrag) {
    // Reads from the old row, so earlier changes to the new one do not matter. With BasisNetto 4
    // and FaktorNetto 12.5, BetragNetto becomes 12.5 and FaktorNetto empty; with BasisNetto 3 both
    // stay as copied. An already emptied factor returns early, so a repeated conversion keeps the
    // amount.
    const QVariant f = r.old(faktor);
    if (r.old(basis).isNull() || r.old(basis).toInt() != code || f.isNull())
        return;
    r[betrag] = f;
    r[faktor] = QVariant();
}

void convertPriceRule(CopyRow& r) {
    r[QStringLiteral("Checked")] = false;
    // The code that marks a fixed amount differs: 4 for the net and gross basis, 5 for the
    // numbered ones below.
    moveAmount(r, QStringLiteral("BasisNetto"), 4, QStringLiteral("FaktorNetto"),
               QStringLiteral("BetragNetto"));
    moveAmount(r, QStringLiteral("BasisBrutto"), 4, QStringLiteral("FaktorBrutto"),
               QStringLiteral("BetragBrutto"));
    for (int n = 1; n <= 5; ++n) {
        const QString k = QString::number(n);
        moveAmount(r, QStringLiteral("Basis") + k, 5, QStringLiteral("Faktor") + k,
                   QStringLiteral("Betrag") + k);
    }
}

}  // namespace

bool UpdateTo20524(StepRun& run) {
    run.announce();
    run.setProgress(0, 0);
    if (!takeRoundingBands(run))
        return false;
    UpdaterContext& ctx = run.context();
    // Built once from the program folder's settings and used for each location.
    const db::TableDef final =
        tableBuilder(QStringLiteral("Preisfindung"), builderSwitches(ctx.programFolder()));
    // Every location reached by a client is converted, shared article folders too.
    return run.forEachClient(
        QStringLiteral("Preisfindung"),
        [](const core::MandantVerzeichnisse& v) { return v.articleFolder(); },
        [&](const UpdaterClient& c, const QString& folder) {
            db::Database& db = *ctx.database();
            const auto unit = run.runUnit(
                db::Database::cleanFolder(folder), QStringLiteral("Preisfindung"), {folder}, [&] {
                    replaceTable(
                        db, folder, QStringLiteral("Preisfindung"), final, convertPriceRule,
                        QStringLiteral("PFNeu"),
                        {QStringLiteral("Fehler beim Löschen der Preisfindung-Altdateien"),
                         QStringLiteral("Fehler beim Umbenennen der Preisfindung-Neudateien")});
                });
            if (unit == StepRun::Unit::Cancelled)
                return StepRun::ClientResult{};
            return StepRun::ClientResult{true,
                                         {QStringLiteral("Mandant ") + QString::number(c.id) +
                                          QStringLiteral(": Preisfindung ok")}};
        },
        false);
}

}  // namespace vx::updater
