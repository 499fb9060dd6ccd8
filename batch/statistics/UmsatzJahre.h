#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

class TDatenModul;

namespace vx::batch::statistics {

// One year of the turnover statistics: the twelve month sums over all addresses (old totals
// included), their total and the average of the months that count.
struct UmsatzJahr {
    int jahr = 0;
    std::array<qint64, 12> monate{};  // in hundredths
    qint64 summe = 0;
    double schnitt = 0;  // in the currency, not rounded
};

// "Kunden" (kind 1) or "Lieferanten" (kind 2).
QString UmsatzArtName(int art);

// The month sums of `jahr` for the addresses of kind `art`; for the average only the months
// before today's month count in the current year, all twelve in earlier years, none later.
UmsatzJahr UmsatzJahrLesen(TDatenModul& dm, int art, int jahr, const QDate& heute);

// The years of the month and year page, added from the current year backwards. A year without
// turnover is told once and not added.
class UmsatzJahre {
public:
    UmsatzJahre(TDatenModul& dm, int art, const QDate& heute);

    int art() const { return art_; }
    QString name() const { return UmsatzArtName(art_); }
    const std::vector<UmsatzJahr>& zeilen() const { return zeilen_; }
    int letztesJahr() const { return letztesJahr_; }

    // Adds `jahr`; false when it had no turnover (after the message, the first time for it).
    bool AddYear(int jahr);
    // The year before the last one added ("Jahr hinzufügen").
    bool JahrHinzufuegen();
    // The file name the export proposes: "Umsatz 2005-2003".
    QString ExportName() const;

private:
    TDatenModul& dm_;
    int art_;
    QDate heute_;
    int letztesJahr_;
    int gewarnt_ = 0;
    std::vector<UmsatzJahr> zeilen_;
};

}  // namespace vx::batch::statistics
