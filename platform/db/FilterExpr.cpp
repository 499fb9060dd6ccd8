/*
 * Parses a filter text into a tree of comparisons joined by and, or and not. Lexer cuts the text
 * into tokens on demand, and Parser descends through one method per precedence level, looking one
 * token ahead. Field names are not looked up and values keep their written text with a kind
 * guessed from its shape; both are settled when the filter is bound. Any error ends parsing with a
 * DbError that gives the position in the text.
 */
#include "platform/db/FilterExpr.h"

#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace vx::db {

namespace {

// Far more than any filter needs; deeper nesting would exhaust the stack here and in the
// statement made of it (SQLite's parser gives up at about 40 levels of brackets).
constexpr int kMaxNesting = 16;

// `text` is filled for words, quoted texts (without their quotes) and numeric tokens, `op` for
// operators. `pos` is the zero-based start of the token, used in error messages.
struct Token {
    enum class Type { End, LParen, RParen, Op, Word, Quoted, Numeric };
    Type type = Type::End;
    QString text;
    FilterOp op = FilterOp::Equal;
    qsizetype pos = 0;
};

// Takes a zero-based position and reports it counted from 1.
[[noreturn]] void fail(const QString& text, qsizetype pos, const QString& what) {
    throw DbError(ErrorCode::FilterSyntax,
                  QStringLiteral("Der Filter \"%1\" ist fehlerhaft: %2 an Stelle %3.")
                      .arg(text, what)
                      .arg(pos + 1));
}

// Keeps a reference to the text, which must outlive it. Each call of next() skips white space and
// consumes one token.
class Lexer {
public:
    explicit Lexer(const QString& text) : text_(text) {}

    Token next() {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        Token t;
        t.pos = pos_;
        // At the end of the text the default type End is returned, however often next() is called.
        if (pos_ >= text_.size())
            return t;
        const QChar c = text_[pos_];
        if (c == u'(' || c == u')') {
            t.type = c == u'(' ? Token::Type::LParen : Token::Type::RParen;
            ++pos_;
            return t;
        }
        if (c == u'=' || c == u'<' || c == u'>') {
            t.type = Token::Type::Op;
            // A null character stands in at the end of the text, so a trailing "<" is still read
            // as a plain operator.
            const QChar d = pos_ + 1 < text_.size() ? text_[pos_ + 1] : QChar();
            pos_ += 1;
            // "=" stands alone, so "=<" gives two operators and is refused by the parser, which
            // expects a value after the first.
            if (c == u'=') {
                t.op = FilterOp::Equal;
            } else if (c == u'<' && d == u'>') {
                t.op = FilterOp::NotEqual, ++pos_;
            } else if (d == u'=') {
                t.op = c == u'<' ? FilterOp::LessEqual : FilterOp::GreaterEqual, ++pos_;
            } else {
                t.op = c == u'<' ? FilterOp::Less : FilterOp::Greater;
            }
            return t;
        }
        if (c == u'\'') {
            t.type = Token::Type::Quoted;
            ++pos_;
            for (;;) {
                // Reports where the quote was opened, since the end of the text would say little.
                if (pos_ >= text_.size())
                    fail(text_, t.pos, QStringLiteral("Anführungszeichen nicht geschlossen"));
                if (text_[pos_] == u'\'') {
                    // Two quotes in a row stand for one inside the text: 'a''b' gives a'b.
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\'') {
                        t.text += u'\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    return t;
                }
                t.text += text_[pos_++];
            }
        }
        // A minus counts only directly before a digit. Digits, points, commas and colons are taken
        // greedily, so a date or a time forms one token; literal() then checks its shape.
        if (c.isDigit() || (c == u'-' && pos_ + 1 < text_.size() && text_[pos_ + 1].isDigit())) {
            t.type = Token::Type::Numeric;
            const qsizetype start = pos_++;
            while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == u'.' ||
                                           text_[pos_] == u',' || text_[pos_] == u':'))
                ++pos_;
            t.text = text_.mid(start, pos_ - start);
            return t;
        }
        // Letters of any alphabet are accepted, umlauts included. Keywords come out as words too
        // and are told apart by the parser.
        if (c.isLetter() || c == u'_') {
            t.type = Token::Type::Word;
            const qsizetype start = pos_++;
            while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == u'_'))
                ++pos_;
            t.text = text_.mid(start, pos_ - start);
            return t;
        }
        fail(text_, pos_, QStringLiteral("unerwartetes Zeichen '%1'").arg(c));
    }

private:
    const QString& text_;
    qsizetype pos_ = 0;
};

// Requires an unquoted word, so the text 'and' in quotes is not a keyword.
bool isKeyword(const Token& t, QLatin1StringView word) {
    return t.type == Token::Type::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

// Between calls `cur_` holds the next token not yet used; the constructor reads the first one.
// Each parsing method leaves `cur_` just behind what it consumed.
class Parser {
public:
    explicit Parser(const QString& text) : text_(text), lexer_(text) { advance(); }

    FilterNode parseAll() {
        FilterNode n = orExpr();
        // Whatever is left over is an error: "a=1 b=2" stops at b, and "a=1)" at the bracket.
        if (cur_.type != Token::Type::End)
            fail(text_, cur_.pos, QStringLiteral("unerwartet: %1").arg(describe(cur_)));
        return n;
    }

private:
    void advance() { cur_ = lexer_.next(); }

    // One level deeper while alive (a bracket or a "not").
    class Nested {
    public:
        explicit Nested(Parser& p) : p_(p) {
            // Level 16 still passes, the 17th throws. The destructor does not run in that case,
            // which leaves `depth_` raised, but the exception ends the parse anyway.
            if (++p_.depth_ > kMaxNesting)
                fail(p_.text_, p_.cur_.pos,
                     QStringLiteral("tiefer als %1 Ebenen geschachtelt").arg(kMaxNesting));
        }
        ~Nested() { --p_.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& p_;
    };

    QString describe(const Token& t) const {
        switch (t.type) {
            case Token::Type::End:
                return QStringLiteral("Ende");
            case Token::Type::LParen:
                return QStringLiteral("(");
            case Token::Type::RParen:
                return QStringLiteral(")");
            case Token::Type::Op:
                return QStringLiteral("Operator");
            case Token::Type::Quoted:
                return u'\'' + t.text + u'\'';
            default:
                return t.text;
        }
    }

    // Parses a chain of operands joined by one keyword. A single operand is returned without a
    // wrapper, and "a=1 and b=2 and c=3" becomes one And node with three operands, so long chains
    // do not deepen the tree.
    FilterNode combine(FilterNode::Kind kind, FilterNode first, QLatin1StringView keyword,
                       FilterNode (Parser::*operand)()) {
        if (!isKeyword(cur_, keyword))
            return first;
        FilterNode n;
        n.kind = kind;
        n.operands.push_back(std::move(first));
        while (isKeyword(cur_, keyword)) {
            advance();
            n.operands.push_back((this->*operand)());
        }
        return n;
    }

    // Or binds loosest: "a=1 or b=2 and c=3" is read as a=1 or (b=2 and c=3).
    FilterNode orExpr() {
        return combine(FilterNode::Kind::Or, andExpr(), QLatin1StringView("or"), &Parser::andExpr);
    }

    FilterNode andExpr() {
        return combine(FilterNode::Kind::And, notExpr(), QLatin1StringView("and"),
                       &Parser::notExpr);
    }

    // Not binds tighter than and: "not a=1 and b=2" negates a=1 alone. It calls itself for its
    // operand, so "not not a=1" is allowed.
    FilterNode notExpr() {
        if (!isKeyword(cur_, QLatin1StringView("not")))
            return primary();
        // Every "not" counts as a level, because each one adds a recursive call here and a bracket
        // in the SQL.
        const Nested nested(*this);
        advance();
        FilterNode n;
        n.kind = FilterNode::Kind::Not;
        n.operands.push_back(notExpr());
        return n;
    }

    FilterNode primary() {
        if (cur_.type == Token::Type::LParen) {
            // Lives until the return, so the level covers the whole content of the bracket. The
            // bracket itself leaves no node; the shape of the tree already expresses it.
            const Nested nested(*this);
            advance();
            FilterNode n = orExpr();
            if (cur_.type != Token::Type::RParen)
                fail(text_, cur_.pos, QStringLiteral("')' erwartet"));
            advance();
            return n;
        }
        // Reserved words are refused as field names, in any case, as they would make the text
        // ambiguous.
        if (cur_.type != Token::Type::Word || isReserved(cur_))
            fail(text_, cur_.pos, QStringLiteral("Feldname erwartet"));
        FilterNode n;
        n.field = cur_.text;
        advance();
        if (cur_.type != Token::Type::Op)
            fail(text_, cur_.pos, QStringLiteral("Vergleichsoperator erwartet"));
        n.op = cur_.op;
        advance();
        n.value = literal();
        return n;
    }

    static bool isReserved(const Token& t) {
        for (const char* w : {"and", "or", "not", "null", "wahr", "falsch", "true", "false"}) {
            if (isKeyword(t, QLatin1StringView(w)))
                return true;
        }
        return false;
    }

    FilterLiteral literal() {
        FilterLiteral v;
        // A copy is needed, since advance() overwrites `cur_` while the token is still in use.
        const Token t = cur_;
        if (t.type == Token::Type::Quoted) {
            v.kind = FilterLiteral::Kind::Text;
            v.text = t.text;
            advance();
            return v;
        }
        if (t.type == Token::Type::Word) {
            if (isKeyword(t, QLatin1StringView("null"))) {
                v.kind = FilterLiteral::Kind::Null;
            } else if (isKeyword(t, QLatin1StringView("wahr")) ||
                       isKeyword(t, QLatin1StringView("true"))) {
                v.kind = FilterLiteral::Kind::Boolean;
                v.boolean = true;
            } else if (isKeyword(t, QLatin1StringView("falsch")) ||
                       isKeyword(t, QLatin1StringView("false"))) {
                v.kind = FilterLiteral::Kind::Boolean;
            } else {
                fail(text_, t.pos, QStringLiteral("Wert erwartet"));
            }
            advance();
            return v;
        }
        if (t.type != Token::Type::Numeric)
            fail(text_, t.pos, QStringLiteral("Wert erwartet"));

        // One separator at most, so an unquoted 1.234,5 is refused; in quotes it passes as text
        // and is converted at binding. A date needs two points and thus cannot be mistaken for a
        // number. The patterns check the shape alone, so month 13 passes here.
        static const QRegularExpression number(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
        static const QRegularExpression date(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.\\d{2,4}$"));
        static const QRegularExpression time(
            QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2}([.,]\\d{1,3})?)?$"));
        v.text = t.text;
        if (number.match(t.text).hasMatch()) {
            v.kind = FilterLiteral::Kind::Number;
        } else if (date.match(t.text).hasMatch()) {
            v.kind = FilterLiteral::Kind::Date;
        } else if (time.match(t.text).hasMatch()) {
            v.kind = FilterLiteral::Kind::Time;
        } else {
            fail(text_, t.pos, QStringLiteral("unlesbarer Wert \"%1\"").arg(t.text));
        }
        advance();
        // A time right after a date belongs to it: 24.12.2024 9:30 comes as two tokens and is
        // joined with a blank, the separator readDateTime splits at. Any other numeric token stays
        // in `cur_` and is refused by the caller.
        if (v.kind == FilterLiteral::Kind::Date && cur_.type == Token::Type::Numeric &&
            time.match(cur_.text).hasMatch()) {
            v.kind = FilterLiteral::Kind::DateTime;
            v.text += u' ' + cur_.text;
            advance();
        }
        return v;
    }

    const QString& text_;
    Lexer lexer_;
    Token cur_;
    int depth_ = 0;
};

}  // namespace

// nullopt means that there is no filter; a faulty text throws instead. The tree holds its own
// texts, so `text` need only live during the call.
std::optional<FilterNode> parseFilter(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return Parser(text).parseAll();
}

}  // namespace vx::db
