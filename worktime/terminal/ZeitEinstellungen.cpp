/*
 * Reads the terminal's day values from its settings file and converts times between key input,
 * minutes and text. The weekday class from ZeitKlasse selects the keys that ZeitTagesWerteLaden
 * reads, and -1 stands for a time not set throughout.
 */
#include "worktime/terminal/ZeitEinstellungen.h"

#include "core/settings/IniFile.h"
#include "core/tools/DateTools.h"
#include "platform/os/ProgramFolder.h"

namespace vx::worktime {

QString ZeitEinstellungenDatei() {
    return os::programPath(QStringLiteral("Zeiterfassung.ini"));
}

QString ZeitEinstellungenAbschnitt() {
    return QStringLiteral("Velmarix");
}

int ZeitKlasse(const QDate& tag) {
    switch (tag.dayOfWeek()) {
        case 5:
            return 2;
        case 6:
            return 3;
        case 7:
            return 4;
        default:
            return 1;
    }
}

ZeitTagesWerte ZeitTagesWerteLaden(const QString& datei, int klasse) {
    ZeitTagesWerte w;
    core::IniFile ini;
    ini.load(datei);
    const QString s = ZeitEinstellungenAbschnitt();
    const QString c = QString::number(klasse);
    for (int j = 0; j < 3; ++j) {
        // The key ends in class and window number: Friday's first window, class 2 and j = 0, is
        // read from "EditV21" and "EditB21".
        const QString n = c + QString::number(j + 1);
        w.AnzeigeVon[size_t(j)] = ini.readInt(s, QStringLiteral("EditV") + n, -1);
        w.AnzeigeBis[size_t(j)] = ini.readInt(s, QStringLiteral("EditB") + n, -1);
    }
    w.ExitMinuten = qint16(ini.readInt(s, QStringLiteral("EditExit") + c, -1));
    w.ShutDownHeute = ini.readBool(s, QStringLiteral("ShutDown") + c, false);
    // The fax keys carry no class digit, so these values are the same for each weekday.
    w.DPDMinuten = qint16(ini.readInt(s, QStringLiteral("DPDZeit"), -1));
    w.DPDFaxNummer = ini.readString(s, QStringLiteral("DPDFax"));
    if (w.DPDFaxNummer.isEmpty())
        w.DPDMinuten = -1;
    return w;
}

QChar ZeitTaste(QChar c) {
    if (c == u',' || c == u'.' || c == u';')
        return QLatin1Char(':');
    if ((c >= u'0' && c <= u'9') || c == u':')
        return c;
    return QChar();
}

QString MinutesOrEmptyText(int minutes) {
    return minutes < 0 ? QString() : core::MinutesToText(minutes);
}

}  // namespace vx::worktime
