/*
 * Builds a map address for the browser from a template in the settings and opens it.
 * karteRouteMenu picks the template, asking the chooser when both map and route are set;
 * fillMapTemplate then replaces the bracketed names, using mapAddressText for the two addresses
 * and the field callback for other names.
 */
#include "platform/ui/MapLinks.h"

#include "platform/ui/WebLinks.h"

#include <QRegularExpression>
#include <QUrl>

namespace vx::ui {

namespace {
QString encoded(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}
}  // namespace

void mapUmlauteErsetzen(QString& text, const MapSettings& settings) {
    // A letter's position here is its index in settings.umlauts, so the order must match the
    // settings and the same string in mapAddressText: "Ö" is found at 3 and takes umlauts[3]. An
    // empty replacement keeps the letter.
    static const QString letters = QStringLiteral("äÄöÖüÜß");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int i = int(letters.indexOf(c));
        out += (i >= 0 && !settings.umlauts[i].isEmpty()) ? settings.umlauts[i] : QString(c);
    }
    text = out;
}

QString mapAddressText(const MapAddress& address, const MapSettings& settings) {
    // The umlaut texts come from the settings and go in as written; the data is encoded.
    const auto part = [&](const QString& v) {
        static const QString letters = QStringLiteral("äÄöÖüÜß");
        QString out;
        for (const QChar c : v) {
            const int i = int(letters.indexOf(c));
            out += (i >= 0 && !settings.umlauts[i].isEmpty()) ? settings.umlauts[i]
                                                              : encoded(QString(c));
        }
        return out;
    };
    QString out;
    // "Weg 5", "12345" and "Ulm" give "Weg%205+12345+Ulm"; without a street the text starts at the
    // postcode, with no leading plus.
    if (!address.strasse.isEmpty())
        out = part(address.strasse) + QLatin1Char('+');
    return out + part(address.plz) + QLatin1Char('+') + part(address.ort);
}

QString fillMapTemplate(const QString& templ, const MapSettings& settings, const MapAddress& client,
                        const MapAddress& address,
                        const std::function<QString(const QString&)>& field) {
    // An empty bracket would turn any word of the template into a placeholder.
    if (settings.bracket.isEmpty())
        return templ;
    // Escaped because the bracket may have a meaning in patterns, as "$" or "|" do.
    const QString b = QRegularExpression::escape(settings.bracket);
    const QRegularExpression placeholder(b + QStringLiteral("([A-Za-z0-9_]+)") + b);
    // One pass, so that replaced values are never read as placeholders again.
    QString out;
    qsizetype done = 0;
    // With the bracket "$", "q=$PLZ$&x" first copies "q=", then adds the encoded value of
    // field("PLZ"), and "&x" follows after the loop. Without a callback the placeholder becomes
    // empty.
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(templ)) {
        out += templ.mid(done, m.capturedStart() - done);
        const QString name = m.captured(1);
        if (name == QLatin1String("S"))
            out += mapAddressText(client, settings);
        else if (name == QLatin1String("Z"))
            out += mapAddressText(address, settings);
        else
            out += encoded(field ? field(name) : QString());
        done = m.capturedEnd();
    }
    return out + templ.mid(done);
}

bool karteRouteMenu(const MapSettings& settings, const MapAddress& client,
                    const MapAddress& address, const std::function<QString(const QString&)>& field,
                    const MapChooser& chooser) {
    QString templ;
    if (!settings.link.isEmpty() && !settings.route.isEmpty()) {
        if (!chooser)
            return false;
        QString headline;
        if (!address.strasse.isEmpty())
            headline = address.strasse + QStringLiteral(", ");
        headline += address.plz + QLatin1Char(' ') + address.ort;
        // The second argument tells the chooser whether a search template exists; no choice means
        // nothing is opened.
        const std::optional<MapChoice> choice = chooser(headline, !settings.search.isEmpty());
        if (!choice)
            return false;
        templ = *choice == MapChoice::Map     ? settings.link
                : *choice == MapChoice::Route ? settings.route
                                              : settings.search;
    } else {
        // At most one of the two is set here, so nothing is asked. With neither, the result is
        // false even if a search template exists.
        templ = settings.link.isEmpty() ? settings.route : settings.link;
    }
    if (templ.isEmpty())
        return false;
    return browserOeffnen(fillMapTemplate(templ, settings, client, address, field));
}

}  // namespace vx::ui
