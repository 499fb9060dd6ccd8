#include "shell/CommandLine.h"

namespace vx::shell {

namespace {

QString stripLead(const QString& parameter) {
    if (!parameter.isEmpty() &&
        (parameter[0] == u'-' || parameter[0] == u'/' || parameter[0] == u'\\'))
        return parameter.mid(1);
    return parameter;
}

std::optional<int> number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

StartMessage error(const QString& text) {
    return {ui::MessageKind::Error, text};
}

}  // namespace

CommandLineResult parseCommandLine(const QStringList& parameters,
                                   const CommandLineSettings& settings) {
    CommandLineResult r;
    StartModes& m = r.modes;
    for (const QString& raw : parameters) {
        const QString p = stripLead(raw);
        const QString up = p.toUpper();
        if (up.isEmpty())
            continue;
        // Three letters name the one automatic start of the mail program.
        if (up.startsWith(u"KX") || up.startsWith(u"QK") || up.startsWith(u"AM")) {
            m.KuvertixAutoStart = true;
        } else if (up.startsWith(u"FX")) {
            m.TerminalFax = true;
            m.TerminalFaxNummer = p.mid(2);
        } else if (up.startsWith(u"ZD")) {
            if (const auto n = number(p.mid(2))) {
                m.ZeitDebugMitarbeiter = *n;
                r.messages << StartMessage{ui::MessageKind::Information,
                                           QStringLiteral("Zeiterfassungs-Debugger (") +
                                               QString::number(*n) + QStringLiteral(") aktiv!")};
            } else {
                r.messages << error(
                    QStringLiteral("Ungültige Mitarbeiternummer für Zeiterfassungs-Debugger!"));
            }
        } else if (up[0] == u'Z') {
            if (!settings.ZeitScan) {
                r.messages << error(QStringLiteral(
                    "Zum Aufruf der Zeiterfassung muss die System-Einstellung \"Zeit-Scan\" im "
                    "Reiter Belege gesetzt sein!"));
                continue;
            }
            m.TerminalModus = true;
            m.TerminalSchritte =
                9 + (settings.AnAbMelden ? 1 : 0) + (settings.ArbVorgaenge ? 1 : 0);
            if (const auto n = number(p.mid(1))) {
                m.ZeitMandant = *n;
            } else {
                m.ZeitMandant = -1;
                r.messages << error(QStringLiteral("Ungültige Mandantennummer für Zeiterfassung!"));
            }
        } else if (up[0] == u'N') {
            if (settings.ZeitScan)
                m.ScanOhneMitarbeiter = true;
        } else if (up[0] == u'U') {
            if (settings.ZeitScan) {
                m.TerminalUPS = true;
                m.VersandUPSForced = true;
            }
        } else if (up[0] == u'E') {
            if (!settings.ZeitScan)
                continue;
            if (settings.ExportPrinter.isEmpty()) {
                r.messages << error(
                    QStringLiteral("Kein Drucker für Beleg-Export in Velmarix.ini!"));
                continue;
            }
            const auto n = number(p.mid(1));
            if (!n) {
                m.ExportMandant = -1;
                r.messages << error(
                    QStringLiteral("Ungültige Mandantennummer für den Beleg-Export!"));
                continue;
            }
            m.ExportMandant = *n;
            if (!settings.ZeitGlobal && m.ExportMandant != m.ZeitMandant) {
                r.messages << error(
                    QStringLiteral("Werden die Zeiten nicht global verwaltet,\nmuss der "
                                   "Export-Mandant dem Zeitmandant entsprechen!"));
                m.ExportMandant = -1;
            }
            m.BelegExportModus = true;
        } else if (up[0] == u'B') {
            m.WindowsUser = p.mid(2).toUpper();
        }
    }
    return r;
}

QString debugParameterHelp() {
    return QStringList{
        QStringLiteral("AL - AutoLogin-Check"),
        QStringLiteral("FD<MitarbeiterID> - Formular-Debug"),
        QStringLiteral("ZD - Zeiterfassung-Debug"),
        QStringLiteral("P1..P5 - Priorität (P1-Highest, P3-Normal)"),
        QStringLiteral("ND=<Verzeichnis> - Anderes NetDir setzen (?=Fragen)"),
        QStringLiteral("NDX=<Verzeichnis>- Anderes NetDir nur verwenden"),
        QStringLiteral("Z<MandantID>     - Zeiterfassung mit Anfangsmandant"),
        QStringLiteral("FX - DPD-Express-Faxe über Zeiterfassung, optional <MitarbeiterID>"),
    }
        .join(u'\n');
}

DebugParameters parseDebugParameters(const QStringList& parameters) {
    DebugParameters d;
    for (const QString& raw : parameters) {
        const QString p = stripLead(raw.toUpper());
        if (p == u"?") {
            d.help = true;
            d.messages << StartMessage{ui::MessageKind::Information, debugParameterHelp()};
        } else if (p == u"AL") {
            d.autoLoginCheck = true;
        } else if (p.size() == 2 && p[0] == u'P' && p[1] >= u'1' && p[1] <= u'5') {
            d.priority = p[1].digitValue();
        } else if (p == u"FD") {
            d.formularDebug = true;
            d.messages << StartMessage{ui::MessageKind::Information,
                                       QStringLiteral("Formular-Debugger aktiv!")};
        } else if (p == u"DA") {
            d.adressDebug = true;
        } else if (p == u"DR") {
            d.artikelDebug = true;
        } else if (p.size() == 2 && p[0] == u'D') {
            d.messages << error(QStringLiteral("Unbekannter Debug-Parameter \"") + p +
                                QStringLiteral("\""));
        }
    }
    return d;
}

StartModes& startModes() {
    static StartModes modes;
    return modes;
}

}  // namespace vx::shell
