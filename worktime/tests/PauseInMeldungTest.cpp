#include "worktime/PauseInMeldung.h"

#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/entries/tests/ZeiterfassungFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::worktime::test {
namespace {

const QString kNichtErmittelt =
    QStringLiteral("In Arbeitszeitmeldung enthaltene Pause konnte nicht ermittelt werden!");

// Employee 1 on "VZ" (break 9:30-9:45, on Sundays 10:00-10:30) from 2024 and on "FR" (break
// 7:45-8:15) from 18.04.2024; 16.04.2024 a holiday (the shipped code FT), 17.04.2024 break 1
// worked.
class Pausen : public ZeiterfassungFixture {
protected:
    Pausen() : az(std::make_unique<TDatenModulArbeitszeit>(*dm)), pausen(*az) {
        az->SetDatabaseNames();
        az->OpenTables();
        model("VZ", 9 * 60 + 30, 9 * 60 + 45);
        model("FR", 7 * 60 + 45, 8 * 60 + 15);
        contract(QDate(2024, 1, 1), "VZ");
        contract(QDate(2024, 4, 18), "FR");
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 0},
                                                {"Datum", QDate(2024, 4, 16)},
                                                {"MeldeArt", "8"},
                                                {"ZeitVon", 2},
                                                {"ZeitBis", 0},
                                                {"MeldeCodeIDa", "FT"}});
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 1},
                                                {"Datum", QDate(2024, 4, 17)},
                                                {"MeldeArt", "2"},
                                                {"ZeitVon", 1},
                                                {"ZeitBis", 0}});
        for (db::Table* t : {&az->TAZZeiten, &az->TBenutzerAZ, &az->TAZMeldeCode})
            t->refresh();
        pausen.ResetPausenCache();
    }
    ~Pausen() override { az.reset(); }

    void model(const char* ida, int von, int bis) {
        // Sunday of "VZ" has a break of its own.
        const bool vz = QLatin1String(ida) == "VZ";
        const int sv = vz ? 10 * 60 : von, sb = vz ? 10 * 60 + 30 : bis;
        vx::test::addPlain(az->TAZZeiten, {{"IDa", ida},
                                           {"Pause1Von1", von},
                                           {"Pause1Bis1", bis},
                                           {"Pause1Von2", von},
                                           {"Pause1Bis2", bis},
                                           {"Pause1Von3", von},
                                           {"Pause1Bis3", bis},
                                           {"Pause1Von4", von},
                                           {"Pause1Bis4", bis},
                                           {"Pause1Von5", von},
                                           {"Pause1Bis5", bis},
                                           {"Pause1Von6", von},
                                           {"Pause1Bis6", bis},
                                           {"Pause1Von7", sv},
                                           {"Pause1Bis7", sb}});
    }
    void contract(const QDate& ab, const char* zeiten) {
        vx::test::addPlain(az->TBenutzerAZ,
                           {{"BenutzerID", 1}, {"DatumAb", ab}, {"ZeitenIDa", zeiten}});
    }
    // The breaks of a new entry of employee 1, or nullopt when they could not be found.
    std::optional<int> pause(const QDate& tag, const QTime& von, const QTime& bis, int status = 0) {
        schreibe(Eintrag(von).am(tag).bis(bis).mit(status));
        auf(von, 1, tag);
        if (!pausen.CalcPauseInMeldung())
            return std::nullopt;
        return pausen.Minuten;
    }

    std::unique_ptr<TDatenModulArbeitszeit> az;
    PauseInMeldung pausen;
};

TEST_F(Pausen, OnlyBreaksWhollyInsideTheEntryOfTheDaysModelCount) {
    const struct {
        QDate tag;
        QTime von, bis;
        int status;
        int minuten;
    } faelle[] = {
        {QDate(2024, 4, 15), QTime(8, 0), QTime(12, 0), 0, 15},
        {QDate(2024, 4, 15), QTime(9, 35), QTime(12, 0), 0, 0},       // overlaps only
        {QDate(2024, 4, 15), QTime(13, 0), QTime(13, 0, 1), 188, 0},  // a duration
        {QDate(2024, 4, 16), QTime(8, 0), QTime(12, 0), 0, 30},       // holiday: Sunday's break
        {QDate(2024, 4, 17), QTime(8, 0), QTime(12, 0), 0, 0},        // break 1 worked
        {QDate(2024, 4, 18), QTime(8, 0), QTime(12, 0), 0, 0},        // the next contract
        {QDate(2024, 4, 18), QTime(7, 0), QTime(12, 0), 0, 30},
        {QDate(2024, 4, 19), QTime(7, 0), QTime(9, 0), 0, 30},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.tag.toString().toStdString() + " " + f.von.toString().toStdString());
        EXPECT_EQ(pause(f.tag, f.von, f.bis, f.status), f.minuten);
    }
    dialogs.verifyAllUsed();
}

TEST_F(Pausen, AProblemIsAskedUntilIgnoredOrCancelledForTheEmployee) {
    contract(QDate(2023, 1, 1), "XX");
    az->TBenutzerAZ.refresh();
    const auto frage = [this](const char* text, DialogResult antwort) {
        dialogs.expectMatch(MessageKind::Confirmation,
                            QRegularExpression(QStringLiteral("^Mitarbeiter-Nr\\. 1-.*:\r") +
                                               QRegularExpression::escape(QString::fromUtf8(text)) +
                                               QLatin1Char('$')),
                            antwort);
    };
    const char* ohneModell = "Die Arbeitszeiten \"XX\" konnten nicht geladen werden!";
    // Going on prints the entry without a break and asks again at the next problem.
    frage(ohneModell, DialogResult::Yes);
    EXPECT_EQ(pause(QDate(2023, 3, 1), QTime(8, 0), QTime(12, 0)), 0);
    frage(ohneModell, DialogResult::Ignore);
    EXPECT_EQ(pause(QDate(2023, 3, 2), QTime(8, 0), QTime(12, 0)), 0);
    dialogs.expect(MessageKind::Error, kNichtErmittelt);
    EXPECT_EQ(pause(QDate(2023, 3, 3), QTime(8, 0), QTime(12, 0)), std::nullopt);
    // Still none for a day of the employee's next contract, which has its model.
    dialogs.expect(MessageKind::Error, kNichtErmittelt);
    EXPECT_EQ(pause(QDate(2024, 4, 15), QTime(8, 0), QTime(12, 0)), std::nullopt);
    dialogs.verifyAllUsed();

    pausen.ResetPausenCache();
    frage("Die Arbeitszeit-Daten für den 01.03.2022 konnten nicht geladen werden!",
          DialogResult::Cancel);
    dialogs.expect(MessageKind::Error, kNichtErmittelt);
    EXPECT_EQ(pause(QDate(2022, 3, 1), QTime(8, 0), QTime(12, 0)), std::nullopt);
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace vx::worktime::test
