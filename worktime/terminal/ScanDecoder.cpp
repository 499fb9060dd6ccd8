/*
 * Checks the payload of a scan and splits it into client, group, number and barcode, depending on
 * the kind. ScanLesen() cuts the parts off the text one after the other, so their order matters,
 * and reads what is left as the number with ScanZahl().
 */
#include "worktime/terminal/ScanDecoder.h"

#include <limits>

namespace vx::worktime {

namespace {

ScanInhalt fehler(const char* nummer) {
    ScanInhalt i;
    i.folge = ScanInhalt::Folge::Fehler;
    i.meldung = QStringLiteral("Ungültiger Scan! (") + QLatin1String(nummer) + u')';
    return i;
}

}  // namespace

// `zahl` is written only on success. `negativ` is true for a leading "+" as well; `minus` tells
// the two signs apart. The limit is tested after each digit, so `wert` cannot overflow:
// -2147483648 is accepted, 2147483648 is not.
bool ScanZahl(const QString& text, qint32& zahl) {
    int i = 0;
    const bool negativ = !text.isEmpty() && (text.at(0) == u'-' || text.at(0) == u'+');
    if (negativ)
        i = 1;
    if (i >= text.size())
        return false;
    const bool minus = negativ && text.at(0) == u'-';
    qint64 wert = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return false;
        wert = wert * 10 + (c.unicode() - u'0');
        if (wert > qint64(std::numeric_limits<qint32>::max()) + (minus ? 1 : 0))
            return false;
    }
    zahl = qint32(minus ? -wert : wert);
    return true;
}

// A position scan "32125P7" with `zeitGlobal` gives client 3, group 2, barcode 7 and number 125.
ScanInhalt ScanLesen(const Scan& scan, bool zeitGlobal) {
    ScanInhalt inhalt;
    QString text = scan.ScanDaten;
    if (scan.ScanArt == 30 || scan.ScanArt == 31) {
        if (zeitGlobal) {
            if (text.isEmpty())
                return fehler("1");
            const QChar m = text.at(0);
            // isDigit() is also true for digits of other scripts, whose codes would give a wrong
            // client number.
            inhalt.mandant = m.isDigit() && m.unicode() < 128 ? m.unicode() - u'0' : 0;
            text.remove(0, 1);
        }
        if (text.isEmpty())
            return fehler("1");
        const QChar g = text.at(0);
        if (g.toUpper() == u'A')
            inhalt.gruppe = 10;
        else if (g >= u'0' && g <= u'9')
            inhalt.gruppe = qint16(g.unicode() - u'0');
        else
            return fehler("1");
        text.remove(0, 1);
        if (scan.ScanArt == 31) {
            const qsizetype p = text.indexOf(u'P', 0, Qt::CaseInsensitive);
            if (p >= 0) {
                const QString nach = text.mid(p + 1);
                if (!nach.isEmpty() && !ScanZahl(nach, inhalt.barcode))
                    return fehler("1");
                text.truncate(p);
            }
        }
    }
    if (scan.ScanArt > 0 && scan.ScanArt != 54 && scan.ScanArt != 100) {
        if (!ScanZahl(text, inhalt.nummer))
            return fehler("1");
        if (inhalt.nummer <= 0)
            inhalt.folge = ScanInhalt::Folge::Ignorieren;
    } else if (scan.ScanArt != -1) {
        // Kind -1 passes without a number being read.
        return fehler("2");
    }
    return inhalt;
}

}  // namespace vx::worktime
