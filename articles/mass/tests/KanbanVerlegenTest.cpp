/*
 * Checks how the Kanban demand of one article is moved to another, on a real table seen through
 * two table objects. One is the cursor handed to KanbanBedarfVerlegen, with a range on the article
 * index; the other creates the rows, reads the results and plays a second user. A move asks twice,
 * changes the article of the pure demand places one after the other, writes a log file and reports
 * the number moved. The tests queue the expected dialogs first, then move, then compare rows, log
 * lines and cursor state.
 */
#include "articles/mass/KanbanVerlegen.h"
#include "articles/tests/ArticleFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <vector>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// One row of the table. keinBestand 1 marks a pure demand place, which may be moved; 0 marks a
// place with stock. An empty bedarf or bedarfJahr is written as an empty value, not as 0.
struct Platz {
    int id;
    const char *artikel, *ort, *regal, *boden, *platz;
    int keinBestand;
    QVariant bedarf, bedarfJahr;
    int einheiten;
    double menge;
};

// The storage places of the multi-warehouse stock, the cursor over them on the article order.
class KanbanVerlegen : public vx::test::ArticleFixture {
protected:
    // Both objects open the same table, so a row posted through one can be found by the other. Two
    // decimals for quantities are set before any move, as the log prints quantities such as 2,5.
    KanbanVerlegen() : ArticleFixture("Modus=1\nLager=1\nMultiLager=1"), plaetze(*dm->database()) {
        dm->Mandant.NachKommaMenge = 2;
        for (vx::db::Table* t : {&plaetze, &andere}) {
            t->setFolder(dm->TArtikel->folder());
            t->setTableName(QStringLiteral("LagerArtikel"));
            t->open();
        }
        // Only the moving cursor needs the article order, since setRange works on the fields of
        // the active index.
        plaetze.setIndexName(QStringLiteral("ArtikelIdx"));
    }
    // Rows are added through the second object, so the cursor under test keeps its position and
    // its event handlers see nothing but the move itself.
    void anlegen(const std::vector<Platz>& liste) {
        for (const Platz& p : liste) {
            andere.append();
            const auto setze = [this](const char* f, const QVariant& v) {
                andere.fieldByName(f).setValue(v);
            };
            setze("ID", p.id);
            setze("ArtikelIDa", QString::fromUtf8(p.artikel));
            setze("LagerOrtIDa", QString::fromUtf8(p.ort));
            setze("Regal", QString::fromUtf8(p.regal));
            setze("Boden", QString::fromUtf8(p.boden));
            setze("Platz", QString::fromUtf8(p.platz));
            setze("KeinBestand", p.keinBestand);
            setze("Bedarf", p.bedarf);
            setze("BedarfJahr", p.bedarfJahr);
            setze("BedarfEinheiten", p.einheiten);
            setze("BedarfMenge", p.menge);
            andere.post();
        }
    }
    // Looks the row up by its ID, which the move does not change, and gives an empty string when
    // there is no such row.
    QString artikelVon(int id) {
        const QVariantList v =
            andere.lookup(QStringLiteral("ID"), {id}, QStringLiteral("ArtikelIDa"));
        return v.isEmpty() ? QString() : v.first().toString();
    }
    // Limits the cursor to the source article first. A place that gets the new article number
    // thereby falls out of the range while the move is still walking through it.
    void verlegen(const QString& s, const QString& t) {
        plaetze.setRange({s}, {s});
        vx::articles::KanbanBedarfVerlegen(*dm, plaetze, s, t);
    }
    // Queues the two questions of a move that goes ahead. The second one is phrased the other way
    // round, so No is the answer that continues.
    void fragen(const QString& t) {
        dialogs
            .expect(MessageKind::Confirmation,
                    QStringLiteral("Soll der gesamte KanBan-Bedarf dieses Artikels zu Artikel ") +
                        t + QStringLiteral(" verlegt werden?"),
                    DialogResult::Yes)
            .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                    DialogResult::No);
    }
    // The lines after the log's head (date, employee, empty line).
    QStringList log() {
        QFile f(dm->UniqueFileName);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The text ends with a line break, so the split leaves an empty last piece, which is
        // dropped before the three head lines are skipped.
        QStringList zeilen = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        zeilen.removeLast();
        return zeilen.mid(3);
    }
    // Looks only directly in the program folder, so a log written to a subfolder or outside would
    // be absent from the list.
    QStringList logsImProgramm() {
        return QDir(program.path()).entryList({QStringLiteral("KanBan*")}, QDir::Files);
    }

    vx::db::Table plaetze, andere{*dm->database()};
    // A1: two pure demand places and a stock place; C3: one pure demand place.
    const std::vector<Platz> kPlaetze = {
        {1, "A1", "HL", "1 ", "2", "3A", 1, 1234.5, 30000, 4, 30},
        {2, "A1", "AL", "", "", "", 1, {}, {}, 2, 2.5},
        {3, "A1", "NL", "5", "6", "7", 0, 10, {}, 0, 0},
        {4, "C3", "HL", "9", "9", "9", 1, 2, {}, 1, 1},
    };
};

TEST_F(KanbanVerlegen, NothingIsAskedOrMovedWithoutAnotherRememberedArticleOrAfterANo) {
    anlegen(kPlaetze);
    const struct {
        const char* ziel;
        MessageKind kind;
        const char* text;
    } faelle[] = {
        {"", MessageKind::Information,
         "Wählen Sie zuerst den Zielartikel und merken Sie ihn mit der rechten Maustaste."},
        {"A1", MessageKind::Error, "Quell- und Zielartikel gleich!"},
        {"B2", MessageKind::Confirmation,
         "Soll der gesamte KanBan-Bedarf dieses Artikels zu Artikel B2 verlegt werden?"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ziel);
        // Exactly one dialog is expected per case: an empty target and an equal target end with a
        // message, and a No to the first question must keep the second from appearing.
        dialogs.expect(f.kind, QString::fromUtf8(f.text),
                       f.kind == MessageKind::Confirmation ? DialogResult::No : DialogResult::Ok);
        verlegen(QStringLiteral("A1"), QString::fromUtf8(f.ziel));
        dialogs.verifyAllUsed();
    }
    EXPECT_EQ(artikelVon(1), u"A1");
    EXPECT_EQ(artikelVon(2), u"A1");
    EXPECT_TRUE(logsImProgramm().isEmpty());
}

TEST_F(KanbanVerlegen, OnlyStockPlacesLeaveNoLog) {
    // The row with ID 3 has a demand of 10 but also holds stock, so it does not count as a place
    // to move.
    anlegen({kPlaetze[2]});
    fragen(QStringLiteral("B2"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Keine Bedarfspositionen zum Verlegen vorhanden."));
    verlegen(QStringLiteral("A1"), QStringLiteral("B2"));
    dialogs.verifyAllUsed();
    // The name of the log is already set at this point; what must not exist is the file itself.
    EXPECT_FALSE(dm->UniqueFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(dm->UniqueFileName));
    EXPECT_EQ(artikelVon(3), u"A1");
}

// The pure demand places go, each logged; the stock place stays. Once the range is empty, or
// only the stock place is left in it, no pointer error follows.
TEST_F(KanbanVerlegen, ThePureDemandPlacesMoveAndTheStockPlaceStays) {
    anlegen(kPlaetze);
    // The lines come in the order of the places, AL before HL, not by ID. Empty shelf parts leave
    // only their dashes, "AL---", and the blank in "1 " is trimmed. Then follow the demand, with
    // the yearly demand after a slash if there is one, and the total: 4 x 30 gives 120 and 2 x 2,5
    // gives 5.
    const struct {
        const char *s, *t;
        int anzahl;
        QStringList zeilen;
    } faelle[] = {
        {"A1",
         "B2",
         2,
         {QStringLiteral("AL---,  ,  5: 2 x 2,5"),
          QStringLiteral("HL-1-2-3A,  1.234,5 / 30.000,  120: 4 x 30")}},
        {"C3", "B2", 1, {QStringLiteral("HL-9-9-9,  2,  1: 1 x 1")}},
    };
    // The second case works on the table the first one left behind, so B2 already has two places
    // when C3 is moved to it.
    for (const auto& f : faelle) {
        const QString s = QString::fromUtf8(f.s), t = QString::fromUtf8(f.t);
        SCOPED_TRACE(f.s);
        fragen(t);
        dialogs.expect(MessageKind::Information,
                       QString::number(f.anzahl) +
                           QStringLiteral(" Bedarfspositionen zu Artikel ") + t +
                           QStringLiteral(" verlegt."));
        verlegen(s, t);
        dialogs.verifyAllUsed();
        // After a move without trouble the log holds the title, an empty line and the places, with
        // no closing summary.
        EXPECT_EQ(log(), QStringList({QStringLiteral("Kanban-Bedarf verlegen von Artikel ") + s +
                                          QStringLiteral(" zu Artikel ") + t,
                                      QString()}) +
                             f.zeilen);
        EXPECT_EQ(QFileInfo(dm->UniqueFileName).fileName(),
                  QStringLiteral("KanBan ") + s + u' ' + t + QStringLiteral(".txt"));
    }
    EXPECT_EQ(artikelVon(1), u"B2");
    EXPECT_EQ(artikelVon(2), u"B2");
    EXPECT_EQ(artikelVon(3), u"A1");
    EXPECT_EQ(artikelVon(4), u"B2");
}

// A cursor that ends on a place of another article was moved meanwhile; the other article's
// places are passed.
TEST_F(KanbanVerlegen, ACursorEndingOnAnotherArticleIsReported) {
    anlegen(kPlaetze);
    // Z9 sorts behind C3, so moved places leave the wide range set below. B2 would lie between A1
    // and C3 and stay inside it.
    fragen(QStringLiteral("Z9"));
    dialogs
        .expect(MessageKind::Error,
                QStringLiteral("Der Datenzeiger wurde während der Verlegung verschoben!"))
        .expect(MessageKind::Information,
                QStringLiteral("2 Bedarfspositionen zu Artikel Z9 verlegt."));
    // Set directly instead of through verlegen, which would narrow the range to A1. After the A1
    // places the cursor now comes to rest on C3, which is what gets reported.
    plaetze.setRange({QStringLiteral("A1")}, {QStringLiteral("C3")});
    vx::articles::KanbanBedarfVerlegen(*dm, plaetze, QStringLiteral("A1"), QStringLiteral("Z9"));
    dialogs.verifyAllUsed();
    EXPECT_EQ(artikelVon(4), u"C3");
    // Title, empty line and the two moved places; the pointer error adds no line to the log.
    EXPECT_EQ(log().size(), 4);
}

TEST_F(KanbanVerlegen, AFailureStopsTheMoveAndKeepsWhatWasMoved) {
    anlegen(kPlaetze);
    int saves = 0;
    // Lets the first save pass and throws on the second, just before that row would be written.
    plaetze.beforePost = [&saves](vx::db::Table&) {
        if (++saves == 2)
            throw std::runtime_error("Platte voll");
    };
    fragen(QStringLiteral("B2"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Abbruch wegen Fehler!\rPlatte voll"))
        .expect(MessageKind::Information,
                QStringLiteral("1 Bedarfspositionen zu Artikel B2 verlegt."));
    verlegen(QStringLiteral("A1"), QStringLiteral("B2"));
    dialogs.verifyAllUsed();
    // The row that failed must not stay open in edit mode, or the cursor would keep a half-done
    // change.
    EXPECT_EQ(plaetze.state(), vx::db::State::Browse);
    // In the order of the places: AL went, HL failed.
    EXPECT_EQ(artikelVon(2), u"B2");
    EXPECT_EQ(artikelVon(1), u"A1");
    // Starts behind the title and its empty line. Only after an abort does the log close with the
    // number moved and the reason.
    EXPECT_EQ(log().mid(2), (QStringList{QStringLiteral("AL---,  ,  5: 2 x 2,5"), QString(),
                                         QStringLiteral("1 Bedarfspositionen verlegt"),
                                         QStringLiteral("Abbruch wegen Fehler: Platte voll")}));
}

TEST_F(KanbanVerlegen, APlaceGivenToAnotherArticleMeanwhileIsLeftAlone) {
    anlegen(kPlaetze);
    // Fires after the cursor has reached the row but before it is opened for editing. Changing the
    // article through the other object right there reproduces a second user who is faster by a
    // moment.
    plaetze.beforeEdit = [this](vx::db::Table& t) {
        if (t.fieldByName("ID").asInteger() != 1)
            return;
        ASSERT_TRUE(andere.locate(QStringLiteral("ID"), {1}));
        andere.edit();
        andere.fieldByName("ArtikelIDa").setValue(QStringLiteral("D4"));
        andere.post();
    };
    fragen(QStringLiteral("B2"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("1 Bedarfspositionen zu Artikel B2 verlegt."));
    verlegen(QStringLiteral("A1"), QStringLiteral("B2"));
    dialogs.verifyAllUsed();
    EXPECT_EQ(plaetze.state(), vx::db::State::Browse);
    // The other user's article wins: the row is neither overwritten with B2, nor counted, nor
    // logged, and no error is shown.
    EXPECT_EQ(artikelVon(1), u"D4");
    EXPECT_EQ(artikelVon(2), u"B2");
    EXPECT_EQ(log().mid(2), QStringList{QStringLiteral("AL---,  ,  5: 2 x 2,5")});
}

TEST_F(KanbanVerlegen, TheLogNameOfArticleNumbersWithPathsStaysInTheProgramFolder) {
    anlegen({{5, "../X", "HL", "1", "1", "1", 1, 1, {}, 1, 1}});
    fragen(QStringLiteral("A/1"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("1 Bedarfspositionen zu Artikel A/1 verlegt."));
    verlegen(QStringLiteral("../X"), QStringLiteral("A/1"));
    dialogs.verifyAllUsed();
    // Only the file name loses the slashes, "A/1" becoming "A1" and "../X" becoming ".X". The
    // title in the log and the number stored in the row keep their full form.
    EXPECT_EQ(logsImProgramm(), QStringList{QStringLiteral("KanBan .X A1.txt")});
    EXPECT_EQ(log().first(), u"Kanban-Bedarf verlegen von Artikel ../X zu Artikel A/1");
    EXPECT_EQ(artikelVon(5), u"A/1");
}

}  // namespace
