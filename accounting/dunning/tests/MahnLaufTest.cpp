/*
 * Drives whole dunning runs, from the choice of items through the printed letter to the recorded
 * rows, and compares dates and levels with worked values. Callbacks in ports supply the options,
 * the review, the printing, the clock and the jobs; the fixture's own ones read its fields when
 * called, so laufen() can move the date without rebuilding the run. Captured letters land in
 * gedruckt, recorded rows in TMahnungen, and the items carry the new level and dates. A test that
 * changes ports builds a new MahnLauf afterwards, so that the run uses the changed callbacks.
 */
#include "accounting/dunning/AdresseMahnstopp.h"
#include "accounting/dunning/MahnJobs.h"
#include "accounting/dunning/MahnLauf.h"
#include "accounting/dunning/MahnungRegeln.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/records/RegelCursor.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "testsupport/client/ClientFixture.h"

#include <vector>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace r = vx::accounting::records;
namespace d = vx::accounting::dunning;

// Day first, then month, the reverse of QDate's own order: am(1, 2) is 1 February 2025.
QDate am(int t, int m) {
    return QDate(2025, m, t);
}

// What the print fake was handed per letter: form, definition and the values 19, 30, 31, 32.
struct Gedruckt {
    QString formular, druck;
    int stufe;
    QDate stichtag, ziel, ab;
    // The default lets a test leave the address lines out, but operator== still compares them: an
    // expected letter with six values demands that the printed one carries no lines.
    QStringList anschrift = {};
    bool operator==(const Gedruckt&) const = default;
};
// Leaves anschrift out, so two letters that differ only there print the same text in a failure
// message.
std::ostream& operator<<(std::ostream& o, const Gedruckt& g) {
    return o << g.formular.toStdString() << "/" << g.druck.toStdString() << " " << g.stufe << " "
             << g.stichtag.toString().toStdString() << " " << g.ziel.toString().toStdString() << " "
             << g.ab.toString().toStdString();
}

class MahnLaufTest : public vx::test::ClientFixture {
protected:
    MahnLaufTest() : regeln(*dm), briefRegeln(*dm) {
        regeln.install();
        briefRegeln.install();
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        d::registerMahnJobs(registry, *dm, regeln);
        auto m = vx::printforms::ownCursor(*dm->TMandanten);
        EXPECT_TRUE(m->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m->edit();
        // MahnFrist is the number of days from the letter to the payment target, MahnTage the
        // number from the target to the next dunning. Level 1 on 3 March gives 13 March and 23
        // March; level 2 on 24 March gives 31 March and 7 April. The highest level is 3, yet level
        // 4 needs values too, because level 5 falls back on them.
        for (const auto& [feld, wert] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"MahnFrist1", 10},
                                                                     {"MahnTage1", 10},
                                                                     {"MahnFrist2", 7},
                                                                     {"MahnTage2", 7},
                                                                     {"MahnFrist3", 7},
                                                                     {"MahnTage3", 0},
                                                                     {"MahnFrist4", 5},
                                                                     {"MahnTage4", 5},
                                                                     {"HoechsteMahnstufe", 3}})
            m->fieldByName(feld).setValue(wert);
        // Levels 1 to 3 share one name and level 4 has its own, so the name in a captured letter
        // tells whether the settings of level 4 were used.
        for (int n = 1; n <= 4; ++n) {
            const QString name = n == 4 ? QStringLiteral("MAHN4") : QStringLiteral("MAHNUNG");
            m->fieldByName(QStringLiteral("FormularMahn%1").arg(n)).setValue(name);
            m->fieldByName(QStringLiteral("DruckMahn%1").arg(n)).setValue(name);
        }
        m->post();
        // MAHNBESCH stands in none of the client fields filled above; the court order run chooses
        // it by itself.
        for (const char* name : {"MAHNUNG", "MAHN4", "MAHNBESCH"}) {
            addPlain(*dm->TFormulare, {{"IDa", QString::fromLatin1(name)}, {"TypID", 2}});
            addPlain(*dm->TDruck, {{"IDa", QString::fromLatin1(name)}});
        }
        addPlain(
            *dm->TAdressen,
            {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}, {"DebitorenKonto", 10001}});
        // Mode 10 is expected for the court order and 1 for a normal run. The second value of the
        // result turns the review on; it is false here, so ports.pruefen can stay unset.
        ports.optionen = [this](int mode, const QDate&, bool) {
            EXPECT_EQ(mode, erwarteterModus);
            return std::optional(std::pair(stichtag, false));
        };
        // Returning true reports the letter as printed, so the run goes on to record it. The tests
        // look at the letter after the run, so what they need is copied.
        ports.drucken = [this](const d::MahnBrief& b, bool) {
            // The dunning body reads the letter's items on the dunning cursor.
            posten_im_brief = int(dm->TOPMahn->recordCount());
            gedruckt.push_back({b.formular, b.druck, b.werte.DruckMahnStufe, b.werte.MahnStichtag,
                                b.werte.MahnZahlungsziel, b.werte.NaechsteMahnungAb,
                                b.werte.MahnBelegAnschrift});
            return true;
        };
        ports.job = [this](int aktion) {
            vx::batch::JobStart s;
            s.aktion = aktion;
            return vx::batch::runJob(*runner, s);
        };
        // Uses the real routine, so a stop set during a run can reach the items through the
        // registered address job.
        ports.adresseMahnstopp = [this](int adresse) {
            d::SetAdresseMahnstopp(*dm, regeln, *runner, adresse);
        };
        ports.heute = [this] { return heute; };
        lauf = std::make_unique<d::MahnLauf>(*dm, regeln, ports);
    }
    // The run goes first, since its callbacks use the runner and the rules; only then are the jobs
    // taken out of the registry.
    ~MahnLaufTest() override {
        lauf.reset();
        d::removeMahnJobs(registry);
    }

    // A receivable through the rules: due after `netto` days, next dunning 10 days later.
    int posten(const QDate& datum, int netto, double betrag, int adresse = 1001) {
        // The kind of item is not set here, so the initial state of the rules decides it, and the
        // runs treat the result as a receivable.
        Table& op = *dm->TOffenePosten;
        op.append();
        op.fieldByName("AdresseID").setValue(adresse);
        op.fieldByName("BelegID").setValue(4711);
        op.fieldByName("BelegDatum").setValue(datum);
        op.fieldByName("Valuta").setValue(datum);
        op.fieldByName("NettoTage").setValue(netto);
        op.fieldByName("Betrag").setValue(betrag);
        op.post();
        return op.fieldByName("ID").asInteger();
    }
    QVariant wert(int id, const char* feld) {
        auto t = vx::printforms::ownCursor(*dm->TOffenePosten);
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return t->fieldByName(feld).value();
    }
    // Saves through the item rules, so dependent fields change as well: MaxAnzahlMahnungen 0
    // clears NaechsteMahnung, for instance. Setting Betrag to 0 is how the tests take an item out
    // of later runs.
    void setzen(int id, const char* feld, const QVariant& v) {
        auto t = vx::accounting::records::regelCursor(*dm->TOPMahn);
        ASSERT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        t->edit();
        t->fieldByName(feld).setValue(v);
        t->post();
    }
    // The letters' rows in key order: item, printed level, old level, old dates.
    QStringList zeilen(const QDate& datum = {}) {
        QStringList out;
        auto t = vx::printforms::ownCursor(*dm->TMahnungen);
        for (t->first(); !t->eof(); t->next()) {
            // The invalid default date switches the filter off, and every row is listed.
            if (datum.isValid() && t->fieldByName("Datum").asDate() != datum)
                continue;
            QStringList z;
            // The order of these fields is the order of the values in zeile(). Both have to change
            // together, because the tests compare the joined text.
            for (const char* f : {"OffenePostenID", "Datum", "MahnStufeDruck", "MahnStufe",
                                  "NaechsteFaelligkeit", "NaechsteMahnung", "Gezaehlt"})
                z << t->fieldByName(f).asString();
            out << z.join(u' ');
        }
        return out;
    }
    QString zeile(int id, const QDate& datum, int druck, int alt, const QDate& f, const QDate& n,
                  bool gezaehlt) {
        // druck is the level on the letter and alt the item's level before it; f and n are the due
        // date and next dunning date the item had before. The formats have to match what
        // asString() returns for dates and booleans.
        return QStringList{QString::number(id),        datum.toString("dd.MM.yyyy"),
                           QString::number(druck),     QString::number(alt),
                           f.toString("dd.MM.yyyy"),   n.toString("dd.MM.yyyy"),
                           gezaehlt ? "True" : "False"}
            .join(u' ');
    }
    // Today and the reference date are set to the same day. Address 0 runs over all customers;
    // another number is a run for that address alone, which may ask for confirmation first.
    void laufen(const QDate& datum, int adresse = 0, bool mahnbescheid = false) {
        heute = stichtag = datum;
        erwarteterModus = mahnbescheid ? 10 : 1;
        lauf->Mahnung(adresse, mahnbescheid);
    }
    // The runs in these tests end with this message, even when no letter was printed. It counts
    // printed letters, not recorded ones: a letter whose recording is refused or fails is still
    // included.
    void gedrucktMeldung(int n) {
        dialogs.expect(MessageKind::Information,
                       QString::number(n) + QStringLiteral(" Mahnung(en) gedruckt."));
    }

    r::OPRegeln regeln;
    d::MahnungRegeln briefRegeln;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    std::unique_ptr<vx::batch::BatchRunner> runner;
    d::MahnLaufPorts ports;
    std::unique_ptr<d::MahnLauf> lauf;
    QDate heute, stichtag;
    int erwarteterModus = 1;
    // Number of items on the dunning cursor at the moment of printing; each letter overwrites the
    // value of the one before.
    int posten_im_brief = 0;
    std::vector<Gedruckt> gedruckt;
};

// Two receivables of one customer through three levels, the dunning stop and the court order.
TEST_F(MahnLaufTest, EinKundeDurchAlleMahnstufen) {
    // 1 February plus 14 days net is 15 February, and 10 days later comes the next dunning on 25
    // February. 24 February gives 10 March and 20 March in the same way.
    const int p501 = posten(am(1, 2), 14, 689.71);
    const int p502 = posten(am(24, 2), 14, 238.00);
    ASSERT_EQ(wert(p501, "NaechsteMahnung").toDate(), am(25, 2));
    ASSERT_EQ(wert(p502, "NaechsteMahnung").toDate(), am(20, 3));

    gedrucktMeldung(1);
    // On 3 March only p501 has reached its dunning date, but p502 goes on the same letter. It gets
    // a row with Gezaehlt False and keeps level 0 and its due date of 10 March; only its next
    // dunning moves to 23 March, so both come up together the next time.
    laufen(am(3, 3));
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt.back(), (Gedruckt{"MAHNUNG", "MAHNUNG", 1, am(3, 3), am(13, 3), am(23, 3)}));
    EXPECT_EQ(posten_im_brief, 2);
    EXPECT_EQ(zeilen(), (QStringList{zeile(p501, am(3, 3), 1, 0, am(15, 2), am(25, 2), true),
                                     zeile(p502, am(3, 3), 1, 0, am(10, 3), am(20, 3), false)}));
    EXPECT_EQ(wert(p501, "NaechsteFaelligkeit").toDate(), am(13, 3));
    EXPECT_EQ(wert(p501, "MahnStufe").toInt(), 1);
    EXPECT_EQ(wert(p501, "Mahnungen").toInt(), 1);
    EXPECT_EQ(wert(p501, "LetzteMahnung").toDate(), am(3, 3));
    EXPECT_EQ(wert(p502, "MahnStufe").toInt(), 0);
    EXPECT_EQ(wert(p502, "NaechsteFaelligkeit").toDate(), am(10, 3));
    for (int id : {p501, p502})
        EXPECT_EQ(wert(id, "NaechsteMahnung").toDate(), am(23, 3));

    // The one-address run the same day, its early date confirmed: the letter is refused.
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Die nächste Mahnung für diese Adresse wäre erst am 23.03.2025 "
                                  "fällig!\nDennoch anmahnen?"),
                   DialogResult::Yes);
    // The refusal comes after printing, so the count below says 1 while no row is added and the
    // items keep their values.
    dialogs.expect(MessageKind::Error, QStringLiteral("Es wurde heute schon gemahnt!"));
    gedrucktMeldung(1);
    laufen(am(3, 3), 1001);
    EXPECT_EQ(zeilen().size(), 2);
    EXPECT_EQ(wert(p501, "MahnStufe").toInt(), 1);
    EXPECT_EQ(wert(p502, "NaechsteMahnung").toDate(), am(23, 3));

    gedruckt.clear();
    gedrucktMeldung(1);
    // Both items have passed 23 March, so both count now. The letter's level is one above the
    // highest among its items, 1 + 1 = 2. p502 therefore goes straight from 0 to 2, while its
    // Mahnungen count is only 1.
    laufen(am(24, 3));
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt.back(), (Gedruckt{"MAHNUNG", "MAHNUNG", 2, am(24, 3), am(31, 3), am(7, 4)}));
    EXPECT_EQ(zeilen(am(24, 3)),
              (QStringList{zeile(p501, am(24, 3), 2, 1, am(13, 3), am(23, 3), true),
                           zeile(p502, am(24, 3), 2, 0, am(10, 3), am(23, 3), true)}));
    for (int id : {p501, p502}) {
        EXPECT_EQ(wert(id, "NaechsteFaelligkeit").toDate(), am(31, 3));
        EXPECT_EQ(wert(id, "MahnStufe").toInt(), 2);
    }
    EXPECT_EQ(wert(p501, "Mahnungen").toInt(), 2);
    EXPECT_EQ(wert(p502, "Mahnungen").toInt(), 1);

    // The highest level: the stop applied without review, the items wait for the court order.
    gedruckt.clear();
    gedrucktMeldung(1);
    // The next dunning was set to 7 April, so both items are due on the 8th. Level 3 equals
    // HoechsteMahnstufe, which puts the stop on the address. MahnTage3 is 0, yet the next dunning
    // falls one day after the target: 16 April, not 15 April.
    laufen(am(8, 4));
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt.back(), (Gedruckt{"MAHNUNG", "MAHNUNG", 3, am(8, 4), am(15, 4), am(16, 4)}));
    EXPECT_EQ(dm->TAdressen->lookup("ID", {1001}, "Mahnstopp").value(0).toBool(), true);
    for (int id : {p501, p502}) {
        EXPECT_EQ(wert(id, "NaechsteFaelligkeit").toDate(), am(15, 4));
        EXPECT_EQ(wert(id, "NaechsteMahnung").toDate(), am(16, 4));
        EXPECT_EQ(wert(id, "MahnStatus").toString(), u"L");
        EXPECT_EQ(wert(id, "NaechsteMahnungIndex").toDate(), am(15, 4));
    }

    gedruckt.clear();
    // The court order marks the items but writes no letter row, hence the count taken beforehand.
    const int zeilenVorher = int(zeilen().size());
    gedrucktMeldung(1);
    laufen(am(20, 4), 0, true);
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt.back().formular, u"MAHNBESCH");
    EXPECT_EQ(gedruckt.back().druck, u"MAHNBESCH");
    EXPECT_EQ(int(zeilen().size()), zeilenVorher);
    for (int id : {p501, p502}) {
        EXPECT_TRUE(wert(id, "Mahnbescheid").toBool());
        EXPECT_EQ(wert(id, "LetzteMahnung").toDate(), am(20, 4));
        EXPECT_EQ(wert(id, "MahnStatus").toString(), u"M");
    }
}

// The blocks share one database. The first two end by setting Betrag to 0, so that a later run
// over all customers does not pick up their items.
TEST_F(MahnLaufTest, GrenzfaelleDerAuswahl) {
    // Level 5 takes the forms and days of level 4.
    {
        const int p = posten(am(1, 2), 14, 100.0);
        // An item at level 4 is dunned at level 5: 3 March plus 5 days is 8 March, plus 5 more is
        // 13 March. The warning appears because 4 is already above the highest level of 3, and
        // only the Yes lets the run go on.
        setzen(p, "MahnStufe", 4);
        dialogs.expect(MessageKind::Warning,
                       QStringLiteral("Mindestens ein Offener Posten dieser Adresse hat die in den "
                                      "Einstellungen hinterlegte höchste Mahnstufe von 3 erreicht "
                                      "oder überschritten!\nDennoch anmahnen?"),
                       DialogResult::Yes);
        gedrucktMeldung(1);
        laufen(am(3, 3), 1001);
        ASSERT_EQ(gedruckt.size(), 1u);
        EXPECT_EQ(gedruckt.back(), (Gedruckt{"MAHN4", "MAHN4", 5, am(3, 3), am(8, 3), am(13, 3)}));
        EXPECT_EQ(wert(p, "MahnStufe").toInt(), 5);
        setzen(p, "Betrag", 0.0);
    }
    // A customer who gets no letters is put off by a day, without a row.
    {
        // MaximaleMahnstufe 0 means that this customer gets no letters. His item was up for
        // dunning on 25 February; the run of 4 March moves it to 5 March and leaves Mahnungen at
        // 0.
        addPlain(*dm->TAdressen, {{"ID", 1002}, {"MaximaleMahnstufe", 0}});
        const int p = posten(am(1, 2), 14, 100.0, 1002);
        gedruckt.clear();
        gedrucktMeldung(0);
        laufen(am(4, 3));
        EXPECT_TRUE(gedruckt.empty());
        EXPECT_EQ(wert(p, "NaechsteMahnung").toDate(), am(5, 3));
        EXPECT_EQ(wert(p, "Mahnungen").toInt(), 0);
        EXPECT_EQ(rowsOf(*dm->TMahnungen, "OffenePostenID", p), 0);
        setzen(p, "Betrag", 0.0);
    }
    // A reference date far ahead handles each customer once; an item without a next date is
    // never selected.
    {
        // Customer 1003 has a due item beside one that may not be dunned, customer 1004 only one
        // of the second kind. One letter is therefore expected, the one for 1003.
        addPlain(*dm->TAdressen, {{"ID", 1003}});
        const int p = posten(am(1, 2), 14, 100.0, 1003);
        const int nie = posten(am(1, 2), 14, 50.0, 1003);
        setzen(nie, "MaxAnzahlMahnungen", 0);
        addPlain(*dm->TAdressen, {{"ID", 1004}});
        const int allein = posten(am(1, 2), 14, 50.0, 1004);
        setzen(allein, "MaxAnzahlMahnungen", 0);
        // Secures the premise: if the save had not cleared the next date, the missing row for 1004
        // would have to be explained differently.
        ASSERT_TRUE(wert(allein, "NaechsteMahnung").isNull());
        gedruckt.clear();
        gedrucktMeldung(1);
        laufen(am(31, 12));
        EXPECT_EQ(gedruckt.size(), 1u);
        EXPECT_EQ(wert(p, "Mahnungen").toInt(), 1);
        EXPECT_EQ(rowsOf(*dm->TMahnungen, "OffenePostenID", allein), 0);
    }
    // One address without open receivables.
    {
        addPlain(*dm->TAdressen, {{"ID", 1005}});
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Der Kunde hat keine anzumahnenden OPs!"));
        gedrucktMeldung(0);
        laufen(am(3, 3), 1005);
    }
}

// A review cancelled after an item was marked "not now" leaves the item as it was, and the
// list stands on the item under review.
TEST_F(MahnLaufTest, EinAbgebrochenerLaufLaesstKeineMarke) {
    // 20 January plus 60 days is 21 March, so this item is not due on 3 March although it stands
    // first. postenZeigen must therefore name p and not simply the first row.
    posten(am(20, 1), 60, 50.0);  // listed first, dunned later
    const int p = posten(am(1, 2), 14, 100.0);
    QList<int> gezeigt;
    ports.postenZeigen = [&gezeigt](int id) { gezeigt << id; };
    ports.optionen = [this](int, const QDate&, bool) {
        return std::optional(std::pair(stichtag, true));
    };
    // Called in the middle of the run. KeineMahnungJetzt marks the item with -1 in
    // MaxAnzahlMahnungen, and returning false cancels the run, which then has to restore the
    // earlier null. A 0 would not do, as it stops the item from being dunned at all.
    ports.pruefen = [this, p](d::MahnPruefung& pruefung) {
        EXPECT_EQ(pruefung.stufe, 1);
        EXPECT_EQ(pruefung.adresseId, 1001);
        lauf->KeineMahnungJetzt(p);
        EXPECT_EQ(wert(p, "MaxAnzahlMahnungen").toInt(), -1);
        return false;
    };
    lauf = std::make_unique<d::MahnLauf>(*dm, regeln, ports);
    gedrucktMeldung(0);
    laufen(am(3, 3));
    EXPECT_TRUE(wert(p, "MaxAnzahlMahnungen").isNull());
    EXPECT_EQ(wert(p, "NaechsteMahnung").toDate(), am(25, 2));
    EXPECT_EQ(gezeigt, QList<int>{p});
}

// A failure at any write of a customer's recording leaves his rows and items as before.
TEST_F(MahnLaufTest, EinFehlschlagBeimErfassenLaesstAllesWieVorher) {
    const int p501 = posten(am(1, 2), 14, 689.71);
    const int p502 = posten(am(24, 2), 14, 238.00);
    // Puts the letter rows and the item fields into one list, so a single comparison catches a
    // change in either.
    const auto stand = [&] {
        QStringList s = zeilen();
        for (int id : {p501, p502})
            for (const char* f : {"MahnStufe", "Mahnungen", "NaechsteFaelligkeit",
                                  "NaechsteMahnung", "LetzteMahnung"})
                s << wert(id, f).toString();
        return s;
    };
    const QStringList vorher = stand();
    int schreiben = 0, scheitern = 0;
    // Counts the saves of both tables together and throws at the one numbered scheitern. schreiben
    // is at least 1 when compared, so scheitern 0 lets every save through.
    const auto zaehlen = [&](Table&) {
        if (++schreiben == scheitern)
            throw vx::db::DbError(vx::db::ErrorCode::Sql, QStringLiteral("Schreibfehler"));
    };
    dm->TMahnungen->beforePost.add(QStringLiteral("test.fehler"), vx::db::RulePhase::After,
                                   zaehlen);
    dm->TOPMahn->beforePost.add(QStringLiteral("test.fehler"), vx::db::RulePhase::After, zaehlen);
    // Two rows and two items.
    for (scheitern = 1; scheitern <= 4; ++scheitern) {
        SCOPED_TRACE(scheitern);
        schreiben = 0;
        // Each pass repeats the run of 3 March, which needs the pass before to have left nothing
        // behind: a letter already recorded for that day could get the next one refused.
        lauf = std::make_unique<d::MahnLauf>(*dm, regeln, ports);
        dialogs.expect(MessageKind::Error, QStringLiteral("Schreibfehler"));
        // The letter is printed before its recording fails, so the count is 1 although everything
        // written for it is undone.
        gedrucktMeldung(1);
        laufen(am(3, 3));
        EXPECT_EQ(stand(), vorher);
    }
    scheitern = 0;
    schreiben = 0;
    lauf = std::make_unique<d::MahnLauf>(*dm, regeln, ports);
    gedrucktMeldung(1);
    laufen(am(3, 3));
    // Exactly four saves in a run without a failure prove that the loop above has hit each of
    // them. If the recording gains a write, the loop's limit has to grow with it.
    EXPECT_EQ(schreiben, 4);
    EXPECT_NE(stand(), vorher);
    // The callback refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    dm->TMahnungen->beforePost.remove(QStringLiteral("test.fehler"));
    dm->TOPMahn->beforePost.remove(QStringLiteral("test.fehler"));
}

// Each item dunned by itself: a run for one address writes a letter per due item, with its own
// invoice's address lines, recorded on that item only.
TEST_F(MahnLaufTest, JederPostenEinzelnAngemahnt) {
    auto m = vx::printforms::ownCursor(*dm->TMandanten);
    ASSERT_TRUE(m->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
    m->edit();
    // With this set, a run prints one letter per due item instead of one per customer that also
    // lists items not yet due.
    m->fieldByName("OPEinzelMahn").setValue(true);
    m->post();
    std::vector<int> ids;
    for (const auto& [beleg, zeile] : std::initializer_list<std::pair<int, const char*>>{
             {4711, "Firma Nord"}, {4712, "Firma Sued"}}) {
        // The item reaches these address lines through its BelegID. Dates and amounts are the same
        // for both items, so only the lines tell the two letters apart.
        addPlain(*dm->TBelege,
                 {{"GruppeID", 4}, {"ID", beleg}, {"Zeile1", zeile}, {"LandText", "Deutschland"}});
        Table& op = *dm->TOffenePosten;
        op.append();
        op.fieldByName("AdresseID").setValue(1001);
        op.fieldByName("BelegID").setValue(beleg);
        op.fieldByName("BelegDatum").setValue(am(1, 2));
        op.fieldByName("Valuta").setValue(am(1, 2));
        op.fieldByName("NettoTage").setValue(14);
        op.fieldByName("Betrag").setValue(100.0);
        op.post();
        ids.push_back(op.fieldByName("ID").asInteger());
    }
    // Not yet due: no letter of its own.
    posten(am(1, 3), 14, 50.0);
    gedrucktMeldung(2);
    laufen(am(3, 3), 1001);
    ASSERT_EQ(gedruckt.size(), 2u);
    // Seven entries: Zeile1 first and LandText last, with the unset lines between them kept as
    // empty strings.
    EXPECT_EQ(gedruckt[0].anschrift,
              (QStringList{"Firma Nord", "", "", "", "", "", "Deutschland"}));
    EXPECT_EQ(gedruckt[1].anschrift.value(0), u"Firma Sued");
    for (int id : ids) {
        EXPECT_EQ(rowsOf(*dm->TMahnungen, "OffenePostenID", id), 1);
        EXPECT_EQ(wert(id, "MahnStufe").toInt(), 1);
    }
}

// A customer without letters is put off by a day unreviewed; the Sorvanta edition shows him in
// the review, which may put him off by its own days.
TEST_F(MahnLaufTest, EinKundeOhneMahnungenWirdAufgeschoben) {
    addPlain(*dm->TAdressen, {{"ID", 1002}, {"MaximaleMahnstufe", 0}});
    // Both passes ask for the review and use the same customer; only the edition differs. In the
    // first the review is not called and the item moves to 4 March, one day on. In the second it
    // is called once, and its answer of 5 days gives 8 March.
    for (const bool sorvanta : {false, true}) {
        SCOPED_TRACE(sorvanta);
        if (sorvanta)
            setSystemSwitches("Modus=4\nLeistungen=0");
        // Ends the test if the settings text did not switch the edition, since the expectations
        // below depend on it.
        ASSERT_EQ(vx::core::switches().EditionSorvanta, sorvanta);
        const int p = posten(am(1, 2), 14, 100.0, 1002);
        int gezeigt = 0;
        ports.optionen = [this](int, const QDate&, bool) {
            return std::optional(std::pair(stichtag, true));
        };
        ports.pruefen = [&gezeigt](d::MahnPruefung& pruefung) {
            ++gezeigt;
            EXPECT_FALSE(pruefung.drucken);
            EXPECT_EQ(pruefung.druckenHinweis, u"Kunde erhält keine Mahnungen, OPs aufschieben");
            pruefung.antwort = d::MahnAntwort::Aufschieben;
            pruefung.tage = 5;
            return true;
        };
        lauf = std::make_unique<d::MahnLauf>(*dm, regeln, ports);
        gedrucktMeldung(0);
        laufen(am(3, 3));
        EXPECT_EQ(gezeigt, sorvanta ? 1 : 0);
        EXPECT_EQ(wert(p, "NaechsteMahnung").toDate(), sorvanta ? am(8, 3) : am(4, 3));
        EXPECT_EQ(rowsOf(*dm->TMahnungen, "OffenePostenID", p), 0);
        // Takes the item out, so that the next pass deals with its own new item only.
        setzen(p, "Betrag", 0.0);
    }
}

}  // namespace
