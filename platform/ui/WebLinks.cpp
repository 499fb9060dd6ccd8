/*
 * Turns user-entered addresses into web and mail links and passes them to the system's handler.
 * Building and opening are separate: the builders return an invalid URL for input they refuse, and
 * the openers then return false without calling the system. Two small helpers for text search and
 * error texts stand beside this and share no state with it.
 */
#include "platform/ui/WebLinks.h"

#include "platform/os/Shell.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrlQuery>

namespace vx::ui {

QUrl browserUrl(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    // A scheme is letters up to a colon not followed by a port number.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch m = scheme.match(text);
    const QString full = m.hasMatch() ? text : QStringLiteral("http://") + text;
    const QUrl url(full, QUrl::TolerantMode);
    const QString s = url.scheme().toLower();
    // Only web pages with a host get through, so a local file or another program's scheme is not
    // opened from here.
    if (!url.isValid() || (s != QLatin1String("http") && s != QLatin1String("https")) ||
        url.host().isEmpty())
        return {};
    return url;
}

bool browserOeffnen(const QString& address) {
    const QUrl url = browserUrl(address);
    return url.isValid() && vx::os::openUrl(url);
}

QUrl mailUrl(const QString& address, const QString& subject, const QString& body) {
    const QString to = address.trimmed();
    // These characters would end the address part of the link or change its meaning: in "x?cc=y"
    // the rest would be read as a header field. Spaces inside are refused too, those at the ends
    // are already trimmed. An empty address passes this check.
    static const QRegularExpression bad(QStringLiteral("[?&#%\\s/\\\\]"));
    if (to.contains(bad))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to);
    QUrlQuery query;
    // QUrlQuery expects its items encoded already. "A & B" becomes "A%20%26%20B"; left as it is,
    // the ampersand would start a new item.
    const auto encoded = [](const QString& v) {
        return QString::fromLatin1(QUrl::toPercentEncoding(v));
    };
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), encoded(subject));
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), encoded(body));
    if (!query.isEmpty())
        url.setQuery(query);
    return url.isValid() ? url : QUrl();
}

bool emailSchreiben(const QString& address, const QString& subject, const QString& body) {
    const QUrl url = mailUrl(address, subject, body);
    return url.isValid() && vx::os::openUrl(url);
}

// Positions count from 1 and 0 means not found. Searching "b" in "abcb" from 3 looks from index 2,
// finds index 3 and returns 4; a start below 1 counts as 1.
int posAb(const QString& sub, const QString& s, int from) {
    if (from < 1)
        from = 1;
    const int at = int(s.indexOf(sub, from - 1));
    return at < 0 ? 0 : at + 1;
}

QString shellExecuteFehlerText(int code) {
    static const QHash<int, QString> texts = {
        {0, QStringLiteral("The operating system is out of memory or resources")},
        {2, QStringLiteral("The specified file was not found")},
        {3, QStringLiteral("The specified path was not found")},
        {5, QStringLiteral("The operating system denied access to the specified file")},
        {8, QStringLiteral("There was not enough memory to complete the operation")},
        {11, QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)")},
        {26, QStringLiteral("A sharing violation occurred")},
        {27, QStringLiteral("The filename association is incomplete or invalid")},
        {28, QStringLiteral("The DDE transaction could not be completed because the request "
                            "timed out")},
        {29, QStringLiteral("The DDE transaction failed")},
        {30, QStringLiteral("The DDE transaction could not be completed because other DDE "
                            "transactions were being processed")},
        {31, QStringLiteral("There is no application associated with the given filename "
                            "extension")},
        {32, QStringLiteral("The specified dynamic-link library was not found")},
        {51, QStringLiteral("Keine eMail-Adresse")},
        {52, QStringLiteral("Fehler beim Versand")},
        {53, QStringLiteral("Fehler bei Adress-Lokalisation")},
        {61, QStringLiteral("CFG-Datei fehlt")},
        {62, QStringLiteral("LOG-Datei für Ergebnis fehlt")},
    };
    // A code without an entry, such as 4, gives an empty string.
    return texts.value(code);
}

}  // namespace vx::ui
