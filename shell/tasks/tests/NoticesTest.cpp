/*
 * Checks the birthday greeting, the birthday list and the maintenance notice against fixed dates,
 * so no result depends on the real clock. The birthday tests run tables of cases with plain values
 * and a fake list in place of the dialog. The maintenance test needs a logged-in client, fills its
 * inventory table and answers the questions from a script whose order matters.
 */
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/tasks/BirthdayNotice.h"
#include "shell/tasks/MaintenanceNotice.h"
#include "shell/tasks/TaskDates.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using namespace vx::shell::tasks;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Expected for the stored name " Max , Muster": the comma goes and the parts are trimmed and
// joined by one blank. Lines are separated by a lone \r.
const QString kGreeting =
    QStringLiteral("Hallo Max Muster!\rHerzlichen Glückwunsch zum Geburtstag!");

TEST(BirthdayGreeting, OnTheBirthdayOncePerYear) {
    struct Case {
        QDate geburtstag, today;
        int jahr;
        bool greeted;
        int jahrAfter;
    };
    // The year is the last one greeted: 2024 blocks a second greeting in 2024 but not the one in
    // 2025. Someone born on 29.02. is greeted on neither 28.02. nor 01.03. of 2023, only on the
    // day itself in 2024. A null birth date never matches.
    const Case cases[] = {
        {{}, {2024, 6, 1}, 0, false, 0},
        // A login on another day leaves the year for the birthday itself.
        {{1980, 6, 1}, {2024, 5, 10}, 0, false, 0},
        {{1980, 6, 1}, {2024, 6, 1}, 0, true, 2024},
        {{1980, 6, 1}, {2024, 6, 1}, 2024, false, 2024},
        {{1980, 6, 1}, {2025, 6, 1}, 2024, true, 2025},
        {{1980, 2, 29}, {2023, 2, 28}, 0, false, 0},
        {{1980, 2, 29}, {2023, 3, 1}, 0, false, 0},
        {{1980, 2, 29}, {2024, 2, 29}, 0, true, 2024},
    };
    for (const Case& c : cases) {
        // A fresh script for each case, so a greeting left over from one case cannot satisfy the
        // next.
        vx::test::ScriptedDialogs dialogs;
        if (c.greeted)
            dialogs.expect(MessageKind::Information, kGreeting);
        int jahr = c.jahr;
        EXPECT_EQ(
            CheckBenutzerGeburtstag(c.geburtstag, QStringLiteral(" Max , Muster"), jahr, c.today),
            c.greeted)
            << qPrintable(c.geburtstag.toString()) << " " << qPrintable(c.today.toString());
        EXPECT_EQ(jahr, c.jahrAfter);
    }
}

TEST(BirthdayNotice, TheDayIsStoredOnlyWhenTheListWasDealtWith) {
    const QDate today(2024, 5, 10);
    const int heute = DayNumber(today);
    struct Case {
        bool melden;
        int meldung;
        BirthdayListResult::Status status;
        bool erinnern;
        bool shown;
        int meldungAfter;
    };
    // The stored day moves to today only if the list was shown or empty and no reminder was asked
    // for. With yesterday's number the list appears and today's is stored; with today's it is not
    // called at all. After a reminder the value stays 0, so the next call offers the list again.
    const Case cases[] = {
        {false, 0, BirthdayListResult::Shown, false, false, 0},
        {true, heute, BirthdayListResult::Shown, false, false, heute},
        {true, heute - 1, BirthdayListResult::Shown, false, true, heute},
        // No acute birthday counts as done for the day.
        {true, 0, BirthdayListResult::Empty, false, true, heute},
        {true, 0, BirthdayListResult::Shown, true, true, 0},
        // A list that could not be opened leaves the notice for later.
        {true, 0, BirthdayListResult::Refused, false, true, 0},
    };
    for (const Case& c : cases) {
        bool shown = false;
        const BirthdayList list = [&](bool akut, bool) {
            // The first argument of ShowGeburtstage has to reach the list unchanged.
            EXPECT_TRUE(akut);
            shown = true;
            BirthdayListResult r;
            r.status = c.status;
            r.erinnern = c.erinnern;
            return r;
        };
        vx::shell::GotoZiel ziel;
        int meldung = c.meldung;
        MeldeGeburtstage(c.melden, meldung, today,
                         [&] { return ShowGeburtstage(true, true, false, 1, list, {}, ziel); });
        EXPECT_EQ(shown, c.shown) << c.meldung << c.status;
        EXPECT_EQ(meldung, c.meldungAfter) << c.meldung << c.status;
    }
}

TEST(BirthdayNotice, AChosenPersonBecomesAJump) {
    vx::test::ScriptedDialogs dialogs;
    struct Case {
        BirthdayChoice chosen;
        int art;
        QString key;
        int contact;
        QString error;
    };
    // The chosen numbers are the kind of person, the record and the address client. Client 0 or
    // the caller's own client 1 passes, client 2 is refused with a message. Contact 7 jumps to the
    // address found for it, 7 * 10 = 70, and keeps 7 as the contact. Record 0 means no choice and
    // gives no message.
    const std::vector<Case> cases = {
        {{0, 55, 0}, 10, "55", 0, {}},
        {{1, 55, 1}, 10, "55", 0, {}},
        {{2, 7, 0}, 11, "70", 7, {}},
        {{3, 4, 0},
         0,
         {},
         0,
         "Aus den Geburtstagen heraus können keine Mitarbeiter aufgerufen werden!"},
        {{0, 55, 2}, 0, {}, 0, "Das Geburtstagskind gehört zum Adress-Hauptmandant Nr. 2!"},
        {{0, 0, 0}, 0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        if (!c.error.isEmpty())
            dialogs.expect(MessageKind::Error, c.error);
        vx::shell::GotoZiel ziel;
        // Stale values on purpose: the cases without a jump must come back with 0 and an empty
        // key, which proves that an old target is cleared.
        ziel.DatensatzArt = 99;
        ziel.Key = QStringLiteral("alt");
        const BirthdayList list = [&](bool, bool) {
            BirthdayListResult r;
            r.status = BirthdayListResult::Shown;
            r.chosen = c.chosen;
            return r;
        };
        const ContactAddress contact = [](int id) { return std::optional<int>(id * 10); };
        // True even when the choice was refused, since the result speaks for the list and not for
        // the jump.
        EXPECT_TRUE(ShowGeburtstage(false, true, false, 1, list, contact, ziel));
        EXPECT_EQ(ziel.DatensatzArt, c.art);
        EXPECT_EQ(ziel.Key, c.key);
        EXPECT_EQ(ziel.AnsprechpartnerID, c.contact);
    }
    // With the feature off the list is not asked.
    vx::shell::GotoZiel ziel;
    // Still true with the feature off, although neither the list nor the empty contact function is
    // called.
    EXPECT_TRUE(ShowGeburtstage(
        true, false, false, 1,
        [](bool, bool) {
            ADD_FAILURE() << "list shown";
            return BirthdayListResult{};
        },
        {}, ziel));
}

class MaintenanceTest : public vx::test::ClientFixture {
protected:
    MaintenanceTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "Inventar=1\n") {}

    // The fields in `more` are set after the fixed ones and before the post, so they can override
    // them and the row is saved in one go.
    void item(int id, const char* name, QVariant meldung, QVariant meldeDatum,
              vx::test::FieldValues more = {}) {
        auto t = inventar();
        t->append();
        t->fieldByName("IDa").setValue("M");
        t->fieldByName("ID").setValue(id);
        t->fieldByName("Bezeichnung").setValue(QString::fromUtf8(name));
        t->fieldByName("Meldung").setValue(meldung);
        t->fieldByName("MeldeDatum").setValue(meldeDatum);
        for (const vx::test::FieldValue& v : more)
            t->fieldByName(QString::fromUtf8(v.field)).setValue(v.value);
        t->post();
    }
    // Each call opens its own table, so a check reads what was saved and does not depend on where
    // another cursor stands.
    std::unique_ptr<vx::db::Table> inventar() {
        auto t = std::make_unique<vx::db::Table>(*dm->database());
        t->setFolder(dm->Verzeichnisse().addressFolder());
        t->setTableName("Inventar");
        t->open();
        return t;
    }
    QVariantList of(int id) {
        return inventar()->lookup("IDa;ID", {"M", id}, "Meldung;MeldeBenutzerID");
    }
};

TEST_F(MaintenanceTest, EveryPendingItemIsOfferedOnceAndCanBeSwitchedOff) {
    const QDate today(2024, 5, 10);
    // Three days ahead, 13.05.2024, the same span as the 3 handed to MeldeWartungen below.
    const QDate limit = today.addDays(3);
    // Offered without a MeldeDatum, for two reasons joined by "und" in the message: usage 120.5
    // has passed the limit of 100, and the maintenance of 08.05. is overdue.
    item(1, "Presse", 1, QVariant(),
         {{"WartungNutzung", 1},
          {"GrenzWert", 100.0},
          {"NutzWert", 120.5},
          {"EinheitNutzung", 1},
          {"NaechsteWartung", QDate(2024, 5, 8)}});
    // Exactly on the limit, which still counts.
    item(2, "Bohrer", 1, limit);
    // One day past the limit, so not offered, even though NaechsteWartung has already gone by.
    item(3, "Säge", 1, limit.addDays(1), {{"NaechsteWartung", QDate(2024, 5, 1)}});
    // Meldung 2 keeps an item out however old its date is.
    item(4, "Fräse", 2, QDate(2024, 5, 1));
    item(5, "Hebebühne", 1, QDate(2024, 5, 2),
         {{"NaechsteWartung", limit}, {"WartungsArbeiten", QStringLiteral("Öl wechseln")}});
    // The questions follow MeldeDatum rather than the ID: item 1 with none, item 5 with 02.05.,
    // then item 2 with 13.05. Item 5 shows its NaechsteWartung in the text, not its MeldeDatum.
    dialogs
        .expect(MessageKind::Confirmation,
                "Wartung:  M1 Presse\rWartung nach 100 Stunden mit Istwert 120,5 erreicht.\rund"
                "\r08.05.2024  Intervallwartung fällig.",
                DialogResult::Yes)
        .expect(MessageKind::Confirmation, "Wartung:  M5 Hebebühne\r13.05.2024\rÖl wechseln",
                DialogResult::Ok)
        .expect(MessageKind::Confirmation, "Wartung:  M2 Bohrer\r", DialogResult::Ok);
    MeldeWartungen(*dm, true, 0, 3, today, 1);
    EXPECT_EQ(dialogs.pending(), 0);
    // Yes switches the item off: Meldung becomes 2 and the user passed in, 1, is recorded. Ok
    // leaves item 2 at 1, so it remains pending.
    EXPECT_EQ(of(1), (QVariantList{2, 1}));
    EXPECT_EQ(of(2).value(0).toInt(), 1);

    // Switched off or already done today: nothing is offered.
    MeldeWartungen(*dm, false, 0, 3, today, 1);
    // Items 2 and 5 are still due here, so only the stored day number keeps them from being
    // offered again.
    MeldeWartungen(*dm, true, DayNumber(today), 3, today, 1);
}

}  // namespace
