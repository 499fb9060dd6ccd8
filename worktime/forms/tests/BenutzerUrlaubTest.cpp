#include "worktime/forms/TFormBenutzerUrlaub.h"

#include "core/tools/Clock.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedWindows.h"
#include "worktime/forms/ArbeitszeitFenster.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::worktime::test {
namespace {

class Fehltage : public WorktimeModule {
protected:
    Fehltage() : clock(QDate(2024, 4, 20)) {
        vx::test::addPlain(az->TAZZeiten, {{"IDa", "VZ"},
                                           {"SollStunden1", 480},
                                           {"SollStunden2", 480},
                                           {"SollStunden3", 480},
                                           {"SollStunden4", 480},
                                           {"SollStunden5", 480},
                                           {"SollStunden6", 0},
                                           {"SollStunden7", 0}});
        az->TAZZeiten.refresh();
        vx::test::addPlain(az->TAZMeldeCode,
                           {{"IDa", "U"}, {"Farbe", 0xFF0000}, {"TextWeiss", true}});
        general(QDate(2024, 4, 1), "FT");
        for (int d : {8, 9, 10})
            absence(QDate(2024, 4, d), "U", d == 9 ? 1 : 0);
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 1},
                                                {"Datum", QDate(2024, 4, 2)},
                                                {"MeldeArt", "4"},
                                                {"ZeitVon", 8 * 3600},
                                                {"ZeitBis", 16 * 3600}});
    }
    ~Fehltage() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void contract(const QDate& ab) {
        vx::test::addPlain(az->TBenutzerAZ,
                           {{"BenutzerID", 1}, {"DatumAb", ab}, {"ZeitenIDa", "VZ"}});
    }
    void general(const QDate& d, const char* code) {
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 0},
                                                {"Datum", d},
                                                {"MeldeArt", "8"},
                                                {"ZeitVon", 2},
                                                {"ZeitBis", 0},
                                                {"MeldeCodeIDa", code}});
    }
    void absence(const QDate& d, const QString& code, int halb) {
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 1},
                                                {"Datum", d},
                                                {"MeldeArt", "3"},
                                                {"ZeitVon", 2},
                                                {"ZeitBis", halb},
                                                {"MeldeCodeIDa", code}});
    }
    // Opens the overview as the employee form's item does and runs `look` on it.
    void open(const std::function<void(TFormBenutzerUrlaub&)>& look) {
        windows.onModal("TFormBenutzerUrlaub", [&](ui::Form& f) {
            look(static_cast<TFormBenutzerUrlaub&>(f));
            return DialogResult::Cancel;
        });
        ZeitenOeffnen(*az, 2, 1);
    }
    static QString cell(TFormBenutzerUrlaub& f, int month, int day) {
        return f.GridUrlaub->item(month, day)->text();
    }

    core::FixedClock clock;
    vx::test::ScriptedWindows windows;
};

TEST_F(Fehltage, TheYearShowsWorkingDaysWorkAbsencesAndGeneralDaysWithTheirCount) {
    contract(QDate(2020, 1, 1));
    bool opened = false;
    open([&](TFormBenutzerUrlaub& f) {
        opened = true;
        EXPECT_EQ(f.helpCode(), 1120);
        EXPECT_EQ(f.jahr(), 2024);
        const QChar ft(32 + 1), u(32 + 2);
        const struct {
            int month, day;
            QString text;
        } cases[] = {
            {4, 1, QStringLiteral("1") + ft + QStringLiteral("00")},  // holiday, not worked
            {4, 2, QStringLiteral("2  1")},                           // worked Tuesday
            {4, 6, QStringLiteral("6  0")},                           // Saturday
            {4, 3, QStringLiteral("3  2")},                           // past, no records
            {4, 22, QStringLiteral("1  3")},                          // from today on
            {4, 8, QStringLiteral("1") + u + QStringLiteral("02")},
            {4, 9, QStringLiteral("2") + u + QStringLiteral("12")},
            {2, 29, QStringLiteral("4  2")},
            {2, 30, QString()},
            {4, 31, QString()},
        };
        for (const auto& c : cases)
            EXPECT_EQ(cell(f, c.month, c.day), c.text) << c.month << "/" << c.day;
        EXPECT_EQ(f.StatusBar->currentMessage(), QStringLiteral(" Anzahl Fehltage: FT=1, U=3"));
        ASSERT_EQ(f.shown().codes.size(), 2);
        EXPECT_EQ(f.shown().codes[0].farbe, 255);
        EXPECT_TRUE(f.shown().codes[1].textWeiss);
        // A year without a leap day leaves 29 February empty.
        f.ButtonLast->click();
        EXPECT_EQ(f.jahr(), 2023);
        EXPECT_EQ(cell(f, 2, 29), QString());
        EXPECT_EQ(f.StatusBar->currentMessage(), QString());
        EXPECT_TRUE(f.windowTitle() == QStringLiteral("Übersicht Fehltage"));
    });
    EXPECT_TRUE(opened);
}

TEST_F(Fehltage, ContractProblemsAndTooManyCodesAreToldOncePerFill) {
    contract(QDate(2024, 7, 1));
    // Thirty more codes, one day each, in May.
    for (int i = 0; i < 30; ++i)
        absence(QDate(2024, 5, 1 + i), QString(QChar(u'A' + i / 10)) + QChar(u'0' + i % 10), 0);
    dialogs.expect(MessageKind::Error, QStringLiteral("Die Mitarbeiterdaten für den 01.01.2024 "
                                                      "konnten nicht geladen werden!"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Maximale Anzahl (30) unterschiedlicher Melde-Codes erreicht!"));
    open([&](TFormBenutzerUrlaub& f) {
        EXPECT_EQ(f.shown().codes.size(), 30);
        // The thirty-first code shows as a day without absence and is not counted.
        EXPECT_EQ(f.shown().slot(5, 29), 0);
        EXPECT_FALSE(f.StatusBar->currentMessage().contains(QStringLiteral("C8=")));
        // The working days are judged by the model the models' view stands on.
        EXPECT_EQ(cell(f, 1, 2).right(1), QStringLiteral("2"));
    });
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace vx::worktime::test
