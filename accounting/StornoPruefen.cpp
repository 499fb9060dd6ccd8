#include "accounting/StornoPruefen.h"

#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting {

bool StornoPruefen(int fiBuExport, const QString& text, bool exportiertErlaubt, QString& fehler) {
    if (fiBuExport == 0)
        return true;
    if (fiBuExport >= 2) {
        fehler = text + QStringLiteral(" wurde bereits storniert!");
        return false;
    }
    const QString uebergeben = text + QStringLiteral(" wurde bereits an die Fibu übergeben!\r");
    if (!exportiertErlaubt) {
        fehler = uebergeben + QStringLiteral("Stornieren nicht möglich.");
        return false;
    }
    return ui::askYesNo(uebergeben + QStringLiteral("Wollen Sie wirklich Stornieren?"),
                        ui::DialogResult::No) &&
           ui::frageNochmal();
}

}  // namespace vx::accounting
