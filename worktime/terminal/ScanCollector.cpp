/*
 * Collects single key presses in a buffer until a header, a payload and a terminator are complete,
 * then splits the payload into kind and data. feed() tells the caller after each key whether it
 * belongs to a scan; after `Fertig` the result stands in scan() until the next complete scan
 * replaces it.
 */
#include "worktime/terminal/ScanCollector.h"

namespace vx::worktime {

qint16 ScanArtZeichen(QChar c, bool inventar) {
    switch (c.toUpper().unicode()) {
        case u'0':
            return 1;
        case u'1':
            return 10;
        case u'2':
            return 20;
        case u'3':
            return 30;
        case u'4':
            return 40;
        case u'5':
            return 54;
        case u'6':
            return 6;
        case u'7':
            return 7;
        case u'9':
            return 31;
        case u'A':
            return 11;
        case u'I':
            return inventar ? 110 : 0;
        case u'V':
            return 90;
        case u'X':
            return 99;
        case u'Y':
            return -1;
        default:
            return 0;
    }
}

// The command is compared as text, so "21" matches but "021" does not.
bool ScanOhneAnmeldung(const Scan& scan) {
    switch (scan.ScanArt) {
        case 1:
        case 110:
            return true;
        case 99:
            return scan.ScanDaten == u"21" || scan.ScanDaten == u"30";
        default:
            return false;
    }
}

ScanCollector::ScanCollector(QString header, QString terminator, QChar marker, bool inventar)
    : header_(std::move(header)),
      terminator_(std::move(terminator)),
      marker_(marker.isNull() || marker == QLatin1Char(' ') ? QLatin1Char('#') : marker),
      inventar_(inventar) {}

ScanCollector::Ergebnis ScanCollector::feed(QChar key) {
    if (header_.isEmpty() || terminator_.isEmpty())
        return Ergebnis::Weitergeben;
    // The buffer length is also the position in the header, so each key is compared with the one
    // character due there.
    if (puffer_.size() < header_.size() && key != header_.at(puffer_.size())) {
        // The broken header's own key is not tried as a new start.
        puffer_.clear();
        return Ergebnis::Weitergeben;
    }
    puffer_ += key;
    if (puffer_.size() <= header_.size())
        return Ergebnis::Verschluckt;
    // The length test keeps header characters from counting as part of the terminator: with header
    // "AB" and terminator "BC", the keys "ABC" end in "BC" but are no complete scan.
    if (!puffer_.endsWith(terminator_) || puffer_.size() < header_.size() + terminator_.size()) {
        if (puffer_.size() > kMaxPuffer) {
            puffer_.clear();
            return Ergebnis::Ungueltig;
        }
        return Ergebnis::Verschluckt;
    }
    QString daten =
        puffer_.mid(header_.size(), puffer_.size() - header_.size() - terminator_.size());
    puffer_.clear();
    scan_ = Scan{};
    // With marker "#", "#01234" becomes kind 1 with "1234". "#0" has nothing after the kind
    // character and stays kind 100 with its text unchanged.
    if (daten.size() > 2 && daten.at(0) == marker_) {
        scan_.ScanArt = ScanArtZeichen(daten.at(1), inventar_);
        daten.remove(0, 2);
    } else {
        scan_.ScanArt = 100;
    }
    scan_.ScanDaten = daten;
    return Ergebnis::Fertig;
}

}  // namespace vx::worktime
