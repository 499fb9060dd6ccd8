/*
 * Prints the grid of body measures that the m command lays out from a file of character cells, and
 * checks positions, line ends and stops. Each test writes the layout file or leaves it out, loads
 * a form line and prints area 1. Values come from the fake resolver and names from massNames, both
 * keyed by the measure that a cell's character selects.
 */
#include "printforms/graphics/tests/GraphicsFixture.h"

#include <QFile>

namespace vx::test {
namespace {

// The measures of table 15: a field that is not set is null.
class MassValues final : public ValueResolver {
public:
    ResolvedValue resolve(FormState&, const QString& reference, bool, bool) override {
        ResolvedValue v;
        v.isField = true;
        // The null double stands for an empty field of the table, so a measure without a value can
        // be told from one that is 0.
        if (fields.contains(reference))
            v.fieldValue = fields.value(reference);
        else
            v.fieldValue = QVariant(QMetaType(QMetaType::Double));
        v.text = v.fieldValue.toString();
        return v;
    }
    void locate(FormState&, const QString&) override {}
    QMap<QString, QVariant> fields;
};

class Masse : public GraphicsFixture {
protected:
    Masse() { state.ports.values = &masse; }
    // A run that has referred to the measures table.
    void loadWithMeasures(const QStringList& lines) {
        load(lines);
        run.TableUsed[15] = true;
    }
    void writeLayout(const QByteArray& cells) {
        QFile f(folder.filePath(QStringLiteral("MasseDruck.pck")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cells);
    }
    // 128 cells in rows of 8 make 16 rows; a blank leaves its cell empty.
    QByteArray blankCells() const { return QByteArray(128, ' '); }
    MassValues masse;
};

TEST_F(Masse, ABlankGridGivesTwoLineEnds) {
    writeLayout(blankCells());
    loadWithMeasures({QStringLiteral("{m;20}")});
    const int start = engine.CursorY;
    in.areas().PrintBereich(1);
    EXPECT_TRUE(texts().isEmpty());
    // Two line ends from the grid, then the form line's own.
    EXPECT_EQ(engine.CursorY, start + 3 * state.page.lineHeight);
}

TEST_F(Masse, NamesAndValuesFillTheirCells) {
    QByteArray cells = blankCells();
    // The character codes count on from the blank, 32: '!' is 33 and gives measure 1, '#' is 35
    // and gives measure 3.
    cells[1] = '!';          // measure 1 in row 0, column 1
    cells[8 * 2 + 0] = '"';  // measure 2 in row 2, column 0: no value
    cells[8 * 2 + 3] = '#';  // measure 3 without a name
    writeLayout(cells);
    massNames[u'!'] = QStringLiteral("Brust");
    massNames[u'"'] = QStringLiteral("Taille");
    masse.fields[QStringLiteral("15.Mass1")] = 1234.0;
    masse.fields[QStringLiteral("15.Mass3")] = 56.4;
    loadWithMeasures({QStringLiteral("{mL;20;5}")});
    const int x = engine.CursorX, y = engine.CursorY, lh = state.page.lineHeight;
    in.areas().PrintBereich(1);
    // A cell is 20 mm wide with a 5 mm gap after it, at 10 dots a millimetre, so columns start 250
    // dots apart.
    const int column = 200 + 50;
    // A name starts at the left of its cell and the value ends at the cell's right edge on the
    // same line. "1.234" is 5 characters of 10 dots, so it starts at 200 - 50. 56.4 prints rounded
    // as "56".
    EXPECT_EQ(model(),
              (QStringList{
                  QStringLiteral("1 %1,%2 Brust").arg(x + column).arg(y),
                  QStringLiteral("1 %1,%2 1.234").arg(x + column + 200 - 50).arg(y),
                  QStringLiteral("1 %1,%2 Taille").arg(x).arg(y + 2 * lh),
                  QStringLiteral("1 %1,%2 56").arg(x + 3 * column + 200 - 20).arg(y + 2 * lh),
              }));
    // Rows 0 to 2 end their lines, then the grid and the form line.
    EXPECT_EQ(engine.CursorY, y + 5 * lh);
    EXPECT_EQ(engine.CursorX, engine.LeftMargin);
}

TEST_F(Masse, NothingWithoutTheMeasuresTable) {
    writeLayout(blankCells());
    // The layout file is there, but load alone does not mark table 15 as used, so just the form
    // line's own line end remains.
    load({QStringLiteral("{m;20}")});
    const int start = engine.CursorY;
    in.areas().PrintBereich(1);
    EXPECT_EQ(engine.CursorY, start + state.page.lineHeight);
}

TEST_F(Masse, AMissingOrShortLayoutStopsTheRun) {
    expectStop(QStringLiteral("Fehler beim Laden des Druckformates der Maße"));
    loadWithMeasures({QStringLiteral("{m;20}")});
    in.areas().PrintBereich(1);
    EXPECT_FALSE(engine.Running);
    writeLayout(QByteArray(100, ' '));
    expectStop(QStringLiteral("Fehler beim Drucken der Maße"));
    loadWithMeasures({QStringLiteral("{m;20}")});
    // The first stop left Running false, so it is set again for the second case to print at all.
    engine.Running = true;
    in.areas().PrintBereich(1);
    EXPECT_FALSE(engine.Running);
}

}  // namespace
}  // namespace vx::test
