/*
 * Binds a parsed filter to the fields of a table and applies it in two ways, as an SQL fragment
 * and directly on a record. The constructor passes the tree from parseFilter through Binder, which
 * looks up the fields and converts the values once into the form the database stores. After that
 * the tree is read-only: emit walks it for sql() and evaluate walks it for matches(). Both walks
 * must give the same answer for the same record, so a change to blanks, prefixes or text order in
 * one needs its counterpart in the other. Record values reach evaluate through filterStoredValue,
 * which shares the text conversions with Binder.
 */
#include "platform/db/Filter.h"

#include "platform/db/DbError.h"
#include "platform/db/FilterExpr.h"

#include <sqlite3.h>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace vx::db {

// One step of the bound tree. And, Or and Not use only `operands`; Compare uses the remaining
// members. Filter holds the root as a shared pointer to const, so copies of a Filter share one
// tree and nothing may change it after binding.
struct Filter::Node {
    FilterNode::Kind kind = FilterNode::Kind::Compare;
    std::vector<Node> operands;
    FilterField field;
    FilterOp op = FilterOp::Equal;
    QVariant value;  // stored form; null for blank
    // "begins with": `value` is unused; an empty prefix is met by every record.
    bool prefix = false;
    // The literal without its closing star: 'ab*' gives "ab".
    QString prefixText;
};

namespace {

// Zero-padded with the largest unit first, so that comparing the texts also orders them in time:
// "2024-02-09" sorts before "2024-10-01". SQL and compareStored both rely on this.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss.zzz");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// These types count an empty text as blank and compare by code point; emit and filterStoredValue
// branch on this as well.
bool isText(FieldType t) {
    return t == FieldType::String || t == FieldType::Memo;
}

bool isInteger(FieldType t) {
    return t == FieldType::Smallint || t == FieldType::Integer || t == FieldType::Word ||
           t == FieldType::AutoInc;
}

bool isFloat(FieldType t) {
    return t == FieldType::Float || t == FieldType::Currency || t == FieldType::BCD;
}

// Whole numbers are tried first and kept as qint64, so that long ones lose no digits. One too
// large for qint64 falls through and is read as a double.
std::optional<QVariant> readNumber(const QString& s) {
    static const QRegularExpression integer(QStringLiteral("^[-+]?\\d+$"));
    bool ok = false;
    if (integer.match(s).hasMatch()) {
        const qint64 v = s.toLongLong(&ok);
        if (ok)
            return QVariant(v);
    }
    // A comma makes it German (points then group thousands); otherwise the point is decimal.
    const double d = s.contains(u',') ? QLocale(QLocale::German).toDouble(s, &ok) : s.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // "1.234,5" gives 1234.5, but "1.234" has no comma and gives 1.234.
    return QVariant(d);
}

// Takes day.month.year or the ISO form. With today in the 2000s, "5.3.24" becomes 2024-03-05.
std::optional<QDate> readDate(const QString& s) {
    static const QRegularExpression german(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4}|\\d{2})$"));
    // Needed for stored values too: a record's date may arrive as text in kDateFormat and is read
    // back here.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    QDate d;
    if (const auto m = german.match(s); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.capturedLength(3) == 2)  // a two-digit year is put into today's century
            year += QDate::currentDate().year() / 100 * 100;
        d = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    } else if (const auto i = iso.match(s); i.hasMatch()) {
        d = QDate(i.captured(1).toInt(), i.captured(2).toInt(), i.captured(3).toInt());
    }
    // Catches both a text that fits neither pattern, as `d` starts out invalid, and a day that
    // does not exist, such as 31.2.2024.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> readTime(const QString& s) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,3}))?)?$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    // Digits after the seconds are a decimal fraction, hence the padding on the right: "9:30:05.5"
    // means 500 ms, not 5. Missing seconds are captured as an empty text, which toInt turns into
    // 0.
    const int ms = m.capturedLength(4) ? m.captured(4).leftJustified(3, u'0').toInt() : 0;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// Splits at the first blank or "T", which covers both "24.12.2024 9:30" and the stored form. A
// date alone means midnight; a time part that cannot be read rejects the whole text.
std::optional<QDateTime> readDateTime(const QString& s) {
    const QString t = s.trimmed();
    const qsizetype sep = t.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    const auto date = readDate(sep < 0 ? t : t.left(sep));
    if (!date)
        return std::nullopt;
    QTime time(0, 0);
    if (sep >= 0) {
        const auto tm = readTime(t.mid(sep + 1).trimmed());
        if (!tm)
            return std::nullopt;
        time = *tm;
    }
    return QDateTime(*date, time);
}

// The stored form of a text in the type of a non-text field; nullopt when it cannot be read.
// A blank text is a blank value.
std::optional<QVariant> storedFromText(FieldType type, const QString& raw) {
    const QString s = raw.trimmed();
    // A null QVariant inside the optional means blank, while nullopt means unreadable. Callers
    // must keep the two apart.
    if (s.isEmpty())
        return QVariant();
    if (isInteger(type) || isFloat(type)) {
        auto n = readNumber(s);
        // Float fields get a double even for "5". Integer fields keep whatever was read, so "1,5"
        // stays 1.5 and "f<1,5" still accepts 1.
        if (n && isFloat(type))
            return QVariant(n->toDouble());
        return n;
    }
    switch (type) {
        case FieldType::Boolean:
            // Yes/no values become the integers 1 and 0, the same form filterStoredValue gives a
            // bool.
            if (s == u"1" || !s.compare(u"wahr", Qt::CaseInsensitive) ||
                !s.compare(u"true", Qt::CaseInsensitive))
                return QVariant(qint64(1));
            if (s == u"0" || !s.compare(u"falsch", Qt::CaseInsensitive) ||
                !s.compare(u"false", Qt::CaseInsensitive))
                return QVariant(qint64(0));
            return std::nullopt;
        case FieldType::Date:
            if (const auto d = readDate(s))
                return QVariant(d->toString(kDateFormat));
            return std::nullopt;
        case FieldType::Time:
            if (const auto t = readTime(s))
                return QVariant(t->toString(kTimeFormat));
            return std::nullopt;
        case FieldType::DateTime:
            if (const auto dt = readDateTime(s))
                return QVariant(dt->toString(kDateTimeFormat));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The first text above every text that begins with `prefix`; empty when there is none.
QString prefixUpperBound(const QString& prefix) {
    // Raises the last code point by one: "ab" gives "ac", and every text beginning with "ab" lies
    // from "ab" up to but excluding "ac". U+10FFFF has no successor, so it is dropped and the code
    // point before it is raised instead.
    QList<uint> cps = prefix.toUcs4();
    while (!cps.isEmpty() && cps.last() >= 0x10FFFF)
        cps.removeLast();
    if (cps.isEmpty())
        return {};
    uint& last = cps.last();
    // Surrogates are not characters of their own, so the successor of U+D7FF is U+E000.
    last = last + 1 == 0xD800 ? 0xE000 : last + 1;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), cps.size());
}

// Compares by code point, the order SQLite's BINARY collation gives UTF-8 text.
int compareCodePoints(QStringView a, QStringView b) {
    // Works on UTF-16 units, where only the first difference matters. `fix` moves surrogates to
    // the top and shifts the units from 0xE000 down into the gap: U+FFFD becomes 0xF7FD, while
    // 0xD83D, the first unit of U+1F600, becomes 0xF83D and rightly sorts above it.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        ushort x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        // Surrogates stand for code points above every other UTF-16 unit.
        auto fix = [](ushort u) { return u >= 0xE000 ? u - 0x800 : u >= 0xD800 ? u + 0x2000 : u; };
        return fix(x) < fix(y) ? -1 : 1;
    }
    // One text begins with the other here, so the shorter one sorts first.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Expects two values that are not blank; evaluate settles blanks beforehand. Returns -1, 0 or 1
// for opHolds.
int compareStored(const QVariant& a, const QVariant& b) {
    const auto numeric = [](const QVariant& v) {
        const int id = v.metaType().id();
        return id == QMetaType::LongLong || id == QMetaType::Double;
    };
    if (numeric(a) && numeric(b)) {
        // Two integers are compared as such, because a double cannot tell neighbouring values
        // apart beyond 2^53. As soon as one side is a double, both are compared as doubles.
        if (a.metaType().id() == QMetaType::LongLong && b.metaType().id() == QMetaType::LongLong) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Dates and times arrive here as text in their fixed-width stored forms.
    return compareCodePoints(a.toString(), b.toString());
}

// `c` is the order of field value against filter value: negative when the field's value is the
// smaller one.
bool opHolds(FilterOp op, int c) {
    switch (op) {
        case FilterOp::Equal:
            return c == 0;
        case FilterOp::NotEqual:
            return c != 0;
        case FilterOp::Less:
            return c < 0;
        case FilterOp::Greater:
            return c > 0;
        case FilterOp::LessEqual:
            return c <= 0;
        case FilterOp::GreaterEqual:
            return c >= 0;
    }
    return false;
}

// emit uses this for the four ordering operators; equality is written there with IS and IS NOT.
const char* sqlOp(FilterOp op) {
    switch (op) {
        case FilterOp::Equal:
            return "=";
        case FilterOp::NotEqual:
            return "<>";
        case FilterOp::Less:
            return "<";
        case FilterOp::Greater:
            return ">";
        case FilterOp::LessEqual:
            return "<=";
        case FilterOp::GreaterEqual:
            return ">=";
    }
    return "=";
}

// Turns the parsed tree into Filter nodes and gathers the field names on the way. It keeps
// references to the text, the resolver and the name list, so all three must outlive it; the Filter
// constructor uses it as a temporary.
class Binder {
public:
    Binder(const QString& text, const FilterFieldResolver& resolve, QStringList& fields)
        : text_(text), resolve_(resolve), fields_(fields) {}

    // Copies the shape of the tree one to one. Only comparisons need a field and a value.
    Filter::Node bind(const FilterNode& n) {
        Filter::Node out;
        out.kind = n.kind;
        if (n.kind != FilterNode::Kind::Compare) {
            for (const FilterNode& o : n.operands)
                out.operands.push_back(bind(o));
            return out;
        }
        // Without a resolver every field counts as unknown.
        const std::optional<FilterField> f = resolve_ ? resolve_(n.field) : std::nullopt;
        if (!f)
            fail(QStringLiteral("unbekanntes Feld %1").arg(n.field));
        // Compares the proper name, not the spelling in the filter, so a field written in
        // different cases is listed once.
        if (!fields_.contains(f->name))
            fields_ << f->name;
        out.field = *f;
        out.op = n.op;
        convert(n, out);
        return out;
    }

private:
    [[noreturn]] void fail(const QString& what) const {
        throw DbError(ErrorCode::FilterSyntax,
                      QStringLiteral("Der Filter \"%1\" ist fehlerhaft: %2.").arg(text_, what));
    }

    [[noreturn]] void unsuitable(const FilterNode& n) const {
        fail(QStringLiteral("der Wert \"%1\" passt nicht zum Feld %2").arg(n.value.text, n.field));
    }

    // Fills `value`, or `prefix` and `prefixText`, from the literal. Leaving `value` null is how a
    // blank is expressed, which is why Null simply returns.
    void convert(const FilterNode& n, Filter::Node& out) const {
        const FieldType type = out.field.type;
        const FilterLiteral& v = n.value;
        switch (v.kind) {
            case FilterLiteral::Kind::Null:
                return;
            case FilterLiteral::Kind::Boolean:
                // The words wahr and falsch fit yes/no fields only. The digits 1 and 0 arrive as
                // numbers and are converted further down by storedFromText.
                if (type != FieldType::Boolean)
                    fail(QStringLiteral("Ja/Nein-Wert für das Feld %1").arg(n.field));
                out.value = QVariant(qint64(v.boolean ? 1 : 0));
                return;
            default:
                break;
        }
        // Null has already returned above, so a Blob field can be tested for blank but not
        // compared with a value.
        if (type == FieldType::Blob)
            unsuitable(n);
        // Text fields take the literal as written, whatever its kind: an unquoted 007 is compared
        // as "007", not as 7.
        if (isText(type)) {
            const bool mayPrefix = n.op == FilterOp::Equal || n.op == FilterOp::NotEqual;
            // The star counts only in a quoted literal with = or <>. With f<'ab*' it stays part of
            // the value. '*' alone gives the empty prefix.
            if (v.kind == FilterLiteral::Kind::Text && mayPrefix && v.text.endsWith(u'*')) {
                out.prefix = true;
                out.prefixText = v.text.chopped(1);
            } else if (!v.text.isEmpty()) {
                out.value = v.text;
            }
            return;
        }
        // Quoted literals take this path as well, so '24.12.2024' works on a date field and ''
        // becomes blank.
        const std::optional<QVariant> stored = storedFromText(type, v.text);
        if (!stored)
            unsuitable(n);
        out.value = *stored;
    }

    const QString& text_;
    const FilterFieldResolver& resolve_;
    QStringList& fields_;
};

// The in-memory counterpart of emit. And and Or stop at the first operand that decides the result,
// so later fields may not be asked for.
bool evaluate(const Filter::Node& n, const Filter::ValueOf& valueOf) {
    switch (n.kind) {
        case FilterNode::Kind::And:
            for (const Filter::Node& o : n.operands) {
                if (!evaluate(o, valueOf))
                    return false;
            }
            return true;
        case FilterNode::Kind::Or:
            for (const Filter::Node& o : n.operands) {
                if (evaluate(o, valueOf))
                    return true;
            }
            return false;
        case FilterNode::Kind::Not:
            return !evaluate(n.operands.front(), valueOf);
        case FilterNode::Kind::Compare:
            break;
    }
    // Brings the record's value into the same form as `n.value`, so that both sides can be
    // compared directly.
    const QVariant v = filterStoredValue(n.field.type, valueOf(n.field.name));
    const bool blank = v.isNull();
    if (n.prefix) {
        // A blank field begins with nothing but the empty prefix. It therefore fails f='ab*' and
        // passes f<>'ab*'.
        const bool begins =
            n.prefixText.isEmpty() || (!blank && v.toString().startsWith(n.prefixText));
        return n.op == FilterOp::Equal ? begins : !begins;
    }
    if (n.value.isNull() || blank) {
        // Blank sorts below every value and equals only blank.
        const int c = blank && n.value.isNull() ? 0 : blank ? -1 : 1;
        return opHolds(n.op, c);
    }
    return opHolds(n.op, compareStored(v, n.value));
}

// Doubles quotes inside the name, as SQL requires: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Every fragment yields 0 or 1, never NULL, so that NOT keeps its meaning on blank fields.
void emit(const Filter::Node& n, const QString& qualifier, QString& sql, QVariantList& params) {
    switch (n.kind) {
        case FilterNode::Kind::And:
        case FilterNode::Kind::Or: {
            const QString glue =
                n.kind == FilterNode::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            // SQLite nests a list of n terms n deep and refuses 1,000: long lists go in groups.
            constexpr size_t kGroup = 64;
            // With 65 operands the first 64 form one bracket and the last one another, joined by
            // the same operator. The result is unchanged, as AND and OR are associative.
            const bool grouped = n.operands.size() > kGroup;
            sql += u'(';
            for (size_t i = 0; i < n.operands.size(); ++i) {
                if (i)
                    sql += glue;
                if (grouped && i % kGroup == 0)
                    sql += u'(';
                emit(n.operands[i], qualifier, sql, params);
                // The last operand must close its group too, since that group is rarely full.
                if (grouped && (i % kGroup == kGroup - 1 || i + 1 == n.operands.size()))
                    sql += u')';
            }
            sql += u')';
            return;
        }
        case FilterNode::Kind::Not:
            sql += QStringLiteral("(NOT ");
            emit(n.operands.front(), qualifier, sql, params);
            sql += u')';
            return;
        case FilterNode::Kind::Compare:
            break;
    }
    const bool text = isText(n.field.type);
    const QString col = (qualifier.isEmpty() ? QString() : QString(qualifier + u'.')) +
                        quoteIdentifier(n.field.column);
    // An explicit collation overrides the one declared for the column. Without it, a column
    // declared NOCASE would match regardless of case and disagree with evaluate.
    const QString cmp = text ? QString(col + QStringLiteral(" COLLATE BINARY")) : col;
    const QString isBlank =
        text ? QString(u'(' + col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" = '')"))
             : QString(col + QStringLiteral(" IS NULL"));
    const QString notBlank = QStringLiteral("(NOT ") + isBlank + u')';

    // A range is used instead of LIKE, which by default ignores the case of ASCII letters and
    // gives "%" and "_" a special meaning. 'ab*' becomes: at least "ab" and below "ac".
    if (n.prefix) {
        if (n.prefixText.isEmpty()) {
            sql += n.op == FilterOp::Equal ? u'1' : u'0';
            return;
        }
        const QString upper = prefixUpperBound(n.prefixText);
        sql += n.op == FilterOp::Equal ? QStringLiteral("(") : QStringLiteral("(NOT (");
        // For a NULL column this test yields 0 and makes the whole AND 0, so the NOT around it
        // gives 1.
        sql += col + QStringLiteral(" IS NOT NULL AND ") + cmp + QStringLiteral(" >= ?");
        params << n.prefixText;
        // No upper bound exists when the prefix consists of U+10FFFF alone; the lower bound is
        // then sufficient.
        if (!upper.isEmpty()) {
            sql += QStringLiteral(" AND ") + cmp + QStringLiteral(" < ?");
            params << upper;
        }
        sql += n.op == FilterOp::Equal ? QStringLiteral(")") : QStringLiteral("))");
        return;
    }
    // Compares with blank, the lowest value: nothing is less, everything is greater or equal, and
    // less or equal means blank. No "?" is written here, so no parameter may be added either.
    if (n.value.isNull()) {
        switch (n.op) {
            case FilterOp::Equal:
            case FilterOp::LessEqual:
                sql += isBlank;
                return;
            case FilterOp::NotEqual:
            case FilterOp::Greater:
                sql += notBlank;
                return;
            case FilterOp::Less:
                sql += u'0';
                return;
            case FilterOp::GreaterEqual:
                sql += u'1';
                return;
        }
    }
    // Each branch below writes exactly one "?", which keeps the parameters in step with the text.
    params << n.value;
    switch (n.op) {
        case FilterOp::Equal:
            // With "=" a NULL column would yield NULL. IS yields 0 and IS NOT yields 1, so f<>5
            // accepts a blank field.
            sql += cmp + QStringLiteral(" IS ?");
            return;
        case FilterOp::NotEqual:
            sql += cmp + QStringLiteral(" IS NOT ?");
            return;
        case FilterOp::Less:
        case FilterOp::LessEqual:
            // NULL has to be let in explicitly because it sorts below every value. An empty text
            // needs no such test, as it already compares below any other text.
            sql += u'(' + col + QStringLiteral(" IS NULL OR ") + cmp + u' ' +
                   QLatin1StringView(sqlOp(n.op)) + QStringLiteral(" ?)");
            return;
        case FilterOp::Greater:
        case FilterOp::GreaterEqual:
            sql += u'(' + col + QStringLiteral(" IS NOT NULL AND ") + cmp + u' ' +
                   QLatin1StringView(sqlOp(n.op)) + QStringLiteral(" ?)");
            return;
    }
}

}  // namespace

// The resolver captures its own copy of the layout and may therefore outlive `def`.
FilterFieldResolver filterFieldsOf(const TableDef& def) {
    return [def](const QString& name) -> std::optional<FilterField> {
        const FieldDef* f = def.field(name);
        if (!f)
            return std::nullopt;
        return FilterField{f->name, f->name, f->type};
    };
}

// A blank text leaves `root_` null, which marks the filter that passes everything. Syntax and
// binding errors leave the constructor as DbError.
Filter::Filter(const QString& text, const FilterFieldResolver& resolve) : text_(text) {
    const std::optional<FilterNode> parsed = parseFilter(text);
    if (!parsed)
        return;
    root_ = std::make_shared<const Node>(Binder(text, resolve, fields_).bind(*parsed));
}

// For an empty filter both parts stay empty, so the caller has to leave out the WHERE keyword.
Filter::Sql Filter::sql(const QString& qualifier) const {
    Sql out;
    if (root_)
        emit(*root_, qualifier, out.where, out.params);
    return out;
}

// An empty filter passes without `value` being called, so `value` may be unset in that case.
bool Filter::matches(const ValueOf& value) const {
    return !root_ || evaluate(*root_, value);
}

// The returned number lets calls be chained: starting at 3 with two parameters returns 5, the
// first number for the next list.
int bindFilterParams(sqlite3_stmt* stmt, int first, const QVariantList& params) {
    int i = first;
    for (const QVariant& v : params) {
        if (v.isNull()) {
            sqlite3_bind_null(stmt, i);
        } else if (v.metaType().id() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i, v.toDouble());
        } else if (v.metaType().id() == QMetaType::QString) {
            const QByteArray u = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; `u` is gone before the
            // statement runs.
            sqlite3_bind_text(stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, i, v.toLongLong());
        }
        ++i;
    }
    return i;
}

// Accepts typed values and values already stored as text, and gives one form for both. It must
// stay in step with storedFromText, or equal values would compare as different.
QVariant filterStoredValue(FieldType type, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.metaType().id();
    if (isText(type)) {
        const QString s = value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    if (type == FieldType::Blob) {
        const QByteArray b = value.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    // A text that cannot be read is kept as it is and later compared as text, whereas a blank one
    // becomes null.
    if (id == QMetaType::QString)
        return storedFromText(type, value.toString()).value_or(value);
    if (isInteger(type) || type == FieldType::Boolean) {
        // A fraction in an integer field is kept: 1.5 must not turn into 1 and meet f=1.
        if (id == QMetaType::Double)
            return value.toDouble();
        return value.toLongLong();
    }
    if (isFloat(type))
        return value.toDouble();
    switch (type) {
        case FieldType::Date:
            // A date field given a date with time uses the date part alone.
            return id == QMetaType::QDateTime ? value.toDateTime().date().toString(kDateFormat)
                                              : value.toDate().toString(kDateFormat);
        case FieldType::Time:
            return value.toTime().toString(kTimeFormat);
        case FieldType::DateTime:
            // A plain date counts as the start of its day, matching how readDateTime treats a date
            // without a time.
            return id == QMetaType::QDate ? value.toDate().startOfDay().toString(kDateTimeFormat)
                                          : value.toDateTime().toString(kDateTimeFormat);
        default:
            return value;
    }
}

}  // namespace vx::db
