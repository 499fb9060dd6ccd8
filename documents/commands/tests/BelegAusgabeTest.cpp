/*
 * Tests the list's printed output, exports, statistics and position forms against a fake printer.
 * The fake writes down each call together with the documents visible in TBelege at that moment, so
 * one string proves both the form and the range and filter set around it. Tests add documents with
 * doc(), put the list on group 4 with liste() and then run a command. Several also check that
 * tables or dialogs are given back as they were.
 */
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "documents/BelegListe.h"
#include "documents/commands/BelegAusgabe.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace vx::documents;
using vx::ui::MessageKind;

// Records each print as "call:form:kind" with the documents TBelege shows at that moment.
struct FakeListenDruck : ListenDruck {
    // Holds a reference to the fixture's table, which exists before this member because the base
    // class is built first.
    explicit FakeListenDruck(vx::db::Table& t) : belege(t) {}
    void ListeDrucken(const QString& f, int art) override { log("Liste", f, art); }
    void EtikettenFormatDrucken(const QString& f, int art) override { log("Export", f, art); }
    void setMasterSatzArt(int art) override { master = art; }
    void StatistikFormularDrucken(const QString& f, int art, int anzahl) override {
        log("Statistik", f, art);
        gezaehlt = anzahl;
    }
    // Gives whatever the test put into `wahl`; left empty it stands for a cancelled dialog. The
    // call is noted without document numbers.
    std::optional<FormularWahl> EtikettenDrucken(int typ, const QString& vorgabe) override {
        aufrufe.push_back(QStringLiteral("Dialog:%1:%2").arg(vorgabe).arg(typ));
        return wahl;
    }
    void FreeDlgEtiketten() override { ++freigegeben; }
    bool FormularVorhanden(const QString& name) override { return name != u"Fehlt"; }
    // Walks the table from first to end, so the numbers follow its current index, range and
    // filter. It leaves the table at its end, and the command under test has to cope with that.
    void log(const char* was, const QString& f, int art) {
        QStringList ids;
        for (belege.first(); !belege.eof(); belege.next())
            ids << belege.fieldByName(QStringLiteral("ID")).asString();
        aufrufe.push_back(QStringLiteral("%1:%2:%3:%4")
                              .arg(QString::fromLatin1(was), f)
                              .arg(art)
                              .arg(ids.join(QLatin1Char(','))));
    }
    vx::db::Table& belege;
    std::vector<QString> aufrufe;
    std::optional<FormularWahl> wahl;
    int master = 0, gezaehlt = 0, freigegeben = 0;
};

class BelegAusgabeTest : public vx::test::BelegFixture {
protected:
    BelegAusgabeTest() : druck(belege()) {
        hooks.employeeExists = [](int) { return true; };
    }
    // The document type is set equal to the group, and the status group is always 1; only group,
    // number, status and date vary.
    void doc(int gruppe, int id, int status, const QDate& datum) {
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe},
                                      {"AdresseID", 1000},
                                      {"Status", status},
                                      {"StatusGruppe", 1},
                                      {"Belegdatum", datum}});
    }
    // The refresh makes the added documents visible before the list is set up. Documents of other
    // groups are then out of view, so recordCount() counts group 4 alone.
    void liste() {
        belege().refresh();
        setBelegListe(belege(), IndexNummer, 4, BelegAnzeige::Alle);
        belege().first();
    }

    FakeListenDruck druck;
    // Registry and hooks stand before the runner because it is built from them.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
};

// Document 1 lies before 1 February, 2 has another status and 4 belongs to group 5, which leaves 3
// for both list and export. Afterwards the old index is back, no filter is on and all three
// documents of group 4 show again.
TEST_F(BelegAusgabeTest, ListAndExportByStatusUseThePeriodAndFilterAndRestoreTheList) {
    doc(4, 1, 1, QDate(2026, 1, 10));
    doc(4, 2, 2, QDate(2026, 2, 10));
    doc(4, 3, 1, QDate(2026, 3, 10));
    doc(5, 4, 1, QDate(2026, 2, 10));
    liste();
    const QString vorher = belege().indexName();
    const BelegAusgabeWahl w{QDate(2026, 2, 1), QDate(2026, 1, 1), QStringLiteral("Status=1"),
                             false};
    BelegeNachStatus(*dm, druck, 4, false, [w] { return std::optional(w); });
    // A to-date before the from-date runs to the end of time.
    BelegeNachStatus(*dm, druck, 4, true, [w] { return std::optional(w); });
    EXPECT_EQ(druck.aufrufe, (std::vector<QString>{QStringLiteral("Liste:LiBelege:30:3"),
                                                   QStringLiteral("Export:ExBelege:30:3")}));
    EXPECT_EQ(belege().indexName(), vorher);
    EXPECT_FALSE(belege().filtered());
    EXPECT_EQ(belege().recordCount(), 3);
}

TEST_F(BelegAusgabeTest, PlainListAndExports) {
    doc(4, 1, 1, QDate(2026, 1, 10));
    liste();
    BelegListeDrucken(druck);
    BelegeExportieren(druck);
    BelegPositionenExportieren(druck);
    EXPECT_EQ(druck.aufrufe, (std::vector<QString>{QStringLiteral("Liste:LiBelege:30:1"),
                                                   QStringLiteral("Export:ExBelege:30:1"),
                                                   QStringLiteral("Export:ExBelegPos:31:1")}));
    // The fake starts at 0, so 30 shows that the record kind was set and that the position export
    // did not leave it at 31.
    EXPECT_EQ(druck.master, 30);
}

// Only documents 1 and 4 count, with status 8 and 9 in groups 4 and 5. The list stands on group 4,
// yet the credit note of group 5 is counted too.
TEST_F(BelegAusgabeTest, StatisticsCountBookedInvoicesAndCreditNotesOfThePeriod) {
    doc(4, 1, 8, QDate(2026, 1, 10));
    doc(4, 2, 2, QDate(2026, 1, 11));   // not booked
    doc(4, 3, 20, QDate(2026, 1, 12));  // cancelled
    doc(5, 4, 9, QDate(2026, 1, 13));
    doc(5, 5, 9, QDate(2026, 2, 13));  // after the period
    doc(3, 6, 9, QDate(2026, 1, 13));  // a delivery note
    liste();
    UmsatzStatistik(*dm, druck, [] {
        return std::optional(Zeitraum{QDate(2026, 1, 1), QDate(2026, 1, 31)});
    });
    EXPECT_EQ(druck.gezaehlt, 2);
    ASSERT_EQ(druck.aufrufe.size(), 1u);
    EXPECT_TRUE(druck.aufrufe[0].startsWith(u"Statistik:UmsErl:30:"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Keine gebuchten Rechnungen und Gutschriften im angegebenen "
                                  "Zeitraum."));
    UmsatzStatistik(*dm, druck, [] {
        return std::optional(Zeitraum{QDate(2025, 1, 1), QDate(2025, 12, 31)});
    });
    // Still one call: an empty period gives the message and prints nothing.
    EXPECT_EQ(druck.aufrufe.size(), 1u);
    vx::db::Table& link = *dm->TBelegeLink;
    // The link table must come back without index, range or filter, even after the run that found
    // nothing.
    EXPECT_TRUE(link.indexName().isEmpty());
    EXPECT_FALSE(link.hasRange());
    EXPECT_FALSE(link.filtered());
    EXPECT_TRUE(link.filter().isEmpty());
}

// Three runs follow: a form that exists, one that is missing and a cancelled dialog. Only the
// first reaches the job, but the dialog is released after each of them. The flag chooses the
// preset, "Tasche" with type 5 or "Nachkalkulation" with type 7.
TEST_F(BelegAusgabeTest, PositionFormsRunJob6WithTheFormsDescription) {
    beleg();
    belege().post();
    position(1);
    dm->TBelegPositionen->refresh();
    QString titel;
    int laeufe = 0;
    registry.add(6, 11, [&](vx::batch::JobContext&) {
        ++laeufe;
        // The headline is read inside the job, while the run that set it is still going on.
        titel = runner.headline();
    });
    druck.wahl = FormularWahl{QStringLiteral("Tasche"), QStringLiteral("Tasche & Co")};
    PrintPositionForm(*dm, druck, true, &runner);
    // The ampersand is doubled because Qt would otherwise take a single one as a shortcut mark.
    EXPECT_EQ(titel, QStringLiteral("Tasche && Co"));
    druck.wahl = FormularWahl{QStringLiteral("Fehlt"), QString()};
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular Fehlt nicht gefunden!"));
    PrintPositionForm(*dm, druck, false, &runner);
    druck.wahl.reset();
    PrintPositionForm(*dm, druck, false, &runner);
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(druck.freigegeben, 3);
    EXPECT_EQ(druck.aufrufe, (std::vector<QString>{QStringLiteral("Dialog:Tasche:5"),
                                                   QStringLiteral("Dialog:Nachkalkulation:7"),
                                                   QStringLiteral("Dialog:Nachkalkulation:7")}));
}

// The lookup tells two cases apart: nullopt is an unknown type, which brings the error and no
// print, and an empty string is a known type without a second form.
TEST_F(BelegAusgabeTest, OrderBagOfAMissingOrderTypePrintsNothingAndNamesIt) {
    setSystemSwitches("Modus=2");
    beleg({{"AuftragsTypIDa", "WEG"}});
    belege().post();
    std::vector<int> arten;
    const auto typ = [](const QString& t) -> std::optional<QString> {
        if (t == u"WEG")
            return std::nullopt;
        return t == u"F2" ? QStringLiteral("TASCHE2") : QString();
    };
    const auto drucken = [&](int art) { arten.push_back(art); };
    dialogs.expect(MessageKind::Error, QStringLiteral("Auftrags-Typ \"WEG\" nicht gefunden!"));
    EinzeltascheDrucken(*dm, typ, drucken);
    for (const char* t : {"F2", "OHNE", ""}) {
        belege().edit();
        f("AuftragsTypIDa").setValue(QString::fromLatin1(t));
        belege().post();
        EinzeltascheDrucken(*dm, typ, drucken);
    }
    // "F2" has a second form and prints with 5; "OHNE" has none and the blank type names none, so
    // both print with 3. "WEG" adds no entry.
    EXPECT_EQ(arten, (std::vector<int>{5, 3, 3}));
}

}  // namespace
