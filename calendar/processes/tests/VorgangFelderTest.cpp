/*
 * Checks the process rules that work on plain values, without a database: the deadline taken from
 * a task, the sort date, the choice of the layout file, the fixed number tables and the link text.
 * Most tests walk a table of cases and attach the case to the failure message, so a new rule
 * usually needs just another row. Where files matter, the test itself answers which ones exist.
 */
#include "calendar/processes/VorgangFelder.h"

#include "core/tools/DateTools.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

using namespace vx::calendar::processes;

namespace {

// Day comes first here, while QDate takes the year first: d(10, 5) is 10 May 2025. The shared year
// keeps the comparisons down to day and month.
QDate d(int day, int month) {
    return {2025, month, day};
}

TEST(VorgangFelderTest, TheDeadlineFollowsTheTaskWhereTheWalkStopped) {
    struct Case {
        const char* name;
        QDate datum;
        int aktion;
        std::optional<FristAufgabe> aufgabe;
        bool aendern;
        QDate neu;
        bool aktionLoeschen;
    };
    // The rows with deadline 20 May and action 1 form a pair: a task on 10 May brings the deadline
    // forward and clears the action, one on 30 May changes nothing. With action 0 a later task
    // does move the deadline, here from 10 to 30 May. The second row shows that the task's second
    // date is used when its first is empty.
    const Case cases[] = {
        {"no deadline, an active task", {}, 0, FristAufgabe{2, d(10, 5), {}}, true, d(10, 5), true},
        {"a task with a deadline only", {}, 0, FristAufgabe{2, {}, d(12, 5)}, true, d(12, 5), true},
        {"outside reaction, earlier task", d(20, 5), 1, FristAufgabe{2, d(10, 5), {}}, true,
         d(10, 5), true},
        {"outside reaction, later task",
         d(20, 5),
         1,
         FristAufgabe{2, d(30, 5), {}},
         false,
         {},
         false},
        {"all tasks done", d(12, 5), 0, FristAufgabe{8, d(1, 5), {}}, false, {}, false},
        {"no task at all", d(12, 5), 0, std::nullopt, false, {}, false},
        {"the same date", d(10, 5), 0, FristAufgabe{2, d(10, 5), {}}, false, {}, false},
        {"a later task without outside reaction", d(10, 5), 0, FristAufgabe{1, d(30, 5), {}}, true,
         d(30, 5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FristAenderung a = FristAusAufgabe(c.datum, c.aktion, c.aufgabe);
        EXPECT_EQ(a.aendern, c.aendern);
        // The new date and the flag are compared only where a change is expected. In the other
        // rows they are mere fillers.
        if (c.aendern) {
            EXPECT_EQ(a.datum, c.neu);
            EXPECT_EQ(a.aktionLoeschen, c.aktionLoeschen);
        }
    }
}

TEST(VorgangFelderTest, DoneProcessesSortTheLastClosedFirst) {
    EXPECT_EQ(DatumIndexOf(1, d(10, 5), {}), d(10, 5));
    // An open process without a deadline gets the largest date, so in ascending order it comes
    // after those that have one.
    EXPECT_EQ(DatumIndexOf(1, {}, {}), vx::core::MaxDate);
    // For closed processes the order is reversed: the one closed on 2 May must get a smaller sort
    // date than the one closed on 1 May, which puts it first in an ascending index.
    const QDate earlier = DatumIndexOf(0, {}, QDateTime(d(1, 5), QTime(9, 0)));
    const QDate later = DatumIndexOf(0, {}, QDateTime(d(2, 5), QTime(9, 0)));
    EXPECT_LT(later, earlier);
}

TEST(VorgangFelderTest, LayoutFilesByScreenAndTypeStayInTheProgramFolder) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    struct Case {
        const char* name;
        QString typ;
        bool dpi120;
        QStringList files;
        QString loaded;
    };
    // The digit before the extension tells the screens apart, 1 for 120 dpi and 0 for 96. The
    // fallback is not symmetrical: at 96 dpi the type's 120-dpi file is passed over for the
    // general VorCols0.conf, while at 120 dpi the type's 96-dpi file wins over the general
    // VorCols1.conf.
    const Case cases[] = {
        {"96 dpi, only the type's 120-dpi file",
         "ANG",
         false,
         {"VorColsANG1.conf", "VorCols0.conf"},
         "VorCols0.conf"},
        {"120 dpi, both of the type",
         "ANG",
         true,
         {"VorColsANG1.conf", "VorColsANG0.conf"},
         "VorColsANG1.conf"},
        {"120 dpi, only the type's 96-dpi file",
         "ANG",
         true,
         {"VorColsANG0.conf", "VorCols1.conf"},
         "VorColsANG0.conf"},
        {"no file", "ANG", true, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSet<QString> present(c.files.begin(), c.files.end());
        // The predicate stands in for the disk and looks up the bare file name in the row's list.
        // It also checks that each path asked for lies directly in the given folder.
        const QString path = VorColsLaden(folder, c.typ, c.dpi120, [&](const QString& p) {
            EXPECT_EQ(QFileInfo(p).absolutePath(), QFileInfo(folder).absoluteFilePath());
            return present.contains(QFileInfo(p).fileName());
        });
        EXPECT_EQ(path.isEmpty() ? QString() : QFileInfo(path).fileName(), c.loaded);
    }
    // Separators and dots in a type code must not lead to another folder. The name still has to be
    // usable: "../x" ends up as VorColsx0.conf.
    for (const QString& typ : {QStringLiteral("../x"), QStringLiteral("..\\..\\y"),
                               QStringLiteral("/etc/"), QStringLiteral("a:b")}) {
        SCOPED_TRACE(typ.toStdString());
        const QString file = VorColsDatei(folder, typ, false);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(folder).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("VorCols")));
    }
    EXPECT_EQ(QFileInfo(VorColsDatei(folder, QStringLiteral("../x"), false)).fileName(),
              QStringLiteral("VorColsx0.conf"));
}

TEST(VorgangFelderTest, DocumentGroupNamesAndInputListKinds) {
    EXPECT_EQ(BelegGruppenName(1), QStringLiteral("Angebot"));
    EXPECT_EQ(BelegGruppenName(10), QStringLiteral("Schnell-Brief"));
    EXPECT_EQ(BelegGruppenName(11), QString());
    // Each pair is the stored number and the list kind expected for it. The last one, 30, comes
    // back unchanged.
    const int kinds[][2] = {{0, 7},  {1, 6},  {2, 2},  {3, 23}, {4, 22},
                            {5, 21}, {6, 20}, {7, 15}, {30, 30}};
    for (const auto& k : kinds)
        EXPECT_EQ(KennungListeArt(k[0]), k[1]) << k[0];
}

// A link to a process names its type and the values it has, and its description on one line.
TEST(VorgangFelderTest, ALinkNamesTheProcessByItsGivenValues) {
    // Ten characters longer than the 50 that the link text keeps of a description, so the third
    // row shows the cut.
    const QString lang = QString(60, u'x');
    // An empty value between type and description disappears together with its comma. The last row
    // shows that an empty description does not: the text still ends in a comma and a space. A line
    // break in the description becomes a space.
    const struct {
        VorgangLinkWerte werte;
        QString text;
    } cases[] = {
        {{"REP", "", "", "", "", "", "Pumpe"}, "V-REP, Pumpe"},
        {{"REP", "17", "K1", "3", "12,50", "eilig", "Pumpe\ntauschen"},
         "V-REP, #17, K1, 3, 12,50, eilig, Pumpe tauschen"},
        {{"REP", "", "", "", "", "", lang}, "V-REP, " + QString(50, u'x')},
        {{"REP", "", "", "", "", "", ""}, "V-REP, "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VorgangLinkText(c.werte), c.text) << qPrintable(c.text);
}

}  // namespace
