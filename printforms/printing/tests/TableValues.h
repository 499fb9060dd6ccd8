/*
 * Gives form tests their values and their text placement without the program's own layers. The
 * interpreter passes in a reference; resolve() answers it from a special number, the variable R.1
 * or a table field, and a memo with a width is printed on the spot through the bound interpreter's
 * page. bind() must therefore come before such a memo or flowText. The tables are borrowed and
 * have to outlive this object.
 */
#pragma once

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/language/FormInterpreter.h"

#include <QLocale>
#include <QMap>

namespace vx::test {

using namespace vx::printforms;

// Just enough of table values and positions for the document forms: "30.Feld[,decimals]"
// from the tables by number, "S.6" the page, "S.8" the record counter, "S.18" the position number,
// one float variable "R.1" with "R.1=VR.1+V31.Feld", memos with a width as lines of flowing text.
class TableValues final : public ValueResolver, public TextLayer {
public:
    explicit TableValues(QMap<int, db::Table*> tables) : tables_(std::move(tables)) {}
    void bind(FormInterpreter& in) { in_ = &in; }

    ResolvedValue resolve(FormState& s, const QString& reference, bool lower, bool probe) override {
        ResolvedValue v;
        // "30.Preis,3" splits into the name "30.Preis" and the option "3".
        const QString name = reference.section(u',', 0, 0);
        const QString option = reference.section(u',', 1);
        if (name == u"S.6")
            return text(QString::number(s.page.pageNumber));
        if (name == u"S.8")
            return text(QString::number(s.engine.RecordCounter));
        if (name == u"S.18")
            return text(QString::number(s.run().PositionNumber));
        // The other special variables are the program's own.
        if (name.startsWith(u"S.") && s.ports.calculations)
            return s.ports.calculations->specials().read(s, name.mid(2), option, probe);
        // Adds and prints nothing. From "R.1=VR.1+V31.Feld" the part behind the plus is taken and
        // its V dropped, which leaves the field "31.Feld".
        if (reference.startsWith(u"R.1=")) {
            r1_ += field(reference.section(u'+', 1).mid(1))->asFloat();
            return v;
        }
        if (name == u"R.1")
            return text(money(r1_, option));
        const db::Field* f = field(name);
        if (!f || f->isNull())
            return v;
        if (f->dataType() == db::FieldType::Float) {
            // With `lower` set, a zero counts as empty instead of printing "0,00".
            if (lower && f->asFloat() == 0)
                return v;
            return text(money(f->asFloat(), option));
        }
        if (f->dataType() == db::FieldType::Memo && !option.isEmpty()) {
            // The memo is already on the page when this returns, so the result stays empty and the
            // caller has nothing left to print.
            flow(s, core::MmToDots(option.toDouble(), s.engine.DpiX), f->asString());
            return v;
        }
        return text(f->asString());
    }
    void locate(FormState&, const QString&) override {}

    int tabPosition(FormState& s, const QString& c) override { return xPosition(s, c); }
    int xPosition(FormState& s, const QString& c) override {
        // The first character is the command letter. An R behind it means right-aligned and is
        // removed before the number is read. The alignment is set on every call, so an earlier R
        // does not linger.
        QString mm = c.mid(1);
        s.out.alignment = mm.startsWith(u'R') ? Alignment::Right : Alignment::Left;
        if (mm.startsWith(u'R'))
            mm.remove(0, 1);
        // Positions count from the paper's edge, the cursor from the printable area, hence the
        // offset.
        return core::MmToDots(mm.toDouble(), s.engine.DpiX) - s.page.physOffsetX;
    }
    int yPosition(FormState& s, const QString& c) override {
        return core::MmToDots(c.mid(1).toDouble(), s.engine.DpiY) - s.page.physOffsetY;
    }
    void flowText(FormState& s, int width, const QString& text) override { flow(s, width, text); }

private:
    static ResolvedValue text(const QString& t) {
        ResolvedValue v;
        v.text = t;
        v.empty = t.isEmpty();
        v.isField = true;
        v.fieldText = t;
        v.fieldValue = t;
        return v;
    }
    static QString money(double value, const QString& option) {
        // Two decimals unless the option starts with a digit: 1234.5 gives "1.234,50".
        const int decimals = option.isEmpty() || !option.at(0).isDigit() ? 2 : option.toInt();
        return QLocale(QLocale::German).toString(value, 'f', decimals);
    }
    const db::Field* field(const QString& name) const {
        db::Table* t = tables_.value(name.section(u'.', 0, 0).toInt());
        // Null for an unknown table number, a closed table or an unknown field; resolve() turns
        // that into an empty value.
        return t && t->isOpen() ? t->findField(name.section(u'.', 1)) : nullptr;
    }
    // Each line at the flow's left, page changes and all.
    void flow(FormState& s, int, const QString& memo) {
        // The width is ignored: lines break only where the memo does. The left edge is kept
        // because the cursor has to return to it after each line end and possible page change.
        const int left = s.engine.CursorX;
        const QStringList lines = QString(memo).remove(u'\r').split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                in_->page().FormularLineEnd();
                in_->page().CheckNewPage();
                in_->page().setX(left);
            }
            s.out.text = lines.at(i);
            in_->page().PrintLine();
        }
        // Cleared so that the last line is not printed a second time by the caller.
        s.out.text.clear();
    }

    QMap<int, db::Table*> tables_;
    FormInterpreter* in_ = nullptr;
    double r1_ = 0;
};

}  // namespace vx::test
