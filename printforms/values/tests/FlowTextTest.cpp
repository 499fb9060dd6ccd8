/*
 * Tests flowing text on two levels: the line splitter alone with a simple measure, and whole areas
 * printed onto the recording device. For the splitter, a helper calls NextFlowLine until it gives
 * no more and carries the indent from one line to the next. The page tests first write the records
 * and the form lines, then reset the run, set up the page and its areas, mark the tables as used,
 * and print area 1. The drawn texts are then compared with a stored page or a short list.
 */
#include "platform/print/PdfDevice.h"
#include "printforms/values/FlowLines.h"
#include "printforms/values/tests/ValueFixture.h"
#include "testsupport/PdfText.h"

#include <QFile>
#include <QTemporaryDir>

namespace vx::test {
namespace {

// Ten dots a character, as the recording device measures.
FlowMeasure measure(QStringList* shown = nullptr) {
    FlowMeasure m;
    m.width = [](const QString& t) { return int(t.size()) * 10; };
    // Notices and fatal messages land in the same list, so a test can check either; without a list
    // they are dropped.
    m.inform = [shown](const QString& t) {
        if (shown)
            *shown << t;
    };
    m.fatal = [shown](const QString& message, const QString&) {
        if (shown)
            *shown << message;
        return false;
    };
    return m;
}

// "text|indent" per piece, "{cmd}" for commands, "+" after a piece that ends before one.
QStringList pieces(const QString& text, int width, QStringList* shown = nullptr) {
    // The cursor holds the unread rest of the text between calls, so one cursor must serve the
    // whole text.
    FlowCursor c;
    c.rest = text;
    FlowPiece p;
    QStringList out;
    int indent = 0;
    const FlowMeasure m = measure(shown);
    // The splitter gets the width left after the indent. The limit of 50 pieces ends the loop even
    // if the splitter never reaches the end of the text.
    while (out.size() < 50 && NextFlowLine(c, width - indent, p, m)) {
        if (p.isCommand) {
            out << u'{' + p.line + u'}';
            continue;
        }
        out << QStringLiteral("%1|%2%3").arg(p.line).arg(indent).arg(p.endsBeforeCommand ? "+"
                                                                                         : "");
        // A piece that stops before a command leaves its line open, so the indent stays as it is.
        // Otherwise a new paragraph starts at 0 and a wrapped line takes the indent of its piece:
        // "1. |" is three characters, so its next lines start at 30.
        if (!p.endsBeforeCommand)
            indent = c.newParagraph ? 0 : p.indent;
    }
    return out;
}

struct FlowCase {
    const char* text;
    int width;
    QStringList expect;
};

TEST(FlowLines, TheSplitterWrapsIndentsAndStopsBeforeCommands) {
    // A width of 100 holds ten characters, so "Ein kurzer" just fits. After "1. |" only 70 are
    // left, and "mit Text" with its 80 has to break. After "--" the indent is 20, and "und mehr"
    // fills the remaining 80 exactly.
    const FlowCase cases[] = {
        {"Ein kurzer Text", 100, {"Ein kurzer|0", "Text|0"}},
        {"Ein\rzwei", 100, {"Ein|0", "zwei|0"}},
        {"1. |Punkt mit Text", 100, {"1. Punkt|0", "mit|30", "Text|30"}},
        {"--Strich und mehr\rNeu", 100, {"-Strich|0", "und mehr|20", "Neu|0"}},
        {"Ein {B}fetter{b} Text", 100, {"Ein |0+", "{B}", "fetter|0+", "{b}", " Text|0"}},
        {"Donaudampfschiff", 60, {"Donau|0", "dampf|0", "schiff|0"}},
        {"Schraube-Mutter", 100, {"Schraube-|0", "Mutter|0"}},
    };
    for (const FlowCase& c : cases)
        EXPECT_EQ(pieces(QString::fromUtf8(c.text), c.width), c.expect) << c.text;
}

TEST(FlowLines, AnIndentWiderThanTheLineIsCutAndAnOpenBraceStops) {
    QStringList shown;
    // The part before the bar is 19 characters, 190 dots on a line of 100. It is wrapped like
    // plain text after the notice.
    EXPECT_EQ(pieces("Ein langer Vorspann|Text", 100, &shown).value(0), "Ein langer|0");
    EXPECT_EQ(shown, (QStringList{"Zu wenig Platz für linken Einzug!"}));
    shown.clear();
    // The text before the open brace still comes out, marked as standing before a command; then
    // the splitter ends.
    EXPECT_EQ(pieces("Text {B ohne Ende", 100, &shown), (QStringList{"Text |0+"}));
    EXPECT_EQ(shown.value(0), "Offene Funktion in Fließtext! Abschließende Klammer \"}\" fehlt");
}

class GoldenPageTest : public ValueFixture {};

QStringList storedPage(const char* name) {
    QFile f(QStringLiteral(VX_VALUES_DATA "/") + QString::fromLatin1(name));
    // A file that can't be opened gives a line with its name, so the comparison fails with the
    // reason in its output.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("missing ") + f.fileName()};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(GoldenPageTest, DocumentFieldsAMemoAndRightAndDecimalItemsRenderTheStoredPage) {
    db::Table& b = *dm->TBelege;
    b.edit();
    b.fieldByName("Auftragsnummer").setValue(815);
    b.fieldByName("Bemerkung")
        .setValue(QStringLiteral(
            "1. |Erster Punkt mit {B}fettem{b} Text, der am Ende der Zeile umbricht\r\n"
            "--Zweiter Punkt mit Strich"));
    b.post();
    const QStringList lines{
        "{B}Rechnung{b} {V30.ID}{X100}{V30.Belegdatum}",
        "{x3}{V31.ArtikelIDa}{XR150}{V31.Menge,2}{XD180}{V31.GesamtPreis,2}",
        "{X20}{V30.Bemerkung,60}",
        "Auftrag {V30.Auftragsnummer,6}{XD180}{V30.BetragBrutto}",
    };
    state.form.formText = lines.join(u'\n');
    state.formLines = lines;
    in.areas().ResetFormularRun(true);
    in.page().setUpGeometry();
    in.areas().SetBereiche();
    run.markUsed(31);
    run.markUsed(30);
    in.areas().PrintBereich(1);
    EXPECT_TRUE(engine.Running);
    QStringList page = model();
    // Bold pieces are marked with "*".
    qsizetype i = 0;
    // The index counts text items alone, over all pages, so model() must hold an entry for each of
    // them in the same order.
    for (const auto& p : device.pages())
        for (const auto& item : p.items)
            if (const auto* t = std::get_if<print::TextItem>(&item)) {
                if (t->font.bold())
                    page[i] += u'*';
                ++i;
            }
    EXPECT_EQ(page.join(u'\n').toStdString(), storedPage("Werte.page").join(u'\n').toStdString());

#ifdef VX_PDFTOTEXT
    // The same page through the PDF device.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Werte.pdf");
    QString error;
    ASSERT_TRUE(print::PdfDevice::writePdf(pdf, "Werte", device.pages(), &error))
        << error.toStdString();
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
    // These words cover the form's own text, record values and the wrapped memo. "000815" is order
    // number 815 filled to six digits.
    for (const char* word :
         {"Rechnung", "4711", "01.04.2026", "fettem", "umbricht", "-Zweiter", "000815", "119,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
#endif
}

TEST_F(GoldenPageTest, TheFirstSalutationMarkOfAMemoBecomesTheLettersSalutation) {
    // "#N" stands for the name of the address, here Müller. The key "H" set below picks this
    // salutation.
    addPlain(*dm->TAnreden, {{"IDa", "H"}, {"Briefanrede", "Sehr geehrter Herr #N,"}});
    dm->TAnreden->refresh();
    db::Table& a = *dm->TAdressen;
    a.edit();
    a.fieldByName("AnredeIDa").setValue(QStringLiteral("H"));
    a.post();
    db::Table& b = *dm->TBelege;
    b.edit();
    b.fieldByName("Bemerkung").setValue(QStringLiteral("#Briefanrede\r\nText #Briefanrede"));
    b.post();
    state.formLines = QStringList{"{V30.Bemerkung,100}"};
    in.areas().ResetFormularRun(true);
    in.page().setUpGeometry();
    in.areas().SetBereiche();
    run.markUsed(30);
    in.areas().PrintBereich(1);
    // Just the first mark is replaced; the second one stays in the text as written.
    EXPECT_EQ(pageTexts(), (QStringList{"Sehr geehrter Herr Müller,", "Text #Briefanrede"}));
    // A probe prints nothing.
    EXPECT_EQ(value("30.Bemerkung,100", false, true), "");
    // The probe must not draw either, so the count stays at the two lines printed before.
    EXPECT_EQ(pageTexts().size(), 2);
}

}  // namespace
}  // namespace vx::test
