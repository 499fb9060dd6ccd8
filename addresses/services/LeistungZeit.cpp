/*
 * Converts clock times into tenths of an hour and expands a service text line by line: a line with
 * row placeholders is repeated for the time rows, any other line just gets the employee's name.
 */
#include "addresses/services/LeistungZeit.h"

#include "core/tools/TextTools.h"

#include <QStringList>
#include <cmath>

namespace vx::addresses {

namespace {

int minuten(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return 0;
    // "8:30" gives 8 * 60 + 30 = 510. A part that is no number counts as 0, and at most two
    // characters after the colon are read.
    return text.left(colon).trimmed().toInt() * 60 + text.mid(colon + 1, 2).toInt();
}

bool hatZeilenPlatzhalter(const QString& line) {
    for (const char* p : {"#D", "#V", "#B", "#M"})
        if (line.contains(QLatin1String(p)))
            return true;
    return false;
}

}  // namespace

double ZeileBerechnen(const QString& von, const QString& bis) {
    const int m = minuten(bis) - minuten(von);
    if (m < 1)
        return 0;
    // A started six minutes counts in full: 8:00 to 9:05 is 65 minutes, 65 / 6 rounds up to 11,
    // which makes 1.1 hours.
    return std::ceil(m / 6.0) / 10;
}

QString MengeText(double menge) {
    return QString::number(menge, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString LeistungTextErsetzen(const QString& text, const ZeitZeilen& zeilen,
                             const std::optional<QString>& mitarbeiter) {
    const QString name = mitarbeiter.value_or(QStringLiteral("unbekannt"));
    QString plain = text;
    // Reduced to CR first, so that splitting at CR leaves no stray LF at the start of a line.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    QStringList out;
    for (const QString& line : plain.split(QLatin1Char('\r'))) {
        if (!hatZeilenPlatzhalter(line)) {
            QString s = line;
            core::ReplaceAllText(s, QStringLiteral("#N"), name);
            out << s;
            continue;
        }
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const ZeitZeile& z = zeilen[i];
            // Row 1 passes even without a quantity, so a placeholder line does not vanish from the
            // text.
            if (i > 0 && z.menge <= 0.0009)
                continue;
            QString s = line;
            core::ReplaceAllText(s, QStringLiteral("#D"), z.datum);
            core::ReplaceAllText(s, QStringLiteral("#V"), z.von);
            core::ReplaceAllText(s, QStringLiteral("#B"), z.bis);
            core::ReplaceAllText(s, QStringLiteral("#M"), MengeText(z.menge));
            core::ReplaceAllText(s, QStringLiteral("#N"), name);
            out << s;
        }
    }
    return out.join(QStringLiteral("\r\n"));
}

}  // namespace vx::addresses
