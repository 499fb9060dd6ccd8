#include "printforms/bodies/AreaCheck.h"

#include <gtest/gtest.h>

using vx::printforms::areaCheckMessage;

namespace {

struct AreaCase {
    int typ;
    int areas;
    bool sorvanta;
    const char* message;  // empty: the body runs
};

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
};

}  // namespace

TEST(AreaCheckTest, EachTypeRunsAtItsLimitAndRefusesOneBelow) {
    for (const AreaCase& c : kCases)
        EXPECT_EQ(areaCheckMessage(c.typ, c.areas, c.sorvanta), QString::fromUtf8(c.message))
            << "type " << c.typ << ", " << c.areas << " areas";
}
