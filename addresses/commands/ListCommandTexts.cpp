/*
 * Composes the clipboard text, mail body and map links of the address list and decides which tax
 * items show, from its arguments alone. For a map link the caller builds both places with
 * MapPlace, which encodes them, and passes them to MapLinkText, which inserts them as they are and
 * encodes only the field values.
 */
#include "addresses/commands/ListCommandTexts.h"

#include "core/tools/NameText.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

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
    // The country is left out for an address in the client's own country. If the client has no
    // country code, each address with a code and a country name gets the line.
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

QString MapUmlauteErsetzen(const QString& text, const MapUmlaute& ersatz) {
    // The order must match that of MapUmlaute, as both are read with the same index.
    static const QChar letters[] = {u'ä', u'Ä', u'ö', u'Ö', u'ü', u'Ü', u'ß'};
    QString out = text;
    for (size_t i = 0; i < ersatz.size(); ++i)
        if (!ersatz[i].isEmpty())
            out.replace(letters[i], ersatz[i]);
    return out;
}

namespace {

// Outside text in a web address stays text: nothing of it can start a new part of the address.
QString urlPart(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace

QString MapPlace(const QString& strasse, const QString& plz, const QString& ort,
                 const MapUmlaute& ersatz) {
    // Encoding comes last and the "+" is added after it, so a plus inside a part turns into %2B
    // while the separators stay. "Bad Ems" becomes "Bad%20Ems".
    const auto part = [&ersatz](const QString& t) {
        return urlPart(MapUmlauteErsetzen(t.trimmed(), ersatz));
    };
    QString place;
    if (!strasse.trimmed().isEmpty())
        place = part(strasse) + u'+';
    return place + part(plz) + u'+' + part(ort);
}

QString MapLinkText(const QString& vorlage, const QString& marker, const QString& clientPlace,
                    const QString& place, const std::function<QString(const QString&)>& field) {
    if (marker.isEmpty())
        return vorlage;
    QString out = vorlage;
    // S and Z go first, because the general pattern below would match them too and ask for fields
    // of those names.
    out.replace(marker + u'S' + marker, clientPlace);
    out.replace(marker + u'Z' + marker, place);
    const QRegularExpression named(QRegularExpression::escape(marker) +
                                   QStringLiteral("([A-Za-z0-9_]+)") +
                                   QRegularExpression::escape(marker));
    QString filled;
    qsizetype at = 0;
    // The result is built piece by piece, so a marker inside a field's value is not expanded
    // again. Without a match `at` stays 0 and the whole text is returned.
    for (QRegularExpressionMatchIterator it = named.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        filled += out.mid(at, m.capturedStart() - at);
        filled += urlPart(field ? field(m.captured(1)) : QString());
        at = m.capturedEnd();
    }
    return filled + out.mid(at);
}

}  // namespace vx::addresses
