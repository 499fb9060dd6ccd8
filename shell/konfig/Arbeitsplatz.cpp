/*
 * Keeps the dialling values of a workstation in the settings, numbers its serial devices and takes
 * over the input of the settings dialog. The input passes through arbeitsplatzUebernehmen into
 * DialSettings, and SaveDialSettings then writes it if DialSetup is on. The numbers given out by
 * dialPorts are the ones stored as DialPort, so changing the numbering would make stored settings
 * point at other devices.
 */
#include "shell/konfig/Arbeitsplatz.h"

#include "core/settings/UserSettings.h"
#include "platform/ui/DialogService.h"

#include <QCollator>
#include <QDir>
#include <QSettings>
#include <algorithm>

namespace vx::shell {

// A missing key gives the default named here and not the struct's initialiser: without a stored
// DialPort the result is 0, although a fresh struct holds 1.
void LoadDialSettings(QSettings& registry, DialSettings& d) {
    registry.beginGroup(QStringLiteral("Dial"));
    d.DialPort = registry.value(QStringLiteral("DialPort"), 0).toInt();
    d.DialRate = registry.value(QStringLiteral("DialRate"), 9600).toInt();
    d.DialParity = registry.value(QStringLiteral("DialParity"), false).toBool();
    d.DialDataBits = registry.value(QStringLiteral("DialDataBits"), 8).toInt();
    d.DialStopBits = registry.value(QStringLiteral("DialStopBits"), 1).toInt();
    d.DialCode = registry.value(QStringLiteral("DialCode"), QStringLiteral("AT&V")).toString();
    d.DialLine = registry.value(QStringLiteral("DialLine"), QStringLiteral("0")).toString();
    // The fallback is the value already in the struct, so a prefix set by the caller survives a
    // missing key.
    d.DialPredial = registry.value(QStringLiteral("DialPredial"), d.DialPredial).toString();
    d.DialReplace = registry.value(QStringLiteral("DialReplace"), false).toBool();
    // This needs DialPort to be read first: a stored true together with port 0 loads as false.
    d.DialSetup = registry.value(QStringLiteral("DialSetup"), false).toBool() && d.DialPort > 0;
    registry.endGroup();
}

void SaveDialSettings(QSettings& registry, const DialSettings& d) {
    if (!d.DialSetup)
        return;
    registry.beginGroup(QStringLiteral("Dial"));
    registry.setValue(QStringLiteral("DialPort"), d.DialPort);
    registry.setValue(QStringLiteral("DialRate"), d.DialRate);
    registry.setValue(QStringLiteral("DialParity"), d.DialParity);
    registry.setValue(QStringLiteral("DialDataBits"), d.DialDataBits);
    registry.setValue(QStringLiteral("DialStopBits"), d.DialStopBits);
    registry.setValue(QStringLiteral("DialCode"), d.DialCode);
    registry.setValue(QStringLiteral("DialLine"), d.DialLine);
    registry.setValue(QStringLiteral("DialPredial"), d.DialPredial);
    registry.setValue(QStringLiteral("DialReplace"), d.DialReplace);
    registry.setValue(QStringLiteral("DialSetup"), true);
    registry.endGroup();
}

QList<DialPortEntry> dialPorts(const QString& devFolder) {
    // Numeric mode puts ttyUSB2 before ttyUSB10, where a plain text sort would reverse them.
    QCollator numeric;
    numeric.setNumericMode(true);
    const QDir dir(devFolder);
    QList<DialPortEntry> out;
    int index = 0;
    // Plugged-in modems first: the legacy ttyS nodes exist on most machines without a port.
    for (const char* stem : {"ttyUSB", "ttyACM", "ttyS"}) {
        // Device nodes count as system files in Qt and would be left out without that filter.
        QStringList names =
            dir.entryList({QString::fromLatin1(stem) + u'*'}, QDir::System | QDir::Files);
        // The wildcard also matches names such as ttySAC0 or a bare ttyS. Just names with a plain
        // number after the stem are kept.
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const QString& n) {
                                       const QString rest = n.mid(qsizetype(strlen(stem)));
                                       bool ok = false;
                                       rest.toUInt(&ok);
                                       return !ok;
                                   }),
                    names.end());
        std::sort(names.begin(), names.end(), numeric);
        for (const QString& n : names) {
            ++index;
            // The index runs on across the three stems. With two ttyUSB and three ttyS devices the
            // last one is the fifth and gets 7, which leaves 5 and 6 free.
            out.append({index <= 4 ? index : index + 2, dir.filePath(n)});
        }
    }
    return out;
}

bool arbeitsplatzUebernehmen(const ArbeitsplatzEingabe& e, bool termine,
                             core::FensterPositionen& fp, DialSettings& dial) {
    fp.PreisAnzeige = e.preisAnzeige;
    if (termine)
        fp.Reminder = e.reminder;
    fp.Wizard = e.wizard;
    dial.DialPort = e.dialPort;
    // Without a port the remaining serial values keep what they held, so they are still there when
    // a port is chosen again.
    if (e.dialPort <= 0) {
        dial.DialSetup = false;
        return true;
    }
    bool failed = false;
    // A bad number does not stop the run: each of the three is tried, so the user sees every error
    // at once. Blanks around a number are accepted, an empty text is not.
    const auto number = [&](const QString& text, int& target, const QString& error) {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        if (ok) {
            target = v;
        } else {
            ui::showError(error);
            failed = true;
        }
    };
    number(e.rate, dial.DialRate, QStringLiteral("Ungültige Baudrate!"));
    number(e.dataBits, dial.DialDataBits, QStringLiteral("Ungültige Datenbits!"));
    number(e.stopBits, dial.DialStopBits, QStringLiteral("Ungültige Stopbits!"));
    dial.DialParity = e.parity;
    dial.DialCode = e.code;
    dial.DialLine = e.line;
    dial.DialPredial = e.predial;
    dial.DialReplace = e.replace;
    // After a failure DialSetup keeps its earlier value, while the port and the valid entries have
    // already been taken over.
    if (!failed)
        dial.DialSetup = true;
    return !failed;
}

}  // namespace vx::shell
