/*
 * Decides which actions the parcel list offers, builds its texts and turns a link template into a
 * checked web address, using only the arguments.
 */
#include "shipping/ups/UpsPaketListe.h"

namespace vx::shipping::ups {

UpsListAngebot UpsListAngebotFuer(int mode) {
    UpsListAngebot a;
    // Mode 0 switches all five on, mode 1 only belegAnzeigen, mode 2 only adresseAnzeigen.
    a.belegAnzeigen = mode != 2;
    a.zumBeleg = mode == 0;
    a.adresseAnzeigen = mode != 1;
    a.zurAdresse = mode == 0;
    a.buchen = mode == 0;
    return a;
}

QString UpsListTitel(const QString& text) {
    return QStringLiteral("UPS-Pakete: ") + text;
}

QString UpsBuchenFertigText(int gebucht, int bereitsGebucht) {
    return QStringLiteral("%1 Belege gebucht,\r%2 Belege ware bereits gebucht.")
        .arg(gebucht)
        .arg(bereitsGebucht);
}

std::optional<QUrl> UpsTrackingUrl(const QString& link, const QString& nummer) {
    if (!link.contains(u'@'))
        return std::nullopt;
    // Encoding keeps characters such as & or / in the number from changing the link's structure.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(nummer));
    const QUrl url(QString(link).replace(QStringLiteral("@"), encoded), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace vx::shipping::ups
