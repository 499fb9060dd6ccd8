/*
 * Splits an article text into sections opened by "^" lines and walks a caller through them, one
 * per step. Vorbereiten stores the text and the codes barred for the document group, beginnen
 * resets rest_ and ergebnis_, and ja or nein then move on through naechster. rest_ shrinks with
 * each step while text_ stays whole, so the walk can be started again.
 */
#include "document_editor/ArtikelTextAuswahl.h"

#include "core/tools/MarkedText.h"

#include <QStringList>
#include <cstdlib>

namespace vx::beleg {

namespace {

const QChar kMarke = QLatin1Char('^');

// A line that opens a section: "^", a code other than "+", maybe text.
bool oeffnet(const QString& zeile) {
    return zeile.size() > 1 && zeile[0] == kMarke && zeile[1] != QLatin1Char('+');
}

// Takes the first line off `rest`; a line ends with CR LF, CR or LF.
QString zeileNehmen(QString& rest) {
    // CR LF must go as one line end, or an additional empty line would appear: "a\r\nb" gives "a"
    // and leaves "b". The qMin covers a last line without a line end.
    qsizetype i = 0;
    while (i < rest.size() && rest[i] != QLatin1Char('\r') && rest[i] != QLatin1Char('\n'))
        ++i;
    const QString zeile = rest.left(i);
    if (i < rest.size() && rest[i] == QLatin1Char('\r') && i + 1 < rest.size() &&
        rest[i + 1] == QLatin1Char('\n'))
        ++i;
    rest.remove(0, qMin(i + 1, rest.size()));
    return zeile;
}

}  // namespace

QString ArtikelTextOhneBereiche(int gruppe) {
    // The sign of the group is ignored: -2 bars the same codes as 2.
    switch (std::abs(gruppe)) {
        case 1:
            return QStringLiteral("AILRT");
        case 2:
            return QStringLiteral("ILRT");
        case 3:
            return QStringLiteral("ILR");
        default:
            return QStringLiteral("IR");
    }
}

QString ArtikelTextKennungen(const QString& text) {
    QString kennungen;
    if (!text.contains(kMarke))
        return kennungen;
    QString rest = text;
    while (!rest.isEmpty()) {
        const QString zeile = zeileNehmen(rest);
        if (oeffnet(zeile) && !kennungen.contains(zeile[1]))
            kennungen += zeile[1];
    }
    return kennungen;
}

// True does not promise an offer: when each code found is barred for the group, beginnen still
// returns nullopt.
bool ArtikelTextAuswahl::Vorbereiten(const QString& text, int gruppe) {
    text_ = text;
    kennungen_ = ArtikelTextKennungen(text);
    ohne_ = ArtikelTextOhneBereiche(gruppe);
    return !kennungen_.isEmpty();
}

std::optional<ArtikelTextBereich> ArtikelTextAuswahl::beginnen() {
    ergebnis_.clear();
    rest_ = text_;
    return naechster();
}

std::optional<ArtikelTextBereich> ArtikelTextAuswahl::ja(const QString& text) {
    if (!ergebnis_.isEmpty())
        ergebnis_ += QLatin1Char('\n');
    ergebnis_ += text;
    return naechster();
}

std::optional<ArtikelTextBereich> ArtikelTextAuswahl::nein() {
    return naechster();
}

void ArtikelTextAuswahl::nurKennung(QChar kennung) {
    ergebnis_ =
        core::PickTextVariant(text_, kennung).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Barred sections are skipped with their lines. Once a section is open, any line starting with "^"
// ends it and stays in rest_ for the next call. "^B Hallo\nWelt\n^C x" yields B with
// "Hallo\nWelt".
std::optional<ArtikelTextBereich> ArtikelTextAuswahl::naechster() {
    if (!rest_.contains(kMarke)) {
        rest_.clear();
        return std::nullopt;
    }
    std::optional<ArtikelTextBereich> bereich;
    QStringList zeilen;
    bool leereErste = false;
    while (!rest_.isEmpty() && !(bereich && rest_.startsWith(kMarke))) {
        const QString zeile = zeileNehmen(rest_);
        if (bereich) {
            zeilen << zeile;
        } else if (oeffnet(zeile) && !ohne_.contains(zeile[1])) {
            bereich = ArtikelTextBereich{zeile[1], {}};
            const QString erste = zeile.mid(2).trimmed();
            // "+" stands for an empty first line.
            leereErste = erste == QLatin1String("+");
            if (!leereErste && !erste.isEmpty())
                zeilen << erste;
        }
    }
    // "^B+" followed by "Welt" gives "\nWelt", plain "^B" just "Welt".
    if (bereich)
        bereich->text = (leereErste ? QStringLiteral("\n") : QString()) + zeilen.join(u'\n');
    // An empty section ends the walk only at the end of the text; earlier ones are still offered.
    if ((!bereich || bereich->text.isEmpty()) && rest_.isEmpty())
        return std::nullopt;
    return bereich;
}

}  // namespace vx::beleg
