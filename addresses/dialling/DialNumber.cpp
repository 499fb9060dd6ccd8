/*
 * Turns a stored phone number into one modem command and sends it over a DialLine. DialNumber
 * first settles which number is meant, then reduces it to digits, then finds the device, and
 * touches the line only when all of that has succeeded. The line is used in the order open, setUp,
 * write, close, and it is closed on both ways out once open has succeeded.
 */
#include "addresses/dialling/DialNumber.h"

#include "core/tools/TextTools.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

namespace {

bool setUp(const shell::DialSettings& s) {
    return s.DialSetup && s.DialPort > 0;
}

// The telephony service's ports: not present on this system.
bool telephony(int port) {
    return port == 5 || port == 6;
}

}  // namespace

// The area code is cut once and only at the very front: with DialPredial "089", the digits
// 08912345 become 12345. A number made of the area code alone leaves nothing to dial.
QString dialDigits(const shell::DialSettings& s, const QString& number,
                   const QString& countryCode) {
    QString digits = core::PhoneToDialDigits(number.trimmed(), s.DialReplace, countryCode);
    if (!s.DialPredial.isEmpty() && digits.startsWith(s.DialPredial))
        digits.remove(0, s.DialPredial.size());
    return digits;
}

void DialNumber(const shell::DialSettings& s, const QString& phone, const QString& mobile,
                const QString& name, DialLine& line, const QList<shell::DialPortEntry>& ports,
                const QString& countryCode) {
    if (!setUp(s))
        return;
    QString number = phone;
    if (phone.isEmpty()) {
        number = mobile;
    } else if (!mobile.isEmpty()) {
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Confirmation;
        r.text = name + QStringLiteral("\rTelefon ") + phone + QStringLiteral("\rMobil ") + mobile;
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        r.buttonTexts = {QStringLiteral("&Telefon"), QStringLiteral("&Mobil")};
        // Any answer other than Yes or No ends the call with nothing dialled.
        const ui::DialogResult answer = ui::dialogs().message(r);
        if (answer == ui::DialogResult::Yes)
            number = phone;
        else if (answer == ui::DialogResult::No)
            number = mobile;
        else
            return;
    }
    // No number at all ends silently, whereas a text without digits, such as "abc", is reported
    // below.
    if (number.isEmpty())
        return;
    const QString digits = dialDigits(s, number, countryCode);
    if (digits.isEmpty()) {
        ui::showError(QStringLiteral("Keine Nummer vorhanden!"));
        return;
    }
    if (telephony(s.DialPort))
        return;
    QString device;
    // If two entries carry the same port number, the last one wins.
    for (const shell::DialPortEntry& p : ports)
        if (p.dialPort == s.DialPort)
            device = p.device;
    if (device.isEmpty() || !line.open(device)) {
        ui::showError(QStringLiteral("Fehler beim Öffnen der Schnittstelle!"));
        return;
    }
    // The line is open from here on, so a refused set-up has to close it before returning.
    if (!line.setUp(s.DialRate, s.DialParity, s.DialDataBits, s.DialStopBits)) {
        ui::showError(QStringLiteral("Fehler beim Initialisieren der Schnittstelle!"));
        line.close();
        return;
    }
    // Only digits follow the configured texts, so the data cannot send modem commands.
    line.write((s.DialCode + s.DialLine + digits).toLatin1() + "\r\n");
    line.close();
    ui::showInformation(name + QStringLiteral("\rNummer ") + digits + QStringLiteral(" gewählt."));
}

}  // namespace vx::addresses
