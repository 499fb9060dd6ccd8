#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vx::shell {

// The criteria of the full-text search through documents; one set for the run, written when
// the search dialog closes with OK and read by the document searchers.
struct GeneralSearchCriteria {
    QString GeneralSearchText1;
    QString GeneralSearchText2;
    bool GeneralSearchAnd = true;
    std::optional<QDate> GeneralSearchDate;  // none: no start date
    double GeneralSearchAmount1 = 0;
    double GeneralSearchAmount2 = 0;
    bool GeneralSearchOnlyOpen = false;
    bool GeneralSearchNewestFirst = true;
};

GeneralSearchCriteria& generalSearch();

// What the dialog holds when the search is started.
struct GeneralSearchInput {
    QString text1;
    QString text2;
    bool und = true;
    QString dateText;
    bool caseMatters = false;
    bool anyPartChosen = false;  // a box of the group "Durchsuchen" is ticked
    bool amountSearch = false;   // "Beleg-Beträge" or "Einzelpreis Belegposition" ticked
    bool onlyOpenShown = false;
    bool onlyOpenChecked = false;
    bool newestFirst = true;
};

// The check that stopped the search, in the order the checks run.
enum class GeneralSearchStop { None, Date, Text, Parts, Amount };

// Checks the input in order (date, texts, parts, amounts), showing the message of the first
// failure, and on success writes `criteria`.
GeneralSearchStop applyGeneralSearch(const GeneralSearchInput& input,
                                     GeneralSearchCriteria& criteria);

// A typed start date completed as on leaving the date edit (nullopt: no date).
std::optional<QDate> completeStartDate(const QString& text);
// The start date moved by `days` ("+" and "-" in the date edit); an empty or invalid text
// counts as the day before 30.12.1899, the original's date -1.
QDate stepStartDate(const QString& text, int days);
// "dd.MM.yyyy".
QString startDateText(const QDate& date);

}  // namespace vx::shell
