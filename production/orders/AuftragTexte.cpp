/*
 * Reads and replaces single parts of a three-part text by searching for the first two separators.
 */
#include "production/orders/AuftragTexte.h"

namespace vx::production {

QString AuftragTextTeil(const QString& texte, int teil) {
    const QChar trenner(kAuftragTextTrenner);
    const qsizetype p = texte.indexOf(trenner);
    if (p < 0)
        return {};
    if (teil == 1)
        return texte.left(p);
    const QString rest = texte.mid(p + 1);
    const qsizetype q = rest.indexOf(trenner);
    if (q < 0)
        return {};
    // Only the first two separators divide the text, so any further one stays inside part 3.
    return teil == 2 ? rest.left(q) : rest.mid(q + 1);
}

QString AuftragTexteMitTeil(const QString& texte, int teil, const QString& text) {
    const QChar trenner(kAuftragTextTrenner);
    QString teile[3];
    const qsizetype p = texte.indexOf(trenner);
    if (p < 0) {
        teile[2] = texte;
    } else {
        teile[0] = texte.left(p);
        const QString rest = texte.mid(p + 1);
        const qsizetype q = rest.indexOf(trenner);
        // With a single separator the text before it is part 1 and the remainder part 3, leaving
        // part 2 empty.
        if (q < 0) {
            teile[2] = rest;
        } else {
            teile[1] = rest.left(q);
            teile[2] = rest.mid(q + 1);
        }
    }
    teile[teil >= 1 && teil <= 3 ? teil - 1 : 2] = text;
    // Both separators are written even around empty parts: "abc" with part 1 set to "x" becomes x,
    // separator, separator, abc.
    return teile[0] + trenner + teile[1] + trenner + teile[2];
}

}  // namespace vx::production
