/*
 * Pure text rules for knowledge base entries: splitting a keyword line, proposing one from a
 * headline, and composing the source text. Nothing is stored here, and the table form only reads
 * the current record.
 */
#include "calendar/knowledge/KnowledgeTexts.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::calendar::knowledge {

QStringList SchlagwortWoerter(const QString& line) {
    QStringList out;
    // "Rot, Blau" gives "Rot," and "Blau", the comma staying with its word.
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << word.left(kSuchtextLaenge);
    return out;
}

QString SchlagwortVorschlag(const QString& headline) {
    QString out;
    out.reserve(headline.size());
    // "CD-ROM: Neu/Alt" becomes "CDROM NeuAlt": the colon turns into a blank, and the blank after
    // it is dropped.
    for (const QChar c : headline) {
        if (c == u'-' || c == u'/')
            continue;
        const QChar put = (c == u'"' || c == u',' || c == u':' || c == u';') ? QChar(u' ') : c;
        // One blank of a run; the first character may be one.
        if (put == u' ' && !out.isEmpty() && out.back() == u' ')
            continue;
        out += put;
    }
    // A lone blank is kept, so a headline of ":;" gives one blank rather than an empty text.
    if (out.size() > 1 && out.back() == u' ')
        out.chop(1);
    return out;
}

QString QuelleText(const QVariant& quelle, const QVariant& ausgabe, const QVariant& seite,
                   bool mitSeite) {
    // A null code adds nothing, but the parts after it keep their separators: issue 12/05 alone
    // gives " - 12/05".
    QString text = quelle.isNull() ? QString() : quelle.toString();
    if (!ausgabe.isNull())
        text += QStringLiteral(" - ") + ausgabe.toString();
    if (mitSeite && !seite.isNull())
        text += QStringLiteral(" S.") + seite.toString();
    return text;
}

QString QuelleText(db::Table& t, bool mitSeite) {
    const auto value = [&t](const char* name) {
        const db::Field& f = t.fieldByName(name);
        return f.isNull() ? QVariant() : f.value();
    };
    return QuelleText(value("QuelleIDa"), value("Ausgabe"), value("Seite"), mitSeite);
}

}  // namespace vx::calendar::knowledge
