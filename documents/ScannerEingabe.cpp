/*
 * Collects typed keys in one buffer and decides for each whether the control gets it, until the
 * buffer ends with the terminator and the code is cut out of it. The buffer, the code letter and
 * the count of passed keys belong together and are cleared together. A caller sets the framing
 * first, then feeds in the keys, and after each call looks at zurueck() before it acts on the key.
 */
#include "documents/ScannerEingabe.h"

#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/TDatenModul.h"

namespace vx::documents {

void ScannerEingabe::setRahmen(const shell::ScanSettings& rahmen) {
    QChar mark = rahmen.marker;
    if (mark.isNull() || mark.isSpace())
        mark = QLatin1Char('#');
    // The mark is compared after its default is filled in, so setting the same framing again with
    // a blank mark does not drop a scan in progress.
    if (rahmen.header == rahmen_.header && rahmen.terminator == rahmen_.terminator &&
        mark == rahmen_.marker)
        return;
    rahmen_ = rahmen;
    rahmen_.marker = mark;
    vergessen();
}

void ScannerEingabe::vergessen() {
    ScanPuffer.clear();
    ScanKennung = QChar();
    durch_ = 0;
}

void ScannerEingabe::zurueckgeben() {
    // Only keys the control never saw need to go back.
    if (ScanPuffer.size() > durch_)
        zurueck_ = {ScanPuffer, durch_};
    vergessen();
}

ScannerEingabe::Schritt ScannerEingabe::ScannerEingabePruefen(QChar& key, QChar expected,
                                                              bool& marked, QString& code,
                                                              qint64 zeitMs) {
    zurueck_ = {};
    if (!aktiv() || key.isNull())
        return Schritt::Durch;
    const QString& prefix = rahmen_.header;
    const QString& terminator = rahmen_.terminator;
    const qsizetype p = prefix.size();
    // An unknown time on either side counts as no pause, so such keys never break up a run.
    const qint64 pause = zeitMs >= 0 && letzteTasteMs_ >= 0 ? zeitMs - letzteTasteMs_ : 0;
    letzteTasteMs_ = zeitMs;
    // Typed by hand: the run so far goes back, and this key starts afresh.
    if (!ScanPuffer.isEmpty() && pause > shell::kScanKeyPauseMs)
        zurueckgeben();
    if (ScanPuffer.size() >= kPufferGrenze) {
        zurueckgeben();
        return Schritt::Durch;
    }
    if (ScanPuffer.size() < p && prefix.at(ScanPuffer.size()) != key) {
        vergessen();
        return Schritt::Durch;
    }
    ScanPuffer += key;
    const qsizetype n = ScanPuffer.size();
    const QChar mark = rahmen_.marker;
    const bool markiert = n >= p + 2 && ScanPuffer.at(p) == mark;
    if (n == p + 2 && markiert)
        ScanKennung = key;

    // A terminator character inside the code is kept from the control too, but stays in the buffer
    // and so in the code.
    const bool endeZeichen = terminator.contains(key);
    bool verschluckt = false;
    if (n <= p)
        verschluckt = true;
    else if (n == p + 1)
        verschluckt = key == mark || endeZeichen;
    else if (n == p + 2)
        verschluckt = markiert || endeZeichen;
    else
        verschluckt = endeZeichen;
    // From here the code letter is known: with 'A' scanned, the keys after it reach a field
    // expecting 'A' or a blank, while other fields get none. A scan without the mark has no code
    // letter and is not held back here.
    if (!verschluckt && n > p && !ScanKennung.isNull())
        verschluckt = !(expected == QLatin1Char(' ') || expected == ScanKennung);
    if (verschluckt)
        key = QChar();
    else
        ++durch_;

    // The length test keeps a prefix that ends like the terminator from completing a scan by
    // itself. With prefix "~", mark "#" and terminator "!", the keys "~#A123!" give marked = true
    // and the code "A123".
    if (n > p && ScanPuffer.endsWith(terminator)) {
        QString rest = ScanPuffer.mid(p);
        marked = rest.startsWith(mark);
        if (marked)
            rest.remove(0, 1);
        rest.chop(terminator.size());
        code = rest;
        vergessen();
        return Schritt::Fertig;
    }
    return key.isNull() ? Schritt::Verschluckt : Schritt::Durch;
}

shell::ScanSettings mandantScanRahmen() {
    shell::ScanSettings s;
    if (const core::ClientSettings* cs = core::clientSettings()) {
        s.header = cs->Mandant.BarcodeHeader;
        s.terminator = cs->Mandant.BarcodeTerminator;
        s.marker = cs->Mandant.BarcodeChar;
    }
    return s;
}

}  // namespace vx::documents
