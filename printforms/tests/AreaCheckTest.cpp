/*
 * Checks, row by row, how many areas a form of each type must have before its body may run.
 * areaCheckMessage gets the type, the area count and two switches and returns the message for the
 * user, or an empty text when the count is right. The messages are compared word for word, so a
 * changed wording has to be changed here too.
 */
#include "printforms/bodies/AreaCheck.h"

#include <gtest/gtest.h>

using vx::printforms::areaCheckMessage;

namespace {

struct AreaCase {
    int typ;
    int areas;
    // Matters for type 5 only in these rows: three areas are refused without it and accepted with
    // it.
    bool sorvanta;
    const char* message;  // empty: the body runs
    // Set in two rows of type 24, where it raises the required count from 6 to 9. The other rows
    // leave it out.
    bool pseudoAktion = false;
};

// Most types have a row that passes and one that is refused just beside it. Types 3, 10 and 20 may
// grow by sublists of three areas: type 10 needs 18, so 19 and 20 are refused and 21 passes; type
// 3 needs 5, so 6 and 7 are refused and 8 passes. Other types take one exact count, such as 12,
// which refuses 4 and 6 alike. Types 13 and 21 run even with no area.
const AreaCase kCases[] = {
    {1, 6, false, ""},
    {1, 5, false, "Belegformular unvollständig, zu wenige Bereiche!"},
    {5, 1, false, ""},
    {5, 3, false, "Taschen haben keine Bereiche!"},
    {5, 3, true, ""},
    {5, 2, true, "Taschen in Sorvanta benötigen drei Bereiche, einen für die Sorten!"},
    {6, 14, false, ""},
    {6, 13, false, "Formular unvollständig, zu wenige Bereiche (13)!"},
    {7, 8, false, ""},
    {7, 7, false, "Nachkalkulation unvollständig, zu wenige Bereiche!"},
    {9, 5, false, ""},
    {9, 4, false, "Briefformular unvollständig, zu wenige Bereiche!"},
    {10, 18, false, ""},
    {10, 17, false, "Formular für Auftrags-Status unvollständig, zu wenige Bereiche (Soll 18)!"},
    {10, 19, false, "Jede Unterliste muß aus drei Bereichen bestehen!"},
    {10, 20, false, "Jede Unterliste muß aus drei Bereichen bestehen!"},
    {10, 21, false, ""},
    {12, 5, false, ""},
    {12, 4, false, "Der Objekt-Status muß 5 Bereiche haben!"},
    {12, 6, false, "Der Objekt-Status muß 5 Bereiche haben!"},
    {14, 8, false, ""},
    {14, 7, false, "Die Leistungs-Abrechnung braucht 8 Bereiche!"},
    {15, 9, false, ""},
    {15, 8, false, "Der Gesamtverteiler braucht 9 Bereiche!"},
    {16, 5, false, ""},
    {16, 4, false, "Der Einzelverteiler braucht 5 Bereiche!"},
    {17, 5, false, ""},
    {17, 4, false, "Der Verteiler-Lieferschein braucht 5 Bereiche!"},
    {25, 9, false, ""},
    {25, 8, false, "Formular unvollständig, zu wenige Bereiche (9)!"},
    {13, 0, false, ""},
    {2, 12, false, ""},
    {2, 11, false, "Mahnungsformular unvollständig, zu wenige Bereiche!"},
    {3, 5, false, ""},
    {3, 4, false, "Listenformular unvollständig, zu wenige Bereiche!"},
    {3, 6, false, "Jede Unterliste muß aus drei Bereichen bestehen!"},
    {3, 7, false, "Jede Unterliste muß aus drei Bereichen bestehen!"},
    {3, 8, false, ""},
    {4, 1, false, ""},
    {4, 2, false, "Ausdrucke haben keine Bereiche!"},
    {8, 1, false, ""},
    {8, 3, false, "Ausdrucke haben keine Bereiche!"},
    {11, 5, false, ""},
    {11, 6, false, "Das Rechnungsausgangsbuch muß 5 Bereiche haben!"},
    {18, 1, false, ""},
    {18, 2, false, "Kalenderblätter haben keine Bereiche!"},
    {19, 5, false, ""},
    {19, 4, false, "Das Rechnungseingangsbuch muß 5 Bereiche haben!"},
    {20, 5, false, ""},
    {20, 8, false, ""},
    {20, 4, false, "Ein Report braucht fünf Bereiche zzgl. drei je Unterliste!"},
    {20, 6, false, "Ein Report braucht fünf Bereiche zzgl. drei je Unterliste!"},
    {21, 0, false, ""},
    {22, 7, false, ""},
    {22, 6, false, "Formulare für Zahlungseingang-Fibu-Storno müssen sieben Bereiche haben!"},
    {23, 9, false, ""},
    {23, 8, false, "Das Artikel-Umsatzformular muß 9 Bereiche haben!"},
    {24, 6, false, ""},
    {24, 9, false, "Das Formular für den WebShop-Export der Artikel muss 6 Bereiche haben!"},
    {24, 9, false, "", true},
    {24, 6, false, "Das Formular für den WebShop-Export der Artikel muss 9 Bereiche haben!", true},
    {26, 6, false, ""},
    {26, 5, false, "Formular unvollständig, zu wenige Bereiche (6)!"},
    {27, 7, false, ""},
    {28, 6, false, ""},
    {29, 5, false, "Formular unvollständig, zu wenige Bereiche (6)!"},
    {30, 5, false, "Formular unvollständig, zu wenige Bereiche (6)!"},
    {31, 2, false, ""},
    {31, 3, false, "Das Formular zum Export der WebShop-Kategorien muss zwei Bereiche haben!"},
};

}  // namespace

TEST(AreaCheckTest, EachTypeRunsAtItsLimitAndRefusesOneBelow) {
    // EXPECT keeps going after a mismatch, so one run shows every wrong row, named by type and
    // count.
    for (const AreaCase& c : kCases)
        EXPECT_EQ(areaCheckMessage(c.typ, c.areas, c.sorvanta, c.pseudoAktion),
                  QString::fromUtf8(c.message))
            << "type " << c.typ << ", " << c.areas << " areas";
}
