#pragma once

#include "platform/print/RecordingDevice.h"
#include "printforms/language/FormInterpreter.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <stdexcept>

namespace vx::test {

using namespace vx::printforms;

// Values by reference; a name that is not set is an empty field.
class FakeValues final : public ValueResolver {
public:
    ResolvedValue resolve(FormState&, const QString& reference, bool, bool probe) override {
        // Counts the reads made as a probe, so that a test can prove a value was looked up without
        // effects.
        probes += probe ? 1 : 0;
        ResolvedValue v;
        v.isField = true;
        v.text = values.value(reference);
        v.fieldText = v.text;
        v.empty = v.text.isEmpty();
        return v;
    }
    void locate(FormState&, const QString& reference) override { located << reference; }
    QMap<QString, QString> values;
    QStringList located;
    int probes = 0;
};

// "ja" is true, "nein" false, "boom" throws; any other text is true this many more times.
class FakeConditions final : public ConditionEvaluator {
public:
    bool evaluate(FormState&, const QString& condition, bool) override {
        if (condition == u"boom")
            throw std::runtime_error("kaputt");
        if (condition == u"ja")
            return true;
        if (condition == u"nein")
            return false;
        // The count drops with each evaluation, also the one that yields false: 3 gives true three
        // times, then false, and leaves -1. A text that was never set starts at 0 and is false at
        // once, so a counter must be set again before a second run.
        int& left = remaining[condition];
        return left-- > 0;
    }
    QMap<QString, int> remaining;
};

class FakeModules final : public TextModuleStore {
public:
    bool open() override { return true; }
    std::optional<TextModule> module(const QString& name) override {
        if (!modules.contains(name))
            return std::nullopt;
        // The second value is the multilingual flag; it is true unless the name stands in
        // singleLanguage.
        return TextModule{modules.value(name), !singleLanguage.contains(name)};
    }
    std::optional<QString> translation(const QString& name, const QString& language) override {
        const QString key = name + u'/' + language;
        if (!translations.contains(key))
            return std::nullopt;
        return translations.value(key);
    }
    QString ownLanguage() override { return QStringLiteral("D"); }
    QMap<QString, QString> modules;
    // Modules whose "Multilingual" value is 0; translations by name + "/" + language.
    QSet<QString> singleLanguage;
    QMap<QString, QString> translations;
};

// Each table number has this many records; the values port sees the record number.
class FakeTables final : public TableBinder {
public:
    bool bind(FormState&, int slot, int table) override {
        bound[slot] = table;
        // Position 0 means bound but not yet on a record; first() moves to 1, since records count
        // from 1.
        position[slot] = 0;
        return true;
    }
    bool first(int slot) override {
        position[slot] = 1;
        return records.value(bound[slot]) > 0;
    }
    // Steps first and compares afterwards: with 3 records the calls after first() reach 2 and 3,
    // and the next one reaches 4 and returns false. A table number without an entry has 0 records.
    bool next(int slot) override { return ++position[slot] <= records.value(bound[slot]); }
    void last(int slot) override { position[slot] = records.value(bound[slot]); }
    void locateRelated(FormState&, int slot, int) override {
        // Puts the record number under "Nr", which lets {VNr} print a different text for each
        // record.
        if (values)
            values->values[QStringLiteral("Nr")] = QString::number(position[slot]);
    }
    void reportDefinition(FormState&, const QString&) override {}
    bool createSortTable(FormState&) override { return true; }
    bool sortFirst() override {
        sortAt = 0;
        return !sorted.isEmpty();
    }
    bool sortNext() override { return ++sortAt < sorted.size(); }
    // Needs sortAt within the list, so call it only after sortFirst() or sortNext() returned true.
    QString sortKey() override { return sorted.at(sortAt); }
    bool locateSorted(FormState&) override {
        if (values)
            values->values[QStringLiteral("Key")] = sorted.at(sortAt);
        // The key "weg" plays a record that can no longer be found; "Key" is set all the same.
        return sorted.at(sortAt) != u"weg";
    }
    void closeSortTable() override { sorted.clear(); }
    QStringList sorted;
    int sortAt = 0;
    QMap<int, int> records;
    QMap<int, int> bound;
    QMap<int, int> position;
    FakeValues* values = nullptr;
};

// "X<mm>" and "x<mm>" from the left margin, "Y<mm>" from the top margin.
class FakeText final : public TextLayer {
public:
    int tabPosition(FormState& s, const QString& c) override { return xPosition(s, c); }
    int xPosition(FormState& s, const QString& c) override {
        // At 254 dpi one millimetre is 10 dots: with a left margin of 50, "X50" gives 50 + 500 =
        // 550. Text that is no number counts as 0 and lands on the margin.
        return s.engine.LeftMargin + c.mid(1).toInt() * 10;
    }
    int yPosition(FormState& s, const QString& c) override {
        return s.engine.TopMargin + c.mid(1).toInt() * 10;
    }
    void flowText(FormState&, int width, const QString& text) override {
        flowed << QStringLiteral("%1:%2").arg(width).arg(text);
    }
    QStringList flowed;
};

class FakeOutput final : public OutputHandOver {
public:
    explicit FakeOutput(print::PrintDevice& d) : device(d) {}
    bool pageFeed(FormState& s) override {
        // Notes the slot as it stands at the moment of the feed, so the caller may clear it only
        // afterwards.
        feeds << s.engine.PendingPrinterSlot;
        device.newPage();
        return true;
    }
    void writeText(FormState&, const QString& text) override { line += text; }
    void endTextLine(FormState&) override {
        lines << line;
        line.clear();
    }
    print::PrintDevice& device;
    QList<int> feeds;
    QStringList lines;
    QString line;
};

// A form run on the recording device at 254 dpi: margins of 10 mm (5 mm inside the strips),
// line height 40 dots (ascent 30, descent 10, spacing 1), 10 dots a character.
class FormFixture : public ::testing::Test {
protected:
    FormFixture() : state(engine, run, device), output(device), in(state) {
        // The ports hold addresses of members of this fixture, which live as long as the
        // interpreter that uses them. The fourth port stays null, so forms run here must not need
        // it.
        state.ports = FormPorts{&values, &conditions, &text, nullptr, &modules, &tables, &output};
        tables.values = &values;
        state.form.typ = 3;
        state.form.lineSpacing = 1;
        state.form.randOben = state.form.randUnten = 10;
        state.form.randLinks = state.form.randRechts = 10;
        device.start(QStringLiteral("Test"), false);
    }

    // Prepares a form without printing it. The type and margins must be set before this call, the
    // cursor and the output state after it, because the run is reset and the geometry computed
    // here.
    void load(const QStringList& lines) {
        // Takes back what an earlier form of the same test drew, which lets a test load case after
        // case on one device.
        device.rollBack(print::JobMark{1, 0, 0});
        if (device.pages().empty())
            device.newPage();
        state.form.formText = lines.join(u'\n');
        state.formLines = lines;
        // The order matters: the reset comes first, then the geometry from the form's margins,
        // then the split of the lines into areas.
        in.areas().ResetFormularRun(true);
        in.page().setUpGeometry();
        in.areas().SetBereiche();
    }

    // Runs the form's only area as the main flow.
    void runLines(const QStringList& lines) {
        load(lines);
        // Lines behind a {W} are not reached by this; a form with several areas needs a
        // PrintBereich() call for each.
        in.areas().PrintBereich(1);
    }

    // "page x,y text" for every text drawn, in order.
    QStringList model() const {
        QStringList out;
        const auto& pages = device.pages();
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const print::PageItem& item : pages[p].items)
                if (const auto* t = std::get_if<print::TextItem>(&item))
                    out << QStringLiteral("%1 %2,%3 %4")
                               .arg(p + 1)
                               .arg(t->baseline.x())
                               .arg(t->baseline.y())
                               .arg(t->text);
        return out;
    }
    // Gives the drawn texts of all pages in one list, without positions, for tests that care only
    // about what was printed and in which order.
    QStringList texts() const {
        QStringList out;
        for (const auto& page : device.pages())
            for (const print::PageItem& item : page.items)
                if (const auto* t = std::get_if<print::TextItem>(&item))
                    out << t->text;
        return out;
    }

    ScriptedDialogs dialogs;
    EngineState engine;
    RunState run;
    print::RecordingDevice device;
    FormState state;
    FakeValues values;
    FakeConditions conditions;
    FakeText text;
    FakeModules modules;
    FakeTables tables;
    FakeOutput output;
    FormInterpreter in;
};

}  // namespace vx::test
