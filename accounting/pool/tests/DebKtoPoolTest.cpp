#include "accounting/pool/TDatenModulDebKtoPool.h"

#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

namespace {

using vx::accounting::TDatenModulDebKtoPool;
using vx::ui::MessageKind;

struct Bereich {
    const char* von;
    const char* bis;
    int konto;
};

// The pool as the program opens it, with the switch that keeps it.
class DebKtoPoolTest : public vx::test::ClientFixture {
protected:
    DebKtoPoolTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "KontoPool=1\n"),
          clock(QDate(2025, 6, 2)),
          modules(*dm) {
        pool = vx::accounting::CheckDMDebKtoPool(modules);
    }
    void bereiche(std::initializer_list<Bereich> liste) {
        for (const Bereich& b : liste)
            add(pool->TDebKtoPool,
                {{"VonIDa", b.von}, {"BisIDa", b.bis}, {"DebitorenKonto", b.konto}});
    }

    vx::core::FixedClock clock;
    vx::core::OptionalModules modules;
    TDatenModulDebKtoPool* pool = nullptr;
};

// The Part's ranges and a few around them: a name finds the range its key falls in, the
// longest part of the key first; characters after the first that are no letters A-Z count as
// 'A', the first stays as it is in upper case.
TEST_F(DebKtoPoolTest, ANameFindsTheRangeItsKeyFallsIn) {
    ASSERT_TRUE(pool);
    const std::initializer_list<Bereich> teil = {
        {"A", "D", 10001}, {"E", "K", 10002}, {"MA", "MZ", 10010}, {"M", "M", 10011}};
    const std::initializer_list<Bereich> mehr = {
        {"U", "V", 10030}, {"WEIA", "WEIA", 10040}, {"WEIS", "WEIS", 10041}};
    bereiche(teil);
    bereiche(mehr);
    struct Fall {
        const char* name;
        const char* schluessel;
        int ohneUe, mitUe;  // without and with a range of "Ü" alone
    };
    const Fall faelle[] = {
        {"Becker", "BECK", 10001, 10001}, {"Klein", "KLEI", 10002, 10002},
        {"K", "K", 10002, 10002},         {"Zander", "ZAND", 0, 0},
        {"Meier", "MEIE", 10010, 10010},  {"M1", "MA", 10010, 10010},
        {"M", "M", 10011, 10011},         {"über", "ÜBER", 0, 10020},
        {"Weiß", "WEIA", 10040, 10040},   {"Müller", "MALL", 10010, 10010},
        {"umbra", "UMBR", 10030, 10030},  {"1abc", "1ABC", 0, 0},
    };
    for (bool mitUe : {false, true}) {
        if (mitUe)
            bereiche({{"Ü", "Ü", 10020}});
        for (const Fall& f : faelle) {
            const QString name = QString::fromUtf8(f.name);
            SCOPED_TRACE(std::string(f.name) + (mitUe ? " mit Ü" : ""));
            EXPECT_EQ(vx::accounting::SammelKontoSchluessel(name), QString::fromUtf8(f.schluessel));
            EXPECT_EQ(pool->FindSammelDebKonto(name, true), mitUe ? f.mitUe : f.ohneUe);
        }
    }
    dialogs.verifyAllUsed();
}

// An empty name finds nothing, and says so only when asked to; an empty pool finds nothing.
TEST_F(DebKtoPoolTest, AnEmptyNameIsToldOnlyWhenAsked) {
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->FindSammelDebKonto(QStringLiteral("Becker"), true), 0);
    bereiche({{"A", "Z", 10001}});
    dialogs.expect(MessageKind::Error,
                   "Kein Name zur Ermittlung der allgemeinen Debitoren-Kontonummer vorhanden!");
    EXPECT_EQ(pool->FindSammelDebKonto(QString(), true), 0);
    dialogs.verifyAllUsed();
    EXPECT_EQ(pool->FindSammelDebKonto(QString(), false), 0);
    dialogs.verifyAllUsed();
}

// The range of the pool's accounts, and the message when the pool cannot be read.
TEST_F(DebKtoPoolTest, TheRangeRunsFromTheLowestToTheHighestAccount) {
    ASSERT_TRUE(pool);
    ASSERT_TRUE(pool->LoadKontoRange());
    EXPECT_EQ(std::pair(pool->KontoVon, pool->KontoBis), std::pair(0, 0));
    bereiche({{"MA", "MZ", 10010}, {"A", "D", 10001}, {"M", "M", 10011}, {"E", "K", 10002}});
    ASSERT_TRUE(pool->LoadKontoRange());
    EXPECT_EQ(std::pair(pool->KontoVon, pool->KontoBis), std::pair(10001, 10011));

    // A pool whose table is gone.
    modules.FreeDM(vx::core::OptionalModule::DebKtoPool);
    TDatenModulDebKtoPool ohne(*dm);
    ohne.SetDatabaseNames();
    ohne.TDebKtoPool.setTableName(QStringLiteral("DebKtoPoolFehlt"));
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral(
                            ".+\rFehler beim Laden der Nummern aus dem Debitoren-Konto-Pool$")));
    EXPECT_FALSE(ohne.LoadKontoRange());
    dialogs.verifyAllUsed();
    EXPECT_EQ(std::pair(ohne.KontoVon, ohne.KontoBis), std::pair(0, 0));
}

// A new entry carries who made it and when, an empty end takes the start, an edit carries who
// changed it; the range and its account are required.
TEST_F(DebKtoPoolTest, SavesStampTheEntryAndAnEmptyEndTakesTheStart) {
    ASSERT_TRUE(pool);
    vx::db::Table& t = pool->TDebKtoPool;
    vx::core::toolsGlobals().CurrentUserID = 1;
    t.insert();
    t.fieldByName(QStringLiteral("VonIDa")).setValue(QStringLiteral("K"));
    t.fieldByName(QStringLiteral("DebitorenKonto")).setValue(10050);
    t.post();
    ASSERT_TRUE(t.locate(QStringLiteral("VonIDa"), {QStringLiteral("K")}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("BisIDa")).asString(), u"K");
    EXPECT_EQ(t.fieldByName(QStringLiteral("ErfasstBenutzerID")).asInteger(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ErfasstDatum")).asDate(), QDate(2025, 6, 2));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("GeaendertDatum")).isNull());
    clock.set(QDateTime(QDate(2025, 6, 3), QTime(12, 0)));
    t.edit();
    t.fieldByName(QStringLiteral("Bemerkung")).setValue(QStringLiteral("Kleinkunden"));
    t.post();
    EXPECT_EQ(t.fieldByName(QStringLiteral("GeaendertBenutzerID")).asInteger(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("GeaendertDatum")).asDate(), QDate(2025, 6, 3));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ErfasstDatum")).asDate(), QDate(2025, 6, 2));

    struct Fehlt {
        const char* von;
        QVariant konto;
        const char* text;
    };
    for (const Fehlt& f : {Fehlt{"", 10060, "Feld 'Bis' muss einen Wert haben."},
                           Fehlt{"L", QVariant(), "Feld 'Konto-Nr.' muss einen Wert haben."}}) {
        t.insert();
        t.fieldByName(QStringLiteral("VonIDa")).setValue(QString::fromUtf8(f.von));
        t.fieldByName(QStringLiteral("DebitorenKonto")).setValue(f.konto);
        try {
            t.post();
            ADD_FAILURE() << "saved without " << f.text;
        } catch (const vx::db::DbError& e) {
            EXPECT_EQ(e.code(), vx::db::ErrorCode::RequiredMissing);
            EXPECT_EQ(e.message(), QString::fromUtf8(f.text));
        }
        t.cancel();
    }
    EXPECT_EQ(rowsOf(t, "DebitorenKonto", 10050), 1);
    EXPECT_EQ(t.recordCount(), 1);
}

}  // namespace
