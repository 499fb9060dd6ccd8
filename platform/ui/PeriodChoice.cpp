/*
 * Each choice function fixes a mode, sends it with a caption through periodChoiceAsk to the one
 * installed dialog, and hands back the Period or the part its caller needs. With no dialog
 * installed the outcome is the same as a cancel.
 */
#include "platform/ui/PeriodChoice.h"

namespace vx::ui {

namespace {
PeriodDialog& dialog() {
    // Built on first use, so a dialog can be installed even during static initialisation.
    static PeriodDialog d;
    return d;
}

std::optional<Period> periodChoiceAsk(int mode, const QString& caption,
                                      std::optional<int> year = std::nullopt) {
    if (!dialog())
        return std::nullopt;
    return dialog()(PeriodRequest{mode, caption, year});
}
}  // namespace

void setPeriodDialog(PeriodDialog d) {
    dialog() = std::move(d);
}

int jahrMonatWaehlen(const QString& caption) {
    const std::optional<Period> p = periodChoiceAsk(4, QLatin1Char(' ') + caption);
    return p ? p->year : 0;
}

// The three outputs are written only on success; a cancel leaves the caller's values as they were.
bool ustMonatWaehlen(const QString& caption, int& year, int& monthFrom, int& monthTo) {
    const std::optional<Period> p = periodChoiceAsk(9, caption);
    if (!p)
        return false;
    year = p->year;
    monthFrom = p->monthFrom;
    monthTo = p->monthTo;
    return true;
}

int wirtschaftsjahrWaehlen(const QString& caption, std::optional<int> businessYearMonth,
                           std::optional<int> year) {
    if (!businessYearMonth)
        return 0;
    QString shown = QLatin1Char(' ') + caption;
    // A start month of 7 shows " Wirtschaftsjahr ab 01.07." in place of the caller's caption;
    // January keeps that caption.
    if (*businessYearMonth >= 2)
        shown = QStringLiteral(" Wirtschaftsjahr ab 01.%1.")
                    .arg(*businessYearMonth, 2, 10, QLatin1Char('0'));
    const std::optional<Period> p = periodChoiceAsk(4, shown, year);
    return p ? p->year : 0;
}

std::optional<std::pair<QString, QString>> vertreterAendernWaehlen() {
    const std::optional<Period> p = periodChoiceAsk(2, QString());
    if (!p)
        return std::nullopt;
    return std::pair{p->firstNumbers, p->secondNumbers};
}

std::optional<Period> artikelUmsatzZeitraumWaehlen() {
    return periodChoiceAsk(6, QString());
}

std::optional<Period> vertreterUmsatzZeitraumWaehlen() {
    return periodChoiceAsk(1, QString());
}

std::optional<Period> mitarbeiterZeitenWaehlen() {
    return periodChoiceAsk(3, QString());
}

}  // namespace vx::ui
