// The cash entry routine and the cash table's record rules: the day's date question, the
// refusals, and what the grid and print show of each entry.
#include "accounting/records/KasseBuchen.h"
#include "accounting/records/KasseRegeln.h"
#include "accounting/records/tests/KasseFixture.h"

#include "core/employees/EmployeeRights.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"

namespace {

using vx::accounting::records::KasseBuchen;
using vx::accounting::records::KassenEintrag;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The text holds a fixed date and digit, so it matches only while the fixture's today is
// 15.09.2025 and buchen() supplies the digit 2.
const QString kFrage = QStringLiteral(
    "Heute ist der 15.09.2025\rWenn dies stimmt, wählen Sie bitte 2,\rwenn nicht, korrigieren "
    "Sie das Systemdatum und buchen Sie erneut.");
const QString kAbgebrochen =
    QStringLiteral("Buchung abgebrochen!\rKorrigieren Sie zunächst das Systemdatum.");

class KasseBuchenTest : public vx::test::KasseFixture {
protected:
    // The callback fixes the digit the date question asks for, which makes both the message and
    // the right button predictable. The sign of art gives the direction; betrag itself stays
    // positive.
    bool buchen(int art, double betrag, const QString& text = QStringLiteral("Porto")) {
        return KasseBuchen(*dm, KassenEintrag{art, text, betrag, 0, QDate()}, [] { return 2; });
    }
    // Loads the ini file afresh instead of asking the settings object, so it shows what really
    // reached the disk. A missing key yields a null date, which never equals today.
    QDate gespeichertesDatum() {
        vx::core::IniFile f;
        f.load(TDatenModulIni::IniFileName());
        return f.readDate(QStringLiteral("System"), QStringLiteral("KasseDatum"), QDate());
    }
};

// The first entry of a day asks for the digit; every other answer cancels and leaves the day
// unconfirmed, the right digit confirms it for the rest of the day.
TEST_F(KasseBuchenTest, TheDayIsConfirmedOnlyByTheDigitTheBoxNames) {
    // With the 14th as the last confirmed date, the 15th counts as a new day and the question
    // comes up.
    ini->System.KasseDatum = QDate(2025, 9, 14);
    for (const DialogResult falsch : {DialogResult::Abort /* "&1" */,
                                      DialogResult::Yes /* "&Falsch" */, DialogResult::Cancel}) {
        dialogs.expect(MessageKind::Confirmation, kFrage, falsch);
        dialogs.expect(MessageKind::Warning, kAbgebrochen);
        EXPECT_FALSE(buchen(1, 10.0));
        // The date must stay on the 14th after each wrong answer; otherwise the next pass would
        // get no question.
        EXPECT_EQ(ini->System.KasseDatum, QDate(2025, 9, 14));
    }
    EXPECT_TRUE(eintraege().isEmpty());
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Retry);  // "&2"
    EXPECT_TRUE(buchen(1, 10.0));
    // The confirmation has to arrive both in memory and in the file.
    EXPECT_EQ(ini->System.KasseDatum, heute());
    EXPECT_EQ(gespeichertesDatum(), heute());
    // The day's second entry asks nothing.
    EXPECT_TRUE(buchen(-1, 4.5));
    dialogs.verifyAllUsed();
    // Each row lists number, date, kind, text, amount, balance and booked mark. The second balance
    // is 10 - 4.5 = 5.5, written with a decimal comma.
    EXPECT_EQ(eintraege(), (QStringList{"Kasse 1 15.09.2025 1 Porto 10 10 0",
                                        "Kasse 2 15.09.2025 -1 Porto 4,5 5,5 0"}));
}

// Refusals write nothing and tell why after the lock is gone.
TEST_F(KasseBuchenTest, RefusalsWriteNothing) {
    struct Fall {
        const char* name;
        // letzte and saldo describe the one entry already in the book; art and betrag describe the
        // attempt that must be refused.
        QDate letzte;
        double saldo;
        int art;
        double betrag;
        bool nurLesen;
        const char* meldung;
    };
    // Each case breaks a single rule and keeps the others. The balance case is one cent short,
    // 49.99 against 50.00; a pay-out equal to the balance is allowed, as the next test shows.
    const Fall faelle[] = {
        {"future entry", heute().addDays(1), 100.0, 1, 5.0, false,
         "Das Datum der letzten Buchung liegt nach dem heutigen!"},
        {"balance too small", heute(), 49.99, -1, 50.0, false,
         "Der Betrag in der Kasse ist zu klein um Ihre Buchung auszuführen!"},
        {"read only", heute(), 100.0, 1, 5.0, true, "Kein Zugriff!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vx::test::deleteAllRows(*dm, {dm->TKasse});
        eintrag(f.letzte, 3, 1, f.saldo, f.saldo);
        const QStringList vorher = eintraege();
        // Logging in on every pass sets the read-only right anew, so no case depends on the one
        // before it.
        login(1, true, f.nurLesen);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(f.meldung));
        EXPECT_FALSE(buchen(f.art, f.betrag));
        dialogs.verifyAllUsed();
        EXPECT_EQ(eintraege(), vorher);
        EXPECT_FALSE(dm->bookingLock().held());
    }
}

// A pay-out of exactly the balance empties the cash; a new month starts at number 1.
TEST_F(KasseBuchenTest, TheRunningNumberStartsAgainEachMonth) {
    // The number restarts in September, but the balance carries over: August's 20 minus the
    // pay-out of 20 leaves 0, and entry 7 is followed by entry 1.
    eintrag(QDate(2025, 8, 30), 7, 1, 20.0, 20.0);
    EXPECT_TRUE(buchen(-1, 20.0));
    EXPECT_TRUE(buchen(1, 0.1));
    EXPECT_TRUE(buchen(1, 0.2));
    const QStringList e = eintraege();
    ASSERT_EQ(e.size(), 4);
    EXPECT_EQ(e[1], "Kasse 1 15.09.2025 -1 Porto 20 0 0");
    // In double arithmetic 0.1 + 0.2 gives 0.30000000000000004; the row must still read 0,3.
    EXPECT_EQ(e[3], "Kasse 3 15.09.2025 1 Porto 0,2 0,3 0");
}

// The grid's text, amounts by direction, booked mark, employee and the invoice's customer,
// read without moving the documents' table.
TEST_F(KasseBuchenTest, TheGridShowsEachEntryByItsKind) {
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 1234},
                            {"ArtID", 4},
                            {"AdresseID", 1001},
                            {"DebKredKonto", 10001},
                            {"Belegdatum", QDate(2024, 3, 5)}});
    addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 1300}, {"ArtID", 4}, {"AdresseID", 1002}});
    dm->TBelege->refresh();
    // Parks the documents' table on an invoice that no cash entry refers to. If reading a
    // calculated field moved this cursor, the last check of the test would notice.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1300}));
    struct Fall {
        int art;
        int beleg;
        const char* text;
        int gebucht;
        const char* grid;
        QVariant eingang, ausgang, adresse, konto;
        const char* gebuchtGrid;
    };
    const QVariant leer;
    // Negative kinds fill Ausgang, all others Eingang, including the unknown kinds 0 and 3. Kinds
    // 2 and -2 put the invoice number and date before the text, and -2 adds Storno. For invoice
    // 999 the date still appears because it is stored in the cash entry itself; only customer and
    // account need the invoice record.
    const Fall faelle[] = {
        {2, 1234, "Barzahlung", 0, "AR 1234 vom 05.03.2024 Barzahlung", 20.0, leer, 1001, 10001,
         ""},
        {-2, 1234, "Barzahlung", 1, "Storno AR 1234 vom 05.03.2024 Barzahlung", leer, 20.0, 1001,
         10001, "X"},
        {1, 0, "Wechselgeld", 0, "Wechselgeld", 20.0, leer, leer, leer, ""},
        {-1, 0, "Porto", 0, "Porto", leer, 20.0, leer, leer, ""},
        {0, 0, "Null", 0, "unbekannte Buchungs-Art Null", 20.0, leer, leer, leer, ""},
        {3, 0, "Drei", 0, "unbekannte Buchungs-Art Drei", 20.0, leer, leer, leer, ""},
        // The invoice is gone: no customer, the text stays.
        {2, 999, "Barzahlung", 0, "AR 999 vom 05.03.2024 Barzahlung", 20.0, leer, leer, leer, ""},
    };
    for (const Fall& f : faelle) {
        // An entry without an invoice stores null, not 0, in both document fields.
        QVariant beleg = f.beleg > 0 ? QVariant(f.beleg) : QVariant();
        QVariant datum = f.beleg > 0 ? QVariant(QDate(2024, 3, 5)) : QVariant();
        addPlain(*dm->TKasse, {{"LfdNr", 1},
                               {"Datum", heute()},
                               {"BenutzerID", 1},
                               {"BelegID", beleg},
                               {"BelegDatum", datum},
                               {"BuchungsArt", f.art},
                               {"BuchungsText", QString::fromUtf8(f.text)},
                               {"Betrag", 20.0},
                               {"Saldo", 20.0},
                               {"Gebucht", f.gebucht}});
    }
    vx::db::Table& k = *dm->TKasse;
    k.refresh();
    k.first();
    const QString name = dm->TBenutzer->lookup("ID", {1}, "Name").value(0).toString();
    // Walks the rows in step with the cases, so the table has to return them in the order they
    // were added.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.grid);
        ASSERT_FALSE(k.eof());
        EXPECT_EQ(k.fieldByName("BuchungsTextGrid").asString(), QString::fromUtf8(f.grid));
        EXPECT_EQ(k.fieldByName("Eingang").value(), f.eingang);
        EXPECT_EQ(k.fieldByName("Ausgang").value(), f.ausgang);
        EXPECT_EQ(k.fieldByName("AdresseID").value(), f.adresse);
        EXPECT_EQ(k.fieldByName("DebKredKonto").value(), f.konto);
        EXPECT_EQ(k.fieldByName("GebuchtGrid").asString(), QString::fromUtf8(f.gebuchtGrid));
        EXPECT_EQ(k.fieldByName("BenutzerName").asString(), name);
        k.next();
    }
    EXPECT_EQ(dm->TBelege->fieldByName("ID").asInteger(), 1300);
}

TEST_F(KasseBuchenTest, ANewEntryIsDatedTodayAndOpen) {
    vx::db::Table& k = *dm->TKasse;
    // Date and open mark must be there right after append, before anything is posted; the cancel
    // then discards the record.
    k.append();
    EXPECT_EQ(k.fieldByName("Datum").asDate(), heute());
    EXPECT_EQ(k.fieldByName("Gebucht").asInteger(), 0);
    k.cancel();
}

}  // namespace
