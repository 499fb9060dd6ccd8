#pragma once

#include <QByteArray>
#include <QString>

namespace vx::core {

// The quoting characters of the [csv] section of the settings file.
struct CsvSettings {
    QString Trenner;
    QString TrennerFibu;
    QString TrennerVersand;
    QString Maske;
    QString MaskeFibu;
    QString MaskeVersand;
};

// The CSV quoting mode the export jobs write with: mode 1 general exports, 2 accounting,
// 3 shipping. Jobs write Maske + value + Trenner between fields and take the quote character out
// of the values first (ZeichenEntfernen).
class CsvMasking {
public:
    int CsvModus = 0;
    QString CsvMaske;
    QString CsvTrenner;
    QString FibuMaske;
    QString FibuTrenner;

    // Nothing when `mode` is the current one; an unknown mode shows
    // "Ungültiger Wert für CSV-Maskierung!". A blank quote character means no quoting.
    void CSVMaskieren(int mode, const CsvSettings& settings);
    // After the settings were read again, the next CSVMaskieren sets the texts anew.
    void reset() { CsvModus = 0; }
};

// The bytes of `text` in Windows-1252, the code page of the files other programs read: each
// character it lacks becomes one "?" and clears `lossless`.
QByteArray ToAnsiText(const QString& text, bool* lossless = nullptr);

// The text without any occurrence of the first character of `chars`.
QString ZeichenEntfernen(const QString& text, const QString& chars);

// A purchase price coded with the client's code word (ten letters for 1 … 9, 0): the digits
// before the first "," become letters, "-" becomes "_", other characters are dropped; the code of
// 0 alone is empty.
QString ZiffernCodieren(const QString& numberText, const QString& preisCodeWort);

}  // namespace vx::core
