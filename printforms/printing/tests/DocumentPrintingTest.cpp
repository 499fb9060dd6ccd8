#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/DefaultForms.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/tests/TableValues.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vx::printforms;
using vx::db::Table;
using vx::print::RecordingDevice;

namespace {

// The default invoice form over an invoice of the open client, on slot 8 and on a queue whose
// device records its pages.
class DocumentPrintingTest : public vx::test::ClientFixture {
protected:
    DocumentPrintingTest()
        : values({{2, dm->TMandanten},
                  {30, dm->TBelege},
                  {31, dm->TBelegPositionen},
                  {52, dm->TZahlungsbedingungen}}),
          documents(*dm) {
        documents.install();
        createDefaultForms(*dm->TFormulare);
        assignDefaultForms(*dm->TMandanten, *dm->TFormulare, dm->Mandant.ID);
        Table& benutzer = *dm->TBenutzer;
        benutzer.refresh();
        EXPECT_TRUE(benutzer.locate("ID", {1}));
        benutzer.edit();
        benutzer.fieldByName("Drucker1").setValue(QStringLiteral("Laser"));
        benutzer.post();
        Table& mandant = *dm->TMandanten;
        EXPECT_TRUE(mandant.locate("ID", {dm->Mandant.ID}));
        mandant.edit();
        for (auto [name, value] : {std::pair{"Name1", "Beispiel Handel KG"},
                                   {"Strasse", "Ringweg 5"},
                                   {"Plz", "54321"},
                                   {"Ort", "Beispielheim"}})
            mandant.fieldByName(QString::fromLatin1(name)).setValue(QString::fromUtf8(value));
        mandant.post();
        vx::test::addPlain(*dm->TZahlungsbedingungen,
                           {{"IDa", "14T"},
                            {"Bezeichnung", "14 Tage"},
                            {"Drucktext", "Zahlbar innerhalb von 14 Tagen\nohne Abzug."}});
        dm->TZahlungsbedingungen->refresh();
    }

    void invoice(int positions, int gruppe = 4) {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", 4711},
                                          {"ArtID", gruppe},
                                          {"Belegdatum", QDate(2026, 4, 1)},
                                          {"Zeile1", "Muster GmbH"},
                                          {"ZahlungsbedingungIDa", "14T"},
                                          {"Zeile2", "Hauptstraße 1"},
                                          {"Zeile3", "12345 Musterstadt"},
                                          {"BetragNetto", 100.0},
                                          {"MwStProzent1", 19.0},
                                          {"MwStBetrag1", 19.0},
                                          {"BetragBrutto", 119.0}});
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, 4711}));
        for (int i = 1; i <= positions; ++i) {
            const QString text = i == 2 ? QStringLiteral("Schraube M4\nverzinkt\nim Beutel")
                                        : QStringLiteral("Artikel %1").arg(i);
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                                       {"BelegID", 4711},
                                                       {"ID", i},
                                                       {"ArtikelTyp", 2},
                                                       {"ArtikelIDa", QStringLiteral("A%1").arg(i)},
                                                       {"Menge", 2.0},
                                                       {"EinzelPreis", 10.0},
                                                       {"Bezeichnung", text}});
        }
        dm->TBelegPositionen->refresh();
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, 4711}));
    }

    // A printing engine whose queues are recording devices.
    DocumentPrinting& recording() {
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Laser"}; };
        s.open = [](const QString& name) { return std::make_unique<RecordingDevice>(name); };
        printing.emplace(*dm, std::move(s));
        install();
        return *printing;
    }
    void install() {
        printing->ports().values = &values;
        printing->ports().text = &values;
        printing->setInterpreterBinding([this](FormInterpreter& in) { values.bind(in); });
    }
    RecordingDevice& device() {
        return static_cast<RecordingDevice&>(*printing->channel().device("Laser"));
    }
    // "page x,y text" of every text of the printed job.
    QStringList model() {
        QStringList out;
        const auto& pages = device().printed().at(0).pages;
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

    vx::test::TableValues values;
    vx::documents::DocumentModule documents;
    std::optional<DocumentPrinting> printing;
};

QStringList storedPage(const char* name) {
    QFile f(QStringLiteral(VX_PRINTING_DATA "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("missing ") + f.fileName()};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(DocumentPrintingTest, ASmallInvoiceRendersItsStoredPage) {
    invoice(3);
    DocumentPrinting& p = recording();
    ASSERT_TRUE(p.PrintBeleg(1));
    ASSERT_EQ(device().printed().size(), 1u);
    EXPECT_EQ(device().printed().at(0).pages.size(), 1u);
    EXPECT_EQ(model().join(u'\n').toStdString(),
              storedPage("Rechnung3.page").join(u'\n').toStdString());
}

TEST_F(DocumentPrintingTest, ALongInvoiceCarriesItsSubtotalToTheFollowingPage) {
    invoice(40);
    DocumentPrinting& p = recording();
    ASSERT_TRUE(p.PrintBeleg(1));
    ASSERT_EQ(device().printed().size(), 1u);
    ASSERT_GE(device().printed().at(0).pages.size(), 2u);
    const QStringList first = device().texts(0, 0);
    const QStringList second = device().texts(0, 1);
    ASSERT_GE(first.size(), 2);
    EXPECT_EQ(first.at(first.size() - 2), "Übertrag");
    // Every position whose line stands on the first page is carried.
    const int carried = int(first.filter(QRegularExpression("^A[0-9]+$")).size());
    ASSERT_GT(carried, 10);
    EXPECT_EQ(first.last(), QLocale(QLocale::German).toString(20.0 * carried, 'f', 2));
    ASSERT_GE(second.size(), 3);
    EXPECT_EQ(second.mid(0, 4), (QStringList{"Rechnung ", "4711", "Seite ", "2"}));
    EXPECT_TRUE(second.contains("Gesamt"));
    EXPECT_TRUE(device().texts(0, device().printed().at(0).pages.size() - 1).contains("119,00"));
}

TEST_F(DocumentPrintingTest, ADeliveryNoteShowsNoPrices) {
    invoice(3, 3);
    DocumentPrinting& p = recording();
    ASSERT_TRUE(p.PrintBeleg(1));
    const QStringList texts = device().texts(0, 0);
    EXPECT_TRUE(texts.contains("Lieferschein"));
    EXPECT_TRUE(texts.contains("Artikel 3"));
    for (const char* price : {"Einzelpreis", "10,00", "20,00", "119,00"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(price))) << price;
}

TEST_F(DocumentPrintingTest, ADocumentKindWithoutFormSaysSo) {
    invoice(1, 9);
    DocumentPrinting& p = recording();
    dialogs.expect(vx::ui::MessageKind::Error, "Für diese Belegart ist kein Formular hinterlegt!");
    EXPECT_FALSE(p.PrintBeleg(1));
}

#ifdef VX_PDFTOTEXT
TEST_F(DocumentPrintingTest, TheDefaultInvoiceOnTheEighthSlotIsAPdfWithItsTextsInOrder) {
    invoice(3);
    printing.emplace(*dm, programDeviceSources(*dm));
    install();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Rechnung.pdf");
    ASSERT_TRUE(printing->PrintBeleg(8, pdf));
    ASSERT_EQ(printing->channel().writtenPdf(), pdf);
    QProcess tool;
    tool.start(QStringLiteral(VX_PDFTOTEXT), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(-1));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    qsizetype at = 0;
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
    ASSERT_TRUE(printing->PrintBeleg(8, pdf));
    QProcess tool;
    tool.start(QStringLiteral(VX_PDFTOTEXT), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(-1));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    // The text comes out by columns: the left column's lines, then the prices.
    qsizetype at = 0;
    for (const char* expected : {"Beispiel Handel KG",
                                 "Ringweg 5, 54321 Beispielheim",
                                 "Muster GmbH",
                                 "Hauptstraße 1",
                                 "12345 Musterstadt",
                                 "Rechnung",
                                 "Nummer: 4711",
                                 "Datum: 01.04.2026",
                                 "A1",
                                 "Artikel 1",
                                 "A2",
                                 "Schraube M4",
                                 "verzinkt",
                                 "im Beutel",
                                 "A3",
                                 "Artikel 3",
                                 "Zahlbar innerhalb von 14 Tagen",
                                 "10,00",
                                 "20,00",
                                 "Netto",
                                 "MwSt. 19 %",
                                 "100,00",
                                 "19,00",
                                 "119,00"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(expected), at);
        ASSERT_GE(found, 0) << expected << "\n" << text.toStdString();
        at = found;
    }
}
#endif
