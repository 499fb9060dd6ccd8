/*
 * Runs a whole form with the real calculator, special variables and condition evaluator, and
 * compares the text that the recording device collected. The fixture puts its resolver and
 * evaluator into state.ports, through which the form run reaches them. Where VX_PDFTOTEXT is
 * defined, the recorded pages are also written as a PDF and their text is read back from it.
 */
#include "platform/print/PdfDevice.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/FormConditions.h"
#include "printforms/conditions/SpecialVariables.h"
#include "printforms/language/tests/FormFixture.h"
#include "testsupport/PdfText.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vx::test;

namespace {

// Just enough of the value references for the variables: "I.n", "s.n", "S.n" and their
// assignments "I.n=…", "s.n=…".
class VariableReferences final : public ValueResolver {
public:
    explicit VariableReferences(FormCalculator& c) : calc(c), specials(c) {}
    ResolvedValue resolve(FormState& s, const QString& reference, bool, bool probe) override {
        // For "I.1=+1" the dot is at 1 and the equals sign at 3, which leaves "1" as the number
        // and "+1" as the value. Without an equals sign the length -1 takes everything after the
        // dot.
        const qsizetype dot = reference.indexOf(u'.');
        const QString family = reference.left(dot);
        const qsizetype eq = reference.indexOf(u'=', dot);
        const int n = reference.mid(dot + 1, eq < 0 ? -1 : eq - dot - 1).toInt();
        // Run values have names such as "SEITE" as well as numbers, so the whole rest goes on and
        // n, which is 0 for a name, is not used.
        if (family == u"S")
            return specials.read(s, reference.mid(dot + 1), {}, probe);
        ResolvedValue v;
        v.special = true;
        // A probe must leave the variables alone; if it assigned too, "+1" could count twice for
        // one line. The result gets no text, so an assignment prints nothing itself.
        if (eq >= 0) {
            if (!probe && family == u"I")
                calc.AssignInteger(s, n, reference.mid(eq + 1));
            else if (!probe)
                calc.AssignString(s, n, reference.mid(eq + 1));
            return v;
        }
        if (family == u"I") {
            const qint32 value = calc.variables().integers[std::size_t(n)];
            v.text = QString::number(value);
            v.variable = value;
            v.number = value;
            // The code tells the kind of variable: I.1 gives -9 and s.1 gives -29, the same codes
            // the condition fixture uses.
            v.bufferIndex = n - 10;
        } else {
            v.text = calc.variables().strings[std::size_t(n)];
            v.variable = v.text;
            v.bufferIndex = n - 30;
        }
        v.formattedType = vx::db::FieldType::String;
        v.empty = v.text.isEmpty();
        return v;
    }
    void locate(FormState&, const QString&) override {}

    FormCalculator& calc;
    SpecialVariables specials;
};

class ConditionFormTest : public FormFixture {
protected:
    ConditionFormTest() : references(calc) {
        state.ports.values = &references;
        state.ports.conditions = &evaluator;
        // The PDF's own resolution, and characters about as wide as its font's.
        device.setMetrics({600, 600, QSize(4960, 7016), QMargins()});
        device.setFakeFont({50, 110, 30});
    }
    // The items of each baseline joined, in order.
    QStringList printedLines() const {
        // A new line starts when the baseline differs from that of the text item before. lastY
        // runs on over page ends, so neighbouring items of equal height on two pages would be
        // joined.
        QStringList out;
        int lastY = -1;
        for (const auto& page : device.pages())
            for (const vx::print::PageItem& item : page.items)
                if (const auto* t = std::get_if<vx::print::TextItem>(&item)) {
                    if (t->baseline.y() != lastY)
                        out << QString();
                    out.last() += t->text;
                    lastY = t->baseline.y();
                }
        return out;
    }

    // Must stay ahead of references, whose constructor binds to it and builds its SpecialVariables
    // from it.
    FormCalculator calc;
    VariableReferences references;
    FormConditions evaluator;
};

}  // namespace

// A form counts in a loop, decides with brackets and joins a text, and prints it as PDF.
TEST_F(ConditionFormTest, AFormWithALoopConditionsAndVariablesPrints) {
    // The loop runs while I.1 is below 3, so it prints with 1, 2 and 3. In the next block s.1 is
    // empty, but 3 > 2 settles the bracket and the part after "|" is left out. The last condition
    // fails on both sides: 3 is not in 0;1;2 and page 1 is not above 9.
    runLines({"{VI.1=0}{Vs.1=}", "[[{VI.1}<3", "Zeile {VI.1=+1}{VI.1} von Seite {VS.SEITE}", "]",
              "[{VI.1}=3 AND ({Vs.1}=x OR {VI.1}>2)", "Drei erreicht", "|", "Nie", "]",
              "[{VI.1}=0;1;2 OR {VS.SEITE}>9", "Falsch gezählt", "]",
              "{Vs.2='Summe: '+VI.1+' Zeilen'}{Vs.2}"});
    ASSERT_TRUE(engine.Running);
    const QStringList lines = {"Zeile 1 von Seite 1", "Zeile 2 von Seite 1", "Zeile 3 von Seite 1",
                               "Drei erreicht", "Summe: 3 Zeilen"};
    EXPECT_EQ(printedLines(), lines);
    // Exactly three increments; an extra one from a probe would show up here.
    EXPECT_EQ(calc.variables().integers[1], 3);

#ifdef VX_PDFTOTEXT
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Bedingungen.pdf");
    QString error;
    ASSERT_TRUE(vx::print::PdfDevice::writePdf(pdf, "Bedingungen", device.pages(), &error))
        << error.toStdString();
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
    // The recording metrics are not the PDF font's, so words of one line may overlap there.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\bZeile\\b"))), 3)
        << text.toStdString();
    for (const char* item : {"Drei", "erreicht", "Summe: 3 Zeilen", "Seite"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(item))) << item;
    EXPECT_FALSE(text.contains(QStringLiteral("Nie")));
    EXPECT_FALSE(text.contains(QStringLiteral("Falsch")));
#endif
}
