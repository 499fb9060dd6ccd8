#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vx::ui {

// The period dialog as the shared choices use it: mode 4 asks for a year, mode 9 for a year
// with a month range, mode 2 for two employee numbers, mode 6 for the year and month range of
// the article turnover.
struct PeriodRequest {
    int mode = 4;
    QString caption;
    // The year the dialog shows first (and keeps for the next one); none: the last one chosen.
    std::optional<int> year;
};
struct Period {
    int year = 0;
    int monthFrom = 0;
    int monthTo = 0;
    // The two number fields as typed.
    QString firstNumbers;
    QString secondNumbers;
    // The dialog's check box (mode 1: product groups without turnover left out).
    bool checked = false;
};
// Shows the dialog modally; nullopt when cancelled or when it may not open now.
using PeriodDialog = std::function<std::optional<Period>(const PeriodRequest&)>;

// Installed by the module that owns the period dialog; none: no period can be chosen.
void setPeriodDialog(PeriodDialog dialog);

// The chosen year, 0 when cancelled.
int jahrMonatWaehlen(const QString& caption);
bool ustMonatWaehlen(const QString& caption, int& year, int& monthFrom, int& monthTo);
// `businessYearMonth`: the month the active client's business year starts in, nullopt when no
// client record is located (then nothing is asked and 0 returned). `year`: the year shown first.
int wirtschaftsjahrWaehlen(const QString& caption, std::optional<int> businessYearMonth,
                           std::optional<int> year = std::nullopt);
// The old and the new employee number of a change of representatives, as typed; nullopt when
// cancelled.
std::optional<std::pair<QString, QString>> vertreterAendernWaehlen();
// The year and month range of the articles' turnover list or export; nullopt when cancelled.
std::optional<Period> artikelUmsatzZeitraumWaehlen();
// The year, month and representatives' numbers of the representatives' turnover; nullopt when
// cancelled.
std::optional<Period> vertreterUmsatzZeitraumWaehlen();
// The year and month of the employees' monthly time overview; nullopt when cancelled.
std::optional<Period> mitarbeiterZeitenWaehlen();

}  // namespace vx::ui
