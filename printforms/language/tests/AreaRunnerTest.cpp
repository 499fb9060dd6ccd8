/*
 * Loads small forms as lists of lines, prints their areas and compares the texts, counters and
 * messages that result. Loading splits the lines at the "{W…}" separators into areas numbered from
 * 1, and the print calls then address areas by number or by their place in the form. Engine, form
 * state, values, tables and dialogs belong to the fixture, so whatever influences loading
 * (channel, form type, table number) and the expected message are set before load, while page and
 * total fields are set between load and print. The ranking of categories is checked at the end
 * without the fixture.
 */
#include "platform/print/PdfDevice.h"
#include "printforms/language/CategoryRank.h"
#include "printforms/language/tests/FormFixture.h"
#include "testsupport/PdfText.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vx::test;
using vx::ui::MessageKind;

namespace {

class AreaRunnerTest : public FormFixture {};

// Every round adds a text line and a separator, so n separators make n + 1 areas: 19 give 38 lines
// and 20 areas, the last one empty.
QStringList separators(int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << "Zeile" << "{W  Bereich  ====}";
    return lines;
}

}  // namespace

TEST_F(AreaRunnerTest, TheFormHasAtMostTwentyAreas) {
    load(separators(19));
    EXPECT_EQ(engine.AreaCount, 20);
    EXPECT_TRUE(engine.Running);

    // Twenty separators would open a 21st area. The count stays at the limit of 20 and the run
    // stops.
    dialogs.expect(MessageKind::Error, "Zu viele Bereiche (max. 20)!");
    load(separators(20));
    EXPECT_EQ(engine.AreaCount, 20);
    EXPECT_FALSE(engine.Running);

    // For this form type the same twenty separators do not split the form, so the limit is not
    // reached. The run also counts as running again after the failed load before.
    state.form.typ = 21;
    load(separators(20));
    EXPECT_EQ(engine.AreaCount, 1);
    EXPECT_TRUE(engine.Running);
}

TEST_F(AreaRunnerTest, TheFileOutputLineEndsTheLastArea) {
    // Three separators make four areas. The "{WX" line closes the fourth without opening a fifth,
    // and the lines behind it go to the control area instead of being printed.
    load(separators(3) + QStringList{"Fuß", "{WX spool.ps;ziel;ctl}", "Steuerung 1", "Steuerung 2"});
    EXPECT_EQ(engine.AreaCount, 4);
    EXPECT_TRUE(engine.Running);
    EXPECT_EQ(state.filePart1, "spool.ps");
    EXPECT_EQ(state.filePart2, "ziel");
    EXPECT_EQ(state.filePart3, "ctl");
    EXPECT_EQ(in.areas().controlArea(), (QStringList{"Steuerung 1", "Steuerung 2"}));
    // On a page already marked dirty only area 4's own text comes out: no other area and neither
    // control line.
    engine.PageDirty = true;
    in.areas().PrintBereich(4);
    EXPECT_EQ(texts(), QStringList{"Fuß"});

    struct Case {
        vx::printforms::AusgabeModus channel;
        const char* line;
        const char* message;  // empty: the run goes on
        const char* part1;
    };
    // What the parameters must contain depends on the channel: Kuvertix is content with "txt",
    // while Fax wants a source and a target. A lone "spool.ps" is refused with the first part
    // still empty, but a source whose directory is missing has already been stored when the error
    // comes.
    const Case cases[] = {
        {AusgabeModus::Kuvertix, "{WX}", "Keine Erweiterung für Kuvertix-Datei angegeben!", ""},
        {AusgabeModus::Kuvertix, "{WX txt}", "", "txt"},
        {AusgabeModus::Fax, "{WX}", "Keine Verzeichnisse für PS-Convert angegeben!", ""},
        {AusgabeModus::Fax, "{WX spool.ps}", "Kein Zielverzeichnis für PS-Convert angegeben!",
         ""},
        {AusgabeModus::Fax, "{WX /gibt/es/nicht/spool.ps;/tmp}",
         "Quellverzeichnis für PS-Convert (/gibt/es/nicht/spool.ps) existiert nicht!",
         "/gibt/es/nicht/spool.ps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The channel has to be set before load, because the "{WX" line is checked while the form
        // is read.
        engine.Ausgabe = c.channel;
        if (*c.message)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        load({"A", QString::fromUtf8(c.line)});
        EXPECT_EQ(engine.Running, !*c.message);
        EXPECT_EQ(state.filePart1, QString::fromUtf8(c.part1));
        EXPECT_EQ(engine.AreaCount, 1);
    }
}

TEST_F(AreaRunnerTest, AFaxTargetGetsADatedSpoolName) {
    QTemporaryDir dir;
    engine.Ausgabe = AusgabeModus::Fax;
    // Both directories must exist here, since a missing source directory stops the run; the spool
    // file itself is never created. The target names a directory and becomes a file path below it,
    // of which only the fixed start and end are compared.
    load({"A", "{WX " + dir.filePath("spool.ps") + ";" + dir.path() + "}"});
    EXPECT_TRUE(engine.Running);
    EXPECT_TRUE(state.filePart2.startsWith(dir.path() + "/"));
    EXPECT_TRUE(state.filePart2.endsWith(".ps"));
}

TEST_F(AreaRunnerTest, WithOneAreaAPageChangeOnlyFeeds) {
    load({"Nur"});
    engine.PageDirty = true;
    // The page change yields a single feed, and the only area's text "Nur" is not printed as a
    // header or footer.
    in.areas().PrintSeitenwechsel();
    EXPECT_EQ(output.feeds.size(), 1);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(AreaRunnerTest, TheInitialisationDrawsNothingButItsCapturesHold) {
    state.form.initText = "#\n{H}Hinweis\nText {VName}";
    values.values["Name"] = "Meier";
    load({"A"});
    in.areas().RunInitialisierung();
    // No page at all and a page without items both count as nothing drawn. The empty check must
    // come first, or the index would reach into an empty list.
    EXPECT_TRUE(device.pages().empty() || device.pages()[0].items.empty());
    EXPECT_EQ(engine.RunMessage, "Hinweis");
    // The cursor, the flag and the layer are back at their starting values, so the first area
    // prints as if the initialisation had not run.
    EXPECT_EQ(engine.CursorY, engine.TopMargin);
    EXPECT_FALSE(state.inInitText);
    EXPECT_EQ(state.layer, 0);
}

TEST_F(AreaRunnerTest, SubListsPrintTheirGroupsAndAFooterThatAlwaysPrints) {
    const QStringList group{"{W19  Kopf  ===}", "Kopf", "{W  Position  ===}", "{VNr}"};
    struct Case {
        int records;
        const char* footer;
        QStringList printed;
    };
    // The "{W19" group spans areas 4 to 6: head, position and footer. Two records print all three,
    // with the position once per record. Without records the group is silent unless its footer
    // separator carries "A" or "a", after a semicolon or a comma; then the footer prints alone,
    // without the head.
    const Case cases[] = {
        {2, "{W  Fuß ===}", {"Kopf", "1", "2", "Fuß"}},
        {0, "{W  Fuß ===}", {}},
        {0, "{W;A  Fuß ===}", {"Fuß"}},
        {0, "{W,a}", {"Fuß"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.footer);
        tables.records[19] = c.records;
        load(QStringList{"{W}", "{W}", "Satz"} + group +
             QStringList{QString::fromUtf8(c.footer), "Fuß", "{W}", "{W}"});
        ASSERT_EQ(engine.AreaCount, 8);
        engine.PageDirty = true;
        in.areas().PrintUnterlisten();
        EXPECT_EQ(texts(), c.printed);
        EXPECT_TRUE(engine.Running);
    }

    // The same layout of eight areas, but the separator that opens the group names no table
    // number. The message quotes that separator line.
    dialogs.expect(MessageKind::Error,
                   "Ungültige Nummer für Unterlistentabelle!\n\"{W  Kopf  ===}\"");
    load(QStringList{"{W}", "{W}", "{W  Kopf  ===}", "{W}", "{W}", "{W}", "{W}"});
    in.areas().PrintUnterlisten();
    EXPECT_FALSE(engine.Running);
}

// An article's turnover: lead, the bookings and their trailer only when there are bookings,
// the article's trailer always; a stop in a booking skips the rest but keeps the trailers.
TEST_F(AreaRunnerTest, AnArticlesTurnoverPrintsItsBookingsBetweenLeadAndTrailer) {
    struct Case {
        int records;
        const char* booking;
        QStringList printed;
    };
    // The stop "{aa}" in the booking still lets the first booking print; the other two are skipped
    // and both trailers follow.
    const Case cases[] = {
        {3, "Buchung", {"Vorlauf", "Buchung", "Buchung", "Buchung", "Nachlauf", "Artikel-Ende"}},
        {0, "Buchung", {"Artikel-Ende"}},
        {3, "Buchung{aa}", {"Vorlauf", "Buchung", "Nachlauf", "Artikel-Ende"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booking);
        tables.records[62] = c.records;
        // Areas 4 to 7 hold lead, booking, trailer and the article's trailer; areas 1, 2, 8 and 9
        // are empty.
        load({"{W}", "{W}", "Artikel", "{W}", "Vorlauf", "{W}", QString::fromUtf8(c.booking),
              "{W}", "Nachlauf", "{W}", "Artikel-Ende", "{W}", "{W}"});
        ASSERT_EQ(engine.AreaCount, 9);
        // Values other than 0 show whether the sums were reset: with three bookings they end at 0,
        // without bookings 5 and 7 remain.
        run.RunTotal[1] = 5;
        run.RunTotal[2] = 7;
        in.areas().PrintArtikelUmsatz();
        EXPECT_EQ(texts(), c.printed);
        EXPECT_EQ(tables.bound.value(62), 62);
        EXPECT_EQ(run.RunTotal[1], c.records ? 0 : 5) << "the sums start anew with bookings";
        EXPECT_EQ(run.RunTotal[2], c.records ? 0 : 7);
        // The flag is down when the call returns, also in the case whose booking stops the list,
        // so it does not reach the next article.
        EXPECT_FALSE(state.stopSubList);
        EXPECT_TRUE(engine.Running);
    }
}

TEST_F(AreaRunnerTest, ContactsAreNoSubListOfMarkedAddresses) {
    dialogs.expect(MessageKind::Error,
                   "Bei der Ausgabe markierter Adressen können Sie nicht direkt auf die "
                   "Ansprechpartner als Unterliste zugreifen!\nMarkieren Sie die gewünschten "
                   "Ansprechpartner zur Adresse.");
    // The form's own table is 19 and the group asks for table 11, the pair that the message
    // refuses.
    engine.FormTableNumber = 19;
    load(QStringList{"{W}", "{W}", "{W11}", "{W}", "{W}", "{W}", "{W}"});
    in.areas().PrintUnterlisten();
    EXPECT_FALSE(engine.Running);
}

// An invoice of seven positions: right and decimal items on temporary stops, a page change at
// the position limit with the carry footer and the following header.
TEST_F(AreaRunnerTest, AGoldenPageRendersAsStoredAndAsPdf) {
    // Both limits are set before load. No page change is called in this test: it happens inside
    // PrintBereich when the positions reach their limit.
    state.form.posDruckenBis = 30;
    state.form.fussDruckenAb = 35;
    load({"Rechnung", "{W  Folgekopf  ===}", "Fortsetzung", "{W  Position  ===}",
          "{VNr}{X50}{0R}{1}{VMenge}{X80}{0D}{1}{VPreis}", "{W  Übertrag  ===}", "Übertrag",
          "{W  Ende  ===}", "Ende"});
    values.values["Menge"] = "3";
    for (int nr = 1; nr <= 7; ++nr) {
        values.values["Nr"] = QString::number(nr);
        // The seventh price has no comma, so the decimal stop is also tried with a whole number.
        values.values["Preis"] = nr == 7 ? "1234" : "12,50";
        in.areas().PrintBereich(3);
    }
    run.LastPage = true;
    // The cursor moves down to the start of the footer but never up, so a page filled beyond that
    // point is not overprinted.
    engine.CursorY = std::max(engine.CursorY, engine.FooterStartY);
    in.areas().PrintBereich(5);
    ASSERT_TRUE(engine.Running);

    QFile stored(QStringLiteral(VX_LANGUAGE_DATA "/Rechnung.page"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expected =
        QString::fromUtf8(stored.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(model(), expected);

#ifdef VX_PDFTOTEXT
    // The PDF is compared by words only, as extracted text does not give exact positions; those
    // are covered by the stored page above.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Rechnung.pdf");
    QString error;
    ASSERT_TRUE(vx::print::PdfDevice::writePdf(pdf, "Rechnung", device.pages(), &error))
        << error.toStdString();
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
    for (const char* word : {"Rechnung", "Übertrag", "Fortsetzung", "12,50", "1234", "Ende"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
#endif
}

TEST_F(AreaRunnerTest, TheSortedPassSkipsKeysBelowTheMinimumButCountsThem) {
    // Inside the brackets the first line forms the sort key, "|meier" sets the minimum and
    // "{VKey}" is what prints for each record. Printing the area only starts the collecting.
    load({"{W}", "{W}", "[#", "{VSchluessel}", "|meier", "{VKey}", "]", "{W}", "{W}"});
    engine.PageDirty = true;
    in.areas().PrintBereich(3);
    ASSERT_EQ(state.sort, SortState::Collecting);
    EXPECT_EQ(state.minSortKey, "meier");
    tables.sorted = QStringList{"Albers", "Meier", "Zander"};
    engine.RecordCounter = 0;
    in.areas().PrintSortiert();
    // The comparison with "meier" cannot go by character codes, where capitals come before small
    // letters and "Meier" and "Zander" would both be skipped.
    EXPECT_EQ(texts(), (QStringList{"Meier", "Zander"}));
    EXPECT_EQ(engine.RecordCounter, 3);
    EXPECT_EQ(state.sort, SortState::None);

    dialogs.expect(MessageKind::Error, "Datensatz nicht gefunden!");
    // Collecting is set by hand and the minimum cleared, so "weg" is not skipped and fails only
    // because its record is not found.
    state.sort = SortState::Collecting;
    state.minSortKey.clear();
    tables.sorted = QStringList{"weg"};
    in.areas().PrintSortiert();
    EXPECT_FALSE(engine.Running);
}

TEST(CategoryRank, CategoriesCompareBelowTheirCommonParent) {
    const vx::printforms::CategoryPreference preference = [](int n) -> std::optional<int> {
        if (n == 99)
            return std::nullopt;
        return n * 10 % 70;  // 5 → 50, 7 → 0, 9 → 20, 3 → 30
    };
    struct Case {
        const char* a;
        const char* b;
        int depthA;
        int depthB;
        bool above;
    };
    // Only the first differing level below the common parent counts: "1,5,9" against "1,7"
    // compares 5 with 7, that is 50 with 0, and the 9 plays no part. Category 99 has no preference
    // and does not rank above 5; this is no error.
    const Case cases[] = {
        {"1,5", "1,7", 2, 2, true},      {"1,7", "1,5", 2, 2, false},
        {"1,5,9", "1,7", 3, 2, true},    {"1,3,9", "1,3,5", 3, 3, false},
        {"3", "9", 1, 1, true},          {"1,99", "1,5", 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        QString error;
        EXPECT_EQ(vx::printforms::HoeherePrioritaet(c.a, c.b, c.depthA, c.depthB, preference,
                                                    &error),
                  c.above);
        EXPECT_TRUE(error.isEmpty());
    }
    QString error;
    // An unreadable path gives no result at all, which callers must tell apart from false.
    EXPECT_EQ(vx::printforms::HoeherePrioritaet("1,x", "1,5", 2, 2, preference, &error),
              std::nullopt);
    EXPECT_EQ(error, "\"x\" ist kein gültiger Integerwert|Fehler im Pfad der Kategorie");
}
