#include "printforms/bodies/AreaCheck.h"

namespace vx::printforms {

namespace {

QString unless(bool ok, const char* message) {
    return ok ? QString() : QString::fromUtf8(message);
}

}  // namespace

QString areaCheckMessage(int typ, int n, bool sorvanta) {
    switch (typ) {
        case 1:
            return unless(n >= 6, "Belegformular unvollständig, zu wenige Bereiche!");
        case 5:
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
