/*
 * Turns single keys from a barcode scanner into complete scans, then a scan's text into a row
 * number or a refusal message, with the caller keeping the buffer from one key to the next.
 */
#include "stock/transfer/LagerScan.h"

#include <limits>

namespace vx::stock {

ScanSchritt ScanTaste(const ScanZeichen& z, QString& puffer, QChar taste) {
    if (!z.aktiv())
        return {};
    const QString& p = z.praefix;
    if (puffer.size() < p.size() && taste != p.at(puffer.size())) {
        puffer.clear();
        return {};
    }
    puffer += taste;
    ScanSchritt s;
    s.verbraucht = true;
    // The size test keeps a prefix that itself ends with the terminator from completing a scan on
    // its own.
    if (puffer.size() > p.size() && puffer.endsWith(z.terminator)) {
        s.fertig = puffer.mid(p.size(), puffer.size() - p.size() - z.terminator.size());
        puffer.clear();
    }
    return s;
}

QString ScanKarteUnbekannt(const QString& nummer) {
    return QStringLiteral("Lager-Artikel Nr. ") + nummer + QStringLiteral(" nicht gefunden!");
}

ScanKarte ScanKarteLesen(const ScanZeichen& z, const QString& text) {
    if (text.size() <= 2 || text.at(0) != z.marker || text.at(1) != QLatin1Char('L'))
        return {std::nullopt, QStringLiteral("Dies ist kein gültiger Lager-Barcode!")};
    const QString nummer = text.mid(2);
    // 1 to 10 digits within the row numbers' range; anything else names no row.
    bool zahl = nummer.size() <= 10;
    for (const QChar c : nummer)
        zahl = zahl && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Ten digits cannot overflow qint64, so 2147483648 arrives intact and fails the range test.
    const qint64 id = zahl ? nummer.toLongLong() : -1;
    if (!zahl || id > std::numeric_limits<qint32>::max())
        return {std::nullopt, ScanKarteUnbekannt(nummer)};
    return {qint32(id), {}};
}

}  // namespace vx::stock
