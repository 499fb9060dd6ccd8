/*
 * Converts amounts between currencies through factors looked up in the currency table. One form of
 * WaehrungUmrechnen does the work and returns the error text; the other calls it and shows that
 * text in a box.
 */
#include "articles/CurrencyConversion.h"

#include "core/tools/NumberText.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::articles {

namespace {

QString quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The factor of `waehrung`, or nothing with `error` saying why there is none.
std::optional<double> factor(db::Table& waehrungen, const QString& waehrung, const char* role,
                             QString& error) {
    const QVariantList row =
        waehrungen.lookup(QStringLiteral("IDa"), {waehrung}, QStringLiteral("Umrechnung"));
    if (row.isEmpty()) {
        error = QStringLiteral("Währung ") + QString::fromLatin1(role) + QLatin1Char(' ') +
                quoted(waehrung) + QStringLiteral(" nicht gefunden!");
        return std::nullopt;
    }
    const double f = row.value(0).toDouble();
    // Written as a negated comparison so that negative factors and not-a-number are refused along
    // with 0; a blank factor reads as 0 and is refused too. This keeps the later division valid.
    if (!(f > 0)) {
        error = QStringLiteral("Der Umrechnungsfaktor der Währung ") + quoted(waehrung) +
                QStringLiteral(" ist 0!");
        return std::nullopt;
    }
    return f;
}

}  // namespace

std::optional<double> WaehrungUmrechnen(db::Table& waehrungen, const QString& from,
                                        const QString& to, double amount, int decimals,
                                        QString& error) {
    // Answered before the table is read, so an equal pair passes even if that currency has no row.
    if (from.isEmpty() || from == to)
        return amount;
    // The source currency is checked first; if both are missing, the error names this one.
    const std::optional<double> von = factor(waehrungen, from, "ist", error);
    if (!von)
        return std::nullopt;
    const std::optional<double> nach = factor(waehrungen, to, "soll", error);
    if (!nach)
        return std::nullopt;
    // With factors 2 and 3, an amount of 100 becomes 100 / 2 * 3 = 150. Rounding comes once, at
    // the end.
    return core::RundeWert(decimals, amount / *von * *nach);
}

std::optional<double> WaehrungUmrechnen(db::Table& waehrungen, const QString& from,
                                        const QString& to, double amount, int decimals) {
    QString error;
    const std::optional<double> result =
        WaehrungUmrechnen(waehrungen, from, to, amount, decimals, error);
    if (!result)
        ui::showError(error);
    return result;
}

int WaehrungNachkomma(db::Table& waehrungen, const QString& waehrung) {
    const QVariantList row =
        waehrungen.lookup(QStringLiteral("IDa"), {waehrung}, QStringLiteral("NachkommaStellen"));
    if (row.isEmpty() || row.value(0).isNull())
        return 2;
    return row.value(0).toInt();
}

}  // namespace vx::articles
