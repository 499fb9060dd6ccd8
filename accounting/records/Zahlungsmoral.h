#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace vx::accounting::records {

// What the payment-behaviour grid's colours of one receivable depend on.
struct ZahlungsmoralZeile {
    QString Status, MahnStatus;
    QDate Valuta, NettoDatum, SkontoDatum, BezahltDatum;
    std::optional<int> SkontoTage, MaxAnzahlMahnungen;
    int Bankeinzug = 0, Mahnungen = 0;
    bool Mahnbescheid = false;
};

// The fields above read through `feld` (a record's values by name; a null value is empty).
ZahlungsmoralZeile zahlungsmoralZeile(const std::function<QVariant(const QString&)>& feld);

// The background of the cell in column `spalte` of the row on `heute` as 0xRRGGBB: how the
// item stands in `Status`, how late it was paid in `BezahltDatum`; nothing where the cell keeps
// the grid's standard colours (other columns, rows without the dates the rule needs).
std::optional<unsigned> ZahlungsmoralFarbe(const ZahlungsmoralZeile& zeile, const QDate& heute,
                                           const QString& spalte);

// The colours of the legend boxes "2", "4", "6", "8", "10" and ">10": paid up to that many
// days late.
inline constexpr unsigned kVerspaetungFarben[] = {0xCCFF00, 0xFFFF00, 0xFFCC00,
                                                  0xFF8800, 0xFF4400, 0xFF0000};

}  // namespace vx::accounting::records
