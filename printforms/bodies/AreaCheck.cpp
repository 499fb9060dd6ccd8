/*
 * Maps a form type and its number of areas to an error text, or to an empty string when the count
 * fits. The rules come in three shapes: an exact count, a minimum, and a base count plus three
 * areas for each sublist. The function only computes the text; showing it and stopping the run is
 * left to checkAreas.
 */
#include "printforms/bodies/AreaCheck.h"

namespace vx::printforms {

namespace {

// Turns a passed condition into an empty string, which callers read as "no error". The texts hold
// umlauts and are therefore decoded as UTF-8.
QString unless(bool ok, const char* message) {
    return ok ? QString() : QString::fromUtf8(message);
}

}  // namespace

QString areaCheckMessage(int typ, int n, bool sorvanta, bool pseudoAktion) {
    switch (typ) {
        case 2:
            return unless(n >= 12, "Mahnungsformular unvollständig, zu wenige Bereiche!");
        case 3:
            // Must come before the remainder test: with n = 2, (n - 5) % 3 is -3 % 3 = 0, and a
            // form that is too small would pass.
            if (n < 5)
                return QString::fromUtf8("Listenformular unvollständig, zu wenige Bereiche!");
            // 5, 8 and 11 areas pass, for none, one and two sublists; 6 or 7 leave a sublist
            // incomplete.
            return unless((n - 5) % 3 == 0, "Jede Unterliste muß aus drei Bereichen bestehen!");
        case 4:
        case 8:
            return unless(n == 1, "Ausdrucke haben keine Bereiche!");
        case 11:
            return unless(n == 5, "Das Rechnungsausgangsbuch muß 5 Bereiche haben!");
        case 18:
            return unless(n == 1, "Kalenderblätter haben keine Bereiche!");
        case 19:
            return unless(n == 5, "Das Rechnungseingangsbuch muß 5 Bereiche haben!");
        case 20:
            // The same counts as for type 3, but one text covers both a short form and an
            // incomplete sublist.
            return unless(n >= 5 && (n - 5) % 3 == 0,
                          "Ein Report braucht fünf Bereiche zzgl. drei je Unterliste!");
        case 22:
            return unless(n == 7,
                          "Formulare für Zahlungseingang-Fibu-Storno müssen sieben Bereiche "
                          "haben!");
        case 23:
            return unless(n == 9, "Das Artikel-Umsatzformular muß 9 Bereiche haben!");
        case 24: {
            // 6 areas, or 9 with the pseudo article; the message names whichever number applies.
            const int required = 6 + (pseudoAktion ? 3 : 0);
            if (n == required)
                return {};
            return QStringLiteral("Das Formular für den WebShop-Export der Artikel muss ") +
                   QString::number(required) + QStringLiteral(" Bereiche haben!");
        }
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
            return unless(n >= 6, "Formular unvollständig, zu wenige Bereiche (6)!");
        case 31:
            return unless(n == 2,
                          "Das Formular zum Export der WebShop-Kategorien muss zwei Bereiche "
                          "haben!");
        case 1:
            return unless(n >= 6, "Belegformular unvollständig, zu wenige Bereiche!");
        case 5:
            // The extra areas are needed because the Sorvanta job bag also prints areas 2 and 3;
            // otherwise it prints area 1 alone.
            if (sorvanta)
                return unless(n == 3,
                              "Taschen in Sorvanta benötigen drei Bereiche, einen für "
                              "die Sorten!");
            return unless(n == 1, "Taschen haben keine Bereiche!");
        case 6:
            return unless(n >= 14, "Formular unvollständig, zu wenige Bereiche (13)!");
        case 7:
            return unless(n >= 8, "Nachkalkulation unvollständig, zu wenige Bereiche!");
        case 9:
            return unless(n >= 5, "Briefformular unvollständig, zu wenige Bereiche!");
        case 10:
            if (n < 18)
                return QString::fromUtf8(
                    "Formular für Auftrags-Status unvollständig, zu wenige Bereiche (Soll 18)!");
            // 18, 21 and 24 pass; the check above keeps the difference from going negative.
            return unless((n - 18) % 3 == 0, "Jede Unterliste muß aus drei Bereichen bestehen!");
        case 12:
            return unless(n == 5, "Der Objekt-Status muß 5 Bereiche haben!");
        case 14:
            return unless(n == 8, "Die Leistungs-Abrechnung braucht 8 Bereiche!");
        case 15:
            return unless(n == 9, "Der Gesamtverteiler braucht 9 Bereiche!");
        case 16:
            return unless(n == 5, "Der Einzelverteiler braucht 5 Bereiche!");
        case 17:
            return unless(n == 5, "Der Verteiler-Lieferschein braucht 5 Bereiche!");
        case 25:
            return unless(n >= 9, "Formular unvollständig, zu wenige Bereiche (9)!");
        default:
            return {};
    }
}

}  // namespace vx::printforms
