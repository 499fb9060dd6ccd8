/*
 * Pins down the building blocks of the export fields: padding text and numbers to a width, dates
 * as six digits, going back by days counted in months, and creating the export folder. The first
 * three are checked as plain functions of their arguments, mostly from tables of cases. The folder
 * test works on a temporary folder and scripts the error dialog it expects.
 */
#include "accounting/export/ExportFields.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace vx::accounting::exports;

TEST(ExportFields, TextAndNumberFieldsHaveExactlyTheirWidth) {
    struct Case {
        bool number;
        const char* value;
        int width;
        const char* expected;
    };
    // Text keeps its beginning and numbers keep their end when cut: "Mietvertrag" in five gives
    // "Mietv", "1234567" in three gives "567". An empty text is marked with a star, an empty
    // number stays blank, but a number made of blanks becomes zeros.
    const Case cases[] = {
        {false, "Miete", 8, "Miete   "},
        {false, "", 3, "*  "},
        {false, "Mietvertrag", 5, "Mietv"},
        {false, "abc", 0, ""},
        {true, "42", 6, "000042"},
        {true, "1 5", 5, "00105"},
        {true, "1234567", 3, "567"},
        {true, "   ", 3, "000"},
        {true, "", 4, "    "},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromLatin1(c.value);
        const QString got =
            c.number ? PadExportNumber(value, c.width) : PadExportText(value, c.width);
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.value << " / " << c.width;
    }
    EXPECT_EQ(BlankExportField(4), QStringLiteral("    "));
}

TEST(ExportFields, DateAsSixDigits) {
    // The century is dropped, so 31.12.1999 gives a larger number than 01.01.2000 and the results
    // don't sort across that year.
    EXPECT_EQ(FormatExportDate(QDate(2024, 3, 5)), QStringLiteral("240305"));
    EXPECT_EQ(FormatExportDate(QDate(1999, 12, 31)), QStringLiteral("991231"));
    EXPECT_EQ(FormatExportDate(QDate(2000, 1, 1)), QStringLiteral("000101"));
}

TEST(ExportFields, MonthsCountAsThirtyDays) {
    struct Case {
        int days;
        QDate from, expected;
    };
    // Every full 30 days take one calendar month off, and the remainder is then taken off as days.
    // A negative count leaves the date as it is.
    const Case cases[] = {
        {45, {2024, 3, 31}, {2024, 2, 14}},   // back to 29.02., then 15 days
        {45, {2023, 3, 31}, {2023, 2, 13}},   // no 29.02.: 28.02., then 15 days
        {30, {2024, 5, 31}, {2024, 4, 30}},   // no 31.04.
        {400, {2024, 1, 15}, {2022, 12, 5}},  // 13 months back over a year end, then 10 days
        {0, {2024, 6, 15}, {2024, 6, 15}},   {29, {2024, 3, 10}, {2024, 2, 10}},  // days only
        {-10, {2024, 6, 15}, {2024, 6, 15}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubtractDaysAsMonths(c.days, c.from), c.expected)
            << c.days << " " << qPrintable(c.from.toString());
    // A day the target month lacks becomes that month's last day.
    EXPECT_EQ(SubtractMonths(1, QDate(2024, 7, 31)), QDate(2024, 6, 30));
    EXPECT_EQ(SubtractMonths(12, QDate(2024, 2, 29)), QDate(2023, 2, 28));
    // 65535 months are 5461 years and 3 months, which leads to September 4538, still a valid date.
    EXPECT_EQ(SubtractMonths(65535, QDate(9999, 12, 31)).isValid(), true);
}

TEST(ExportFields, EnsureExportDirectoryCreatesOrReports) {
    vx::test::TempProgramFolder folder;
    vx::test::ScriptedDialogs dialogs;
    // Three levels that don't exist yet, so the parents have to be created as well.
    const QString nested = folder.filePath(QStringLiteral("Export/Fibu/2024"));
    EXPECT_TRUE(EnsureExportDirectory(nested, QStringLiteral("Fibu-Export")));
    EXPECT_TRUE(QDir(nested).exists());

    // A file stands where a folder level should be.
    const QString blocked = folder.writeFile(QStringLiteral("Datei"), "x");
    const QString below = blocked + QStringLiteral("/DTAus");
    // Scripted before the call, because the dialog comes up during it. The caller's text is only
    // the start of the second line, to which "-Verzeichnis konnte nicht angelegt werden!" is
    // joined.
    dialogs.expect(
        vx::ui::MessageKind::Error,
        QLatin1Char('"') + below +
            QStringLiteral("\"\rDTAus-Export-Verzeichnis konnte nicht angelegt werden!"));
    EXPECT_FALSE(EnsureExportDirectory(below, QStringLiteral("DTAus-Export")));
}
