// A seeded client of receivables in two currencies, payables, orders with their invoices,
// services and contracts: every row of the financial status equals a computation in cents from
// the rows as they were written.
#include "accounting/reports/FinanzReportJobs.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QStringList>
#include <map>
#include <random>

namespace finanz_status_jahr_test {
namespace {

namespace r = vx::accounting::reports;

// Runner display that keeps the finished table. The fixture's constructor sets runner before it
// attaches the display, because headlineChanged dereferences the pointer without a check.
struct Tabelle : vx::batch::RunnerDisplay {
    void headlineChanged(const QString& text) override {
        // Only the closing headline triggers the copy. If the job never shows it, zeilen stays
        // empty and every row lookup in the test yields an empty text.
        if (text == u"Finanz-Status (fertig)")
            zeilen = runner->listRows();
    }
    QList<QStringList> zeilen;
    vx::batch::BatchRunner* runner = nullptr;
};

// A sum in cents with its count.
struct Soll {
    // Kept as an integer, so that hundreds of additions stay exact and no rounding can hide or
    // cause a difference of one cent.
    qint64 cent = 0;
    int n = 0;
    void add(qint64 c) {
        cent += c;
        ++n;
    }
};

// Formats whole cents the way the report prints an amount: 110500 becomes "1.105,00 ". The blank
// at the end belongs to the cell, and the expected strings rely on it.
QString geld(qint64 cent) {
    return vx::core::FormatAmount(cent / 100.0, 2);
}
// The count and amount cells joined by "|", as the row lookup returns them: three items of 12345
// cents give "3 |123,45 ".
QString zelle(const Soll& s) {
    return vx::core::IntToDottedText(s.n) + QStringLiteral(" |") + geld(s.cent);
}

// Drives the job through a BatchRunner with the date held at 31 May 2012. All captions with a date
// and all limits in the test are written out for that day.
class FinanzStatusJahrTest : public vx::test::ClientFixture {
protected:
    // The contracts switch is handed to the base fixture here, since the test expects contract
    // rows in the table.
    FinanzStatusJahrTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Vertraege=1\n"),
          clock(QDate(2012, 5, 31)),
          jobs(*dm) {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.NachKommaWaehrung = 2;
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        // The display needs its runner before setDisplay, as a headline may call back into it.
        tabelle.runner = runner.get();
        runner->setDisplay(&tabelle);
        EXPECT_TRUE(jobs.registerJobs(registry));
    }
    // Takes the display off the runner and the jobs out of the registry while both objects still
    // exist; the members are destroyed only after this body.
    ~FinanzStatusJahrTest() override {
        runner->setDisplay(nullptr);
        r::FinanzReportJobs::removeJobs(registry);
    }

    // Declared first, so that the fixed date exists before jobs is constructed and is destroyed
    // after it. Registry and hooks likewise precede the runner that is built from them.
    vx::core::FixedClock clock;
    r::FinanzReportJobs jobs;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    Tabelle tabelle;
    std::unique_ptr<vx::batch::BatchRunner> runner;
};

TEST_F(FinanzStatusJahrTest, EveryRowEqualsTheSumsOfItsRecords) {
    // The fixed seed gives the same rows on each run. Every draw advances the generator, so
    // adding, removing or reordering one changes all the data after it.
    std::mt19937 zufall(157);
    // Yields 0 to n - 1. n must be above 0, because the remainder by 0 is undefined; this is why
    // the calls with a computed bound add 1.
    const auto bis = [&zufall](int n) { return int(zufall() % unsigned(n)); };
    // The limits are written out by hand instead of being derived from the options. They must fit
    // the options set before the run: horizont is 31 May plus 60 days, faelligBis is 31 May plus
    // the default of 2 days, and altGrenze lies the default 12 months back.
    const QDate heute(2012, 5, 31), ueberfaellig(2012, 4, 30), faelligBis(2012, 6, 2),
        ustDatum(2012, 3, 31), altGrenze(2011, 5, 31), horizont(2012, 7, 30);
    // Expected sums by row caption. Indexing creates a missing entry with 0 cents and count 0, so
    // a bucket that no record hit is still checked as an empty row.
    std::map<QString, Soll> s;
    qint64 soll = 0, haben = 0, differenz = 0;

    vx::test::deleteAllRows(*dm, {dm->TWaehrungen});
    vx::test::addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}, {"Umrechnung", 1.0}});
    vx::test::addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("USD")}, {"Umrechnung", 1.25}});
    // All records from here on are written in one transaction, which is committed before the job
    // starts.
    vx::db::Transaction tx(*dm->database());
    const auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
    const auto setze = [](vx::db::Table& t,
                          std::initializer_list<std::pair<const char*, QVariant>> w) {
        for (const auto& [name, wert] : w)
            t.fieldByName(QString::fromLatin1(name)).setValue(wert);
    };
    // Receivables: EUR amounts in multiples of 16 cents, so that a USD amount (5/4 of it) and
    // the open share of a quarter-paid item are whole cents.
    for (int i = 1; i <= 800; ++i) {
        const bool usd = bis(2) == 0;
        // The amount runs from 160 to 320144 cents, and the VAT is at most a fifth of it: for 160
        // cents bis(3) gives 0, 16 or 32. In USD 16 cents become 20, and a paid quarter of 4 cents
        // becomes 5.
        const qint64 betrag = 16 * (10 + bis(20000)), mwst = 16 * bis(betrag / 80 + 1);
        const bool teil = bis(4) == 0;
        // About every fourth item is a quarter paid. The expected sums take the open rest in EUR,
        // while the record stores all its amounts multiplied by f.
        const qint64 bezahlt = teil ? betrag / 4 : 0, offen = betrag - bezahlt;
        const double f = usd ? 1.25 : 1.0;
        const QDate belegDatum = QDate(2012, 1, 1).addDays(bis(150));
        const QDate faellig = QDate(2012, 3, 1).addDays(bis(150));
        const int einzug = bis(5) == 0 ? 1 : 0;
        op->append();
        setze(*op, {{"ID", i},
                    {"OPArt", "O"},
                    {"Status", "O"},
                    {"Jahr", 2012},
                    {"LfdNr", i},
                    {"AdresseID", 1001},
                    {"BelegDatum", belegDatum},
                    {"WaehrungIDa", usd ? "USD" : "EUR"},
                    {"Betrag", betrag * f / 100},
                    {"BisherBezahlt", bezahlt * f / 100},
                    {"Bankeinzug", einzug},
                    {"NaechsteFaelligkeit", faellig},
                    {"Netto1", 1.0},
                    {"MwSt1", mwst * f / 100}});
        op->post();
        s["Offene Posten"].add(offen);
        // The full VAT counts here, even when part of the item is paid. The month limit itself, 31
        // March, is not yet "after".
        if (belegDatum > ustDatum)
            s["Abzuführende Umsatzsteuer (nach 3/2012)"].add(mwst);
        // A direct debit item goes only into the debit rows, however late it is; the overdue and
        // due buckets below are for the others.
        if (einzug) {
            s["   davon Bankeinzug"].add(offen);
            if (faellig <= heute)
                s["      davon fällig"].add(offen);
        } else if (faellig < ueberfaellig) {
            s["   davon überfällig (vor dem 30.04.2012)"].add(offen);
            // Only documents up to 31 March count, the opposite of the test for the VAT still to
            // pay. A quarter-paid item brings three quarters of its VAT: 32 cents become 24, exact
            // because mwst is a multiple of 16.
            if (belegDatum <= ustDatum)
                s["       für überfällige OPs abgeführte USt"].add(teil ? mwst / 4 * 3 : mwst);
        } else if (faellig <= heute) {
            s["   davon sonstige fällig (höchstens 30 Tage)"].add(offen);
        } else {
            s["   übrige, nicht fällig"].add(offen);
        }
    }
    // Payables in the client's currency.
    for (int i = 801; i <= 1400; ++i) {
        // From 1 to 5000.99 in the client's currency; bis(betrag / 5 + 1) keeps the VAT at or
        // below a fifth of the amount.
        const qint64 betrag = 100 + bis(500000), mwst = bis(betrag / 5 + 1);
        // Five equally likely slots with 0 twice, so two fifths of the payables get 1 or 6, the
        // values that the manual row expects.
        const int aktion = std::array{0, 1, 6, 0, 2}[size_t(bis(5))];
        const QDate valuta = QDate(2012, 5, 1).addDays(bis(60));
        const int nettoTage = bis(30), skontoTage = bis(3) == 0 ? 0 : bis(10);
        const QDate belegDatum = QDate(2012, 1, 1).addDays(bis(150));
        // IDs go on at 801, since receivables and payables share one table and differ by OPArt.
        op->append();
        setze(*op, {{"ID", i},
                    {"OPArt", "V"},
                    {"Status", "O"},
                    {"Jahr", 2012},
                    {"LfdNr", i},
                    {"AdresseID", 70001},
                    {"BelegDatum", belegDatum},
                    {"Betrag", betrag / 100.0},
                    {"Aktion", aktion},
                    {"Valuta", valuta},
                    {"NettoTage", nettoTage},
                    {"SkontoTage", skontoTage},
                    {"MwSt1", mwst / 100.0}});
        op->post();
        s["Verbindlichkeiten"].add(betrag);
        if (belegDatum > ustDatum)
            s["Zurückzufordernde Vorsteuer (nach 3/2012)"].add(mwst);
        // The limit day still counts: a value date of 10 May with 23 net days falls on 2 June and
        // is due.
        const bool nettoFaellig = valuta.addDays(nettoTage) <= faelligBis;
        if (aktion == 1 || aktion == 6) {
            s["   davon manuell"].add(betrag);
            // Net due comes before the discount, so an item lands in one of the two rows at most.
            // Zero discount days mean no discount, not one that ends on the value date.
            if (nettoFaellig)
                s["      davon bis in 2 Tagen fällig"].add(betrag);
            else if (skontoTage > 0 && valuta.addDays(skontoTage) <= faelligBis)
                s["      davon bis in 2 Tagen Skonto möglich"].add(betrag);
        } else if (nettoFaellig) {
            s["   davon sonstige fällig"].add(betrag);
        }
    }
    // Orders with their invoices and credit notes; booked ones count as billed.
    const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
    // Incremented before use and carried on across all orders, so no two invoices or credit notes
    // share an ID, whichever group they fall into.
    int belegId = 1;
    for (int i = 1; i <= 150; ++i) {
        const int statusGruppe = bis(3) == 0 ? 4 : 1;
        const qint64 wert = 100 * (10 + bis(5000));
        const QDate datum = QDate(2010, 6, 1).addDays(bis(700));
        b->append();
        setze(*b, {{"GruppeID", 2},
                   {"ID", i},
                   {"Typ", 1},
                   {"ArtID", 2},
                   {"AdresseID", 1001},
                   {"Belegdatum", datum},
                   {"Status", 2},
                   {"StatusGruppe", statusGruppe},
                   {"WaehrungIDa", "EUR"},
                   {"BetragNetto", wert / 100.0}});
        b->post();
        qint64 berechnet = 0;
        int anzahl = 0;
        // Zero to three documents for each order, each worth between a half and a fifth of it, so
        // the billed share runs from nothing to above the order value.
        for (int k = bis(4); k > 0; --k) {
            const int gruppe = bis(4) == 0 ? 5 : 4, status = bis(5) == 0 ? 5 : 8;
            const qint64 teil = wert / (2 + bis(4));
            b->append();
            setze(*b, {{"GruppeID", gruppe},
                       {"ID", ++belegId},
                       {"Typ", 1},
                       {"ArtID", gruppe},
                       {"Status", status},
                       {"WaehrungIDa", "EUR"},
                       {"BetragNetto", teil / 100.0},
                       {"UebernommenAusArtID", 2},
                       {"UebernommenAusID", i}});
            b->post();
            // Only status 8 enters the billed sum, and a credit note of group 5 lowers it. anzahl
            // counts the documents apart from the sum, which can be 0 although documents exist.
            if (status == 8) {
                berechnet += gruppe == 4 ? teil : -teil;
                ++anzahl;
            }
        }
        // An order stays in the report when nothing is booked on it or when less than 95 percent
        // is billed. The comparison is multiplied out to avoid fractions: 8333 of 10000 gives
        // 833300 < 950000 and counts, while 10000 of 10000 does not.
        if (!(anzahl == 0 || (wert > berechnet && berechnet * 100 < wert * 95)))
            continue;
        const bool erster = statusGruppe == 1;
        s[erster ? "Offene Aufträge" : "Aufträge fertig zur Berechnung"].add(wert);
        if (erster && datum < altGrenze) {
            s["   davon vor dem 31.05.2011 angelegt"].add(wert);
            // The billed part of an old order is counted twice on purpose of the layout: in the
            // sub-row of the old orders and in the row for all open ones.
            if (anzahl > 0) {
                s["      für diese bisher berechnet"].add(berechnet);
                s["   davon bisher berechnet"].add(berechnet);
            }
        } else if (anzahl > 0) {
            // "fertig berechnet" is a key of this map only, not a caption; that row is checked by
            // its position further down.
            s[erster ? "   davon bisher berechnet" : "fertig berechnet"].add(berechnet);
        }
    }
    // Contracts, some without a turn, some ending.
    for (int i = 1; i <= 40; ++i) {
        const int gruppe = bis(4) == 0 ? -5 : -4, turnus = bis(4);
        const int jahr = 2012, monat = 1 + bis(5), letzter = bis(3) == 0 ? 6 + bis(3) : 0;
        const QDate next = QDate(2012, 5, 1).addDays(bis(92));
        const qint64 wert = 100 * (1 + bis(900));
        b->append();
        setze(*b, {{"GruppeID", gruppe},
                   {"ID", 1000 + i},
                   {"Typ", 2},
                   {"ArtID", gruppe},
                   {"WaehrungIDa", "EUR"},
                   {"BetragNetto", wert / 100.0},
                   {"VertragJahr", jahr},
                   {"VertragMonat", monat},
                   {"VertragTurnus", turnus},
                   {"VertragErstellung", 0},
                   {"VertragLetzterJahr", letzter ? 2012 : 0},
                   {"VertragLetzterMonat", letzter},
                   {"VertragNext", next}});
        b->post();
        // Without a turn a contract has no dates. The check also protects the loop below, which
        // would not advance with a turn of 0.
        if (turnus <= 0)
            continue;
        int j = jahr, m = monat + turnus;
        // The first date is the stored one; the later ones come from the month counter, not from
        // next. With month 1, turn 1 and next on 10 June, the contract counts for 10 June and then
        // for 1 March to 1 July, six times in all.
        for (QDate d = next; d <= horizont;) {
            s[gruppe == -4 ? "Vertrags-Rechnungen bis 30.07.2012"
                           : "Vertrags-Gutschriften bis 30.07.2012"]
                .add(wert);
            m += turnus;
            // Carries into the next year: 13 becomes January, while 12 stays December.
            if (m > 12) {
                j += (m - 1) / 12;
                m = (m - 1) % 12 + 1;
            }
            // Tested after the first date has been counted, so the end month limits only the dates
            // that follow. The end month itself still counts.
            if (letzter && (2012 < j || (2012 == j && letzter < m)))
                break;
            d = QDate(j, m, 1);
        }
    }
    // Services of net-price addresses.
    for (int a = 1; a <= 10; ++a)
        vx::test::addPlain(*dm->TAdressen, {{"ID", 5000 + a}, {"Name1", QStringLiteral("L")}});
    const auto pos = vx::test::cursorOn(*dm, *dm->TBelegPositionen);
    for (int i = 1; i <= 400; ++i) {
        const int menge = 1 + bis(9);
        const qint64 preis = 100 + bis(20000);
        pos->append();
        // AdresseID stays within 5001 to 5010, the addresses just added. They carry no gross price
        // flag, so a service needs no VAT rate here.
        setze(*pos, {{"BelegGruppeID", 4},
                     {"BelegID", -1},
                     {"ID", i},
                     {"ID2", 0},
                     {"AdresseID", 5001 + bis(10)},
                     {"Menge", double(menge)},
                     {"EinzelPreis", preis / 100.0}});
        pos->post();
        s["Unberechnete Leistungen"].add(menge * preis);
    }
    tx.commit();

    // Fields not set here keep their defaults, which the computation above builds in: 95 percent,
    // 2 days for payables, 12 months for old orders and the subtraction of overdue items.
    r::FinanzStatusOptionen o;
    o.OPWert = 30;
    o.UStVAM = 3;
    o.UStVAJ = 2012;
    o.AuftragAlt = true;
    o.VertragWert = 60;
    jobs.FinanzStatus = o;
    ASSERT_TRUE(runner->SetAktion(r::kAktionFinanzStatus));
    runner->Execute();
    const QList<QStringList> rows = tabelle.zeilen;
    // Cells after the caption of the first row that matches, or an empty text when there is none.
    // The report puts one blank before the caption, in addition to its own indentation.
    const auto zeile = [&rows](const QString& text) {
        for (const QStringList& row : rows)
            if (row.value(0) == u' ' + text)
                return row.mid(1).join(u'|');
        return QString();
    };

    // Each bucket row with the Soll and Haben it carries.
    const auto pruefe = [&](const char* text, int seite) {
        const Soll& t = s[QString::fromUtf8(text)];
        const QString betrag = geld(t.cent);
        QString erwartet = zelle(t) + QStringLiteral("| | ");
        if (seite == 1)
            erwartet = zelle(t) + u'|' + betrag + QStringLiteral("| ");
        if (seite == 2)
            erwartet = zelle(t) + QStringLiteral("| |") + betrag;
        if (seite == -2)
            erwartet = zelle(t) + QStringLiteral("| |-") + betrag;
        EXPECT_EQ(zeile(QString::fromUtf8(text)), erwartet) << text;
        const qint64 c = t.cent;
        soll += seite == 1 ? c : 0;
        haben += seite == 2 ? c : seite == -2 ? -c : 0;
    };
    pruefe("Offene Posten", 2);
    pruefe("   davon Bankeinzug", 0);
    pruefe("      davon fällig", 0);
    pruefe("   davon sonstige fällig (höchstens 30 Tage)", 0);
    pruefe("   davon überfällig (vor dem 30.04.2012)", -2);
    pruefe("       für überfällige OPs abgeführte USt", 0);
    pruefe("   übrige, nicht fällig", 0);
    pruefe("Abzuführende Umsatzsteuer (nach 3/2012)", 1);
    pruefe("Verbindlichkeiten", 1);
    pruefe("   davon manuell", 0);
    pruefe("      davon bis in 2 Tagen fällig", 0);
    pruefe("      davon bis in 2 Tagen Skonto möglich", 0);
    pruefe("   davon sonstige fällig", 0);
    pruefe("Zurückzufordernde Vorsteuer (nach 3/2012)", 2);
    pruefe("Offene Aufträge", 2);
    pruefe("   davon vor dem 31.05.2011 angelegt", 0);
    pruefe("      für diese bisher berechnet", 0);
    pruefe("   davon bisher berechnet", -2);
    pruefe("Aufträge fertig zur Berechnung", 2);
    pruefe("Unberechnete Leistungen", 2);
    pruefe("Vertrags-Rechnungen bis 30.07.2012", 2);
    pruefe("Vertrags-Gutschriften bis 30.07.2012", 1);
    // The billed share of the second pass is its own row after its title.
    const Soll& fertig = s[QStringLiteral("fertig berechnet")];
    // This row does not go through pruefe, so its share is taken from the expected Haben by hand.
    haben -= fertig.cent;
    // The row has the same caption as the one under the open orders, and a lookup by text would
    // stop at that one. The index after the title finds it instead; -1 means the title is missing.
    int nachTitel = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].value(0) == u" Aufträge fertig zur Berechnung")
            nachTitel = i + 1;
    ASSERT_GT(nachTitel, 0);
    EXPECT_EQ(rows.value(nachTitel).mid(1).join(u'|'),
              zelle(fertig) + QStringLiteral("| |-") + geld(fertig.cent));
    // Credits are none here; their rows carry 0.
    EXPECT_EQ(zeile(QStringLiteral("Fremdguthaben")), QStringLiteral("0 |0,00 |0,00 | "));
    EXPECT_EQ(zeile(QStringLiteral("Guthaben")), QStringLiteral("0 |0,00 | |0,00 "));
    // VAT to pay minus VAT to reclaim. It stands in the amount column alone and does not enter the
    // totals, where both parts are already counted.
    differenz = s[QStringLiteral("Abzuführende Umsatzsteuer (nach 3/2012)")].cent -
                s[QStringLiteral("Zurückzufordernde Vorsteuer (nach 3/2012)")].cent;
    EXPECT_EQ(zeile(QStringLiteral("MwSt-Differenz")),
              QStringLiteral(" |") + geld(differenz) + QStringLiteral("| | "));
    EXPECT_EQ(zeile(QStringLiteral("Summen")),
              QStringLiteral(" | |") + geld(soll) + u'|' + geld(haben));
}

}  // namespace
}  // namespace finanz_status_jahr_test
