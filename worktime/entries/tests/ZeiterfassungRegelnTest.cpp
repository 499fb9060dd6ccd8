/*
 * Tests what the entry rules add to the time table: calculated fields, status marks, presets for
 * new rows, checks on saving and the naming of documents. Rows written with schreibe bypass the
 * rules on saving and serve the tests of calculated fields; neu and direct edits go through
 * append, edit and post, where the rules act. Most helpers return or use the same table object, so
 * each call of auf moves the cursor for every reference held to it.
 */
#include "worktime/entries/ZeiterfassungRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "worktime/entries/ZeitText.h"
#include "worktime/entries/tests/ZeiterfassungFixture.h"

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

using ui::MessageKind;

QString feld(db::Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

class EintragsRegeln : public ZeiterfassungFixture {
protected:
    // The rate of 37.5 exists for the rounding case: one minute of it is 0.625.
    EintragsRegeln() {
        kostenstelle(10, 45.0);
        kostenstelle(11, 37.5);
    }
    // A new entry of employee 1 on 15.04.2024 through the rules.
    void neu(const QTime& von, const QTime& bis) {
        // When the rules refuse the row, post throws and the table stays in Insert, so the caller
        // has to cancel.
        db::Table& t = *dm->TZeiterfassung;
        t.append();
        t.fieldByName("BenutzerID").setValue(1);
        t.fieldByName("DatumVon").setValue(QDate(2024, 4, 15));
        t.fieldByName("ZeitVon").setValue(von);
        t.fieldByName("ZeitBis").setValue(bis);
        t.fieldByName("KostenstelleID").setValue(10);
        t.post();
    }
};

TEST(ZeitTextTest, HoursWithoutZerosAndMinutesWithTwoDigits) {
    EXPECT_EQ(ZeitText(8, 5), "8:05");
    EXPECT_EQ(ZeitText(0, 30), "0:30");
    EXPECT_EQ(ZeitText(12, 45), "12:45");
}

// Seconds are rounded to the nearest minute before the value is worked out. 1:59:40 counts as 2:00
// and gives 90; 10:29 counts as 10 minutes and gives 7.5; 10:30 counts as 11 and gives 11 / 60 *
// 45 = 8.25.
TEST_F(EintragsRegeln, DurationAndValueOfAnEntry) {
    struct Case {
        QTime von, bis;
        int status, kostenstelle;
        const char *dauer, *wert;
    } cases[] = {
        {QTime(8, 0), QTime(9, 59, 40), 0, 10, "2:00", "90"},
        {QTime(8, 0), QTime(8, 10, 29), 0, 10, "0:10", "7.5"},
        {QTime(8, 0), QTime(8, 10, 30), 0, 10, "0:11", "8.25"},
        // A day-sheet row holds its duration in the end time.
        {QTime(14, 0), QTime(1, 30), 128, 10, "1:30", "67.5"},
        {QTime(8, 0), QTime(8, 0), 0, 10, "0:00", "0"},
        {QTime(8, 0), QTime(9, 20), 0, 10, "1:20", "60"},
        // 0.625 rounds to the even neighbour.
        {QTime(8, 0), QTime(8, 1), 0, 11, "0:01", "0.62"},
    };
    // Each case gets a day of its own, as several start at 08:00 and would otherwise share a key.
    // The second loop counts the days the same way to find its rows.
    int tag = 1;
    for (const Case& c : cases)
        schreibe(
            Eintrag(c.von).am(QDate(2024, 4, tag++)).bis(c.bis).mit(c.status).an(c.kostenstelle));
    tag = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dauer);
        db::Table& t = auf(c.von, 1, QDate(2024, 4, tag++));
        // Stunden has no leading zero while Minuten is a plain number, so it is padded here to
        // match the text in Zeit.
        EXPECT_EQ(feld(t, "Stunden") + ":" +
                      QStringLiteral("%1").arg(t.fieldByName("Minuten").asInteger(), 2, 10,
                                               QLatin1Char('0')),
                  c.dauer);
        EXPECT_EQ(feld(t, "Zeit"), c.dauer);
        EXPECT_EQ(QString::number(t.fieldByName("Wert").asFloat()), c.wert);
        EXPECT_EQ(feld(t, "ST"), c.status ? "TZ" : "Scan");
    }
    // An open entry has no duration and no value.
    schreibe(Eintrag(QTime(7, 0)));
    db::Table& offen = auf(QTime(7, 0));
    EXPECT_TRUE(offen.fieldByName("Zeit").isNull());
    EXPECT_TRUE(offen.fieldByName("Wert").isNull());
    // The hourly rate does not depend on the end and is there for an open entry too.
    EXPECT_EQ(offen.fieldByName("StundenSatz").asFloat(), 45.0);
}

// A changed end adds 8 and a changed start adds 4, so changing both one after the other gives 12.
// A new entry gets 60, which contains both marks.
TEST_F(EintragsRegeln, SavesMarkWhatChanged) {
    neu(QTime(8, 0), QTime(9, 0));
    EXPECT_EQ(auf(QTime(8, 0)).fieldByName("Status").asInteger(), 60);

    schreibe(Eintrag(QTime(10, 0)).bis(QTime(11, 0)));
    db::Table& t = auf(QTime(10, 0));
    t.edit();
    // Moving the end from 11:00 to 11:30 is the only change, so the status goes from 0 to 8.
    t.fieldByName("ZeitBis").setValue(QTime(11, 30));
    t.post();
    EXPECT_EQ(auf(QTime(10, 0)).fieldByName("Status").asInteger(), 8);
    // A later change of the start keeps the end's mark.
    t.edit();
    t.fieldByName("ZeitVon").setValue(QTime(10, 15));
    t.post();
    // The start is part of the key, so the entry is now found under 10:15.
    EXPECT_EQ(auf(QTime(10, 15)).fieldByName("Status").asInteger(), 12);

    // The terminal marks nothing and checks nothing.
    regeln->terminalModus = [] { return true; };
    // Ends before it starts, which the rules refuse outside terminal mode; here it is saved, with
    // status 0.
    neu(QTime(13, 0), QTime(12, 0));
    EXPECT_EQ(auf(QTime(13, 0)).fieldByName("Status").asInteger(), 0);
}

// One second is enough: an end of 08:59:59 against a start of 09:00 stops the save before anything
// is written.
TEST_F(EintragsRegeln, AStartAfterTheEndIsRefused) {
    dialogs.expect(MessageKind::Error, "Die Zeiten ergeben keinen gültigen Zeitraum!");
    EXPECT_THROW(neu(QTime(9, 0), QTime(8, 59, 59)), db::Aborted);
    db::Table& t = *dm->TZeiterfassung;
    EXPECT_EQ(t.state(), db::State::Insert);
    t.cancel();
    EXPECT_EQ(rowsOf(t, "BenutzerID", 1), 0);
}

TEST_F(EintragsRegeln, NewEntriesTakeThePresetsOfTheOpenWindow) {
    // The values are, in order, document group, document, position, barcode and employee, as the
    // fields below show. The client is not among them and is still filled in.
    regeln->vorgaben = {2, 1042, 3, 77, 5};
    db::Table& t = *dm->TZeiterfassung;
    t.append();
    EXPECT_EQ(t.fieldByName("MandantID").asInteger(), 1);
    EXPECT_EQ(t.fieldByName("BelegGruppeID").asInteger(), 2);
    EXPECT_EQ(t.fieldByName("BelegID").asInteger(), 1042);
    EXPECT_EQ(t.fieldByName("BelegPosID").asInteger(), 3);
    EXPECT_EQ(t.fieldByName("Barcode").asInteger(), 77);
    EXPECT_EQ(t.fieldByName("BenutzerID").asInteger(), 5);
    t.cancel();
    // Presets are read at each append, so emptying them affects the next new entry at once.
    regeln->vorgaben = {};
    t.append();
    EXPECT_TRUE(t.fieldByName("BelegID").isNull());
    EXPECT_TRUE(t.fieldByName("BenutzerID").isNull());
    t.cancel();
}

// The position is typed in the window as text and has to name an existing record. "x" is no
// number, and no records exist for 0 and 4. A valid one also fills in group and barcode, which the
// test does not set itself.
TEST_F(EintragsRegeln, TheOrderTimesWindowChecksTheDocumentPosition) {
    vx::test::addPlain(*dm->TBelegPosTermin, {{"BelegGruppeID", 2},
                                              {"BelegID", 1042},
                                              {"ID", 3},
                                              {"ID2", 0},
                                              {"Barcode", 77},
                                              {"Beschriftung", "Schild"}});
    QString position = QStringLiteral("x");
    regeln->auftragZeiten.exists = [] { return true; };
    regeln->auftragZeiten.dateText = [] { return QStringLiteral("15.04.2024"); };
    regeln->auftragZeiten.positionText = [&position] { return position; };
    db::Table& t = *dm->TZeiterfassung;
    t.append();
    t.fieldByName("BenutzerID").setValue(1);
    t.fieldByName("ZeitVon").setValue(QTime(8, 0));
    t.fieldByName("KostenstelleID").setValue(10);
    t.fieldByName("BelegID").setValue(1042);
    // A refused post keeps the insert open, so the same row is posted again with only the typed
    // text changed.
    for (const char* typed : {"x", "0", "4"}) {
        position = QString::fromLatin1(typed);
        dialogs.expect(MessageKind::Error, "Ungültige Beleg-Nummer!");
        EXPECT_THROW(t.post(), db::Aborted) << typed;
    }
    // Blanks around the number are accepted.
    position = QStringLiteral(" 3 ");
    t.post();
    db::Table& saved = auf(QTime(8, 0));
    EXPECT_EQ(saved.fieldByName("BelegGruppeID").asInteger(), 2);
    EXPECT_EQ(saved.fieldByName("BelegPosID").asInteger(), 3);
    EXPECT_EQ(saved.fieldByName("Barcode").asInteger(), 77);
    // A later edit that leaves the document alone does not look the position up again.
    position = QStringLiteral("x");
    // The typed position is now invalid, so this save would be refused if the position were
    // checked again.
    saved.edit();
    saved.fieldByName("ZeitBis").setValue(QTime(9, 0));
    saved.post();
    EXPECT_EQ(auf(QTime(8, 0)).fieldByName("BelegPosID").asInteger(), 3);
    // The date comes from the window's edit.
    EXPECT_EQ(saved.fieldByName("DatumVon").asDate(), QDate(2024, 4, 15));
    // The active client's position is named with its label.
    dm->TBelegPosTermin->setIndexName(QStringLiteral("BarcodeIdx"));
    EXPECT_EQ(feld(auf(QTime(8, 0)), "Auftrag"), "A1042-3 Schild");
}

// An entry of the active client 1 shows only its document, A1042, while one of client 3 is
// preceded by its client.
TEST_F(EintragsRegeln, AnotherClientsEntryNamesItsClient) {
    schreibe(Eintrag(QTime(8, 0)).auf(3, 3, 7));
    schreibe(Eintrag(QTime(9, 0)).auf(1, 2, 1042));
    EXPECT_EQ(feld(auf(QTime(8, 0)), "Auftrag"), "Mandant 3, L7");
    EXPECT_EQ(feld(auf(QTime(8, 0)), "Beleg"), "7");
    EXPECT_EQ(feld(auf(QTime(9, 0)), "Auftrag"), "A1042");
    EXPECT_EQ(feld(auf(QTime(9, 0)), "BelegGruppe"), "Auftrag");

    schalter("ZeitGlobal=1\n");
    // Written again because the new switch may have moved the table. Now the document number
    // carries the client as well: 3-7 instead of 7.
    schreibe(Eintrag(QTime(8, 0)).auf(3, 3, 7));
    EXPECT_EQ(feld(auf(QTime(8, 0)), "Beleg"), "3-7");
}

// The value follows the employee's wage and not the cost centre: half an hour at 30 gives 15,
// where the centre's rate of 45 would give 22.50.
TEST_F(EintragsRegeln, TheOrderEditionNamesProductionOrdersAndPaysTheWage) {
    schalter("Modus=2\n");
    vx::test::setPlain(*dm->TBenutzer, 1, {{"Stundenlohn", 30.0}});
    schreibe(Eintrag(QTime(8, 0)).bis(QTime(9, 0)).auf(1, 10, 7));
    schreibe(Eintrag(QTime(9, 0)).bis(QTime(9, 30)).auf(1, 2, 7));
    // The wage was written past this table, so it has to read it again before Wert is calculated.
    dm->TBenutzerLink->refresh();
    EXPECT_EQ(feld(auf(QTime(8, 0)), "Beleg"), "Produktion Nr. 7");
    EXPECT_EQ(feld(auf(QTime(9, 0)), "Beleg"), "Auftrag Nr. 7");
    EXPECT_EQ(auf(QTime(9, 0)).fieldByName("Wert").asFloat(), 15.0);
}

}  // namespace
}  // namespace vx::worktime::test
