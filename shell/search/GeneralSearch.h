#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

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
    // The texts keep their case and are compared as typed.
    bool GeneralSearchCaseMatters = false;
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

// The address a match code names: the nearest address in match-code order when its match code
// equals the text exactly and no other address has the same one; else the address chosen by
// `choose` (nullopt: none). `adressen` is put into its match-code order first.
std::optional<int> resolveMatchCode(
    vx::db::Table& adressen, const QString& text,
    const std::function<std::optional<int>(const QString& text)>& choose);

}  // namespace vx::shell
