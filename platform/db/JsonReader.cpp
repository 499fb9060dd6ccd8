#include "platform/db/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vx::db {

namespace {

constexpr int kMaxDepth = 1024;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// As a document reads them, a number may also begin with its point.
bool startsNumber(char c) {
    return c == '-' || c == '.' || isDigit(c);
}

int hexDigit(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of the four hex digits at `at`, -1 when they are not.
int hexUnit(QByteArrayView raw, qsizetype at) {
    int unit = 0;
    for (qsizetype k = at; k < at + 4; ++k) {
        const int h = k < raw.size() ? hexDigit(raw[k]) : -1;
        if (h < 0)
            return -1;
        unit = unit * 16 + h;
    }
    return unit;
}

}  // namespace

JsonReader::JsonReader(QByteArrayView text) : at_(text.data()), end_(text.data() + text.size()) {
    if (!text.isValidUtf8())
        fail();
}

char JsonReader::peek() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
        ++at_;
    return at_ < end_ ? *at_ : 0;
}

bool JsonReader::take(char c) {
    if (peek() != c)
        return false;
    ++at_;
    return true;
}

bool JsonReader::enter() {
    if (++depth_ > kMaxDepth) {
        fail();
        return false;
    }
    return true;
}

bool JsonReader::ok() {
    peek();
    return !failed_ && at_ == end_;
}

bool JsonReader::keyOrEnd(QByteArrayView* key, bool first) {
    if (take('}'))
        return false;
    if (!first && !take(','))
        fail();
    if (failed_ || peek() != '"') {
        fail();
        return false;
    }
    bool escaped = false;
    rawString(key, &escaped);
    if (escaped) {
        // Keys are plain ASCII names; one written with escapes still means the same name.
        keyText_ = decoded(*key, true).toUtf8();
        *key = keyText_;
    }
    if (!take(':'))
        fail();
    return !failed_;
}

bool JsonReader::elementOrEnd(bool first) {
    if (take(']'))
        return false;
    if (!first && !take(','))
        fail();
    return !failed_;
}

void JsonReader::rawString(QByteArrayView* raw, bool* escaped) {
    const char* start = ++at_;  // past the opening quote
    while (at_ < end_) {
        const char c = *at_;
        if (c == '"') {
            *raw = QByteArrayView(start, at_ - start);
            ++at_;
            return;
        }
        if (c == '\\') {
            *escaped = true;
            at_ += 2;
        } else {
            ++at_;
        }
    }
    fail();
}

QString JsonReader::decoded(QByteArrayView raw, bool escaped) {
    if (!escaped)
        return QString::fromUtf8(raw);
    QString out;
    out.reserve(raw.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\')
            continue;
        out += QString::fromUtf8(raw.sliced(from, i - from));
        const char e = i + 1 < raw.size() ? raw[i + 1] : 0;
        ++i;
        switch (e) {
            case '"':
            case '\\':
            case '/':
                out += QLatin1Char(e);
                break;
            case 'b':
                out += QLatin1Char('\b');
                break;
            case 'f':
                out += QLatin1Char('\f');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'u': {
                const int unit = hexUnit(raw, i + 1);
                if (unit < 0) {
                    fail();
                    return {};
                }
                out += QChar(char16_t(unit));  // surrogates as they come, paired or not
                i += 4;
                break;
            }
            default:
                // Taken as the character itself, as a document does.
                from = i;
                continue;
        }
        from = i + 1;
    }
    out += QString::fromUtf8(raw.sliced(from));
    return out;
}

double JsonReader::number(bool* isNumber) {
    // As a document reads them: "1." and ".5" are numbers too, "01" and "1e" are not.
    *isNumber = false;
    const char* start = at_;
    const char* p = at_;
    auto digitsFrom = [&] {
        const char* from = p;
        while (p < end_ && isDigit(*p))
            ++p;
        return p > from;
    };
    if (p < end_ && *p == '-')
        ++p;
    bool any = false;
    if (p < end_ && *p == '0') {
        ++p;
        any = true;
    } else {
        any = digitsFrom();
    }
    if (p < end_ && *p == '.') {
        ++p;
        any = digitsFrom() || any;
    }
    if (any && p < end_ && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end_ && (*p == '+' || *p == '-'))
            ++p;
        any = digitsFrom();
    }
    if (!any) {
        fail();
        return 0;
    }
    double value = 0;
    if (std::from_chars(start, p, value).ec != std::errc()) {
        fail();  // beyond what a double holds
        return 0;
    }
    at_ = p;
    *isNumber = true;
    return value;
}

bool JsonReader::literal(const char* word) {
    const size_t n = std::strlen(word);
    if (peek() != word[0] || size_t(end_ - at_) < n || std::memcmp(at_, word, n) != 0)
        return false;
    at_ += n;
    return true;
}

QString JsonReader::string() {
    if (peek() != '"') {
        skip();
        return {};
    }
    QByteArrayView raw;
    bool escaped = false;
    rawString(&raw, &escaped);
    return failed_ ? QString() : decoded(raw, escaped);
}

int JsonReader::integer(int fallback) {
    if (!startsNumber(peek())) {
        skip();
        return fallback;
    }
    bool isNumber = false;
    const double d = number(&isNumber);
    if (!isNumber || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return fallback;
    return int(d);
}

bool JsonReader::boolean(bool fallback) {
    if (literal("true"))
        return true;
    if (literal("false"))
        return false;
    skip();
    return fallback;
}

void JsonReader::skip() {
    const char c = peek();
    if (c == '{') {
        object([this](QByteArrayView) { skip(); });
    } else if (c == '[') {
        array([this] { skip(); });
    } else if (c == '"') {
        QByteArrayView raw;
        bool escaped = false;
        rawString(&raw, &escaped);
        if (escaped && !failed_)
            decoded(raw, true);  // its escapes must be valid, too
    } else if (startsNumber(c)) {
        bool isNumber = false;
        number(&isNumber);
    } else if (!literal("true") && !literal("false") && !literal("null")) {
        fail();
    }
}

}  // namespace vx::db
