/*
 * Turns what the user enters for a document search into the shared criteria, and holds two helpers
 * for the input: start dates that are completed or stepped by days, and match codes resolved to an
 * address ID. applyGeneralSearch works on local copies and writes the criteria only after the last
 * check has passed, so a stopped search leaves the earlier criteria untouched.
 */
#include "shell/search/GeneralSearch.h"

#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QLocale>

namespace vx::shell {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// The date as the locale's date format reads it: day, month and year with dots.
std::optional<QDate> strictDate(const QString& text) {
    const QString t = text.trimmed();
    // The second pattern takes days and months without a leading zero: "5.3.2024" fails the first
    // and is read by the second. Both want a four-digit year, so "5.3.24" gives no date here.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) {
            // A real date outside the permitted range ends the check at once; the other pattern
            // could only read the same day again.
            if (d < vx::core::MinTypedDate || d > vx::core::MaxDate)
                return std::nullopt;
            return d;
        }
    }
    return std::nullopt;
}

QString upper(const QString& text) {
    return QLocale().toUpper(text);
}

}  // namespace

GeneralSearchCriteria& generalSearch() {
    static GeneralSearchCriteria criteria;
    return criteria;
}

std::optional<QDate> completeStartDate(const QString& text) {
    return vx::core::TextToDate(text);
}

QDate stepStartDate(const QString& text, int days) {
    const auto date = completeStartDate(text);
    // With an empty text, a step of +1 therefore gives 30.12.1899.
    const QDate base = date ? *date : QDate(1899, 12, 29);
    return base.addDays(days);
}

QString startDateText(const QDate& date) {
    return date.toString(kDateFormat);
}

GeneralSearchStop applyGeneralSearch(const GeneralSearchInput& input,
                                     GeneralSearchCriteria& criteria) {
    std::optional<QDate> date;
    if (!input.dateText.trimmed().isEmpty()) {
        date = strictDate(input.dateText);
        if (!date) {
            vx::ui::showError(QStringLiteral("Ungültiges Anfangsdatum!"));
            return GeneralSearchStop::Date;
        }
    }
    // The texts are tested untrimmed, so a text of blanks alone passes as a search text.
    if (input.text1.isEmpty() && input.text2.isEmpty()) {
        vx::ui::showInformation(QStringLiteral("Geben Sie einen Suchtext ein!"));
        return GeneralSearchStop::Text;
    }
    if (!input.anyPartChosen) {
        vx::ui::showInformation(QStringLiteral("Wählen Sie aus, wo gesucht werden soll!"));
        return GeneralSearchStop::Parts;
    }
    QString text1 = input.text1;
    QString text2 = input.text2;
    // A text typed only into the second edit moves to the first, so from here on text 1 is filled
    // and text 2 is the optional one.
    if (text1.isEmpty()) {
        text1 = text2;
        text2.clear();
    }
    double amount1 = 0;
    double amount2 = 0;
    if (input.amountSearch) {
        bool ok1 = false;
        // Starts as true because the second amount may be missing; it then stays 0.
        bool ok2 = true;
        amount1 = vx::core::DottedTextToFloat(text1.trimmed(), &ok1);
        if (!text2.isEmpty())
            amount2 = vx::core::DottedTextToFloat(text2.trimmed(), &ok2);
        if (!ok1 || !ok2) {
            vx::ui::showError(QStringLiteral("Ungültiger Wert für Betragssuche!"));
            return GeneralSearchStop::Amount;
        }
    }
    if (!input.caseMatters) {
        text1 = upper(text1);
        text2 = upper(text2);
    }
    criteria.GeneralSearchText1 = text1;
    criteria.GeneralSearchText2 = text2;
    criteria.GeneralSearchAnd = input.und;
    criteria.GeneralSearchDate = date;
    if (input.amountSearch) {
        criteria.GeneralSearchAmount1 = amount1;
        criteria.GeneralSearchAmount2 = amount2;
    }
    // A tick left in a hidden box does not count.
    criteria.GeneralSearchOnlyOpen = input.onlyOpenShown && input.onlyOpenChecked;
    criteria.GeneralSearchNewestFirst = input.newestFirst;
    criteria.GeneralSearchCaseMatters = input.caseMatters;
    // This only warns: the criteria, date included, are already written and the result is still
    // None.
    if (criteria.GeneralSearchOnlyOpen && date)
        vx::ui::showWarning(QStringLiteral(
            "Für die Suche in offenen Belegen kann kein Startdatum gewählt werden!"));
    return GeneralSearchStop::None;
}

std::optional<int> resolveMatchCode(
    vx::db::Table& adressen, const QString& text,
    const std::function<std::optional<int>(const QString& text)>& choose) {
    const QString matchIndex = QStringLiteral("MatchCodeIdx");
    if (adressen.indexName().compare(matchIndex, Qt::CaseInsensitive) != 0)
        adressen.setIndexName(matchIndex);
    const QString field = QStringLiteral("MatchCode");
    adressen.findNearest({text});
    // findNearest may stop on a neighbouring code, so the hit must be compared with the text
    // itself.
    if (!adressen.isEmpty() && adressen.fieldByName(field).asString() == text) {
        const int id = adressen.fieldByName(QStringLiteral("ID")).asInteger();
        // The ID is read before this line because next() moves the cursor. Equal codes are
        // neighbours in this order, so one step shows whether a second address shares it.
        const bool unique = !adressen.next() || adressen.fieldByName(field).asString() != text;
        if (unique)
            return id;
    }
    return choose ? choose(text) : std::nullopt;
}

}  // namespace vx::shell
