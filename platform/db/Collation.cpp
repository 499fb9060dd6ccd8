/*
 * Orders German text so that case does not count and accents only break ties. Each text becomes a
 * stream of weights: a source decodes code points, WeightStream looks up their primary and accent
 * weights, and compareStreams walks two such streams side by side. SQLite gets there through
 * collate, which first handles the shared ASCII start on the raw bytes; the UTF-16 overload goes
 * straight to the streams. Both use the same folding and table, so text compared in the program
 * sorts as it does in an index.
 */
#include "platform/db/Collation.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>
#include <QChar>
#include <QString>
#include <algorithm>
#include <array>

namespace vx::db {

namespace {

// Sort weights of one character: up to two primary weights (the base letters, folded) and an
// accent weight that only breaks ties (0 for a plain character).
struct Weight {
    char32_t primary = 0;
    char32_t second = 0;  // the second letter of ß, æ, œ; 0 when none
    // Holds the case-folded letter itself, so Ä and ä carry the same accent weight and still
    // compare equal.
    char32_t accent = 0;
};

constexpr char32_t kTableEnd = 0x250;  // Latin-1 and Latin Extended-A/B

class WeightTable {
public:
    WeightTable() {
        for (char32_t c = 0; c < kTableEnd; ++c)
            table_[c] = compute(c);
    }
    const Weight& operator[](char32_t c) const { return table_[c]; }

private:
    static Weight compute(char32_t c) {
        const char32_t lower = QChar::toCaseFolded(c);
        switch (lower) {
            case U'ß':
                return {U's', U's', lower};
            case U'æ':
                return {U'a', U'e', lower};
            case U'œ':
                return {U'o', U'e', lower};
            case U'ø':
                return {U'o', 0, lower};
            case U'đ':
                return {U'd', 0, lower};
            case U'ł':
                return {U'l', 0, lower};
            case U'ı':
                return {U'i', 0, lower};
            default:
                break;
        }
        // Only canonical decompositions count: é splits into e and a combining mark and so gets
        // the primary weight e. When the first part is not a letter from a to z, the character
        // keeps its own folded code point as primary weight.
        if (c >= 0x80 && QChar::decompositionTag(c) == QChar::Canonical) {
            const QString d = QChar::decomposition(c);
            const char16_t base = d.isEmpty() ? 0 : d.front().toLower().unicode();
            if (base >= u'a' && base <= u'z')
                return {base, 0, lower};
        }
        return {lower, 0, 0};
    }

    std::array<Weight, kTableEnd> table_;
};

// Built on first use and then shared; C++ runs the initialization of a local static once, even
// when several threads arrive together.
const WeightTable& weights() {
    static const WeightTable table;
    return table;
}

// Reads code points from UTF-8; a stray byte stands for itself.
struct Utf8Source {
    const unsigned char* p;
    const unsigned char* end;

    bool atEnd() const { return p >= end; }
    bool ascii() const { return *p < 0x80; }
    char32_t take() {
        const unsigned char b = *p++;
        if (b < 0x80)
            return b;
        // Number of continuation bytes the lead byte announces. For ß, bytes C3 9F, it is 1: the
        // mask 0x3F >> 1 leaves 3 of the lead byte, and 3 << 6 | 0x1F gives 0xDF.
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // For a sequence cut off here, or broken in the loop below, only the lead byte is
        // consumed: decoding resumes at the next byte, and nothing is read past the end.
        if (extra == 0 || end - p < extra)
            return b;
        char32_t c = b & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return b;
            c = (c << 6) | (p[i] & 0x3F);
        }
        p += extra;
        return c;
    }
};

struct Utf16Source {
    const char16_t* p;
    const char16_t* end;

    bool atEnd() const { return p >= end; }
    bool ascii() const { return *p < 0x80; }
    char32_t take() {
        const char16_t u = *p++;
        // A surrogate without its partner is returned as it is.
        if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
            return QChar::surrogateToUcs4(u, *p++);
        return u;
    }
};

constexpr std::array<unsigned char, 128> kAsciiLower = [] {
    std::array<unsigned char, 128> t{};
    for (int i = 0; i < 128; ++i)
        t[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
    return t;
}();

template <class Source>
class WeightStream {
public:
    explicit WeightStream(Source s) : src_(s) {}

    // The next primary weight and its accent weight; false at the end.
    bool next(char32_t& primary, char32_t& accent) {
        // The second letter of ß, æ or œ goes out before more text is read. Its accent weight is 0
        // because the first letter already carried it.
        if (pending_) {
            primary = pending_;
            accent = 0;
            pending_ = 0;
            return true;
        }
        if (src_.atEnd())
            return false;
        if (src_.ascii()) {
            primary = kAsciiLower[src_.take()];
            accent = 0;
            return true;
        }
        const char32_t c = src_.take();
        if (c < kTableEnd) {
            const Weight& w = weights()[c];
            primary = w.primary;
            accent = w.accent;
            pending_ = w.second;
        } else if (const char32_t f = QChar::toCaseFolded(c); f < kTableEnd) {
            const Weight& w = weights()[f];  // e.g. capital sharp s folds to ß
            primary = w.primary;
            accent = w.accent;
            pending_ = w.second;
        } else {
            primary = f;
            accent = 0;
        }
        return true;
    }

private:
    Source src_;
    char32_t pending_ = 0;
};

// Primary weights decide at the first difference; the first accent difference is only remembered.
// "Strasse" and "Straße" both give s, s in the middle, but the first s of ß has an accent weight,
// so "Strasse" sorts first.
template <class Source>
int compareStreams(Source a, Source b) {
    WeightStream<Source> x(a), y(b);
    int accentOrder = 0;
    for (;;) {
        char32_t px = 0, ax = 0, py = 0, ay = 0;
        const bool hx = x.next(px, ax);
        const bool hy = y.next(py, ay);
        // A text that ends first sorts first, whatever accents were seen: "Äpfel" comes before
        // "Apfels". The remembered accent order counts only when both end together.
        if (!hx || !hy)
            return hx ? 1 : hy ? -1 : accentOrder;
        if (px != py)
            return px < py ? -1 : 1;
        if (accentOrder == 0 && ax != ay)
            accentOrder = ax < ay ? -1 : 1;
    }
}

int collate(void*, int na, const void* a, int nb, const void* b) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // Index keys are mostly plain ASCII: their leading ASCII parts compare by the folded bytes
    // alone, as the weight streams would, without an accent weight to remember.
    const int n = std::min(na, nb);
    int i = 0;
    for (; i < n; ++i) {
        const unsigned char x = pa[i], y = pb[i];
        // Everything before i is ASCII in both texts, so i is a character boundary in each and the
        // streams can take over from there.
        if ((x | y) >= 0x80)
            break;
        if (x != y && kAsciiLower[x] != kAsciiLower[y])
            return kAsciiLower[x] < kAsciiLower[y] ? -1 : 1;
    }
    if (i == n)
        return na == nb ? 0 : (na > nb ? 1 : -1);
    return compareStreams(Utf8Source{pa + i, pa + na}, Utf8Source{pb + i, pb + nb});
}

}  // namespace

int compareGerman(std::string_view utf8a, std::string_view utf8b) {
    return collate(nullptr, int(utf8a.size()), utf8a.data(), int(utf8b.size()), utf8b.data());
}

int compareGerman(QStringView a, QStringView b) {
    return compareStreams(Utf16Source{a.utf16(), a.utf16() + a.size()},
                          Utf16Source{b.utf16(), b.utf16() + b.size()});
}

// SQLite keeps index entries in the order this comparison gave when they were written. A change to
// the weights therefore requires existing indexes to be rebuilt, or lookups in them can miss rows.
void registerGermanCollation(sqlite3* db) {
    weights();  // build the table before the first comparison
    const int rc =
        sqlite3_create_collation_v2(db, kGermanCollation, SQLITE_UTF8, nullptr, collate, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(ErrorCode::Sql, QStringLiteral("cannot register collation %1: %2")
                                          .arg(QLatin1StringView(kGermanCollation),
                                               QString::fromUtf8(sqlite3_errstr(rc))));
}

}  // namespace vx::db
