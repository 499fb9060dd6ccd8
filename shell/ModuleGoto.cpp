/*
 * Maps the kind of a jump target to a module number, holds the one hook for scans and moves the
 * quick search through the task table.
 */
#include "shell/ModuleGoto.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::shell {

int ModuleForGoto(const GotoZiel& ziel, bool objekte, bool produktion, int aktivesModul) {
    const int art = ziel.DatensatzArt;
    if (art == 8 || (art >= 20 && art <= 29) || art == 100)
        return 2;
    if (art >= 10 && art <= 19)
        return 1;
    // Has to come before the range 30 to 39, which would answer 3 as well. Kind 31 with key "2417"
    // gives 5 if both flags are set, otherwise 3.
    if (art == 31)
        return objekte && produktion && ziel.Key.startsWith(u'2') ? 5 : 3;
    if (art >= 30 && art <= 39)
        return 3;
    if (art >= 40 && art <= 49)
        return 4;
    return aktivesModul;
}

std::function<bool(const GotoZiel& ziel, bool wizards)>& scanUebernahme() {
    static std::function<bool(const GotoZiel&, bool)> hook;
    return hook;
}

bool QuickSearchNext(db::Table& aufgaben, const QString& suchText, bool weitere) {
    if (suchText.isEmpty())
        return false;
    const QString gross = suchText.toUpper();
    // The current task is tested first, so a caller that wants the next match must move on one
    // record beforehand. After a failed search the cursor stands at the end.
    for (; !aufgaben.eof(); aufgaben.next())
        if (aufgaben.fieldByName(QStringLiteral("Beschreibung"))
                .asString()
                .toUpper()
                .contains(gross))
            return true;
    ui::showInformation(
        QStringLiteral("Keine ") + (weitere ? QStringLiteral(" weitere") : QString()) +
        QStringLiteral(" Übereinstimmung gefunden!\nSuchbegriff: \"") + suchText + u'"');
    return false;
}

}  // namespace vx::shell
