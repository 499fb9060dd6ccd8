/*
 * Builds the questions and messages for the article list's commands from plain values, with no
 * access to data or windows; in two of them an empty result means there is nothing to say.
 */
#include "articles/list/ListCommandTexts.h"

namespace vx::articles {

// Types 5 to 8 get a question, for example 5 gives "Sie wollen zu einem Set-Artikel einen
// Lieferanten eintragen?". Other types return an empty string, so no question is needed.
QString LieferantFrage(int artikelTyp) {
    QString art;
    switch (artikelTyp) {
        case 5:
            art = QStringLiteral("einem Set-Artikel");
            break;
        case 6:
            art = QStringLiteral("einer Dienstleistung");
            break;
        case 7:
        case 8:
            art = QStringLiteral("einer Textposition");
            break;
        default:
            return {};
    }
    return QStringLiteral("Sie wollen zu ") + art + QStringLiteral(" einen Lieferanten eintragen?");
}

// An empty result means the copy may go ahead. Equal numbers are caught first; after that 4711 and
// 4712 pass, while 4711 and 471 fail on length.
QString SetKopieFehler(const QString& aktuell, const QString& gemerkt) {
    if (aktuell == gemerkt)
        return QStringLiteral("Sie befinden sich auf dem gemerkten Artikel.");
    // The copy job swaps the numbers character by character.
    if (aktuell.size() != gemerkt.size())
        return QStringLiteral("Die Nummern der beiden Artikel müssen die gleiche Länge haben!");
    return {};
}

QString SetKopieFrage(const QString& gemerkt) {
    return QStringLiteral(
               "Möchten Sie zum aktuellen Artikel die gleichen Set-Artikel und Elemente "
               "anlegen,\rwie sie für den Artikel \"") +
           gemerkt + QStringLiteral("\" definiert sind?");
}

// The singular is for exactly 1; 0 gives "0 Elemente gemerkt".
QString GemerktHinweis(int anzahl) {
    if (anzahl == 1)
        return QStringLiteral("Ein Element gemerkt");
    return QString::number(anzahl) + QStringLiteral(" Elemente gemerkt");
}

QString EtikettFormularFehlt(const QString& key) {
    return QStringLiteral("Formular \"") + key +
           QStringLiteral("\" für artikelspezifisches Etikett nicht gefunden!");
}

}  // namespace vx::articles
