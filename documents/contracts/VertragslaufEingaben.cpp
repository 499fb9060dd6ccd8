/*
 * Turns the raw entries of the run dialog into checked choices, or into the first refusal with its
 * message. The checks take the closing date, document date, value days and processing in that
 * order and stop at the first failure, so one error is reported at a time. Today comes in as a
 * parameter, which lets the caller check against a fixed day.
 */
#include "documents/contracts/VertragslaufEingaben.h"

#include "core/tools/DateTools.h"

#include <cstdlib>

namespace vx::documents {

namespace {

// Unreadable and invalid dates both become nullopt, so the caller decides what a missing date
// means.
std::optional<QDate> vertragslaufEingabenDatum(const QString& text) {
    const std::optional<QDate> d = core::TextToDate(text.trimmed(), 1);
    return d && d->isValid() ? d : std::nullopt;
}

// Exactly 100 days either way still passes: with 20.05.2026 as today, 28.08.2026 is accepted and
// 29.08.2026 refused.
bool zuWeit(const QDate& d, const QDate& heute) {
    return std::abs(d.daysTo(heute)) > 100;
}

}  // namespace

std::variant<VertragslaufWahl, VertragslaufFehler> vertragslaufEingabenPruefen(
    const VertragslaufEingaben& e, const QDate& heute) {
    VertragslaufWahl w;
    const std::optional<QDate> bis = vertragslaufEingabenDatum(e.bis);
    if (!bis || zuWeit(*bis, heute))
        return VertragslaufFehler{VertragslaufFehler::Datum,
                                  QStringLiteral("Inakzeptables Datum für die Erstellung!")};
    w.Bis = *bis;
    w.BelegDatum = vertragslaufEingabenDatum(e.belegDatum);
    if (w.BelegDatum && zuWeit(*w.BelegDatum, heute))
        return VertragslaufFehler{VertragslaufFehler::BelegDatum,
                                  QStringLiteral("Inakzeptables Belegdatum!")};
    // A blank field skips this block and leaves Valuta at its default.
    if (!e.valuta.trimmed().isEmpty()) {
        bool ok = false;
        w.Valuta = e.valuta.trimmed().toInt(&ok);
        if (!ok)
            return VertragslaufFehler{VertragslaufFehler::Valuta,
                                      QStringLiteral("Ungültige Angabe für Valuta!")};
        if (w.Valuta < 0 || w.Valuta > 100)
            return VertragslaufFehler{VertragslaufFehler::Valuta,
                                      QStringLiteral("Inakzeptabler Wert für Valuta!")};
    }
    // The -1 of a dialog without a chosen item is refused here too.
    if (e.verarbeitung < 0 || e.verarbeitung > 3)
        return VertragslaufFehler{VertragslaufFehler::Verarbeitung,
                                  QStringLiteral("Gebens Sie die Stufen der Verarbeitung an!")};
    w.Verarbeitung = e.verarbeitung;
    // Counting from today only applies while every document is dated on its due date.
    w.AbHeute = e.abHeute && !w.BelegDatum;
    // The run prints with the chosen definition only while the switch is on.
    w.AltDruck = e.altDruck && !e.druck.isEmpty();
    w.Druck = e.druck;
    return w;
}

}  // namespace vx::documents
