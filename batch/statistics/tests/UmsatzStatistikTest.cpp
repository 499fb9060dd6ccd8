// The turnover statistics over the turnover table: the years with their averages, the keyword
// assignment by yearly total and the two exports.
#include "accounting/records/OPRegeln.h"
#include "batch/reports/ReportTable.h"
#include "batch/statistics/StichwortZuweisen.h"
#include "batch/statistics/UmsatzExport.h"
#include "batch/statistics/UmsatzJahre.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/TurnoverRows.h"

#include <sqlite3.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

namespace st = vx::batch::statistics;
using vx::db::Table;
using vx::test::addPlain;
using vx::ui::MessageKind;

constexpr int kStichwort = 7;

class UmsatzStatistikTest : public vx::test::ClientFixture {
protected:
    // A turnover row with `betrag` in each month of `monate` (1-based).
    void umsatz(int adresse, int jahr, std::initializer_list<std::pair<int, double>> monate,
                int code = 1) {
        vx::test::addTurnover(*dm, code, adresse, jahr, monate);
    }
    int links() {
        Table t(*dm->database());
        t.setFolder(dm->TAdresseStichworte->folder());
        t.setTableName(dm->TAdresseStichworte->tableName());
        t.open();
        return int(t.recordCount());
    }
    void link(int adresse) {
        addPlain(*dm->TAdresseStichworte, {{"AdresseID", adresse}, {"StichwortID", kStichwort}});
    }
};

// The months of all addresses and the old totals summed; the average over the months before
// today's in the current year, over twelve before, over none in a later year.
TEST_F(UmsatzStatistikTest, YearSumsAndAverages) {
    umsatz(1, 2025, {{1, 100.0}, {2, 200.0}, {6, 300.0}, {7, 5000.0}});
    umsatz(2, 2025, {{1, 0.1}, {12, 1.0}});
    umsatz(-1, 2025, {{3, 0.2}});
    umsatz(3, 2025, {{1, 999.0}}, 2);
    umsatz(1, 2024, {{5, 120.0}});

    const st::UmsatzJahr juli = st::UmsatzJahrLesen(*dm, 1, 2025, QDate(2025, 7, 15));
    EXPECT_EQ(juli.monate[0], 10010);
    EXPECT_EQ(juli.monate[2], 20);
    EXPECT_EQ(juli.monate[6], 500000);
    EXPECT_EQ(juli.summe, 560130);
    EXPECT_DOUBLE_EQ(juli.schnitt, 600.3 / 6);
    EXPECT_DOUBLE_EQ(st::UmsatzJahrLesen(*dm, 1, 2025, QDate(2025, 1, 10)).schnitt, 0.0);
    EXPECT_DOUBLE_EQ(st::UmsatzJahrLesen(*dm, 1, 2024, QDate(2025, 1, 10)).schnitt, 10.0);
    EXPECT_DOUBLE_EQ(st::UmsatzJahrLesen(*dm, 1, 2025, QDate(2024, 12, 1)).schnitt, 0.0);
    EXPECT_EQ(st::UmsatzJahrLesen(*dm, 2, 2025, QDate(2025, 7, 15)).summe, 99900);
}

// The year's months and total equal sums the store makes itself over the same rows, to the
// cent, also over many amounts whose binary sums drift; old totals count, other statistics not.
TEST_F(UmsatzStatistikTest, YearSumsEqualTheStoresSums) {
    for (int a = 1; a <= 200; ++a)
        umsatz(a == 50 ? -1 : a, 2020,
               {{1 + a % 6, double((a * 7919) % 100000) / 100.0 + 0.1},
                {7 + a % 6, double((a * 104729) % 10000) / 100.0 + 0.07}},
               a % 7 == 0 ? 2 : 1);
    sqlite3* h = dm->database()->handle();
    const QString store = dm->database()->storeOf(dm->TUmsatz->folder());
    QStringList spalten;
    for (int m = 1; m <= 12; ++m)
        spalten << QStringLiteral("SUM(CAST(ROUND(COALESCE(Monat%1, 0) * 100) AS INTEGER))").arg(m);
    sqlite3_stmt* q = nullptr;
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM \"%2\".\"%3\" WHERE Code = 1 AND Jahr = 2020")
            .arg(spalten.join(u','), store, dm->TUmsatz->tableName())
            .toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(h, sql.constData(), -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    std::array<qint64, 12> monate{};
    qint64 summe = 0;
    for (int m = 0; m < 12; ++m)
        summe += monate[std::size_t(m)] = sqlite3_column_int64(q, m);
    sqlite3_finalize(q);
    const st::UmsatzJahr jahr = st::UmsatzJahrLesen(*dm, 1, 2020, QDate(2025, 7, 15));
    EXPECT_EQ(jahr.monate, monate);
    EXPECT_EQ(jahr.summe, summe);
}

// Back from the current year: a year without turnover is told once and left out, the next
// press goes on to the year before it.
TEST_F(UmsatzStatistikTest, YearsAddedBackwardsSkipEmptyYears) {
    umsatz(1, 2010, {{1, 10.0}});
    umsatz(1, 2008, {{1, 8.0}});
    st::UmsatzJahre jahre(*dm, 1, QDate(2010, 5, 1));
    EXPECT_TRUE(jahre.AddYear(jahre.letztesJahr()));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Keine Kunden-Umsätze für das Jahr 2009 vorhanden!"));
    EXPECT_FALSE(jahre.JahrHinzufuegen());
    EXPECT_FALSE(jahre.AddYear(2009));  // no second message
    EXPECT_TRUE(jahre.JahrHinzufuegen());
    ASSERT_EQ(jahre.zeilen().size(), 2u);
    EXPECT_EQ(jahre.zeilen()[1].jahr, 2008);
    EXPECT_EQ(jahre.ExportName(), u"Umsatz 2010-2008");
}

// Highest totals first; the limit counts the links that exist when asked to, the minimum stops
// at the first total below it, no minimum takes negative totals too; old totals get none.
TEST_F(UmsatzStatistikTest, KeywordAssignmentStopsAtLimitOrMinimum) {
    for (int a = 1; a <= 14; ++a)
        umsatz(a, 2012, {{1, 2100.0 - 100.0 * a}});  // 2000 … 700
    umsatz(20, 2012, {{1, -50.0}});
    umsatz(-1, 2012, {{1, 5000.0}});
    for (int a : {2, 4, 5})
        link(a);
    const struct {
        double minimum;
        int maximum;
        bool mitzaehlen;
        int zugewiesen, vorhanden;
    } cases[] = {
        {1000, 10, true, 7, 3},   // ten addresses with the keyword in the end
        {1000, 10, false, 8, 3},  // stops at 900, below the minimum, before ten new ones
        {0, 0, true, 12, 3},      // everyone, the negative total too
    };
    for (const auto& c : cases) {
        Table t(*dm->database());
        t.setFolder(dm->TAdresseStichworte->folder());
        t.setTableName(dm->TAdresseStichworte->tableName());
        t.open();
        for (t.first(); !t.eof();)
            if (t.fieldByName("AdresseID").asInteger() == 2 ||
                t.fieldByName("AdresseID").asInteger() == 4 ||
                t.fieldByName("AdresseID").asInteger() == 5)
                t.next();
            else
                t.deleteRecord();
        const auto e =
            st::StichwortZuweisen(*dm, 1, 2012, {kStichwort, c.minimum, c.maximum, c.mitzaehlen});
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->zugewiesen, c.zugewiesen) << c.minimum << " " << c.maximum;
        EXPECT_EQ(e->vorhanden, c.vorhanden) << c.minimum << " " << c.maximum;
        EXPECT_EQ(e->gesamt, c.zugewiesen + 3);
        EXPECT_EQ(links(), c.zugewiesen + 3);
    }
    EXPECT_EQ(st::StichwortMeldung({7, 3, 12}),
              u"Stichwort 7 mal zugewiesen,\r3 mal bereits vorhanden!\rGesamtzuweisungen: 12");
}

// A link that cannot be written takes back the ones written before it.
TEST_F(UmsatzStatistikTest, FailedLinkLeavesNoNewLink) {
    for (int a = 1; a <= 4; ++a)
        umsatz(a, 2012, {{1, 100.0 * a}});
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("AdresseStichworte")});
    fehler.arm(3);
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("AdresseStichworte")));
    EXPECT_FALSE(st::StichwortZuweisen(*dm, 1, 2012, {kStichwort, 0, 0, true}).has_value());
    EXPECT_TRUE(fehler.fired());
    EXPECT_EQ(links(), 0);
}

TEST(StichwortEingabe, RefusalsAndQuestion) {
    const struct {
        int stichwort;
        const char *betrag, *anzahl;
        const char* fehler;
        int feld;
    } cases[] = {
        {0, "", "", "Wählen Sie ein Stichwort aus!", 1},
        {7, "viel", "", "Der Wert für den Umsatz ist ungültig!", 2},
        {7, "1.000", "0", "Der Wert für die Anzahl ist ungültig!", 3},
        {7, "", "zehn", "Der Wert für die Anzahl ist ungültig!", 3},
    };
    for (const auto& c : cases) {
        const st::StichwortPruefung p = st::StichwortEingabePruefen(
            {c.stichwort, QStringLiteral("Top"), QString::fromUtf8(c.betrag),
             QString::fromUtf8(c.anzahl), true},
            2012);
        EXPECT_FALSE(p.auftrag.has_value()) << c.fehler;
        EXPECT_EQ(p.fehler, QString::fromUtf8(c.fehler));
        EXPECT_EQ(p.feld, c.feld);
    }
    const st::StichwortPruefung frei =
        st::StichwortEingabePruefen({7, QStringLiteral("Top"), {}, {}, true}, 2012);
    ASSERT_TRUE(frei.auftrag.has_value());
    EXPECT_EQ(frei.frage,
              u"Möchten Sie allen Adressen, die im Jahr 2012 einen Umsatz gemacht "
              u"haben, das Stichwort \"Top\" zuweisen?");
    const st::StichwortPruefung mit = st::StichwortEingabePruefen(
        {7, QStringLiteral("Top"), QStringLiteral("1.000,5"), QStringLiteral("10"), false}, 2012);
    ASSERT_TRUE(mit.auftrag.has_value());
    EXPECT_TRUE(mit.frage.isEmpty());
    EXPECT_DOUBLE_EQ(mit.auftrag->minimum, 1000.5);
    EXPECT_EQ(mit.auftrag->maximum, 10);
    EXPECT_FALSE(mit.auftrag->vorhandeneMitzaehlen);
}

QByteArray lesen(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(keine Datei)");
}

// The address export with its header, amounts of at most four decimals and empty zeros;
// without a quote character the separator leaves the names. The year export writes plain
// numbers.
TEST_F(UmsatzStatistikTest, ExportsOfAddressesAndYears) {
    vx::accounting::records::OPRegeln regeln(*dm);
    regeln.install();
    addPlain(*dm->TAdressen, {{"ID", 1}, {"Name1", QStringLiteral("Bau \"Nord\"; Süd")}});
    dm->TAdressen->refresh();
    dm->TAdressenLink->refresh();
    umsatz(1, 2012, {{1, 1234.5}, {3, 0.12346}});
    Table& u = *dm->TUmsatz;
    u.refresh();
    u.setIndexName(QStringLiteral("UmsatzIdx"));
    u.setRange({1, 2012}, {1, 2012});
    ASSERT_FALSE(u.isEmpty());
    const QString adresse = u.fieldByName("Adresse").asString();
    ASSERT_TRUE(adresse.contains(QStringLiteral("Nord")));
    EXPECT_EQ(st::AdressExportName(1, 2012), u"Kundenumsatz 2012");
    EXPECT_EQ(st::AdressExportName(2, 2012), u"Lieferantenumsatz 2012");

    QTemporaryDir dir;
    const QString quoted = dir.filePath(QStringLiteral("a.csv"));
    ASSERT_TRUE(st::ExportAdressUmsatz(u, st::csvZeichen(u'"', u';'), quoted));
    QString text = adresse;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    EXPECT_EQ(lesen(quoted),
              QByteArray("\"AdressNr.\";\"Adresse\";\"Summe\";\"Januar\";\"Februar\";\"M\xe4rz\";"
                         "\"April\";\"Mai\";\"Juni\";\"Juli\";\"August\";\"September\";\"Oktober\";"
                         "\"November\";\"Dezember\"\r\n\"1\";\"") +
                  text.toLatin1() +
                  QByteArray("\";\"1234,6235\";\"1234,5\";\"\";\"0,1235\";\"\";\"\";\"\";\"\";"
                             "\"\";\"\";\"\";\"\";\"\"\r\n"));
    const QString plain = dir.filePath(QStringLiteral("b.csv"));
    ASSERT_TRUE(st::ExportAdressUmsatz(u, st::csvZeichen(u' ', u';'), plain));
    const QList<QByteArray> zeilen = lesen(plain).split('\n');
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].startsWith("AdressNr.;Adresse;Summe;Januar;"));
    EXPECT_EQ(zeilen[1].count(';'), 14) << zeilen[1].constData();
    EXPECT_TRUE(zeilen[1].startsWith("1;Bau \"Nord\" S")) << zeilen[1].constData();

    umsatz(1, 2011, {{2, 0.5}});
    st::UmsatzJahre jahre(*dm, 1, QDate(2012, 3, 1));
    ASSERT_TRUE(jahre.AddYear(2012));
    ASSERT_TRUE(jahre.JahrHinzufuegen());
    const QString grid = dir.filePath(QStringLiteral("c.csv"));
    ASSERT_TRUE(st::ExportJahre(jahre, st::csvZeichen(u'"', u';'), grid));
    const QList<QByteArray> g = lesen(grid).split('\n');
    ASSERT_GE(g.size(), 3);
    EXPECT_TRUE(g[0].startsWith("\"Jahr\";\"Summe\";\"Schnitt\";\"Januar\""));
    EXPECT_EQ(g[1], QByteArray("\"2012\";\"1234,62\";\"617,25\";\"1234,5\";\"0\";\"0,12\";\"0\";"
                               "\"0\";\"0\";\"0\";\"0\";\"0\";\"0\";\"0\";\"0\"\r"));
    EXPECT_EQ(jahre.ExportName(), u"Umsatz 2012-2011");
}

// A file that cannot be created: the system's message, and no file.
TEST_F(UmsatzStatistikTest, UnwritableExportShowsTheError) {
    umsatz(1, 2012, {{1, 10.0}});
    st::UmsatzJahre jahre(*dm, 1, QDate(2012, 3, 1));
    ASSERT_TRUE(jahre.AddYear(2012));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fehlt/c.csv"));
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".+")));
    EXPECT_FALSE(st::ExportJahre(jahre, {}, path));
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
