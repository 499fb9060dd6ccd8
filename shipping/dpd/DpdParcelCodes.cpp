/*
 * Holds the code rules for DPD parcels: the check character, the service choices, and the tests
 * whether a route's service and depot lists cover a parcel. The functions keep no state. FindRoute
 * combines the two list tests, while BarcodeOf builds on CheckCharacter.
 */
#include "shipping/dpd/DpdParcelCodes.h"

#include <array>

namespace vx::shipping::dpd {

namespace {

// The position is the service's index in the choice boxes, so the order must match the texts in
// ServiceTextOfIndex.
const std::array<QLatin1StringView, 7> kServiceCodes = {
    QLatin1StringView("101"), QLatin1StringView("136"), QLatin1StringView("155"),
    QLatin1StringView("179"), QLatin1StringView("225"), QLatin1StringView("350"),
    QLatin1StringView("228")};

// Digits count 0 to 9 and letters 10 to 35. Another character counts 0 but still takes part in the
// doubling, so it shifts the result.
int checkValueOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return 0;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

// Follows the ISO 7064 Mod 37,36 scheme, with p staying within 1 to 36 after each character. For
// "1", 36 + 1 wraps to 1 and doubles to 2, and 37 - 2 = 35 gives "Z". For "J", worth 19, p ends at
// 1, and the resulting 36 is folded to "0".
QChar CheckCharacter(const QString& text) {
    int p = 36;
    for (const QChar c : text.toUpper()) {
        p += checkValueOf(c);
        if (p > 36)
            p -= 36;
        p *= 2;
        if (p > 36)
            p -= 37;
    }
    int value = 37 - p;
    if (value == 36)
        value = 0;
    return value < 10 ? QChar(u'0' + value) : QChar(u'A' + value - 10);
}

QString ServiceTextOfIndex(int index) {
    static const char* const texts[] = {
        "Normalpaket",  "Kleinpaket (bis 3,0 kg)", "Garantie24", "Express10", "Express12",
        "Express 8:30", "Express 12 Samstag"};
    if (index < 0 || index >= int(std::size(texts)))
        return {};
    return QString::fromUtf8(texts[index]);
}

QString ServiceCodeOfIndex(int index) {
    if (index < 0 || index >= int(kServiceCodes.size()))
        return {};
    return QString(kServiceCodes[size_t(index)]);
}

int ServiceIndexOfCode(const QString& code) {
    for (size_t i = 0; i < kServiceCodes.size(); ++i) {
        if (code == kServiceCodes[i])
            return int(i);
    }
    return -1;
}

// In "S101179S350" the digit after "101" makes 101 to 179 a range, while 350 ends the list and
// stands alone; so 136 is served and 225 is not. Comparing as text works because the codes have
// three digits each.
bool ServiceListHolds(const QString& serviceCodes, const QString& code) {
    qsizetype i = 0;
    const qsizetype n = serviceCodes.size();
    while (i < n) {
        if (serviceCodes[i] != QLatin1Char('S')) {
            ++i;
            continue;
        }
        // A code cut off at the end of the list is no entry.
        if (i + 4 > n)
            return false;
        const QString low = serviceCodes.mid(i + 1, 3);
        QString high = low;
        i += 4;
        if (i < n && isDigit(serviceCodes[i])) {
            if (i + 3 > n)
                return false;
            high = serviceCodes.mid(i, 3);
            i += 3;
        }
        if (low <= code && code <= high)
            return true;
    }
    return false;
}

bool PlaceListHolds(const QString& routingPlaces, const QString& groupId) {
    if (groupId.isEmpty())
        return true;
    // Without this, a single "0" would be searched as "G0" and found in "G0001". FindRoute relies
    // on it when it passes "@" for an unknown depot.
    if (groupId.size() == 1)
        return false;
    for (qsizetype i = 0; i < groupId.size(); i += 5) {
        const QString group = groupId.mid(i, 4);
        if (routingPlaces.contains(QLatin1Char('G') + group))
            return true;
    }
    return false;
}

ParcelBarcode BarcodeOf(const QString& plz, const QString& depot, const QString& paketNummer,
                        const QString& serviceCode, const QString& isoNumCountryCode) {
    // Seven places are fixed: "80331" becomes "0080331", and a longer postcode keeps its last
    // seven characters.
    const QString postcode =
        plz.size() > 7 ? plz.right(7) : plz.rightJustified(7, QLatin1Char('0'));
    const QString line = postcode + depot + paketNummer + serviceCode + isoNumCountryCode;
    // The leading "%" is not part of the text the check character is computed over.
    return {QLatin1Char('%') + line, line + CheckCharacter(line),
            CheckCharacter(depot + paketNummer)};
}

}  // namespace vx::shipping::dpd
