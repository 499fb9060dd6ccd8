#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace vx::stock {

// What the client's scanner sends around a barcode card: its prefix, the marker before "L" and
// the terminator.
struct ScanZeichen {
    QString praefix, terminator;
    QChar marker = QLatin1Char('#');
    // Keys are collected only while the client has both a prefix and a terminator.
    bool aktiv() const { return !praefix.isEmpty() && !terminator.isEmpty(); }
};

// What one key did to the scan buffer.
struct ScanSchritt {
    // The key belongs to a scan and does not reach the window.
    bool verbraucht = false;
    // A complete scan: the text between prefix and terminator (the buffer is empty again).
    std::optional<QString> fertig;
};
ScanSchritt ScanTaste(const ScanZeichen& z, QString& puffer, QChar taste);

// A complete scan read as a card: the place row it names, or the message that refuses it.
struct ScanKarte {
    std::optional<qint32> lagerArtikelId;
    QString fehler;
};
ScanKarte ScanKarteLesen(const ScanZeichen& z, const QString& text);

// The message for a card whose row is not there.
QString ScanKarteUnbekannt(const QString& nummer);

}  // namespace vx::stock
