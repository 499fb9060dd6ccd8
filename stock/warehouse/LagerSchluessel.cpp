/*
 * Pads, compares and counts up the three-character keys that name shelves, levels and places. Keys
 * are padded before they are compared or incremented, so that plain string order follows counting
 * order. A range is checked with bereichFehler first; stepping through it then takes
 * naechsterSchluessel, with schluesselErschoepft asked before each result is used.
 */
#include "stock/warehouse/LagerSchluessel.h"

#include "core/tools/TextTools.h"

namespace vx::stock {

namespace {

constexpr int kTeilLaenge = 3;

// Blank and digits count alike: a key may grow to the left ("9" to "10").
bool zifferKlasse(QChar c) {
    return c == QLatin1Char(' ') || c.isDigit();
}

}  // namespace

QString lagerTeil(const QString& wert) {
    if (wert.isEmpty())
        return wert;
    // "7" becomes "  7" and "1234" becomes "234". The alignment makes "  9" sort below " 10",
    // whereas the bare "9" would sort above "10".
    return wert.size() > kTeilLaenge ? wert.right(kTeilLaenge) : wert.rightJustified(kTeilLaenge);
}

QString naechsterSchluessel(const QString& schluessel) {
    return core::IncrementTextAt(lagerTeil(schluessel), kTeilLaenge);
}

bool schluesselErschoepft(const QString& schluessel) {
    return schluessel.startsWith(QLatin1Char('>'));
}

QStringList bereichFehler(const QString& von, const QString& bis, const QString& name) {
    const QString l = lagerTeil(von.trimmed());
    const QString u = lagerTeil(bis.trimmed());
    if (l.isEmpty() || u.isEmpty())
        return {QStringLiteral("Angaben für ") + name + QStringLiteral(" unvollständig!")};
    if (u < l)
        return {QStringLiteral("Der obere Grenzwert für ") + name +
                QStringLiteral(" ist kleiner als der untere!")};
    QStringList fehler;
    for (qsizetype i = 0; i < l.size(); ++i) {
        const bool jenseits = i >= u.size();
        if (!jenseits && l[i] == u[i])
            continue;
        // One text is added per differing position: " 12" to " AB" gives it twice, while "  9" to
        // " 10" passes because a blank and a digit are one class.
        if (zifferKlasse(l[i]) != (!jenseits && zifferKlasse(u[i])))
            fehler << QStringLiteral("Ziffern und Buchstaben müssen innerhalb der Grenzen für ") +
                          name +
                          QStringLiteral(
                              " gleich verteilt sein, d.h. steht an einer Positionen der unteren "
                              "Grenze eine Ziffer, muß an gleicher Stelle der oberen grenze auch "
                              "eine Ziffer stehen!\nNach vorne wird immer nummerisch übertragen, "
                              "d.h. es folgt 7,8,9,10 und A,B..X,Y,Z,1A.");
    }
    return fehler;
}

int platzNummer(const QString& platz) {
    QString ziffern;
    // Digits are collected across letters: " 12C" gives 12 and "A1B2" gives 12 too. No digits, or
    // a number too large for int, ends as 0.
    for (const QChar c : platz.trimmed())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffern += c;
    bool ok = false;
    const int n = ziffern.toInt(&ok);
    return ok ? n : 0;
}

QString unterPlatz(const QString& basis, int n) {
    // With n = 2 the basis "7" becomes "7B". The result is not padded; a caller that needs a
    // stored key passes it through lagerTeil.
    return basis + QChar(u'A' + n - 1);
}

QString fehlerCode(int n) {
    return QStringLiteral("\nFehler E") + QString::number(n + 100);
}

}  // namespace vx::stock
