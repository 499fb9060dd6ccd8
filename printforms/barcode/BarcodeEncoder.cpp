/*
 * Translates text into a string of element codes, in which 0 to 3 are spaces and 5 to 8 are bars
 * of rising width class, and A is a short bar. The entry function at the end checks the digits of
 * numeric types and picks the encoder by type number. The encoders look up patterns in shared
 * tables, add start, stop and check symbols, and return the elements with the data they really
 * encode. Most lookups use a character's value as an index unchecked, so the checks before them
 * are what keeps them in range.
 */
#include "printforms/barcode/BarcodeEncoder.h"

#include "printforms/barcode/BarcodeError.h"
#include "printforms/barcode/BarcodeTables.h"
#include "printforms/barcode/CheckDigits.h"

namespace vx::printforms::barcode {

namespace {

// Module counts to element codes; `barFirst` says which kind the first count is.
QString fromModules(const char* counts, bool barFirst = true) {
    // Bars and spaces alternate, and a count of 1 becomes class 0. Starting with a bar, 212222
    // gives 606161.
    QString out;
    bool bar = barFirst;
    for (const char* p = counts; *p; ++p) {
        out += QChar(u'0' + (*p - '1') + (bar ? 5 : 0));
        bar = !bar;
    }
    return out;
}

// Wide (1) / narrow (0) marks to element codes, wide in class 1.
QString fromMarks(const char* marks, bool barFirst = true) {
    // Starting with a bar, the marks 00110 give 50615.
    QString out;
    bool bar = barFirst;
    for (const char* p = marks; *p; ++p) {
        out += QChar(u'0' + (*p == '1' ? 1 : 0) + (bar ? 5 : 0));
        bar = !bar;
    }
    return out;
}

bool allDigits(const QString& text) {
    // Compares with ASCII digits, since digits of other scripts would index outside the pattern
    // tables. An empty text passes.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString numeric(const QString& text) {
    // Trimmed first, so blanks around a number taken from a field don't make it fail.
    const QString t = text.trimmed();
    if (!allDigits(t))
        throw BarcodeError(QStringLiteral("Barcode: Dieser Typ ist nummerisch"));
    return t;
}

QString padLeft(const QString& text, int size) {
    // Longer text comes back uncut, which leaves it to the caller to refuse or shorten it.
    return text.size() >= size ? text : QString(size - text.size(), u'0') + text;
}

QString padRight(const QString& text, int size) {
    // Unlike padLeft this also cuts, so the result has exactly `size` characters.
    return text.size() >= size ? text.left(size) : text + QString(size - text.size(), u'0');
}

// One EAN/UPC digit in set A, B or C.
QString eanDigit(QChar digit, QChar set) {
    // The digit's counts serve all three sets. With counts 3211, set A gives 2605, set C the same
    // widths with bars and spaces swapped, 7150, and set B 0517.
    const char* a = EanSetA[std::size_t(digit.unicode() - u'0')];
    if (set == u'A')
        return fromModules(a, false);
    if (set == u'C')
        return fromModules(a, true);
    // Set B: set C read backwards, so it starts with a space.
    QByteArray reversed(a);
    std::reverse(reversed.begin(), reversed.end());
    return fromModules(reversed.constData(), false);
}

const QString Guard = QStringLiteral("505");
const QString CentreGuard = QStringLiteral("05050");

// Guard, the left digits in their sets, the centre guard, the right digits in set C, guard. The
// first digit of an EAN-13 is left over: it only chose the sets.
QString eanElements(const QString& digits, const QString& leftSets) {
    // Half is 6 for thirteen digits, so encoding starts at index 1; with twelve digits (half 6) or
    // eight (half 4) it starts at 0.
    const qsizetype half = leftSets.size();
    const qsizetype first = digits.size() - 2 * half;
    QString out = Guard;
    for (qsizetype i = 0; i < half; ++i)
        out += eanDigit(digits.at(first + i), leftSets.at(i));
    out += CentreGuard;
    for (qsizetype i = first + half; i < digits.size(); ++i)
        out += eanDigit(digits.at(i), u'C');
    return out + Guard;
}

EncodedBarcode ean13(QString digits, bool check, bool humanReadable) {
    // With `check` the text must be at most 12 digits: 123456789012 gets the check digit 8. A
    // thirteenth digit would make 14 and raise the error below.
    if (check)
        digits = padLeft(digits, 12) + QString::number(gs1CheckDigit(padLeft(digits, 12)));
    else
        digits = padLeft(digits, 13);
    if (digits.size() != 13)
        throw BarcodeError(QStringLiteral("Invalid Text len (EAN13)"));
    EncodedBarcode b;
    b.data = digits;
    b.humanReadable = humanReadable;
    // The leading digit gets no bars of its own; a scanner recovers it from the pattern of sets on
    // the left half.
    b.parity = QString::fromLatin1(Ean13Parity[std::size_t(digits.at(0).unicode() - u'0')]);
    b.elements = eanElements(digits, b.parity);
    return b;
}

EncodedBarcode ean8(QString digits, bool check) {
    if (check) {
        // Too long a text keeps its last seven digits here, so the length error can arise only
        // without `check`.
        digits = padLeft(digits, 7).right(7);
        digits += QString::number(gs1CheckDigit(digits));
    } else {
        digits = padLeft(digits, 8);
    }
    if (digits.size() != 8)
        throw BarcodeError(QStringLiteral("Invalid Text len (EAN8)"));
    EncodedBarcode b;
    b.data = digits;
    b.parity = QStringLiteral("AAAA");
    b.elements = eanElements(digits, b.parity);
    return b;
}

EncodedBarcode upcA(QString digits, bool check) {
    // Padded on the right and cut, so the length is 12 whatever comes in, and no length error is
    // needed.
    digits = padRight(digits, 12);
    // The check digit replaces the twelfth digit, including a zero that padding has just put
    // there.
    if (check)
        digits = digits.left(11) + QString::number(gs1CheckDigit(digits.left(11)));
    EncodedBarcode b;
    b.data = digits;
    b.parity = QStringLiteral("AAAAAA");
    b.elements = eanElements(digits, b.parity);
    return b;
}

// The UPC-A number that six UPC-E digits stand for, without its check digit.
QString upcEExpanded(const QString& d, QChar numberSystem) {
    // The last digit tells where the dropped zeros belong. For 123450 in system 0 it is 0: 12, 0,
    // 0000 and 345 make 01200000345. Each branch yields ten digits, to which the number system
    // adds the eleventh.
    const QChar last = d.at(5);
    QString body;
    if (last <= u'2')
        body = d.left(2) + last + QStringLiteral("0000") + d.mid(2, 3);
    else if (last == u'3')
        body = d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    else if (last == u'4')
        body = d.left(4) + QStringLiteral("00000") + d.at(4);
    else
        body = d.left(5) + QStringLiteral("0000") + last;
    return numberSystem + body;
}

EncodedBarcode upcE(const QString& text, bool check, bool system1) {
    // Six digits get bars; a seventh is a check digit and never reaches the elements.
    const QString digits = padRight(text, 7).left(6);
    const QChar system = system1 ? u'1' : u'0';
    // Scanners read the parity as the check digit of the number expanded to UPC-A.
    const int parityDigit = gs1CheckDigit(upcEExpanded(digits, system));
    EncodedBarcode b;
    // Without `check` the seventh digit is reported as the caller gave it, while the bars still
    // carry the computed one through their parity.
    b.data = check ? digits + QString::number(parityDigit) : padRight(text, 7);
    b.parity = QString::fromLatin1(UpcEParity[std::size_t(parityDigit)]);
    // Number system 1 uses the same parity table with sets A and B exchanged.
    if (system1)
        for (QChar& c : b.parity)
            c = c == u'A' ? u'B' : u'A';
    b.elements = Guard;
    for (int i = 0; i < 6; ++i)
        b.elements += eanDigit(digits.at(i), b.parity.at(i));
    // Six narrow elements starting with a space, because the last digit ended on a bar.
    b.elements += QStringLiteral("050505");
    return b;
}

EncodedBarcode addOn(const QString& text, int size) {
    // Too long a text keeps its first digits, and a short one gets leading zeros.
    const QString digits = padLeft(text, size).left(size);
    EncodedBarcode b;
    b.data = digits;
    if (size == 2) {
        static const char* const parities[4] = {"AA", "AB", "BA", "BB"};
        // The value modulo 4 selects the sets: 53 leaves 1, so the digits are coded in A and B.
        b.parity = QString::fromLatin1(parities[digits.toInt() % 4]);
    } else {
        b.parity = QString::fromLatin1(Ean5Parity[std::size_t(ean5CheckValue(digits))]);
    }
    b.elements = QStringLiteral("506");
    for (int i = 0; i < size; ++i) {
        // A narrow space and a narrow bar separate the digits; there is none before the first or
        // after the last.
        if (i > 0)
            b.elements += QStringLiteral("05");
        b.elements += eanDigit(digits.at(i), b.parity.at(i));
    }
    return b;
}

enum class CodeSet { A, B, C };

// Set C for an even number of digits only: an odd one would scan with a leading "0".
CodeSet chooseSet(const QString& text) {
    // So 1234 takes set C, 123 set B, AB1 set A, and Ab1 set B because of the small letter. An
    // empty text counts as an even number of digits.
    if (allDigits(text))
        return text.size() % 2 == 0 ? CodeSet::C : CodeSet::B;
    for (const QChar c : text)
        if (c.unicode() > 95)
            return CodeSet::B;
    return CodeSet::A;
}

int setAValue(QChar c) {
    const ushort u = c.unicode();
    // In set A the letter A (65) becomes 33 and a tab (9) becomes 73. What the set can't hold
    // becomes 0, the value of a blank, instead of an index outside the table.
    if (u >= 32 && u <= 95)
        return u - 32;
    return u < 32 ? u + 64 : 0;
}

int setBValue(QChar c) {
    const ushort u = c.unicode();
    // A small a (97) becomes 65; control characters and codes above 127 turn into a blank.
    return u >= 32 && u <= 127 ? u - 32 : 0;
}

int pairValue(const QString& text, qsizetype i) {
    const QString pair = text.mid(i, 2);
    // A lone last character or a pair that isn't two digits yields 0, keeping the symbol within 0
    // to 99.
    return pair.size() == 2 && allDigits(pair) ? pair.toInt() : 0;
}

EncodedBarcode code128Symbols(std::vector<int> symbols, const QString& data) {
    EncodedBarcode b;
    b.data = data;
    // The check symbol is computed over the start symbol and the data, so it has to be added
    // before the bars are built and before the stop pattern, which isn't part of the sum.
    symbols.push_back(code128Check(symbols));
    for (const int v : symbols)
        b.elements += fromModules(Code128Patterns[std::size_t(v)]);
    b.elements += fromModules(Code128Stop);
    b.symbols = std::move(symbols);
    return b;
}

EncodedBarcode code128(QString text, CodeSet set, bool gs1, bool check) {
    // Added before the symbols are formed, so that the check digit is encoded and counts towards
    // the pairing in set C.
    if (gs1 && check)
        text += QString::number(gs1CheckDigit(text));
    // 103, 104 and 105 are the start symbols of sets A, B and C.
    std::vector<int> symbols{set == CodeSet::A ? 103 : set == CodeSet::B ? 104 : 105};
    // FNC1 (102) directly after the start symbol marks the code as GS1-128.
    if (gs1)
        symbols.push_back(102);
    if (set == CodeSet::C) {
        // Set C codes pairs: 123 becomes 0123 and the symbols 1 and 23. The added zero also
        // appears in the reported data.
        if (text.size() % 2 != 0)
            text.prepend(u'0');
        for (qsizetype i = 0; i < text.size(); i += 2)
            symbols.push_back(pairValue(text, i));
    } else {
        for (const QChar c : text)
            symbols.push_back(set == CodeSet::A ? setAValue(c) : setBValue(c));
    }
    return code128Symbols(std::move(symbols), text);
}

int digitRun(const QString& text, qsizetype from) {
    int n = 0;
    // isDigit() accepts digits of other scripts too, hence the second test for ASCII.
    while (from + n < text.size() && text.at(from + n).isDigit() &&
           text.at(from + n).unicode() < 128)
        ++n;
    return n;
}

// GS1-128 switching between sets B and C; "§" stands for FNC1.
EncodedBarcode code128Auto(QString text, bool check) {
    if (check)
        text += QString::number(gs1CheckDigit(text));
    // For 1234567A the symbols are 105, 102, 12, 34, 56, then 100 to change to set B, and 23 and
    // 33 for 7 and A.
    CodeSet set = digitRun(text, 0) >= 4 ? CodeSet::C : CodeSet::B;
    std::vector<int> symbols{set == CodeSet::C ? 105 : 104, 102};
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == u'§') {
            symbols.push_back(102);
            ++i;
        } else if (set == CodeSet::B) {
            // Changing sets costs one symbol, so it pays from four digits on: 99 and two pairs are
            // three symbols instead of four.
            if (digitRun(text, i) >= 4) {
                symbols.push_back(99);
                set = CodeSet::C;
            } else {
                symbols.push_back(setBValue(text.at(i++)));
            }
        } else if (digitRun(text, i) < 2) {
            symbols.push_back(100);
            set = CodeSet::B;
        } else {
            symbols.push_back(pairValue(text, i));
            i += 2;
        }
    }
    return code128Symbols(std::move(symbols), text);
}

bool inCode39Set(const QString& text) {
    for (const QChar c : text)
        if (!Code39Characters.contains(c))
            return false;
    return true;
}

// Each ASCII character becomes one or two characters of the basic set, for example a small a
// becomes +A. Characters from 128 on have no entry and are dropped.
QString fullAscii(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.unicode() < 128)
            out += QString::fromLatin1(Code39FullAscii[c.unicode()]);
    return out;
}

EncodedBarcode code39(const QString& text, bool full, bool check) {
    const QString source = full ? fullAscii(text) : text;
    EncodedBarcode b;
    // The narrow space at the end separates the characters, as each pattern begins and ends with a
    // bar.
    const QString start = fromMarks(Code39StartStop) + u'0';
    b.elements = start;
    int sum = 0;
    for (const QChar c : source) {
        const qsizetype v = Code39Characters.indexOf(c);
        // An unknown character is skipped in bars, data and sum alike, so the check character
        // still matches what was printed.
        if (v < 0)
            continue;
        b.elements += fromMarks(Code39Patterns[std::size_t(v)]) + u'0';
        b.data += c;
        sum += int(v);
    }
    if (check) {
        // The check character is the sum of the values modulo 43: a sum of 100 gives value 14.
        const int v = sum % 43;
        b.elements += fromMarks(Code39Patterns[std::size_t(v)]) + u'0';
        b.data += Code39Characters.at(v);
    }
    b.elements += fromMarks(Code39StartStop);
    return b;
}

int code93Shift(QChar c) {
    // The four shift characters of the full ASCII table map to 43 to 46; the default stands for
    // the plus sign.
    switch (c.unicode()) {
        case '$':
            return 43;
        case '%':
            return 44;
        case '/':
            return 45;
        default:
            return 46;
    }
}

// A Code 93 value as text: its character, or the shift it stands for.
QString code93Name(int value) {
    static const char* const shifts[4] = {"($)", "(%)", "(/)", "(+)"};
    return value < 43 ? QString(Code39Characters.at(value))
                      : QString::fromLatin1(shifts[value - 43]);
}

EncodedBarcode code93(const QString& text, bool full) {
    std::vector<int> values;
    if (full) {
        for (const QChar c : text) {
            if (c.unicode() >= 128)
                continue;
            const QString seq = QString::fromLatin1(Code39FullAscii[c.unicode()]);
            // A two-character entry becomes a shift value followed by a basic one: a small a, +A
            // in the table, gives 46 and 10.
            if (seq.size() == 2)
                values.push_back(code93Shift(seq.at(0)));
            values.push_back(int(Code39Characters.indexOf(seq.back())));
        }
    } else {
        for (const QChar c : text) {
            const qsizetype v = Code39Characters.indexOf(c);
            // Here an unknown character raises an error, while the full ASCII branch above leaves
            // out what it can't code.
            if (v < 0)
                throw BarcodeError(QStringLiteral("Barcode: Code93 bad Data <%1>").arg(text));
            values.push_back(int(v));
        }
    }
    EncodedBarcode b;
    for (const int v : values)
        b.data += code93Name(v);
    // The order matters: the second check value also covers the first, so the first must be in the
    // list before the second is computed.
    const int c = code93Check(values, 20);
    values.push_back(c);
    const int k = code93Check(values, 15);
    values.push_back(k);
    b.data += code93Name(c) + code93Name(k);
    b.elements = fromModules(Code93StartStop);
    for (const int v : values)
        b.elements += fromModules(Code93Patterns[std::size_t(v)]);
    // The stop is the start pattern plus one closing bar.
    b.elements += fromModules(Code93StartStop) + u'5';
    return b;
}

EncodedBarcode interleaved(QString digits) {
    // Digits go in pairs: an odd count gets a leading "0" rather than losing its last digit.
    if (digits.size() % 2 != 0)
        digits.prepend(u'0');
    EncodedBarcode b;
    b.data = digits;
    b.elements = QStringLiteral("5050");
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        // The first digit of a pair sets the widths of five bars and the second those of the five
        // spaces between them, so neither can be written alone.
        const char* bars = TwoOfFivePatterns[std::size_t(digits.at(i).unicode() - u'0')];
        const char* spaces = TwoOfFivePatterns[std::size_t(digits.at(i + 1).unicode() - u'0')];
        for (int k = 0; k < 5; ++k) {
            b.elements += QChar(bars[k] == '1' ? u'6' : u'5');
            b.elements += QChar(spaces[k] == '1' ? u'1' : u'0');
        }
    }
    b.elements += QStringLiteral("605");
    return b;
}

EncodedBarcode industrial(const QString& digits) {
    EncodedBarcode b;
    b.data = digits;
    b.elements = QStringLiteral("606050");
    for (const QChar d : digits)
        for (const char* p = TwoOfFivePatterns[std::size_t(d.unicode() - u'0')]; *p; ++p)
            b.elements += QString(*p == '1' ? u'6' : u'5') + u'0';
    b.elements += QStringLiteral("605060");
    return b;
}

EncodedBarcode matrix(const QString& digits) {
    EncodedBarcode b;
    b.data = digits;
    // The ratio goes to the layout along with the elements. Unlike the industrial code, this one
    // uses wide spaces as well as wide bars.
    b.ratio = 2.25;
    b.elements = QStringLiteral("705050");
    for (const QChar d : digits)
        b.elements += fromMarks(TwoOfFivePatterns[std::size_t(d.unicode() - u'0')]) + u'0';
    b.elements += QStringLiteral("70505");
    return b;
}

std::optional<EncodedBarcode> codabar(const QString& text) {
    EncodedBarcode b;
    // Start A and stop B are added here, so the caller passes the content alone.
    b.data = QStringLiteral("A") + text + u'B';
    for (const QChar c : b.data) {
        const qsizetype v = CodabarCharacters.indexOf(c);
        // One character without a pattern refuses the whole text through nullopt rather than an
        // error.
        if (v < 0)
            return std::nullopt;
        b.elements += fromMarks(CodabarPatterns[std::size_t(v)]) + u'0';
    }
    // Removes the gap after the stop character, so the code ends on a bar.
    b.elements.chop(1);
    return b;
}

EncodedBarcode postnet(const QString& digits) {
    EncodedBarcode b;
    b.data = digits;
    // A tall bar frames the digits at both ends. Within a digit, tall and short bars stand for 1
    // and 0; the digits are coded as given, with no check digit added.
    b.elements = QStringLiteral("51");
    for (const QChar d : digits)
        for (const char* p = PostnetPatterns[std::size_t(d.unicode() - u'0')]; *p; ++p)
            b.elements += QString(*p == '1' ? u'5' : u'A') + u'1';
    b.elements += u'5';
    return b;
}

EncodedBarcode msi(const QString& digits) {
    EncodedBarcode b;
    // The Luhn digit is appended whatever the caller's `check` says.
    b.data = digits + QString::number(luhnCheckDigit(digits));
    b.elements = QStringLiteral("60");
    for (const QChar d : b.data) {
        const int v = d.unicode() - u'0';
        // Four bits per digit, highest first: a 1 is a wide bar and narrow space, a 0 a narrow bar
        // and wide space. Digit 5 (0101) gives 51605160.
        for (int bit = 3; bit >= 0; --bit)
            b.elements += (v >> bit) & 1 ? QStringLiteral("60") : QStringLiteral("51");
    }
    b.elements += QStringLiteral("515");
    return b;
}

bool numericType(int type) {
    // A type whose encoder indexes a table by digit belongs in this list, or other characters
    // would reach that index. Type 28 stays out because its text may hold letters and the FNC1
    // sign.
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 5:
        case 9:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
        case 26:
        case 27:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<EncodedBarcode> encodeBarcode(const QString& source, int type, bool check) {
    // Blanks around the text are removed for numeric types alone; elsewhere they are data and get
    // encoded.
    const QString text = numericType(type) ? numeric(source) : source;
    // `check` has no effect for types 4 to 6, 14 to 16 and 20 to 27, nor in the default case.
    switch (type) {
        case 0:
        case 2:
            // Types 0 and 2 give the same bars; type 0 also shows the digits.
            return ean13(text, check, type == 0);
        case 1:
            return ean8(text, check);
        case 4:
            return code128(text, CodeSet::B, false, false);
        case 5:
            return code128(text, CodeSet::C, false, false);
        case 6:
            return code128(text, chooseSet(text), false, false);
        case 7:
            return code128(text, CodeSet::A, true, check);
        case 8:
            return code128(text, CodeSet::B, true, check);
        case 9:
            return code128(text, CodeSet::C, true, check);
        case 10:
            return code128(text, chooseSet(text), true, check);
        case 11:
            return code39(text, false, check);
        case 12:
            return code39(text, true, check);
        case 13:
            return code39(text, !inCode39Set(text), check);
        case 14:
            return code93(text, false);
        case 15:
            return code93(text, true);
        case 16:
            return code93(text, !inCode39Set(text));
        case 17:
            return upcA(text, check);
        case 18:
        case 19:
            return upcE(text, check, type == 19);
        case 20:
            return addOn(text, 2);
        case 21:
            return addOn(text, 5);
        case 22:
            return interleaved(text);
        case 23:
            return industrial(text);
        case 24:
            return matrix(text);
        case 25:
            return codabar(text);
        case 26:
            return postnet(text);
        case 27:
            return msi(text);
        case 28:
            return code128Auto(text, check);
        // An unlisted number, 3 among them, is coded as plain Code 128 in set A instead of being
        // refused.
        default:
            return code128(text, CodeSet::A, false, false);
    }
}

}  // namespace vx::printforms::barcode
