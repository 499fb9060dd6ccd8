// Article texts per language into the general language table.
#include "updater/ArticleTexts.h"

#include "updater/UpdaterSql.h"

#include "platform/db/Database.h"

#include <set>
#include <tuple>

namespace vx::updater {

// Copies row by row through one prepared insert. The column, placeholder and value lists are built
// in the same order, and that order is all that ties a value to its column.
QStringList moveArticleTexts(db::Database& db, const QString& articles, const QString& data,
                             int clientId, const db::TableDef& languages) {
    const QString source = QStringLiteral("ArtikelSprachen");
    const QString target = QStringLiteral("Sprachen");
    QStringList lines;
    const UpdaterSql sql(db.handle());
    if (!db.tableExists(data, target))
        db.createTable(data, languages);
    // Both descriptions are dereferenced unchecked: the old table has to exist, and the language
    // table does after the step above.
    const db::TableDef old = *db.describe(articles, source);
    const db::TableDef lang = *db.describe(data, target);
    const QString to = UpdaterSql::qualified(db.storeOf(data, false), lang.name);
    // Clears both signs, for client 7 the rows of 7 and -7, so that the inserts below meet none of
    // the client's earlier article rows. Rows with another Table value stay.
    sql.exec(QStringLiteral("DELETE FROM %1 WHERE \"Table\" = 20 AND MandantID IN (?, ?)").arg(to),
             {clientId, -clientId});
    // Fields of the same name come along; the key and the text are set below.
    const QStringList set{QStringLiteral("MandantID"), QStringLiteral("Table"),
                          QStringLiteral("IDa"), QStringLiteral("SpracheIDa"),
                          QStringLiteral("Sprachtext")};
    QStringList cols, read, marks;
    for (const QString& f : set) {
        cols << UpdaterSql::quoted(f);
        marks << QStringLiteral("?");
    }
    // These four take positions 0 to 3 of each row read; the callback relies on that.
    read << QStringLiteral("ArtikelIDa") << QStringLiteral("Code") << QStringLiteral("IDa")
         << QStringLiteral("Bezeichnung");
    for (const db::FieldDef& f : lang.fields) {
        // Compared without case, because SQLite column names ignore case and naming a column twice
        // would break the insert.
        if (set.contains(f.name, Qt::CaseInsensitive) || old.fieldIndex(f.name) < 0)
            continue;
        cols << UpdaterSql::quoted(f.name);
        read << f.name;
        marks << QStringLiteral("?");
    }
    QStringList quotedRead;
    for (const QString& f : read)
        quotedRead << UpdaterSql::quoted(f);
    UpdaterSql::Prepared insert(db.handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(to, cols.join(u','), marks.join(u',')));
    std::set<std::tuple<int, QString, QString>> keys;
    // The order decides which duplicate wins. Codes 1 and 3 both map to the positive client
    // number, so for the same article and language the row with code 1 is kept and the one with
    // code 3 is logged.
    sql.each(QStringLiteral("SELECT %1 FROM %2 ORDER BY ArtikelIDa, Code, IDa")
                 .arg(quotedRead.join(u','),
                      UpdaterSql::qualified(db.storeOf(articles, false), old.name)),
             {}, [&](const std::vector<QVariant>& r) {
                 const int mandant = r[1].toInt() == 2 ? -clientId : clientId;
                 if (!keys.emplace(mandant, r[0].toString(), r[2].toString()).second) {
                     lines << QStringLiteral("Mandant ") + QString::number(clientId) +
                                  QStringLiteral(": Sprachtext zu Artikel \"") + r[0].toString() +
                                  QStringLiteral("\", Sprache \"") + r[2].toString() +
                                  QStringLiteral("\" mit Code ") + r[1].toString() +
                                  QStringLiteral(" doppelt, nicht übernommen");
                     return;
                 }
                 // Five values for the five fixed columns; the shared fields follow from position
                 // 4 on, in the order they were added above.
                 QVariantList values{mandant, 20, r[0], r[2], r[3]};
                 for (size_t i = 4; i < r.size(); ++i)
                     values << r[i];
                 insert.run(values);
             });
    // Only after the last row is read, since the select runs on this table.
    db.dropTable(articles, old.name);
    return lines;
}

}  // namespace vx::updater
