#include "addresses/commands/ListCommandTexts.h"

#include "core/tools/NameText.h"

#include <QStringList>

namespace vx::addresses {

QString AddressClipboardText(const ClipboardAddress& a) {
    if (a.name1.isEmpty())
        return {};
    QStringList lines;
    if (!a.anrede.isEmpty())
        lines << a.anrede;
    lines << core::JoinNameList(a.name1);
    if (!a.name2.isEmpty())
        lines << a.name2;
    if (a.contactFocused) {
        QString line;
        if (!a.textVorAnsprechpartner.isEmpty())
            line += a.textVorAnsprechpartner + u' ';
        if (!a.contactAnrede.isEmpty())
            line += a.contactAnrede + u' ';
        lines << line + core::JoinNameList(a.contactName);
    }
    lines << a.strasse << QString() << a.plz + u' ' + a.ort;
    if (!a.landIDa.isEmpty() && a.landIDa != a.clientLandIDa && !a.land.isEmpty())
        lines << a.land;
    return lines.join(QStringLiteral("\r\n"));
}

QString MailBody(const QString& salutation, const QString& signature,
                 const std::optional<QString>& employeeName) {
    QString s = signature;
    if (employeeName)
        s.replace(QStringLiteral("##N"), core::JoinNameList(*employeeName));
    return salutation + s;
}

TaxReportItems UpdateTaxReportMenus(bool buchhaltung, int umsatzsteuerSystem, bool fibu) {
    return {buchhaltung && umsatzsteuerSystem == 0 && fibu, buchhaltung && fibu};
}

bool umsatzsteuerImMonatAfterShow(bool buchhaltung, int umsatzsteuerSystem) {
    return umsatzsteuerSystem != 2 && buchhaltung;
}

}  // namespace vx::addresses
