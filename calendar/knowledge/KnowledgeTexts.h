#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vx::db {
class Table;
}

namespace vx::calendar::knowledge {

// The longest keyword the index keeps; a longer word is cut.
inline constexpr int kSuchtextLaenge = 20;

// The keywords of a keyword line in their order, as the index keeps them: only the blank
// separates words (commas and other signs belong to the word), runs of blanks give none, a
// twice-named word stays twice, each cut to 20 characters.
QStringList SchlagwortWoerter(const QString& line);

// The keyword line proposed from a headline: hyphens and slashes go (their parts join), double
// quotes, commas, colons and semicolons become blanks, a run of blanks becomes one, and a blank
// at the end goes.
QString SchlagwortVorschlag(const QString& headline);

// The source of an entry: its code, " - " and the issue when there is one, and " S." with the
// page when asked for and there is one ("CT - 12/05 S.112").
QString QuelleText(const QVariant& quelle, const QVariant& ausgabe, const QVariant& seite,
                   bool mitSeite);
// The same of the current record of a table in the knowledge base's layout.
QString QuelleText(db::Table& t, bool mitSeite);

}  // namespace vx::calendar::knowledge
