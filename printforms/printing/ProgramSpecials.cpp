/*
 * Computes single values for forms from the client data, the settings and the article, assembly,
 * address and dunning tables. The functions share no state and work on the records the passed
 * tables stand on. Where one has to search for another record by cursor, it opens a cursor of its
 * own, so the caller's position is kept.
 */
#include "printforms/printing/ProgramSpecials.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <utility>

namespace vx::printforms {

QString stockTakingDateText(const TDatenModul& dm) {
    const QDate day = dm.Mandant.InventurDatum;
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

bool actionPriceValid(db::Table& article) {
    const TDatenModulIni* ini = DatenModulIni();
    if (!ini)
        return false;
    const db::Field& price = article.fieldByName(QStringLiteral("AktionsPreis"));
    AktionsPreisFelder fields;
    // An empty price or date is not copied, so the field keeps the default of AktionsPreisFelder
    // and IsAktionsPreisValid() decides on that.
    if (!price.isNull())
        fields.AktionsPreis = price.asFloat();
    for (auto [name, value] :
         {std::pair{"AktionVon", &fields.AktionVon}, std::pair{"AktionBis", &fields.AktionBis}}) {
        const QDate day = article.fieldByName(QString::fromLatin1(name)).asDate();
        if (day.isValid())
            *value = day.startOfDay();
    }
    return ini->IsAktionsPreisValid(fields);
}

std::optional<QString> firstComponent(db::Table* article, db::Table& assemblies,
                                      db::Table& articles) {
    if (!article || !article->isOpen() || article->isEmpty() || !assemblies.isOpen())
        return std::nullopt;
    const bool set = article->fieldByName(QStringLiteral("ArtikelTyp")).asInteger() == 5;
    // Only type 5 articles and those with a positive Produktion value go on to the assembly
    // search.
    if (!set && article->fieldByName(QStringLiteral("Produktion")).asInteger() <= 0)
        return std::nullopt;
    const QString ida = article->fieldByName(QStringLiteral("IDa")).asString();
    // A cursor of its own: the editor's assembly lines stay where they are.
    const std::unique_ptr<db::Table> lines = ownCursor(assemblies);
    lines->setIndexName(QStringLiteral("ArtikelIdx"));
    lines->findNearest({ida});
    // findNearest() may stop at the next higher number when the article has no lines, so the
    // number found is compared with the one sought.
    if (lines->isEmpty() || lines->fieldByName(QStringLiteral("ArtikelIDa")).asString() != ida)
        return std::nullopt;
    const QString component = lines->fieldByName(QStringLiteral("UnterArtikelIDa")).asString();
    // A component number that is no longer in the article table counts as no component.
    if (component.isEmpty() ||
        articles.lookup(QStringLiteral("IDa"), {component}, QStringLiteral("IDa")).isEmpty())
        return std::nullopt;
    return component;
}

// Only the year of `from` is printed, so both dates must lie in the same year. March to March
// gives "3 / 2026".
QString monthRangeText(const QDate& from, const QDate& to) {
    QString text = QString::number(from.month());
    if (to.month() > from.month())
        text += QStringLiteral(" - ") + QString::number(to.month());
    return text + QStringLiteral(" / ") + QString::number(from.year());
}

// Callers must tell three results apart: std::nullopt with `missing` 0 when there is neither an
// address nor a dunning item, std::nullopt with the number when the item's address is not found,
// and an empty string when the address exists but prints no text.
std::optional<QString> dunningText(db::Table& addresses, db::Table* dunningItems, int& missing) {
    missing = 0;
    db::Table* address = &addresses;
    std::unique_ptr<db::Table> own;
    if (addresses.isEmpty()) {
        if (!dunningItems || !dunningItems->isOpen() || dunningItems->isEmpty())
            return std::nullopt;
        const int id = dunningItems->fieldByName(QStringLiteral("AdresseID")).asInteger();
        own = ownCursor(addresses);
        if (!own->locate(QStringLiteral("ID"), {id})) {
            missing = id;
            return std::nullopt;
        }
        // `own` is declared outside this block because `address` points into it until the text has
        // been read.
        address = own.get();
    }
    const QString text = address->fieldByName(QStringLiteral("MahnungsText")).asString();
    if (!address->fieldByName(QStringLiteral("MahnungsTextDruck")).asBoolean() || text.isEmpty())
        return QString();
    return text;
}

}  // namespace vx::printforms
