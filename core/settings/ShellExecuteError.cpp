/*
 * Gives a failed opening of a file a number and a German or English message. shellOpenResultCode
 * works out the number, shellExecuteErrorText turns it into text, and ShowShellExecuteError puts
 * that text in an error box. The three meet only in the number, so a new cause needs a code below
 * 32 and a case in the switch.
 */
#include "core/settings/ShellExecuteError.h"

#include "platform/ui/DialogService.h"

#include <QFileInfo>

namespace vx::core {

int shellOpenResultCode(const QString& file, bool opened) {
    if (opened)
        return 33;
    // `opened` tells no cause, so the file is examined after the attempt, and the first check that
    // fails decides: a missing file gives 2 if its folder exists, otherwise 3.
    const QFileInfo info(file);
    if (!info.exists())
        return info.dir().exists() ? 2 : 3;
    if (!info.isReadable())
        return 5;
    // The file is there and readable: no program is registered for its kind.
    return 31;
}

std::optional<QString> shellExecuteErrorText(int code, const QString& extension) {
    if (code >= 32)
        return std::nullopt;
    QString text;
    switch (code) {
        case 2:
            text = QStringLiteral("Datei nicht gefunden");
            break;
        case 3:
            text = QStringLiteral("Verzeichnis nicht gefunden");
            break;
        case 5:
            text = QStringLiteral("Zugriff verweigert");
            break;
        case 8:
            text = QStringLiteral("There was not enough memory to complete the operation");
            break;
        case 11:
            text = QStringLiteral("Ungültiges EXE-Dateiformat");
            break;
        case 26:
            text = QStringLiteral("A sharing violation occurred");
            break;
        case 27:
            text = QStringLiteral("The filename association is incomplete or invalid");
            break;
        case 28:
            text = QStringLiteral(
                "The DDE transaction could not be completed because the request timed out");
            break;
        case 29:
            text = QStringLiteral("The DDE transaction failed");
            break;
        case 30:
            text = QStringLiteral(
                "The DDE transaction could not be completed because other DDE "
                "transactions were being processed");
            break;
        case 31:
            text = QStringLiteral("Mit der Dateiendung \"") + extension +
                   QStringLiteral("\" ist keine Anwendung verknüpft");
            break;
        // Takes the codes below 32 without a case of their own, zero and negative ones included.
        default:
            text = QStringLiteral("Unbekannter Fehler");
            break;
    }
    // The texts above end without a mark because it is added here.
    return text + u'!';
}

void ShowShellExecuteError(int code, const QString& extension) {
    if (const std::optional<QString> text = shellExecuteErrorText(code, extension))
        ui::showError(*text);
}

}  // namespace vx::core
