/*
 * Rewrites SQL text for the server by scanning it, without parsing it. fragmentText swaps dialect
 * words by pattern and keeps every ? in place, while statementText numbers the placeholders. A
 * fragment has to go through the first before the second, since its patterns look for a literal ?
 * and would miss $1.
 */
#include "platform/db/postgres/PgSql.h"

#include <QRegularExpression>

namespace vx::db::pgsql {

QByteArray statementText(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 16);
    int next = 1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Up to the closing quote; a doubled quote stays inside.
            qsizetype end = i + 1;
            // A quote that is never closed runs to the end of the text, where mid() clips the
            // length and the outer loop stops.
            for (; end < sql.size(); ++end) {
                if (sql[end] == c) {
                    if (end + 1 < sql.size() && sql[end + 1] == c) {
                        ++end;
                        continue;
                    }
                    break;
                }
            }
            const QStringView body = QStringView(sql).mid(i, end - i + 1);
            out += c == u'"' ? body.toString().toLower() : body.toString();
            i = end;
        } else if (c == u'?') {
            out += u'$' + QString::number(next++);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

QString fragmentText(const QString& fragment) {
    static const QRegularExpression isNot(QStringLiteral("\\bIS NOT \\?"));
    static const QRegularExpression is(QStringLiteral("\\bIS \\?"));
    // The end condition is a lookahead and consumes nothing, so in "1 AND 0" the AND that ends the
    // first match can still introduce the second.
    static const QRegularExpression truth(
        QStringLiteral("(^|\\(|AND |OR |NOT )([01])(?=\\)|$| AND| OR)"));
    QString out = fragment;
    out.replace(QStringLiteral("COLLATE BINARY"),
                QStringLiteral("COLLATE ") + QLatin1String(kExact));
    out.replace(isNot, QStringLiteral("IS DISTINCT FROM ?"));
    out.replace(is, QStringLiteral("IS NOT DISTINCT FROM ?"));
    QString result;
    qsizetype last = 0;
    for (auto it = truth.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(out).mid(last, m.capturedStart(2) - last);
        result += m.captured(2) == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        last = m.capturedEnd(2);
    }
    result += QStringView(out).mid(last);
    return result;
}

}  // namespace vx::db::pgsql
