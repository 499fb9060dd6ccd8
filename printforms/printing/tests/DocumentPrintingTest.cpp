/*
 * Prints documents, lists, labels, reports and time sheets through DocumentPrinting and compares
 * what arrives on a recording device, or in a PDF, with the expected texts. A typical test writes
 * its rows, puts a new engine into `printing`, prints on a slot number and then reads the recorded
 * job back. Values come from one of two sources: after install() the fixture's TableValues answer
 * the form's references, without it the program's own value layer does. PrintBeleg is given no
 * document, so it works on the record dm->TBelege stands on, and the helpers take care to leave
 * the cursor there. The tests that go through Ausgabe start one level higher, at the print
 * definition, whose entries reach the engine by way of BelegDruck. Message boxes are announced to
 * `dialogs` before the call that raises them.
 */
#include "document_editor/AusgabeBeleg.h"
#include "document_editor/AusgabeDruck.h"
#include "document_editor/AusgabeEmpfaenger.h"
#include "documents/DocumentModule.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/DefaultForms.h"
#include "printforms/DruckJobRules.h"
#include "printforms/OwnCursor.h"
#include "printforms/printing/BelegDruck.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/tests/TableValues.h"
#include "testsupport/PdfText.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vx::printforms;
using vx::db::Table;
using vx::print::RecordingDevice;

namespace {

// The default invoice form over an invoice of the open client, on slot 8 and on a queue whose
// device records its pages.
class DocumentPrintingTest : public vx::test::ClientFixture {
protected:
    // The numbers are the ones a form writes in its references: {V31.ArtikelIDa} reads
    // dm->TBelegPositionen, {V10.Name1} reads dm->TAdressen.
    DocumentPrintingTest()
        : values({{2, dm->TMandanten},
                  {30, dm->TBelege},
                  {31, dm->TBelegPositionen},
                  {52, dm->TZahlungsbedingungen},
                  {10, dm->TAdressen},
                  {38, dm->TBelegeLink}}),
          documents(*dm) {
        // Installed before the fixture writes its rows, so that what is posted below is posted
        // with the document module in place.
        documents.install();
        createDefaultForms(*dm->TFormulare);
        // The forms have to exist before they can be assigned to the client. PrintBeleg is called
        // without a form, so it depends on this assignment to find one for the document's kind.
        assignDefaultForms(*dm->TMandanten, *dm->TFormulare, dm->Mandant.ID);
        // Drucker1 of user 1 names the queue behind slot 1. The name must equal the one
        // recording() reports as installed and the one device() looks up, so "Laser" has to be
        // changed in all these places together.
        Table& benutzer = *dm->TBenutzer;
        benutzer.refresh();
        EXPECT_TRUE(benutzer.locate("ID", {1}));
        benutzer.edit();
        benutzer.fieldByName("Drucker1").setValue(QStringLiteral("Laser"));
        benutzer.post();
        // The client's record supplies the sender's details that the letterhead tests look for,
        // for example "Ringweg 5, 54321 Beispielheim" in the PDF.
        Table& mandant = *dm->TMandanten;
        EXPECT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
        mandant.edit();
        // The first element spells out std::pair because the element type is deduced from it; the
        // bare braces after it then convert to that type.
        for (auto [name, value] : {std::pair{"Name1", "Beispiel Handel KG"},
                                   {"Strasse", "Ringweg 5"},
                                   {"Plz", "54321"},
                                   {"Ort", "Beispielheim"}})
            mandant.fieldByName(QString::fromLatin1(name)).setValue(QString::fromUtf8(value));
        mandant.post();
        // The line break in Drucktext is deliberate: the term is printed as more than one line,
        // and the PDF test looks for its first line.
        vx::test::addPlain(*dm->TZahlungsbedingungen,
                           {{"IDa", "14T"},
                            {"Bezeichnung", "14 Tage"},
                            {"Drucktext", "Zahlbar innerhalb von 14 Tagen\nohne Abzug."}});
        // Rows written with addPlain are followed by a refresh of the data module's table before
        // it is read. The other helpers and tests keep the same order.
        dm->TZahlungsbedingungen->refresh();
    }

    // The third position takes `discount` per cent off its price.
    void invoice(int positions, int gruppe = 4, double discount = 0) {
        // The document's totals are fixed and not derived from the positions: three positions at 2
        // x 10.00 come to 60.00, yet the record still says 100.00 net and 119.00 gross. Tests can
        // therefore tell a stored total from a sum over the positions.
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", 4711},
                                          {"ArtID", gruppe},
                                          {"AdresseID", 1000},
                                          {"Belegdatum", QDate(2026, 4, 1)},
                                          {"Zeile1", "Muster GmbH"},
                                          {"ZahlungsbedingungIDa", "14T"},
                                          {"Zeile2", "Hauptstraße 1"},
                                          {"Zeile3", "12345 Musterstadt"},
                                          {"BetragNetto", 100.0},
                                          {"MwStProzent1", 19.0},
                                          {"MwStPosSumme1", 100.0},
                                          {"MwStBetrag1", 19.0},
                                          {"BetragBrutto", 119.0}});
        dm->TBelege->refresh();
        // The number 4711 is used in several groups, so both key fields are needed to find the
        // right document. An ASSERT in a helper ends just the helper; the test that called it runs
        // on, marked as failed.
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, 4711}));
        for (int i = 1; i <= positions; ++i) {
            // Position 2 has a description of three lines, which makes every invoice of two or
            // more positions exercise multi-line text as well.
            const QString text = i == 2 ? QStringLiteral("Schraube M4\nverzinkt\nim Beutel")
                                        : QStringLiteral("Artikel %1").arg(i);
            // A position is worth 2 x 10.00 = 20.00. With a discount of 10, position 3 drops to
            // 18.00 while the others stay at 20.00.
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                                       {"BelegID", 4711},
                                                       {"ID", i},
                                                       {"ArtikelTyp", 2},
                                                       {"ArtikelIDa", QStringLiteral("A%1").arg(i)},
                                                       {"Menge", 2.0},
                                                       {"EinzelPreis", 10.0},
                                                       {"Rabatt", i == 3 ? discount : 0.0},
                                                       {"Bezeichnung", text}});
        }
        dm->TBelegPositionen->refresh();
        // Refreshing may move the cursor, so the document is located once more. Callers rely on
        // TBelege standing on it when they print.
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, 4711}));
    }

    // A printing engine whose queues are recording devices.
    DocumentPrinting& recording() {
        // Starts from the program's own sources and replaces just the queue list and the opening
        // of a queue; everything else stays as the program has it.
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Laser"}; };
        s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
        // emplace destroys the engine of an earlier call together with its devices, so references
        // taken from it are no longer valid. In return a loop that calls this on each turn starts
        // with an empty job list.
        printing.emplace(*dm, std::move(s));
        install();
        return *printing;
    }
    // Makes the fixture's tables the source of values, of text and of what the interpreter reads.
    // All three are set together; with one left out, a form would draw on two different sources in
    // the same run.
    void install() {
        printing->ports().values = &values;
        printing->ports().text = &values;
        printing->setInterpreterBinding([this](FormInterpreter& in) { values.bind(in); });
    }
    // Requires that the queue has been opened, which happens with the first print: before that the
    // channel returns nullptr for it, as the tests without a print definition check. The cast
    // holds because the sources used with it open RecordingDevice objects.
    RecordingDevice& device() {
        return static_cast<RecordingDevice&>(*printing->channel().device("Laser"));
    }
    // Creates addresses 2001 to 2000 + count, named "Kunde 1" onwards, so that the number in a
    // printed name leads back to the record: "Kunde 2" is address 2002.
    void addresses(int count) {
        for (int i = 1; i <= count; ++i)
            vx::test::addPlain(*dm->TAdressen, {{"ID", 2000 + i},
                                                {"Name1", QStringLiteral("Kunde %1").arg(i)},
                                                {"Strasse", QStringLiteral("Weg %1").arg(i)},
                                                {"Plz", "12345"},
                                                {"Ort", "Musterstadt"}});
        // The address table may still be closed at this point, and it has to be open before it can
        // be refreshed.
        if (!dm->TAdressen->isOpen())
            dm->TAdressen->open();
        dm->TAdressen->refresh();
    }
    // Uses a cursor of its own, so the position of dm->TFormulare is left alone. An unknown key is
    // reported as a failure, but the cursor is returned all the same.
    std::unique_ptr<Table> form(const char* key) {
        std::unique_ptr<Table> f = ownCursor(*dm->TFormulare);
        EXPECT_TRUE(f->locate("IDa", {QString::fromLatin1(key)}));
        return f;
    }
    // "page x,y text" of every text of the printed job.
    QStringList model() {
        // Reads the first job of the device, and at(0) throws when nothing was printed, so tests
        // check the number of jobs first. Items other than texts are passed over.
        QStringList out;
        const auto& pages = device().printed().at(0).pages;
        // Pages are counted from 1 in the result, as in "1 700,370 Kunde 2" for page one, x 700, y
        // 370. The text is filled in last, because a percent sign inside it could otherwise be
        // taken for a placeholder.
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const auto& item : pages[p].items)
                if (const auto* t = std::get_if<vx::print::TextItem>(&item))
                    out << QStringLiteral("%1 %2,%3 %4")
                               .arg(p + 1)
                               .arg(t->baseline.x())
                               .arg(t->baseline.y())
                               .arg(t->text);
        return out;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // engine goes while the values and the document module it works with still exist.
    vx::test::TableValues values;
    vx::documents::DocumentModule documents;
    std::optional<DocumentPrinting> printing;
};

// Reads a stored page in the format of model(), one text per line. A missing file comes back as a
// single line with its path, so the comparison fails with the file named. Empty parts are skipped,
// which removes the one after the final line break.
QStringList printedPage(const char* name) {
    QFile f(QStringLiteral(VX_PRINTING_DATA "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("missing ") + f.fileName()};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(DocumentPrintingTest, ASmallInvoiceRendersItsStoredPage) {
    invoice(3);
    DocumentPrinting& p = recording();
    // The argument is the printer slot, not a number of copies; slot 1 is the recorded queue.
    ASSERT_TRUE(p.PrintBeleg(1));
    ASSERT_EQ(device().printed().size(), 1u);
    EXPECT_EQ(device().printed().at(0).pages.size(), 1u);
    // The lines are joined to one string each, so a failure shows both pages in full and a shifted
    // coordinate is easy to spot.
    EXPECT_EQ(model().join(u'\n').toStdString(),
              printedPage("Rechnung3.page").join(u'\n').toStdString());
}

// The job, and the PDF file it proposes, is named after the document's group letter and number.
TEST_F(DocumentPrintingTest, TheJobIsNamedAfterTheDocumentsLetterAndNumber) {
    // Group 4 gives the letter R and group 3 the letter L. The number is the same in both turns,
    // so the letter alone tells the titles apart.
    for (const auto& [group, title] : {std::pair{4, "R4711"}, std::pair{3, "L4711"}}) {
        SCOPED_TRACE(title);
        invoice(3, group);
        // A new engine on each turn keeps the job count at one; with a shared device the second
        // turn would find two jobs and at(0) would still be the first title.
        DocumentPrinting& p = recording();
        ASSERT_TRUE(p.PrintBeleg(1));
        ASSERT_EQ(device().printed().size(), 1u);
        EXPECT_EQ(device().printed().at(0).title.toStdString(), title);
    }
}

TEST_F(DocumentPrintingTest, ALongInvoiceCarriesItsSubtotalToTheFollowingPage) {
    // Forty positions are too many for one page but stay below a thousand in value (40 x 20.00 =
    // 800.00), so the carried sum has no thousands separator to deal with.
    invoice(40);
    DocumentPrinting& p = recording();
    ASSERT_TRUE(p.PrintBeleg(1));
    ASSERT_EQ(device().printed().size(), 1u);
    ASSERT_GE(device().printed().at(0).pages.size(), 2u);
    const QStringList first = device().texts(0, 0);
    const QStringList second = device().texts(0, 1);
    // Guards the access to the last but one text below.
    ASSERT_GE(first.size(), 2);
    // The foot of a page that is continued ends with the label and then the amount, which makes
    // them the last two texts of the page.
    EXPECT_EQ(first.at(first.size() - 2), "Übertrag");
    // Every position whose line stands on the first page is carried.
    const int carried = int(first.filter(QRegularExpression("^A[0-9]+$")).size());
    // Makes sure that the count is meaningful: if the pattern matched nothing, the sum below would
    // be compared with zero.
    ASSERT_GT(carried, 10);
    // The expected sum is worked out from the positions found on the page, not from a fixed
    // number. With 25 of them it would be 25 x 20.00 = "500,00". A change of margins or fonts thus
    // moves the break without breaking the test.
    EXPECT_EQ(first.last(), QLocale(QLocale::German).toString(20.0 * carried, 'f', 2));
    ASSERT_GE(second.size(), 3);
    // The continuation header repeats the document's number and adds the page number. Label and
    // value are separate texts, hence the trailing blanks.
    EXPECT_EQ(second.mid(0, 4), (QStringList{"Rechnung ", "4711", "Seite ", "2"}));
    EXPECT_TRUE(second.contains("Gesamt"));
    // The stored gross total belongs on the last page, whichever number that page has.
    EXPECT_TRUE(device().texts(0, device().printed().at(0).pages.size() - 1).contains("119,00"));
}

TEST_F(DocumentPrintingTest, ADeliveryNoteShowsNoPrices) {
    // The second argument makes it group 3. The record carries the same prices and totals as an
    // invoice, so their absence comes from the form and not from empty fields.
    invoice(3, 3);
    DocumentPrinting& p = recording();
    ASSERT_TRUE(p.PrintBeleg(1));
    const QStringList texts = device().texts(0, 0);
    EXPECT_TRUE(texts.contains("Lieferschein"));
    EXPECT_TRUE(texts.contains("Artikel 3"));
    // contains() on a string list compares whole entries, so each price is given just as it would
    // stand as a text of its own.
    for (const char* price : {"Einzelpreis", "10,00", "20,00", "119,00"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(price))) << price;
}

TEST_F(DocumentPrintingTest, TheProgramsFormsDecideWithTheirConditions) {
    // Two positions are enough to take both branches of the second condition.
    invoice(2);
    // The first condition holds, since x=x is true and 1<2 makes the bracket true although a=b is
    // false; "Ja" is printed. In the second, the semicolon separates alternatives: A1 is one of
    // "A1;A3" and prints "Erste", A2 is not and prints "Weitere". The {W ...} lines split the text
    // into its areas, and the empty ones print nothing.
    const QStringList form = {"[x=x AND (a=b OR 1<2)",
                              "Ja",
                              "|",
                              "Nein",
                              "]",
                              "{W  Kopf Folgeseite  ===}",
                              "{W  Positionen  ===}",
                              "[{V31.ArtikelIDa}=A1;A3",
                              "Erste {V31.ArtikelIDa}",
                              "|",
                              "Weitere {V31.ArtikelIDa}",
                              "]",
                              "{W  Baugruppenpositionen  ===}",
                              "{W  Fuß Übertrag  ===}",
                              "{W  Fuß letzte Seite  ===}",
                              "Ende"};
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "BEDINGT"},
                                         {"TypID", 1},
                                         {"Bezeichnung", "Bedingt"},
                                         {"RandOben", 10.0},
                                         {"RandUnten", 10.0},
                                         {"RandLinks", 10.0},
                                         {"RandRechts", 10.0},
                                         {"Formular", form.join(u'\n')}});
    dm->TFormulare->refresh();
    // PrintFormular prints the form its cursor stands on, so the new record has to be located
    // first.
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {"BEDINGT"}));
    DocumentPrinting& p = recording();
    ASSERT_TRUE(p.PrintFormular(*dm->TFormulare, 1));
    // A literal and a value on the same line arrive as two texts, which is why "Erste " and "A1"
    // are listed separately.
    EXPECT_EQ(device().texts(0, 0), (QStringList{"Ja", "Erste ", "A1", "Weitere ", "A2", "Ende"}));
}

TEST_F(DocumentPrintingTest, ADocumentKindWithoutFormSaysSo) {
    // Group 9 also becomes the document's kind, and that kind has no form among those assigned by
    // the fixture.
    invoice(1, 9);
    DocumentPrinting& p = recording();
    dialogs.expect(vx::ui::MessageKind::Error, "Für diese Belegart ist kein Formular hinterlegt!");
    EXPECT_FALSE(p.PrintBeleg(1));
}

#ifdef VX_PDFTOTEXT
TEST_F(DocumentPrintingTest, TheDefaultInvoiceOnTheEighthSlotIsAPdfWithItsTextsInOrder) {
    invoice(3);
    // The program's sources are used unchanged here: slot 8 writes a file and needs no recorded
    // queue.
    printing.emplace(*dm, programDeviceSources(*dm));
    install();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Rechnung.pdf");
    ASSERT_TRUE(printing->PrintBeleg(8, pdf));
    // The engine has to write to the path it was given and not to one it proposes itself.
    ASSERT_EQ(printing->channel().writtenPdf(), pdf);
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
    qsizetype at = 0;
    // Each search starts where the last hit was, so the words must stand in the page text in this
    // order. A word that is present but too early is reported as not found.
    for (const char* expected : {"Rechnung", "4711", "Artikel 1", "Schraube M4", "verzinkt",
                                 "im Beutel", "Artikel 3", "Gesamt", "119,00"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(expected), at);
        ASSERT_GE(found, 0) << expected << "\n" << text.toStdString();
        at = found;
    }
}

TEST_F(DocumentPrintingTest, TheProgramsOwnValuesPrintTheInvoiceIntoThePdf) {
    invoice(3);
    // No port put in: the program's value layer reads the tables.
    printing.emplace(*dm, programDeviceSources(*dm));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Rechnung.pdf");
    // The run has no call to install(), so totals, dates and address lines below all went through
    // the program's own reading and formatting.
    ASSERT_TRUE(printing->PrintBeleg(8, pdf));
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
    // Read by lines: each position's prices stand beside its number, the totals below them.
    qsizetype at = 0;
    // The pairs of amounts are unit price and line total, 10.00 and 2 x 10.00. Here too a search
    // starts at the last hit, so the list also fixes the order from letterhead to payment terms.
    for (const char* expected : {"Beispiel Handel KG", "Ringweg 5, 54321 Beispielheim",
                                 "Muster GmbH",        "Hauptstraße 1",
                                 "12345 Musterstadt",  "Rechnung",
                                 "Nummer: 4711",       "Datum: 01.04.2026",
                                 "A1 10,00 20,00",     "Artikel 1",
                                 "A2 10,00 20,00",     "Schraube M4",
                                 "verzinkt",           "im Beutel",
                                 "A3 10,00 20,00",     "Artikel 3",
                                 "Netto 100,00",       "MwSt. 19 % 19,00",
                                 "Gesamt 119,00",      "Zahlbar innerhalb von 14 Tagen"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(expected), at);
        ASSERT_GE(found, 0) << expected << "\n" << text.toStdString();
        at = found;
    }
    // Each position's total once: the running sum's assignment beside it prints nothing.
    EXPECT_EQ(text.count(QStringLiteral("20,00")), 3) << text.toStdString();
}

// What an invoice must carry, with the program's own values: the customer number, the delivery
// date (the document's date when it has none), each discount beside the price before it, the
// net amount of each rate beside its tax, and the payment terms; an empty address line leaves
// no gap in the address block.
TEST_F(DocumentPrintingTest, TheDefaultInvoiceCarriesWhatAnInvoiceMust) {
    // The 10 per cent apply to position 3 alone: 2 x 10.00 less 10 per cent is 18.00, which is the
    // last number on its expected line.
    invoice(3, 4, 10.0);
    Table& b = *dm->TBelege;
    // The stored amounts fit together: 19 per cent of 80.00 is 15.20 and 7 per cent of 18.00 is
    // 1.26, so 98.00 net plus 16.46 tax makes 114.46 gross. They are written by hand and do not
    // follow from the positions, so all of them must be changed together.
    b.edit();
    // With this line empty, the name and the town have to follow each other directly, which the
    // first expected string checks with its line breaks.
    b.fieldByName("Zeile2").clear();
    b.fieldByName("MwStPosSumme1").setValue(80.0);
    b.fieldByName("MwStBetrag1").setValue(15.2);
    b.fieldByName("MwStProzent2").setValue(7.0);
    b.fieldByName("MwStPosSumme2").setValue(18.0);
    b.fieldByName("MwStBetrag2").setValue(1.26);
    b.fieldByName("BetragNetto").setValue(98.0);
    b.fieldByName("BetragBrutto").setValue(114.46);
    b.post();
    // One engine prints all three cases, so a case also shows that nothing of the run before it is
    // left over.
    printing.emplace(*dm, programDeviceSources(*dm));
    QTemporaryDir dir;
    // An empty delivery value stands for a document without a delivery date; the invoice then
    // shows the document date, 01.04.2026.
    struct Case {
        QVariant delivery;
        const char* date;
        bool gross;  // prices with their tax: each rate's amount holds the tax too
    };
    for (const Case& c :
         {Case{QVariant(), "01.04.2026", false}, Case{QDate(2026, 4, 15), "15.04.2026", false},
          Case{QDate(2026, 4, 15), "15.04.2026", true}}) {
        SCOPED_TRACE(std::string(c.date) + (c.gross ? " gross" : ""));
        // The document is changed in place and stays the current record, so it need not be located
        // again between the cases.
        b.edit();
        b.fieldByName("Liefertermin").setValue(c.delivery);
        b.fieldByName("Bruttopreise").setValue(c.gross);
        b.post();
        // The price flag is part of the name because the last two cases share the same date and
        // would otherwise write to the same file.
        const QString pdf =
            dir.filePath(QStringLiteral("Rechnung-%1-%2.pdf").arg(c.date).arg(c.gross));
        ASSERT_TRUE(printing->PrintBeleg(8, pdf));
        const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
        qsizetype at = 0;
        const QString dateLine = QStringLiteral("Kunden-Nr.: 1000 Liefer-/Leistungsdatum: ") +
                                 QString::fromLatin1(c.date);
        // The flag changes the label of the rate lines and nothing else in this list: the amounts
        // come from the same fields, so "19 %: 80,00" is expected with either word before it.
        const QString base = c.gross ? QStringLiteral("Brutto") : QStringLiteral("Netto");
        // The column titles are checked as one line, and so is each position, which places the
        // discount of 10,00 between the unit price and the line total. Position 1 has no discount
        // and shows no value there.
        for (const QString& expected :
             {QStringLiteral("Muster GmbH\n12345 Musterstadt\n"), dateLine,
              QStringLiteral("Pos Menge Bezeichnung Einzelpreis Rabatt % Gesamt"),
              QStringLiteral("1 2,00 A1 10,00 20,00"),
              QStringLiteral("3 2,00 A3 10,00 10,00 18,00"), QStringLiteral("Netto 98,00"),
              QString(base + QStringLiteral(" 19 %: 80,00 MwSt. 19 % 15,20")),
              QString(base + QStringLiteral(" 7 %: 18,00 MwSt. 7 % 1,26")),
              QStringLiteral("Gesamt 114,46"), QStringLiteral("Zahlbar innerhalb von 14 Tagen")}) {
            const qsizetype found = text.indexOf(expected, at);
            ASSERT_GE(found, 0) << expected.toStdString() << "\n" << text.toStdString();
            at = found;
        }
        // The record fills two tax rates. A further rate without values must not leave a line of
        // zeros on the invoice.
        EXPECT_FALSE(text.contains(QStringLiteral("MwSt. 0 %"))) << "the unused rate stays out";
    }
}
#endif

namespace {

// The editor's output of the current document on the engine `motor`, as the program runs it.
struct Ausgabe {
    // The members are built in the order of their declaration, and each constructor takes members
    // declared before it; the order below must therefore not be changed.
    Ausgabe(TDatenModul& dm, vx::beleg::DruckMotor& motor)
        : empfaenger(dm, ctx), druck(dm, ctx, empfaenger), ausgabe(dm, ctx, druck) {
        // The engine is handed over as a plain pointer and is not owned here. Tests declare the
        // BelegDruck before the Ausgabe, so that it outlives it.
        druck.motor = &motor;
    }
    vx::beleg::OutputContext ctx;
    vx::beleg::AusgabeEmpfaenger empfaenger;
    vx::beleg::AusgabeDruck druck;
    vx::beleg::BelegAusgabe ausgabe;
};

// The invoice's print definition "RE" with `entries` ("slot;Inaktiv;RechnungsKopie").
void definition(TDatenModul& dm, const QStringList& entries) {
    vx::test::addPlain(*dm.TDruck, {{"IDa", "RE"}, {"Bezeichnung", "Rechnung"}});
    // Positions count from 1 in the order of the list. The initializer is evaluated from left to
    // right, so the increment takes effect before the name is built: the first entry has position
    // 1 and the name "E1".
    int position = 0;
    for (const QString& e : entries) {
        const QStringList p = e.split(u';');
        vx::test::addPlain(*dm.TDruckPositionen,
                           {{"Position", ++position},
                            {"DruckIDa", "RE"},
                            {"Bezeichnung", QStringLiteral("E%1").arg(position)},
                            {"Drucker", p.at(0).toInt()},
                            {"Inaktiv", p.at(1) == u"1"},
                            {"RechnungsKopie", p.at(2) == u"1"}});
    }
}

}  // namespace

// Each active entry prints on its slot; an inactive one and an invoice copy that neither the
// client nor the address asks for do not. The printed document is marked.
TEST_F(DocumentPrintingTest, TheDefinitionsActiveEntriesPrintOnTheirSlots) {
    invoice(1);
    // Of the four entries the first and the last print. The second is inactive, and the third is a
    // copy that nobody asked for, so two jobs are expected.
    definition(*dm, {"1;0;0", "1;1;0", "1;0;1", "1;0;0"});
    Table& mandant = *dm->TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
    mandant.edit();
    // The digit in the field name is the document's kind: an invoice is of kind 4 and takes its
    // definition from Druck4.
    mandant.fieldByName("Druck4").setValue(QStringLiteral("RE"));
    mandant.post();
    DocumentPrinting& p = recording();
    // The adapter works on the engine in `printing`, so recording() must not be called again while
    // it is in use.
    BelegDruck druck(*dm, p);
    Ausgabe a(*dm, druck);
    EXPECT_TRUE(a.ausgabe.BelegDrucken(0, true));
    EXPECT_EQ(device().printed().size(), 2u);
    // Status 2 marks a printed document; the tests below use the same value to tell whether the
    // output went through.
    EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 2);
}

// The plain print leaves the status to its caller, with the alternative definition in place of
// the kind's own while one is set; the output marks the document printed.
TEST_F(DocumentPrintingTest, ThePlainPrintLeavesTheStatusAndTakesTheAlternativeDefinition) {
    invoice(1);
    // The two definitions differ in size, one entry for RE and two for KO, so the number of jobs
    // shows which of them was used.
    definition(*dm, {"1;0;0"});
    vx::test::addPlain(*dm->TDruck, {{"IDa", "KO"}, {"Bezeichnung", "Kopien"}});
    for (int position : {1, 2})
        vx::test::addPlain(*dm->TDruckPositionen,
                           {{"Position", position}, {"DruckIDa", "KO"}, {"Drucker", 1}});
    Table& mandant = *dm->TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
    mandant.edit();
    mandant.fieldByName("Druck4").setValue(QStringLiteral("RE"));
    mandant.post();
    DocumentPrinting& p = recording();
    BelegDruck druck(*dm, p);
    Ausgabe a(*dm, druck);
    // Set in the shared context, which the print part consults on its next call. It stays in force
    // until it is cleared.
    a.ctx.AlternativDruck = QStringLiteral("KO");
    EXPECT_TRUE(a.druck.PrintBeleg(1));
    EXPECT_EQ(device().printed().size(), 2u);
    // The status must still be below 2: printing through `druck` alone does not mark the document.
    EXPECT_LT(dm->TBelege->fieldByName("Status").asInteger(), 2);
    a.ctx.AlternativDruck.clear();
    // Without the alternative the kind's own definition applies again and adds one job to the two
    // before. The call now goes through `ausgabe`, which sets the status.
    EXPECT_TRUE(a.ausgabe.BelegDrucken(0, true));
    EXPECT_EQ(device().printed().size(), 3u);
    EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 2);
}

TEST_F(DocumentPrintingTest, AMissingDefinitionPrintsNothing) {
    invoice(1);
    Table& mandant = *dm->TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
    mandant.edit();
    // The client refers to a definition that has no record, unlike the next test, where the client
    // names none.
    mandant.fieldByName("Druck4").setValue(QStringLiteral("XX"));
    mandant.post();
    DocumentPrinting& p = recording();
    BelegDruck druck(*dm, p);
    Ausgabe a(*dm, druck);
    // The text must match to the letter, including the two blanks before the quoted name.
    dialogs.expect(vx::ui::MessageKind::Error, "Druckdefinition  \"XX\" nicht gefunden!");
    EXPECT_FALSE(a.ausgabe.BelegDrucken(0, true));
    // A queue is opened when something is printed on it, so nullptr shows that the output stopped
    // before it reached the printer.
    EXPECT_EQ(p.channel().device("Laser"), nullptr);
    EXPECT_NE(dm->TBelege->fieldByName("Status").asInteger(), 2);
}

// A kind without a print definition is not output: the box names the kind, and no job is
// written.
TEST_F(DocumentPrintingTest, WithoutDefinitionNothingPrints) {
    invoice(1);
    DocumentPrinting& p = recording();
    BelegDruck druck(*dm, p);
    Ausgabe a(*dm, druck);
    // The box is titled by the kind's name, not by its number, which tells the user which setting
    // has to be completed.
    dialogs.expect(vx::ui::MessageKind::Error, "Kein Druck für \"Rechnung\" definiert!");
    EXPECT_FALSE(a.ausgabe.BelegDrucken(0, true));
    dialogs.verifyAllUsed();
    EXPECT_EQ(p.channel().device("Laser"), nullptr);
    EXPECT_LT(dm->TBelege->fieldByName("Status").asInteger(), 2);
    // Refreshed first, so that a job row written by another cursor would be seen.
    dm->TDruckJob->refresh();
    EXPECT_TRUE(dm->TDruckJob->isEmpty());
}

// A description that flows onto the next page prints the following header in between; the
// program's own values then go on with the position's own field (they took the header's last).
TEST_F(DocumentPrintingTest, ADescriptionRunningOntoTheNextPageKeepsItsPosition) {
    // Creates the document alone; the positions follow with longer descriptions than the helper
    // gives them.
    invoice(0);
    // Thirty positions of three description lines give at least ninety lines, which do not fit on
    // one page and let the break fall inside a run of positions.
    for (int i = 1; i <= 30; ++i)
        vx::test::addPlain(*dm->TBelegPositionen,
                           {{"BelegGruppeID", 4},
                            {"BelegID", 4711},
                            {"ID", i},
                            {"ArtikelTyp", 2},
                            {"ArtikelIDa", QStringLiteral("A%1").arg(i)},
                            {"Menge", 1.0},
                            {"EinzelPreis", 1.0},
                            {"Bezeichnung", QStringLiteral("Teil %1\nZeile 2\nZeile 3").arg(i)}});
    dm->TBelegPositionen->refresh();
    // The engine prints the record TBelege stands on, so it is set once more after the other table
    // was refreshed.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 4711}));
    // The sources are the same as in recording(), but install() is left out on purpose: the
    // behaviour under test belongs to the program's own value layer.
    DeviceSources s = programDeviceSources(*dm);
    s.installed = [] { return QStringList{"Laser"}; };
    s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
    printing.emplace(*dm, std::move(s));
    ASSERT_TRUE(printing->PrintBeleg(1));
    const auto& pages = device().printed().at(0).pages;
    ASSERT_GE(pages.size(), 2u);
    // The texts of all pages are put together, because a position may start on one page and end on
    // the next.
    QStringList all;
    for (std::size_t p = 0; p < pages.size(); ++p)
        all << device().texts(0, p);
    // A count of one excludes both errors a page break can cause: a position that is lost and one
    // that is printed again after the header.
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(all.count(QStringLiteral("A%1").arg(i)), 1) << i;
        EXPECT_EQ(all.count(QStringLiteral("Teil %1").arg(i)), 1) << i;
    }
    // The last description line has to appear for all thirty positions, so no description is cut
    // off at the break.
    EXPECT_EQ(all.count("Zeile 3"), 30);
    // The second page begins with the following header and not with the rest of a description.
    EXPECT_EQ(device().texts(0, 1).mid(0, 2), (QStringList{"Rechnung ", "4711"}));
}

// On blank paper the invoice carries the firm's letterhead and legal details from its record.
TEST_F(DocumentPrintingTest, ABlankPaperInvoicePrintsTheFirmsDetails) {
    Table& mandant = *dm->TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
    mandant.edit();
    // The setting has to be posted before fillBlankoForms is called, which reads the client's
    // record to fill the forms.
    mandant.fieldByName("BriefbogenDruck").setValue(1);
    mandant.fieldByName("Telefon1").setValue(QStringLiteral("0123 4567"));
    mandant.fieldByName("UStID").setValue(QStringLiteral("DE123456789"));
    mandant.post();
    ASSERT_TRUE(fillBlankoForms(mandant, *dm->TFormulare, dm->Mandant.ID));
    invoice(1);
    DocumentPrinting& p = recording();
    ASSERT_TRUE(p.PrintBeleg(1));
    const QStringList texts = device().texts(0, 0);
    // The label and its number are separate texts. Label strings keep their trailing blank because
    // whole entries are compared.
    for (const char* expected : {"Beispiel Handel KG", "Telefon: ", "0123 4567", "DE123456789"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // A detail the client left empty takes its label along.
    for (const char* absent : {"Fax: ", "Inhaber: ", "Steuer-Nr.: "})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(absent))) << absent;
    // The contact column stands beside the firm's name, not below it.
    const QStringList page = model();
    // Takes the y value out of a line of model(): from "1 700,370 Kunde 2" the second part at the
    // blanks is "700,370", and its second part at the comma is 370. A text that is not on the page
    // gives -1.
    const auto baseline = [&page](const QString& text) {
        for (const QString& line : page)
            if (line.endsWith(u' ' + text))
                return line.section(u' ', 1, 1).section(u',', 1, 1).toInt();
        return -1;
    };
    // Equal y values mean the same line. Both texts were looked for above, so two results of -1 do
    // not slip through unnoticed.
    EXPECT_EQ(baseline(QStringLiteral("Telefon: ")), baseline(QStringLiteral("Beispiel Handel KG")))
        << page.join(u'\n').toStdString();
}

// On blank paper the invoice prints the client's first bank account with the program's own
// values, wherever the bank table stood before; a first bank record without a bank, or none of
// the client's own, prints no bank line and no message.
TEST_F(DocumentPrintingTest, ABlankPaperInvoicePrintsTheClientsFirstBank) {
    Table& mandant = *dm->TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
    mandant.edit();
    mandant.fieldByName("BriefbogenDruck").setValue(1);
    mandant.post();
    ASSERT_TRUE(fillBlankoForms(mandant, *dm->TFormulare, dm->Mandant.ID));
    invoice(1);
    // The second client number belongs to no client that is open; its bank stands for a record
    // that must not be picked up.
    const int own = dm->Mandant.ID, other = own + 1;
    struct Bank {
        int client, id;
        const char* name;
    };
    struct Case {
        std::vector<Bank> banks;
        const char* printed;  // the bank printed, nullptr: no bank line
    };
    // In the first case bank 1300 is written before 1200, yet 1200 is expected: the lowest number
    // counts, not the order of entry. In the second, 1200 has no name, and the invoice then shows
    // no bank at all instead of going on to 1300. In the third the client has no bank of its own.
    const Case cases[] = {
        {{{other, 1000, "Fremdbank"}, {own, 1300, "Volksbank"}, {own, 1200, "Sparkasse"}},
         "Sparkasse"},
        {{{other, 1000, "Fremdbank"}, {own, 1200, ""}, {own, 1300, "Volksbank"}}, nullptr},
        {{{other, 1000, "Fremdbank"}}, nullptr},
    };
    Table& banks = *dm->TMandantBanken;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed ? c.printed : "none");
        banks.refresh();
        // Goes back to the first record on each turn, because deleting moves the cursor. The loop
        // ends when the table is empty, so each case starts from its own banks.
        while (!banks.isEmpty()) {
            banks.first();
            banks.deleteRecord();
        }
        for (const Bank& b : c.banks)
            vx::test::addPlain(banks, {{"MandantID", b.client},
                                       {"ID", b.id},
                                       {"Bank", b.name},
                                       {"IBAN", QStringLiteral("DE%1").arg(b.id)},
                                       {"BIC", QStringLiteral("BIC%1").arg(b.id)}});
        banks.refresh();
        // Puts the cursor on the other client's bank before printing. If the print used the record
        // it finds there, "Fremdbank" would appear.
        ASSERT_TRUE(banks.locate("ID", {1000}));
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Laser"}; };
        s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
        printing.emplace(*dm, std::move(s));
        ASSERT_TRUE(printing->PrintBeleg(1));
        // The runs of the page; a value runs on with the text after it.
        const QString page = device().texts(0, 0).join(u'|');
        EXPECT_TRUE(page.contains("Beispiel Handel KG"));
        EXPECT_FALSE(page.contains("Fremdbank"));
        // Bank 1300 is not the client's first in any of the cases, so its name must stay out of
        // all of them.
        EXPECT_FALSE(page.contains("Volksbank"));
        if (c.printed) {
            EXPECT_TRUE(page.contains("|Bank: |Sparkasse|IBAN: |DE1200  BIC: |BIC1200"))
                << page.toStdString();
        } else {
            // The labels have to go along with the values, so their absence is checked and not
            // just that of the names.
            EXPECT_FALSE(page.contains("Bank: ")) << page.toStdString();
            EXPECT_FALSE(page.contains("IBAN: ")) << page.toStdString();
        }
    }
}

// Each output leaves a job row naming the document by its group; a failed one carries the
// print error.
TEST_F(DocumentPrintingTest, APrintedDocumentLeavesItsJobRow) {
    // Installed before anything is printed, so the rules are in place when the job rows are
    // written.
    DruckJobRules jobRules(*dm->TDruckJob);
    jobRules.install();
    invoice(1, 5);
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {5, 4711}));
    // Group and kind are made to differ here, 5 and 4. The row can then show which of the two each
    // column uses: the link and the letter follow the group, the form follows the kind.
    dm->TBelege->edit();
    dm->TBelege->fieldByName("ArtID").setValue(4);
    dm->TBelege->post();
    definition(*dm, {"1;0;0"});
    Table& mandant = *dm->TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
    mandant.edit();
    // Druck4 is right although the document is in group 5, because the definition is chosen by the
    // kind.
    mandant.fieldByName("Druck4").setValue(QStringLiteral("RE"));
    mandant.post();
    DocumentPrinting& p = recording();
    BelegDruck druck(*dm, p);
    Ausgabe a(*dm, druck);
    // This print also opens the queue, without which device() would have nothing to set the
    // failure on.
    EXPECT_TRUE(a.ausgabe.BelegDrucken(0, true));
    // A queue that refuses the job fails the print, though the run went through.
    device().failNextPrint(QStringLiteral("Papierstau"));
    dialogs.expect(vx::ui::MessageKind::Error, "Papierstau");
    // The same document is printed again, so the two rows differ in their error code alone.
    EXPECT_FALSE(a.ausgabe.BelegDrucken(0, true));
    dialogs.verifyAllUsed();
    Table& jobs = *dm->TDruckJob;
    // The rows were written during the print; the refresh brings them into this cursor before it
    // is read through.
    jobs.refresh();
    QStringList rows;
    for (jobs.first(); !jobs.eof(); jobs.next())
        rows << QStringList{jobs.fieldByName("LinkTable").asString(),
                            jobs.fieldByName("LinkID").asString(),
                            jobs.fieldByName("LinkIDa").asString(),
                            jobs.fieldByName("LinkGruppeID").asString(),
                            jobs.fieldByName("LinkBarcode").asString(),
                            jobs.fieldByName("DruckArt").asString(),
                            jobs.fieldByName("FormularIDa").asString(),
                            jobs.fieldByName("Beleg").asString(),
                            jobs.fieldByName("ErrorCode").asString()}
                    .join(u' ');
    // Read from the left, a row holds table number 30 (TBelege), document 4711, group 5 in the
    // fourth place, the form "Rechnung" and the printed name "G-4711". The first row ends in a
    // blank because its error code is empty; the failed print has 50 there.
    EXPECT_EQ(rows, (QStringList{"30 4711 X 5 -1 0 Rechnung G-4711 ",
                                 "30 4711 X 5 -1 0 Rechnung G-4711 50"}));
}

TEST_F(DocumentPrintingTest, TheDefaultAddressListRendersItsStoredPage) {
    addresses(3);
    DocumentPrinting& p = recording();
    const auto list = form("AdrListe");
    // The 10 is the table the list runs over, the addresses, and the 1 is the printer slot.
    ASSERT_TRUE(p.PrintListe(*list, 10, 1));
    ASSERT_EQ(device().printed().size(), 1u);
    EXPECT_EQ(device().printed().at(0).pages.size(), 1u);
    EXPECT_EQ(model().join(u'\n').toStdString(),
              printedPage("AdrListe3.page").join(u'\n').toStdString());
}

// The default time sheet prints piece by piece in one job: its head once, a line per piece with
// the working-time values of that moment, its foot when the print is finished; a piece that
// throws still finishes the job.
TEST_F(DocumentPrintingTest, TheDefaultTimeSheetPrintsItsLinesAsPiecesOfOneJob) {
    // The program's own value layer, which asks the working-time variables.
    DeviceSources s = programDeviceSources(*dm);
    // The recording queue is set up by hand, since recording() would also install the test's
    // values and the working-time variables would not be asked.
    s.installed = [] { return QStringList{"Laser"}; };
    s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
    printing.emplace(*dm, std::move(s));
    DocumentPrinting& p = *printing;
    // The map is read through a reference at the time of each line, so the callback below can
    // change a value between two lines.
    QHash<QString, QString> werte{{"ABRMONJAHR", "4 / 2024"}, {"SUMMESOLL", "152:00"}};
    // The first character of the requested name is cut off and the rest is compared in capitals,
    // so the keys must be in capitals as well. A name that is not in the map yields an empty text
    // rather than no value.
    p.setArbeitszeitVariablen([&](const QString& name) -> std::optional<QString> {
        return werte.value(name.mid(1).toUpper());
    });
    const auto sheet = form("ArbAbr");
    // The engine opens the job, calls this function once and hands it `line`, which prints one
    // piece. When the function returns, the engine adds the foot and closes the job.
    const bool printed = p.PrintStueckweise(*sheet, 1, [&](const std::function<bool()>& line) {
        // Both pieces come from the same part of the form. The date is overwritten before the
        // second, so it has to show the value of that moment and not that of the first.
        for (const char* day : {"01.04.2024", "02.04.2024"}) {
            werte.insert(QStringLiteral("DATUM"), QString::fromLatin1(day));
            werte.insert(QStringLiteral("KOMMT"), QStringLiteral("8:00:00"));
            EXPECT_TRUE(line());
        }
    });
    ASSERT_TRUE(printed);
    ASSERT_EQ(device().printed().size(), 1u);
    const QStringList texts = device().texts(0, 0);
    // The month stands in the head, so a second occurrence would mean that the head was printed
    // for each piece.
    EXPECT_EQ(texts.count(QStringLiteral("4 / 2024")), 1) << texts.join(u'|').toStdString();
    EXPECT_LT(texts.indexOf(QStringLiteral("4 / 2024")),
              texts.indexOf(QStringLiteral("01.04.2024")));
    const qsizetype first = texts.indexOf(QStringLiteral("01.04.2024"));
    const qsizetype second = texts.indexOf(QStringLiteral("02.04.2024"));
    // The target hours are known from the start but belong to the foot, so they must come after
    // both dates.
    const qsizetype sums = texts.indexOf(QStringLiteral("152:00"));
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_GT(sums, second);
    EXPECT_EQ(texts.count(QStringLiteral("8:00:00")), 2);

    // The exception has to reach the caller, but not before the job is closed.
    EXPECT_THROW(p.PrintStueckweise(*sheet, 1,
                                    [&](const std::function<bool()>& line) {
                                        line();
                                        throw std::runtime_error("gestoppt");
                                    }),
                 std::runtime_error);
    // The engine must be free again and the job with its one line must have been delivered, which
    // makes two jobs in all.
    EXPECT_FALSE(p.busy());
    EXPECT_EQ(device().printed().size(), 2u);
    // A further run on the same engine shows that the exception left nothing behind that would
    // block it.
    EXPECT_TRUE(p.PrintStueckweise(*sheet, 1, [](const std::function<bool()>& line) { line(); }));
    EXPECT_EQ(device().printed().size(), 3u);
}

// The journal lists the booked invoices and credit notes of its cursor, one line each, and
// totals them with the credit notes taken off.
TEST_F(DocumentPrintingTest, TheDefaultInvoiceJournalTotalsItsDocuments) {
    struct Beleg {
        int gruppe, id;
        double netto, mwst, brutto;
    };
    // The first three count: 100 + 50 - 20 = 130 net, 19 + 9.5 - 3.8 = 24.70 tax and 119 + 59.5 -
    // 23.8 = 154.70 gross. The fourth document is in group 2; its large amounts would show at once
    // if it were included.
    for (const Beleg& b : {Beleg{4, 1, 100, 19, 119}, Beleg{4, 2, 50, 9.5, 59.5},
                           Beleg{5, 1, 20, 3.8, 23.8}, Beleg{2, 1, 1000, 190, 1190}})
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", b.gruppe},
                                          {"ID", b.id},
                                          {"ArtID", b.gruppe},
                                          {"AdresseID", 1000},
                                          {"MatchCode", "MUSTER"},
                                          {"Belegdatum", QDate(2026, 3, 30)},
                                          {"StatusGruppe", 4},
                                          {"BetragNetto", b.netto},
                                          {"MwStBetrag1", b.mwst},
                                          {"BetragBrutto", b.brutto}});
    Table& link = *dm->TBelegeLink;
    // The index has to be chosen before the range, because the bounds of a range apply to the
    // fields of the current index.
    link.setIndexName(QStringLiteral("BearbeitungIdx"));
    // The range runs from 4,4 to 4,5, which lets in groups 4 and 5 and leaves group 2 outside. The
    // journal prints what its cursor shows, so this selection is part of the setup.
    link.setRange({4, 4}, {4, 5});
    link.refresh();
    DocumentPrinting& p = recording();
    const auto journal = form("RechAusBuc");
    EXPECT_EQ(journal->fieldByName("TypID").asInteger(), 11);
    // The result is kept and checked later, after the range and the index are reset; an ASSERT
    // here would leave the shared table narrowed down.
    const bool printed = p.PrintFormular(*journal, 1);
    link.cancelRange();
    link.setIndexName(QString());
    ASSERT_TRUE(printed);
    ASSERT_EQ(device().printed().size(), 1u);
    const QStringList texts = device().texts(0, 0);
    // Every line starts at the left margin, where the column of numbers begins.
    const auto& items = device().printed().at(0).pages.at(0).items;
    // Takes the position of the heading "Nr." as the left margin. It stays 0 if the heading is
    // missing, and the ASSERT below then stops the test.
    int links = 0;
    for (const auto& item : items)
        if (const auto* t = std::get_if<vx::print::TextItem>(&item); t && t->text == "Nr.")
            links = t->baseline.x();
    ASSERT_GT(links, 0);
    for (const auto& item : items) {
        if (const auto* t = std::get_if<vx::print::TextItem>(&item)) {
            EXPECT_GE(t->baseline.x(), links) << qPrintable(t->text);
        }
    }
    for (const char* text :
         {"Rechnungs-Ausgangsbuch", "100,00", "19,00", "59,50", "23,80", "MUSTER"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The closing line: the count, then net, VAT and gross with the credit note taken off.
    EXPECT_EQ(texts.mid(texts.size() - 5),
              QStringList({"Anzahl Belege: ", "3", "130,00", "24,70", "154,70"}));
    EXPECT_FALSE(texts.contains(QStringLiteral("1190,00")));
}

TEST_F(DocumentPrintingTest, TheDefaultLabelSheetFillsTwoSheetsRowByRow) {
    // Twenty-five labels are more than one sheet holds, so the stored page also covers the change
    // to the second sheet.
    addresses(25);
    DocumentPrinting& p = recording();
    const auto labels = form("AdrEtikett");
    // The empty options mean no special start place and no limit to one record: the labels begin
    // at the first place and cover the whole address table.
    ASSERT_TRUE(p.PrintEtiketten(*labels, *dm->TAdressen, {}, 1));
    ASSERT_EQ(device().printed().size(), 1u);
    EXPECT_EQ(device().printed().at(0).pages.size(), 2u);
    EXPECT_EQ(model().join(u'\n').toStdString(),
              printedPage("AdrEtikett25.page").join(u'\n').toStdString());
}

TEST_F(DocumentPrintingTest, AnImportFormWritesItsFileIntoTheAddresses) {
    const QString file = QDir(program.path()).filePath(QStringLiteral("kunden.txt"));
    {
        // The file object is closed at the end of this block, so the content is on disk before the
        // import opens the file.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The second name contains the separator inside quotes. It has to arrive in one piece as
        // "Zwei; KG" and without the quotes.
        f.write("Nr;Name\r\n5001;Neu GmbH\r\n5002;\"Zwei; KG\"\r\n");
    }
    // Initialisierung holds its settings line by line: the file, then the separator ";" and the
    // quote character, followed by two numbers. The form text assigns the column value "@" to
    // Name1 of table 10.
    vx::test::addPlain(*dm->TFormulare,
                       {{"IDa", "IMP"},
                        {"TypID", 21},
                        {"Bezeichnung", "Adressen-Import"},
                        {"TabellenNummer", 10},
                        {"Aktiv", 1},
                        {"Initialisierung", QVariant(file + QStringLiteral("\n;\n\"\n2\n1"))},
                        {"Formular", "{W\n{W\n{V10.Name1=@}"}});
    std::unique_ptr<Table> imp = form("IMP");
    DeviceSources s = programDeviceSources(*dm);
    s.installed = [] { return QStringList{"Laser"}; };
    // A local engine is enough, because nothing is printed and no device has to be read
    // afterwards.
    DocumentPrinting p(*dm, std::move(s));
    // The confirmation comes first and the summary second, in the order in which they were
    // announced. "Adressen-Import" in both texts is the name of the form record.
    dialogs.expect(vx::ui::MessageKind::Confirmation,
                   QStringLiteral("Den Inhalt der Datei \"") + file +
                       QStringLiteral("\" in die Tabelle Adressen-Import importieren?"),
                   vx::ui::DialogResult::Yes);
    dialogs.expect(vx::ui::MessageKind::Information,
                   "2 neue Adressen-Import importiert,\r0 vorhandene geändert.");
    EXPECT_TRUE(p.ImportFormular(*imp));
    EXPECT_EQ(dialogs.pending(), 0);
    Table& a = *dm->TAdressen;
    a.refresh();
    // The first column became the address number, which is how the record is found again.
    ASSERT_TRUE(a.locate("ID", {5002}));
    EXPECT_EQ(a.fieldByName("Name1").asString(), "Zwei; KG");
    EXPECT_TRUE(QFile::exists(file + ".log"));
    // The import switches the engine into its own mode; it must be left again, or a later print
    // would run as an import.
    EXPECT_FALSE(p.engine().ImportMode);
}

TEST_F(DocumentPrintingTest, AnImportFileNamedByAPlaceholderStaysInsideItsFolder) {
    {
        QFile f(QDir(dm->programDir()).filePath(QStringLiteral("kunden.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Nr;Name\r\n5001;Neu GmbH\r\n");
    }
    // Both names begin with the program folder's placeholder. The first stays in that folder, the
    // second goes one level up with "..". All else is the same, so the different outcome comes
    // from the path.
    for (auto [key, name] :
         {std::pair{"IMP1", "%P\\kunden.txt"}, std::pair{"IMP2", "%P\\..\\kunden.txt"}})
        vx::test::addPlain(*dm->TFormulare, {{"IDa", QString::fromLatin1(key)},
                                             {"TypID", 21},
                                             {"Bezeichnung", "Adressen-Import"},
                                             {"TabellenNummer", 10},
                                             {"Aktiv", 1},
                                             {"Initialisierung",
                                              QString(QString::fromLatin1(name) + "\n;\n\"\n2\n1")},
                                             {"Formular", "{W\n{W\n{V10.Name1=@}"}});
    DocumentPrinting p(*dm, programDeviceSources(*dm));
    // The box shows the resolved path, so the expected one is brought to the same form with
    // cleanPath.
    const QString inside =
        QDir::cleanPath(QDir(dm->programDir()).filePath(QStringLiteral("kunden.txt")));
    // The question proves that the first path was accepted; the answer No then ends the import
    // before it reads a record.
    dialogs.expect(vx::ui::MessageKind::Confirmation,
                   QStringLiteral("Den Inhalt der Datei \"") + inside +
                       QStringLiteral("\" in die Tabelle Adressen-Import importieren?"),
                   vx::ui::DialogResult::No);
    dialogs.expect(vx::ui::MessageKind::Information, QStringLiteral("Import abgebrochen (0)!"));
    EXPECT_FALSE(p.ImportFormular(*form("IMP1")));
    // The name would lead out of the program folder.
    dialogs.expect(vx::ui::MessageKind::Error,
                   QStringLiteral("Ungültiger Platzhalter!\r\"%P\\..\\kunden.txt\""));
    // After the error no question follows: the import ends at once with the same closing message
    // as after a No.
    dialogs.expect(vx::ui::MessageKind::Information, QStringLiteral("Import abgebrochen (0)!"));
    EXPECT_FALSE(p.ImportFormular(*form("IMP2")));
    EXPECT_EQ(dialogs.pending(), 0);
    // The file holds address 5001, so its absence shows that neither call wrote anything.
    EXPECT_FALSE(dm->TAdressen->locate("ID", {5001}));
}

TEST_F(DocumentPrintingTest, LabelsStartAtTheChosenPlaceAndCanBeOfTheCurrentRecordOnly) {
    addresses(3);
    // The cursor decides which label is printed when the options ask for the current record.
    ASSERT_TRUE(dm->TAdressen->locate("ID", {2002}));
    DocumentPrinting& p = recording();
    const auto labels = form("AdrEtikett");
    // Here 5 is the start place and true limits the run to the current record.
    ASSERT_TRUE(p.PrintEtiketten(*labels, *dm->TAdressen, {2, 5, true, {}, {}, {}}, 1));
    // Place 5 of a sheet filled row by row is the middle of the second row.
    const QStringList m = model();
    // Eight texts are two labels of four texts each, which is why the second label starts at index
    // 4. It lies on the same line, at x 1400 instead of 700.
    ASSERT_EQ(m.size(), 8);
    EXPECT_EQ(m.at(0), "1 700,370 Kunde 2");
    EXPECT_EQ(m.at(4), "1 1400,370 Kunde 2");
}

// "rückwärts" in the label dialog: the last record's label is the first of the sheet; the next
// run goes forwards again unless the dialog asks once more.
TEST_F(DocumentPrintingTest, LabelsPrintBackwardsWhenTheDialogAsks) {
    addresses(3);
    DocumentPrinting& p = recording();
    const auto labels = form("AdrEtikett");
    // The first text of the last job's first page: the first label's name.
    const auto firstLabel = [this] {
        // back() is the job just printed; the device keeps the earlier ones, so at(0) would return
        // the first run both times.
        for (const auto& item : device().printed().back().pages.at(0).items)
            if (const auto* t = std::get_if<vx::print::TextItem>(&item))
                return t->text;
        return QString();
    };
    // Sets the engine's flag directly, as the dialog's answer does. The run takes it over and
    // clears it, which the check after the first print confirms.
    p.engine().ReverseOrder = true;
    ASSERT_TRUE(p.PrintEtiketten(*labels, *dm->TAdressen, {}, 1));
    EXPECT_EQ(firstLabel(), "Kunde 3");
    EXPECT_FALSE(p.engine().ReverseOrder);
    ASSERT_TRUE(p.PrintEtiketten(*labels, *dm->TAdressen, {}, 1));
    EXPECT_EQ(firstLabel(), "Kunde 1");
}

namespace {

// A form of type `typ` over table `table` with `text`, its areas separated by "{W}" lines.
std::unique_ptr<Table> sortForm(Table& formulare, const char* key, int typ, int table,
                                const QStringList& text) {
    // The record is written through a cursor of its own, which stays on it after the post. The
    // caller can therefore pass the returned cursor straight to a print, or edit further fields
    // first.
    std::unique_ptr<Table> f = ownCursor(formulare);
    f->append();
    const auto set = [&f](const char* name, const QVariant& v) {
        f->fieldByName(QString::fromLatin1(name)).setValue(v);
    };
    set("IDa", QString::fromLatin1(key));
    set("Bezeichnung", QString::fromLatin1(key));
    set("TypID", typ);
    set("TabellenNummer", table);
    set("Aktiv", 1);
    // These fields are given an explicit zero instead of being left empty. A test that needs
    // another value, such as DirectPrint, sets it afterwards.
    for (const char* field : {"MandantID", "DateiAusgabe", "Ausrichtung", "DirectPrint"})
        set(field, 0);
    set("SchriftArt", QStringLiteral("Arial"));
    set("SchriftGroesse", 10);
    set("ZeilenAbstand", 1.1);
    // Margins and print limits leave ample room, so the short lists of these tests fit on one
    // page.
    for (const char* margin : {"RandOben", "RandUnten", "RandLinks", "RandRechts"})
        set(margin, 15.0);
    set("PosDruckenBis", 265.0);
    set("FussDruckenAb", 270.0);
    set("Formular", text.join(u'\n'));
    f->post();
    return f;
}

}  // namespace

// The printed texts in page order, without their places.
QStringList printedTexts(RecordingDevice& device) {
    // Reads the first job alone. Tests that print several times therefore use a new engine for
    // each print.
    QStringList out;
    for (const auto& page : device.printed().at(0).pages)
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<vx::print::TextItem>(&item))
                out << t->text;
    return out;
}

TEST_F(DocumentPrintingTest, ASortedAddressListPrintsByItsTextKeyWithoutCase) {
    // Ties of the key compare equal without case and keep the order of the address numbers.
    const std::pair<int, const char*> places[] = {
        {2001, "Köln"}, {2002, "aachen"}, {2003, "Berlin"}, {2004, "Aachen"}, {2005, "berlin"}};
    // The numbers ascend while the towns do not, so a list in key order cannot be mistaken for one
    // in table order.
    for (auto [id, ort] : places)
        vx::test::addPlain(*dm->TAdressen,
                           {{"ID", id}, {"Name1", QStringLiteral("Kunde")}, {"Ort", ort}});
    if (!dm->TAdressen->isOpen())
        dm->TAdressen->open();
    dm->TAdressen->refresh();
    struct Case {
        const char* minimum;
        bool reverse;
        QStringList printed;
    };
    // Without a lower limit both spellings of Aachen come first, 2002 before 2004, then the two of
    // Berlin, then Köln. The reverse flag makes no difference to a sorted list. With the limit "b"
    // the Aachen addresses fall below it and are left out.
    const Case cases[] = {
        {"", false, {"Liste", "2002", "2004", "2003", "2005", "2001", "Ende"}},
        {"", true, {"Liste", "2002", "2004", "2003", "2005", "2001", "Ende"}},
        {"b", false, {"Liste", "2003", "2005", "2001", "Ende"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minimum) + (c.reverse ? " reverse" : ""));
        DocumentPrinting& p = recording();
        // The forms of earlier cases remain in the table, so each case needs a key of its own:
        // "Sortiert1", "Sortiert2" and so on.
        const QByteArray key = "Sortiert" + QByteArray::number(++n);
        // Between "[#" and the bar stands the sort key, directly after the bar the lower limit,
        // and below it what is printed for each record. The empty areas around it are kept because
        // the engine tells areas apart by their order.
        const auto list = sortForm(*dm->TFormulare, key.constData(), 3, 10,
                                   {"Liste", "{W}", "{W}", "[#", "{V10.Ort}",
                                    QStringLiteral("|") + QString::fromLatin1(c.minimum),
                                    "{V10.ID}", "]", "{W}", "{W}", "Ende"});
        p.channel().device("Laser");
        p.engine().ReverseOrder = c.reverse;
        ASSERT_TRUE(p.PrintListe(*list, 10, 1));
        EXPECT_EQ(printedTexts(device()), c.printed);
        // The sort table is a helper for one run; if it stayed, the next run would find the
        // records of the last.
        EXPECT_FALSE(dm->database()->tableExists(p.sortTableFolder(), p.sortTableName()));
    }
}

// A report form opens the report table on the file its definition names, here the addresses'
// own, and prints each of its records with the program's own values.
TEST_F(DocumentPrintingTest, AReportFormPrintsTheRecordsOfTheTableItsDefinitionNames) {
    addresses(2);
    DeviceSources s = programDeviceSources(*dm);
    s.installed = [] { return QStringList{"Laser"}; };
    s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
    printing.emplace(*dm, std::move(s));
    // The table number is 0, since the table is named in the definition. {V.Name1} accordingly has
    // no number and refers to the report's own table.
    const auto form = sortForm(*dm->TFormulare, "Bericht", 20, 0,
                               {"Bericht", "{W}", "{W}", "* {V.Name1}", "{W}", "{W}", "Ende"});
    form->edit();
    // The setting is added afterwards because sortForm does not fill this field; "{O%T10}" names
    // the file of table 10, the addresses.
    form->fieldByName(QStringLiteral("Initialisierung")).setValue(QStringLiteral("{O%T10}"));
    form->post();
    ASSERT_TRUE(printing->PrintFormular(*form, 1));
    EXPECT_EQ(printedTexts(device()).join(u'|').toStdString(),
              "Bericht|* |Kunde 1|* |Kunde 2|Ende");
}

TEST_F(DocumentPrintingTest, TheSortedStatisticsPrintInvoicesAndCreditNotesByTheirKey) {
    const QDate day(2026, 3, 10);
    // The names are out of order on purpose, and the credit note, group 5, falls in the middle.
    // Sorted by name the numbers read 12 (Alpha), 13 (Mitte), 14 (Omega), 11 (Zeta).
    const std::tuple<int, int, const char*> docs[] = {
        {4, 11, "Zeta"}, {4, 12, "Alpha"}, {5, 13, "Mitte"}, {4, 14, "Omega"}};
    for (auto [gruppe, id, name] : docs)
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", id},
                                          {"ArtID", gruppe},
                                          {"Belegdatum", day},
                                          {"Zeile1", name}});
    // One outside the period takes no part.
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4},
                                      {"ID", 15},
                                      {"ArtID", 4},
                                      {"Belegdatum", day.addYears(-1)},
                                      {"Zeile1", "Beta"}});
    dm->TBelegeLink->refresh();
    // The statistics run over table 38, so this test brings its own value source for it. It
    // replaces the one that recording() has just installed, in all three places where install()
    // sets it.
    vx::test::TableValues statistics({{38, dm->TBelegeLink}});
    DocumentPrinting& p = recording();
    p.ports().values = &statistics;
    p.ports().text = &statistics;
    p.setInterpreterBinding([&statistics](FormInterpreter& in) { statistics.bind(in); });
    // The period is five days either way, 5 to 15 March 2026. The document dated a year earlier
    // would sort second, between Alpha and Mitte, if it were let in.
    p.setStatisticsPeriod([day] { return std::pair{day.addDays(-5), day.addDays(5)}; });
    // The third area is for the invoices and has a sort block: sorted by name, printed as the
    // number. The fourth is for credit notes and prints its name directly, so "Mitte" appears
    // between the numbers.
    const auto form = sortForm(*dm->TFormulare, "Statistik", 30, 38,
                               {"Umsatz", "{W}", "{W}", "[#", "{V38.Zeile1}", "|", "{V38.ID}", "]",
                                "{W}", "{V38.Zeile1}", "{W}", "{W}", "Ende"});
    ASSERT_TRUE(p.PrintFormular(*form, 1));
    // A credit note's area has no sort block: what it prints while collecting is its key.
    EXPECT_EQ(printedTexts(device()), (QStringList{"Umsatz", "12", "Mitte", "14", "11", "Ende"}));
    EXPECT_FALSE(dm->database()->tableExists(p.sortTableFolder(), p.sortTableName()));
}

TEST_F(DocumentPrintingTest, AFailedSortedRunLeavesNoSortTable) {
    addresses(3);
    DocumentPrinting& p = recording();
    // A table loop without a number stops the run while it collects.
    const auto list = sortForm(*dm->TFormulare, "Kaputt", 3, 10,
                               {"Liste", "{W}", "{W}", "[#", "{V10.Name1}", "{wx}", "|", "{V10.ID}",
                                "]", "{W}", "{W}", "Ende"});
    // The pattern covers the start of the message, so the test does not depend on the details that
    // follow it.
    dialogs.expectMatch(vx::ui::MessageKind::Error,
                        QRegularExpression("^Tabellennummer kann nicht gelesen werden"));
    dialogs.expect(vx::ui::MessageKind::Information, "Druck abgebrochen (3)!");
    EXPECT_FALSE(p.PrintListe(*list, 10, 1));
    // The table must be gone after a failure too, although the run ended while it was still being
    // filled.
    EXPECT_FALSE(dm->database()->tableExists(p.sortTableFolder(), p.sortTableName()));
}

// A sub-list is the current table only while it runs: each address after the first still reads
// its own fields through references without a table, with the program's own values.
TEST_F(DocumentPrintingTest, AnAddressListWithAContactSubListPrintsEveryAddress) {
    addresses(2);
    // Each address gets one contact, so the sub-list is printed once for either of them.
    for (auto [address, name] : {std::pair{2001, "Anna"}, std::pair{2002, "Bert"}})
        vx::test::addPlain(*dm->TAnsprechpartner,
                           {{"AdresseID", address}, {"Name", name}, {"Aktiv", 1}});
    if (!dm->TAnsprechpartner->isOpen())
        dm->TAnsprechpartner->open();
    dm->TAnsprechpartner->refresh();
    DeviceSources s = programDeviceSources(*dm);
    s.installed = [] { return QStringList{"Laser"}; };
    s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
    printing.emplace(*dm, std::move(s));
    // {W11 ...} opens a loop over table 11, the contacts, with head, line and foot of its own.
    // {V.Name1} before it has no table number and has to find the address again when the second
    // record is printed.
    const auto list =
        sortForm(*dm->TFormulare, "MitKontakten", 3, 10,
                 {"Liste", "{W}", "{W}", "{V.Name1}", "{W11  Kopf  ===}", "Kontakte",
                  "{W  Kontakt  ===}", "* {V11.Name}", "{W  Fuß  ===}", "{W}", "{W}", "Ende"});
    ASSERT_TRUE(printing->PrintListe(*list, 10, 1));
    const QStringList texts = printedTexts(device());
    const qsizetype first = texts.indexOf(QStringLiteral("Kunde 1"));
    const qsizetype second = texts.indexOf(QStringLiteral("Kunde 2"));
    ASSERT_GE(first, 0) << texts.join(u'|').toStdString();
    ASSERT_GT(second, first) << texts.join(u'|').toStdString();
    // The texts are cut at the second address: one "Kontakte" belongs before it and one after.
    // This rules out two sub-lists under one address and none under the other.
    EXPECT_EQ(texts.mid(first, second - first).count(QStringLiteral("Kontakte")), 1);
    EXPECT_EQ(texts.mid(second).count(QStringLiteral("Kontakte")), 1);
    EXPECT_EQ(texts.last(), QStringLiteral("Ende"));
}

namespace {

// The default form `key` of a document kind, its head printing `head` and each position its
// article.
void headForm(Table& formulare, const char* key, const QString& head) {
    // All areas but the head and the positions stay empty, so the output of a document with one
    // position is the head followed by "A1". The tests below compare against just that.
    const QStringList text{head,
                           "{W  Kopf Folgeseite  ===}",
                           "{W  Positionen  ===}",
                           "{V31.ArtikelIDa}",
                           "{W  Baugruppenpositionen  ===}",
                           "{W  Fuß Übertrag  ===}",
                           "{W  Fuß letzte Seite  ===}"};
    std::unique_ptr<Table> f = ownCursor(formulare);
    // The key must be that of a form that already exists; the assignment to the document kind
    // stays as it is, and the text alone is replaced.
    ASSERT_TRUE(f->locate("IDa", {QString::fromLatin1(key)}));
    f->edit();
    f->fieldByName(QStringLiteral("Formular")).setValue(text.join(u'\n'));
    f->post();
    // The change was made through a separate cursor, so the data module's table is refreshed
    // before the engine reads the form from it.
    formulare.refresh();
}

}  // namespace

// The special variables the program serves from the document: its group or kind name and
// whether it has an address of its own, with the program's own values.
TEST_F(DocumentPrintingTest, SpecialVariablesNameTheDocumentsKind) {
    struct Case {
        int gruppe;
        bool ownAddress;
        const char* printed;
    };
    // The first case has the same name for group and print. The second tells them apart: plain
    // {VS.3} gives "Auftrag", the T form "Auftragsbestätigung", and the G form the plain name in
    // capitals. The trailing "A1" is the position.
    const Case cases[] = {
        {4, false, "Art=[Rechnung] Druck=[Rechnung] Groß=[RECHNUNG] Adr=[0]A1"},
        {2, true, "Art=[Auftrag] Druck=[Auftragsbestätigung] Groß=[AUFTRAG] Adr=[1]A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gruppe);
        invoice(1, c.gruppe);
        // The row in TBelegAdressen is what turns {VS.35} from 0 to 1; the address lines in the
        // document itself do not count for it.
        if (c.ownAddress)
            vx::test::addPlain(
                *dm->TBelegAdressen,
                {{"BelegGruppeID", c.gruppe}, {"BelegID", 4711}, {"Zeile1", "Anders"}});
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Laser"}; };
        s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
        printing.emplace(*dm, std::move(s));
        // The form to change depends on the group, since PrintBeleg chooses it by the document's
        // kind.
        headForm(*dm->TFormulare, c.gruppe == 4 ? "Rechnung" : "Auftrag",
                 QStringLiteral("Art=[{VS.3}] Druck=[{VS.3,T}] Groß=[{VS.3,G}] Adr=[{VS.35}]"));
        ASSERT_TRUE(printing->PrintBeleg(1));
        EXPECT_EQ(printedTexts(device()).join(QString()).toStdString(), c.printed);
    }
}

// The special variables the program serves from its own tables: the client's stock-taking date,
// the first component of the article the article table stands on, and the dunning text of the
// address the address table stands on, each empty where there is none; and whether the labels
// stand for lots.
TEST_F(DocumentPrintingTest, SpecialVariablesReadTheClientTheArticleAndTheAddress) {
    // The article whose key begins with S, "SATZ", gets type 5 and the other two type 2. Only
    // "SATZ" has a component, added below.
    for (const char* ida : {"SATZ", "TEIL", "EINZEL"})
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida}, {"ArtikelTyp", ida[0] == 'S' ? 5 : 2}});
    vx::test::addPlain(*dm->TBaugruppen,
                       {{"ArtikelIDa", "SATZ"}, {"Position", 1}, {"UnterArtikelIDa", "TEIL"}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000},
                                        {"Name1", "Muster GmbH"},
                                        {"MahnungsTextDruck", 1},
                                        {"MahnungsText", "Bitte beachten"}});
    // This address has a dunning text but not the mark for printing it, so its text must not
    // appear.
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Ohne"}, {"MahnungsText", "Nein"}});
    for (Table* t : {dm->TArtikel, dm->TArtikelLink, dm->TBaugruppen, dm->TAdressen}) {
        if (!t->isOpen())
            t->open();
        t->refresh();
    }
    struct Case {
        QDate stockTaking;
        const char* article;
        int address;
        bool lotLabels;
        const char* printed;
    };
    // The invoice names address 1000 in both cases. That the second prints no dunning text shows
    // that the position of the address table counts and not the document's address. The date is
    // asked for by number and by name, and both must agree.
    const Case cases[] = {
        {QDate(2026, 3, 31), "SATZ", 1000, true,
         "I=[31.03.2026|31.03.2026] K=[TEIL] M=[Bitte beachten] L=[1]"},
        {QDate(), "EINZEL", 1001, false, "I=[|] K=[] M=[] L=[0]"},
    };
    invoice(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.article);
        // The date is taken from the client data held in memory, so setting it here is enough and
        // no table is posted.
        dm->Mandant.InventurDatum = c.stockTaking;
        // Placed after invoice() and directly before the print, since the expected values depend
        // on where these two tables stand.
        ASSERT_TRUE(dm->TArtikel->locate("IDa", {QString::fromLatin1(c.article)}));
        ASSERT_TRUE(dm->TAdressen->locate("ID", {c.address}));
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Laser"}; };
        s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
        printing.emplace(*dm, std::move(s));
        // Set on the new engine; done before emplace, it would be lost with the old one.
        printing->engine().LotLabels = c.lotLabels;
        headForm(
            *dm->TFormulare, "Rechnung",
            QStringLiteral("I=[{VS.-1}|{VS.INVENTURDATUM}] K=[{VS.60}] M=[{VS.36}] L=[{VS.37}]"));
        ASSERT_TRUE(printing->PrintBeleg(1));
        EXPECT_EQ(printedTexts(device()).join(QString()).toStdString(),
                  std::string(c.printed) + "A1");
    }
}

// The payment term as the document's kind reads it: an offer its name, an invoice its print text
// with the dates, amounts and the customer's bank filled in, a credit note its own text, a
// delivery note nothing; the discount date and amount with the program's own values, and sums
// with the decimals of the client's currency.
TEST_F(DocumentPrintingTest, ThePaymentTermPrintsAsTheDocumentsKindReadsIt) {
    // With five days added for the value date, this term counts from 6 April: ten days lead to
    // 16.04.2026 and thirty to 06.05.2026. The discount of 2 per cent on 20.00 leaves 19.60.
    vx::test::addPlain(*dm->TZahlungsbedingungen,
                       {{"IDa", "SK"},
                        {"Bezeichnung", "2 % Skonto"},
                        {"SkontoProzent", 2.0},
                        {"SkontoTage", 10},
                        {"NettoTage", 30},
                        {"Drucktext",
                         "Bis #SKONTODATUM #SKONTOBETRAG #WAEHRUNG, bis "
                         "#NETTODATUM netto. #BANKNAME #KONTO"},
                        {"DrucktextGutschrift", "Gutschrift über #NETTOBETRAG"}});
    // Has no print text, so an invoice has to fall back on the name "30 netto". It also grants no
    // discount, so the full 20,00 is shown with the document date.
    vx::test::addPlain(*dm->TZahlungsbedingungen,
                       {{"IDa", "N30"}, {"Bezeichnung", "30 netto"}, {"NettoTage", 30}});
    dm->TZahlungsbedingungen->refresh();
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"Name1", "Muster GmbH"}});
    vx::test::addPlain(
        *dm->TBankverbindungen,
        {{"ID", 7}, {"AdresseID", 1000}, {"Bank", "Musterbank"}, {"KontoNr", "4711"}});
    for (Table* t : {dm->TAdressen, dm->TBankverbindungen}) {
        if (!t->isOpen())
            t->open();
        t->refresh();
    }
    struct Case {
        int gruppe;
        int art;
        const char* form;
        const char* term;
        const char* printed;
    };
    // In the invoice lines the text counts the five extra days, while the separate variables do
    // not: 1 April plus ten days is 11.04.2026, plus thirty 01.05.2026. The amount is that of the
    // one position, 2 x 10.00, and not the stored total of 119.00. For the offer, credit note and
    // delivery note the three variables stay empty, which leaves the two blanks between the
    // slashes.
    const Case cases[] = {
        {4, 4, "Rechnung", "SK",
         "T:Bis 16.04.2026 19,60 €, bis 06.05.2026 netto. Musterbank 4711:"
         "/11.04.2026 19,60 01.05.2026/A1"},
        {4, 4, "Rechnung", "N30", "T:30 netto:/01.04.2026 20,00 01.05.2026/A1"},
        {1, 1, "Angebot", "SK", "T:2 % Skonto:/  /A1"},
        {5, 7, "Gutschrift", "SK", "T:Gutschrift über 20,00:/  /A1"},
        {3, 3, "Lieferung", "SK", "T::/  /A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.term);
        // One document of each group, its term changed from case to case.
        if (!dm->TBelege->locate("GruppeID;ID", {c.gruppe, 4711}))
            invoice(1, c.gruppe);
        Table& b = *dm->TBelege;
        b.edit();
        // Kind and group are set apart, as the credit note case needs group 5 with kind 7 to reach
        // its form.
        b.fieldByName("ArtID").setValue(c.art);
        b.fieldByName("ZahlungsbedingungIDa").setValue(QString::fromLatin1(c.term));
        b.fieldByName("ValutaTage").setValue(5);
        b.fieldByName("WaehrungIDa").setValue(QStringLiteral("€"));
        b.post();
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Laser"}; };
        s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
        printing.emplace(*dm, std::move(s));
        headForm(*dm->TFormulare, c.form,
                 QStringLiteral("T:{VS.21,150}:\n/{VS.22} {VS.23} {VS.24}/"));
        ASSERT_TRUE(printing->PrintBeleg(1));
        EXPECT_EQ(printedTexts(device()).join(QString()).toStdString(), c.printed);
    }
    // A run's sums in client format have the decimals of the client's currency.
    dm->Mandant.NachKommaWaehrung = 3;
    // The last case left the cursor on the delivery note, so the invoice is located again.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 4711}));
    headForm(*dm->TFormulare, "Rechnung", QStringLiteral("Summe {VS.34}"));
    DeviceSources s = programDeviceSources(*dm);
    s.installed = [] { return QStringList{"Laser"}; };
    s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
    printing.emplace(*dm, std::move(s));
    ASSERT_TRUE(printing->PrintBeleg(1));
    // The sum stands in the head and is still zero there; what matters is the three places after
    // the comma.
    EXPECT_EQ(printedTexts(device()).join(QString()).toStdString(), "Summe 0,000A1");
}

// An element of an assembly prints in the form's assembly area while the settings put
// assemblies into documents; otherwise as a position of its own.
TEST_F(DocumentPrintingTest, AnAssemblysElementPrintsInItsAreaWhileAssembliesAreOn) {
    invoice(1);
    // ID2 makes this row an element below another position; the first position has no such value.
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                               {"BelegID", 4711},
                                               {"ID", 2},
                                               {"ID2", 1},
                                               {"ArtikelTyp", 2},
                                               {"ArtikelIDa", "A2"},
                                               {"Menge", 1.0}});
    dm->TBelegPositionen->refresh();
    std::unique_ptr<Table> f = ownCursor(*dm->TFormulare);
    ASSERT_TRUE(f->locate("IDa", {QStringLiteral("Rechnung")}));
    f->edit();
    // The letters P and E show which area printed a position, whatever the article is.
    f->fieldByName(QStringLiteral("Formular"))
        .setValue(QStringList{"K", "{W  Kopf Folgeseite  ===}", "{W  Positionen  ===}",
                              "P {V31.ArtikelIDa}", "{W  Baugruppenpositionen  ===}",
                              "E {V31.ArtikelIDa}", "{W  Fuß Übertrag  ===}",
                              "{W  Fuß letzte Seite  ===}"}
                      .join(u'\n'));
    f->post();
    dm->TFormulare->refresh();
    // With the setting 0 the element A2 is printed by the position area, "P A2"; with 2 it goes to
    // the assembly area, "E A2". The position A1 is the same in both.
    for (auto [baugruppe, printed] : {std::pair{0, "K|P |A1|P |A2"}, {2, "K|P |A1|E |A2"}}) {
        SCOPED_TRACE(baugruppe);
        // The setting is changed before the engine is built, so it applies to the whole run.
        ini->Belege.Baugruppe = baugruppe;
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 4711}));
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Laser"}; };
        s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
        printing.emplace(*dm, std::move(s));
        ASSERT_TRUE(printing->PrintBeleg(1));
        EXPECT_EQ(printedTexts(device()).join(u'|').toStdString(), printed);
    }
}

// Each entry of the definition prints with its own print texts, and an entry that asks for the
// other orientation turns its page.
TEST_F(DocumentPrintingTest, EachEntryPrintsItsTextsAndMayTurnThePage) {
    invoice(1);
    definition(*dm, {"1;0;0", "1;0;0"});
    Table& entries = *dm->TDruckPositionen;
    entries.refresh();
    // The entries are alike except for these two fields, so each difference between the jobs goes
    // back to its own entry.
    for (auto [position, text, turned] : {std::tuple{1, "Original", false}, {2, "Kopie", true}}) {
        ASSERT_TRUE(entries.locate("DruckIDa;Position", {QStringLiteral("RE"), position}));
        entries.edit();
        entries.fieldByName("Drucktext1").setValue(QString::fromLatin1(text));
        entries.fieldByName("AndereAusrichtung").setValue(turned);
        entries.post();
    }
    // The data module's cursor stays on the first entry while both print.
    ASSERT_TRUE(entries.locate("DruckIDa;Position", {QStringLiteral("RE"), 1}));
    Table& mandant = *dm->TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
    mandant.edit();
    mandant.fieldByName("Druck4").setValue(QStringLiteral("RE"));
    mandant.post();
    DocumentPrinting& p = recording();
    // The head is reduced to {VS.51}, which prints the first text of the entry, so a job shows
    // directly which entry it came from.
    headForm(*dm->TFormulare, "Rechnung", QStringLiteral("{VS.51}"));
    BelegDruck druck(*dm, p);
    Ausgabe a(*dm, druck);
    EXPECT_TRUE(a.ausgabe.BelegDrucken(0, true));
    const auto& jobs = device().printed();
    ASSERT_EQ(jobs.size(), 2u);
    // texts() takes the job first and the page second, both counted from zero.
    EXPECT_EQ(device().texts(0, 0).join(QString()).toStdString(), "OriginalA1");
    EXPECT_EQ(device().texts(1, 0).join(QString()).toStdString(), "KopieA1");
    // The page turns for the second entry alone; the first keeps the form's orientation.
    EXPECT_FALSE(jobs.at(0).landscape);
    EXPECT_TRUE(jobs.at(1).landscape);
}

// A fax run leaves nothing of its number behind: the print after it shows no fax number.
TEST_F(DocumentPrintingTest, AFaxRunThenAPlainRunLeavesTheFaxNumberEmpty) {
    Table& benutzer = *dm->TBenutzer;
    ASSERT_TRUE(benutzer.locate("ID", {1}));
    benutzer.edit();
    // Slot 9 is the fax slot and needs a queue of its own, so that its jobs can be told from those
    // on slot 1.
    benutzer.fieldByName("Drucker9").setValue(QStringLiteral("Fax"));
    benutzer.post();
    invoice(1);
    // The engine owns the devices; the pointers are noted as the queues are opened and stay valid
    // as long as `printing` is not replaced.
    std::vector<RecordingDevice*> devices;
    DeviceSources s = programDeviceSources(*dm);
    s.installed = [] { return QStringList{"Laser", "Fax"}; };
    s.open = [&devices](const QString& name) {
        auto d = std::make_unique<RecordingDevice>(name);
        devices.push_back(d.get());
        return d;
    };
    // Answers the question for the number at once, so that the direct print on slot 9 runs without
    // a dialog. The clipboard is replaced for the same reason and reports success.
    s.faxPrompt = [] { return std::optional<FaxAnswer>(FaxAnswer{"0221 123456", true}); };
    s.clipboard = [](const QString&) { return true; };
    printing.emplace(*dm, std::move(s));
    headForm(*dm->TFormulare, "Rechnung", QStringLiteral("Fax=[{VS.38}]"));
    // The texts of each job.
    const auto jobs = [&devices] {
        // One string per job, sorted, because the devices are listed in the order they were opened
        // and not by name. The comparison then does not depend on how fax and print alternate.
        std::vector<std::string> out;
        for (RecordingDevice* d : devices)
            for (std::size_t job = 0; job < d->printed().size(); ++job)
                out.push_back(d->name().toStdString() + ": " +
                              d->texts(job, 0).join(QString()).toStdString());
        std::sort(out.begin(), out.end());
        return out;
    };
    // A fax the output hands its number to, then a print.
    EngineState& e = printing->engine();
    // Sets the engine as the output does before a fax: mode, number and the mark that the number
    // is known, so that it need not be asked for.
    e.Ausgabe = AusgabeModus::Fax;
    e.FaxNummer = QStringLiteral("0221 123456");
    e.FaxNummerBekannt = true;
    ASSERT_TRUE(printing->PrintBeleg(9));
    ASSERT_TRUE(printing->PrintBeleg(1));
    // A direct print on the fax slot asks for the number, then a print.
    ASSERT_TRUE(printing->PrintBeleg(9));
    ASSERT_TRUE(printing->PrintBeleg(1));
    // Both fax jobs carry the number, the one handed over and the one asked for, and both prints
    // after them show an empty field.
    EXPECT_EQ(jobs(),
              (std::vector<std::string>{"Fax: Fax=[0221 123456]A1", "Fax: Fax=[0221 123456]A1",
                                        "Laser: Fax=[]A1", "Laser: Fax=[]A1"}));
    // The state is checked as well as the paper, since a number left in the engine would turn up
    // in a later run.
    EXPECT_FALSE(e.FaxNummerBekannt);
    EXPECT_TRUE(e.FaxNummer.isEmpty());
}

// A text variable with "#" prints as HTML, as a web shop's text file wants it.
TEST_F(DocumentPrintingTest, ATextVariableWithHashPrintsAsHtml) {
    invoice(1);
    DeviceSources s = programDeviceSources(*dm);
    s.installed = [] { return QStringList{"Laser"}; };
    s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
    printing.emplace(*dm, std::move(s));
    // The assignment in front prints nothing itself. The same value is then printed twice, once
    // with "#" and once without, so the umlauts and the ampersand are seen both encoded and plain.
    headForm(*dm->TFormulare, "Rechnung",
             QStringLiteral("{Vs.1='Müller & Söhne'}[{Vs.1,#}] [{Vs.1}]"));
    ASSERT_TRUE(printing->PrintBeleg(1));
    EXPECT_EQ(printedTexts(device()).join(QString()).toStdString(),
              "[M&uuml;ller &amp; S&ouml;hne] [Müller & Söhne]A1");
}

// A DirectPrint form asks the printer's driver first: one that takes no raw lines is named at
// the start, before any line; one that does gets the lines as they stand.
TEST_F(DocumentPrintingTest, ADirectPrintFormNeedsADriverThatTakesRawLines) {
    addresses(1);
    for (const bool raw : {false, true}) {
        SCOPED_TRACE(raw);
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Laser"}; };
        // The flag is captured by value and applied when the queue is opened, so each engine meets
        // a printer of the wanted kind.
        s.open = [raw](const QString& name) {
            auto d = std::make_unique<RecordingDevice>(name);
            d->setSupportsRaw(raw);
            return d;
        };
        printing.emplace(*dm, std::move(s));
        // The forms stay in the table, so the two turns use different keys.
        const auto list = sortForm(*dm->TFormulare, raw ? "ROH2" : "ROH1", 3, 10,
                                   {"{W}", "{W}", "{V10.Name1}", "{W}", "{W}"});
        // sortForm writes 0 into this field, so raw printing is switched on here.
        list->edit();
        list->fieldByName(QStringLiteral("DirectPrint")).setValue(1);
        list->post();
        if (!raw)
            dialogs.expect(
                vx::ui::MessageKind::Error,
                QStringLiteral("Der gewählte Druckertreiber unterstützt kein DirectPrint!"));
        // The print succeeds exactly when the driver accepts raw lines, which is why the flag
        // itself is the expected result.
        EXPECT_EQ(printing->PrintListe(*list, 10, 1), raw);
        EXPECT_EQ(dialogs.pending(), 0);
        // The job is read in this case alone: its content is in the raw data and not in the text
        // items that the other tests look at.
        if (raw) {
            ASSERT_EQ(device().printed().size(), 1u);
            EXPECT_TRUE(device().printed()[0].raw.contains("Kunde 1"));
        }
    }
}
