/*
 * Opens the shared table of rounding bands for editing and checks a band before it is saved. The
 * checks keep the order rest below divisor below limit, on which the step arithmetic of
 * PreisRundung builds. A failed check comes back as a message with the field to focus, and the
 * caller decides how to show it.
 */
#include "articles/mass/PreisRundungTabelle.h"

#include "core/datamodule/TDatenModul.h"
#include "core/schema/CreateActions.h"
#include "core/tools/NumberText.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

const QString kTabelle = QStringLiteral("PreisRundung");

QString quoted(const char* text) {
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

// An empty field stays empty, as the checks and the rounding tell empty from zero.
void runden(db::Field& f, int decimals) {
    if (!f.isNull())
        f.setValue(core::RundeWert(decimals, f.asFloat()));
}

}  // namespace

std::unique_ptr<db::Table> PreisRundungOeffnen(TDatenModul& dm) {
    db::Database& database = *dm.database();
    const QString folder = dm.programDir();
    // Creation has to come before the open below, which needs the table to be there. An existing
    // table is left as it is.
    if (!database.tableExists(folder, kTabelle) && dm.createActions())
        dm.createActions()->run(u"CreateTPreisRundung");
    auto t = std::make_unique<db::Table>(database, QStringLiteral("TPreisRundung"));
    t->setFolder(folder);
    t->setTableName(kTabelle);
    t->open();
    const struct {
        const char* field;
        const char* caption;
        const char* format;
    } columns[] = {{"PreisBis", "bis Preis", "#,###,##0.00"},
                   {"Teiler", "Teiler", "#,###,##0.00"},
                   {"RestRundenAuf", "Rest runden auf", "#,###,##0.00"},
                   {"MaximalAbrungen", "max. abrunden", "#,###,##0.00 %"}};
    for (const auto& c : columns) {
        db::Field& f = t->fieldByName(QString::fromLatin1(c.field));
        f.setDisplayLabel(QString::fromUtf8(c.caption));
        f.setDisplayFormat(QString::fromLatin1(c.format));
    }
    // Set on this cursor only, so every caller that posts through it gets the same handling of a
    // refused save.
    t->onPostError = &TDatenModul::TAnredenPostError;
    return t;
}

std::optional<RundungsFehler> PreisRundungPruefen(db::Table& band, int waehrungDezimalen) {
    db::Field& bis = band.fieldByName(QStringLiteral("PreisBis"));
    db::Field& teiler = band.fieldByName(QStringLiteral("Teiler"));
    db::Field& rest = band.fieldByName(QStringLiteral("RestRundenAuf"));
    // Rounding comes first so that the checks see the values that will be stored: at two decimals,
    // limit 10.004 and divisor 10.001 both become 10.00 and are refused. It writes to the fields,
    // so the band must be in edit mode.
    for (db::Field* f : {&bis, &teiler, &rest})
        runden(*f, waehrungDezimalen);
    runden(band.fieldByName(QStringLiteral("MaximalAbrungen")), 2);
    // Checked before the comparison below, which means nothing without a limit.
    if (bis.isNull())
        return RundungsFehler{quoted("Preis bis") + QStringLiteral(" muss einen Wert haben!"),
                              bis.fieldName()};
    // Written as a negated "greater", so equal values are refused too.
    if (!(bis.asFloat() > teiler.asFloat()))
        return RundungsFehler{QStringLiteral("Der ") + quoted("Teiler") +
                                  QStringLiteral(" muss kleiner als der Werte für ") +
                                  quoted("Preis bis") + QStringLiteral(" sein!"),
                              teiler.fieldName()};
    // A rest as large as the divisor would land on the next step: with divisor 1.00, 0.95 passes
    // and 1.00 does not. Without a divisor the rest is not checked, since PreisRundung then only
    // cuts the price.
    if (!teiler.isNull() && !(teiler.asFloat() > rest.asFloat()))
        return RundungsFehler{quoted("Rest runden auf") + QStringLiteral(" muss kleiner als der ") +
                                  quoted("Teiler") + QStringLiteral(" sein!"),
                              rest.fieldName()};
    return std::nullopt;
}

}  // namespace vx::articles
