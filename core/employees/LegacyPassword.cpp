/*
 * Turns a password into a 30-character scrambled text and back, using the employee number and
 * three random characters as the key. Positions count from 1: 1, 2 and 4 hold the random key
 * characters and stay as they are, 3 holds the length, and the text starts at 5, followed by
 * random filling. Both directions run the same transform, so unscrambling needs the same employee
 * number.
 */
#include "core/employees/LegacyPassword.h"

#include <QRandomGenerator>
#include <array>

namespace vx::core {

const QString NoPasswordMarker = QStringLiteral("[[KEIN-PASSWORT]]!");

namespace {

constexpr int kStoredLength = 30;

// The code page of the stored texts: Windows-1252, its five unassigned bytes kept as the control
// characters of the same number, so that every byte has one character and back.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar toChar(int byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kHigh[size_t(byte - 0x80)]);
    return QChar(char16_t(byte));
}

// -1 for a character the code page does not hold.
int toByte(QChar c) {
    // Below 0x80 and from 0xA0 to 0xFF the code page agrees with Unicode, so U+00E4 is byte 0xE4.
    // Only the range between needs the table: U+20AC is entry 0 and gives 0x80.
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100))
        return u;
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return int(0x80 + i);
    return -1;
}

// The same step scrambles and unscrambles: (222 - c + k) mod 256 is its own inverse.
void transform(std::array<int, 256>& bytes, int count, qint32 n) {
    const int c1 = bytes[1], c2 = bytes[2], c4 = bytes[4];
    for (int i = 3; i <= count; ++i) {
        // Position 4 is part of the key and must stay readable for the way back, as must 1 and 2,
        // which the loop never reaches.
        if (i == 4)
            continue;
        int k = 0;
        switch (i % 3) {
            case 0:
                k = (c1 % 5) + int(n % 4);
                break;
            case 1:
                k = int(n % 5) + (c2 & 3);
                break;
            default:
                k = (c4 % 6) + int(n % 3);
                break;
        }
        // With k = 2, 250 gives -26, which the added 256 turns into 230; 230 gives -6 and so 250
        // again.
        bytes[size_t(i)] = (((222 - bytes[size_t(i)] + k) % 256) + 256) % 256;
    }
}

}  // namespace

QString ScramblePassword(const QString& plain, qint32 employeeId) {
    return ScramblePassword(plain, employeeId,
                            [] { return 33 + int(QRandomGenerator::global()->bounded(151)); });
}

QString ScramblePassword(const QString& plain, qint32 employeeId, const ScrambleRandom& random) {
    std::array<int, 256> b{};
    const int length = int(qMin(plain.size(), qsizetype(kStoredLength - 4)));
    b[1] = random();
    b[2] = random();
    // Lengths 0 .. 26 are stored as 38 .. 64. A longer password is cut to 26 characters, what 30
    // leaves after the header.
    b[3] = length + 38;
    b[4] = random();
    for (int i = 0; i < length; ++i) {
        const int byte = toByte(plain[i]);
        b[size_t(5 + i)] = byte < 0 ? '?' : byte;
    }
    for (int i = 5 + length; i <= kStoredLength; ++i)
        b[size_t(i)] = random();
    transform(b, kStoredLength, employeeId);
    QString out;
    for (int i = 1; i <= kStoredLength; ++i)
        out += toChar(b[size_t(i)]);
    return out;
}

QString UnscramblePassword(const QString& stored, qint32 employeeId) {
    if (stored.size() < 5 || stored.size() > 255)
        return {};
    // Index 0 stays unused, which is why a stored text may have at most 255 characters.
    std::array<int, 256> b{};
    const int count = int(stored.size());
    for (int i = 0; i < count; ++i) {
        const int byte = toByte(stored[i]);
        b[size_t(i + 1)] = byte < 0 ? 0 : byte;
    }
    transform(b, count, employeeId);
    // The limit keeps a damaged length from reading past the stored text: 30 characters yield at
    // most 26. A negative length skips the loop and gives an empty text.
    const int length = qMin(b[3] - 38, count - 4);
    QString out;
    for (int i = 0; i < length; ++i)
        out += toChar(b[size_t(5 + i)]);
    return out;
}

}  // namespace vx::core
