/*
 * Decides which marker letters leave an article text and hands the filtering to
 * core::FilterMarkedTextLines. In kind mode one pass runs with letters chosen from the group; in
 * address mode a first pass drops by group and shows the address's letters, and a second one runs
 * when no lettered marker is left at a line start. Group 0 and texts without '^' come back
 * unchanged.
 */
#include "articles/pricing/PositionTexts.h"

#include "core/tools/MarkedText.h"
#include "core/tools/ToolsGlobals.h"

#include <QRegularExpression>

namespace vx::articles {

namespace {

QString artBuchstaben(int gruppe, bool auftragsTasche, bool zeigeI) {
    QString drop;
    switch (gruppe) {
        case 1:
            drop = QStringLiteral("LRT");
            break;
        case 2:
            drop = auftragsTasche ? QStringLiteral("AL") : QStringLiteral("ALT");
            break;
        case 3:
            drop = QStringLiteral("AT");
            break;
        default:
            drop = QStringLiteral("ALT");
            break;
    }
    if (!zeigeI)
        drop += QLatin1Char('I');
    return drop;
}

QString adressBuchstabenWeg(int gruppe) {
    if (gruppe <= 1)
        return {};
    if (gruppe == 2)
        return QStringLiteral("A");
    if (gruppe == 3)
        return QStringLiteral("AT");
    return QStringLiteral("ATL");
}

// Every marker left begins a line and ends there or is followed by a blank or R.
bool nurLeereMarker(const QString& text) {
    // No multiline option is set, so the first ^ means the start of the text and the line-break
    // class covers later lines.
    static const QRegularExpression andere(QStringLiteral("(^|[\r\n])\\^[^\r\n R]"));
    return !text.contains(andere);
}

}  // namespace

QString TextPlatzhalterErsetzen(const QString& text, int gruppe, int adresseID,
                                bool auftragsTasche, bool zeigeI, bool artModus,
                                const std::function<QString(int)>& adressBuchstaben) {
    if (gruppe == 0 || !text.contains(QLatin1Char('^')))
        return text;
    if (artModus)
        return core::FilterMarkedTextLines(text, artBuchstaben(gruppe, auftragsTasche, zeigeI), {},
                                           true);
    if (gruppe == 1 && !core::toolsGlobals().ArtikelTextPlus)
        return text;
    const QString zeigen =
        adresseID != 0 && adressBuchstaben ? adressBuchstaben(adresseID) : QString();
    QString out = core::FilterMarkedTextLines(text, adressBuchstabenWeg(gruppe), zeigen);
    if (gruppe >= 2 && out.contains(QLatin1Char('^')) && nurLeereMarker(out))
        out = core::FilterMarkedTextLines(out, {}, {}, true);
    return out;
}

}  // namespace vx::articles
