/*
 * Treats the default markers of an address as a string of fixed length, where the position is the
 * document kind and the character is the marker code. Both functions return a new string and leave
 * their input alone.
 */
#include "addresses/DocumentMarkers.h"

namespace vx::addresses {

const QList<QString>& markerSlotCaptions() {
    static const QList<QString> captions = {
        QStringLiteral("Angebot"),
        QStringLiteral("Auftrag"),
        QStringLiteral("Lieferschein"),
        QStringLiteral("Rechnung"),
        QStringLiteral("Lieferschein && Rechnung"),
        QStringLiteral("Barverkaufsrechnung"),
        QStringLiteral("Gutschrift mit Warenrückgabe"),
        QStringLiteral("Gutschrift ohne Warenrückgabe"),
        QStringLiteral("Preisanfrage"),
        QStringLiteral("Bestellung"),
        QStringLiteral("Stornierung"),
        QStringLiteral("Wareneingangs-Lieferschein"),
        QStringLiteral("Schnell-Brief"),
    };
    return captions;
}

QString fillMarkerSlots(const QString& value, const std::function<bool(QChar)>& known,
                        QList<QChar>* dropped) {
    // Padding with 13 dots and cutting to 13 settles every length at once: "AB" becomes A, B and
    // 11 dots, and a longer value loses its tail.
    QString slots = QString(value + QString(kMarkerSlots, kNoMarker)).left(kMarkerSlots);
    for (QChar& c : slots) {
        if (c == kNoMarker || known(c))
            continue;
        if (dropped && !dropped->contains(c))
            dropped->append(c);
        c = kNoMarker;
    }
    return slots;
}

// A slot outside 0 to 12 changes nothing but the length. The code is not checked against the known
// markers here.
QString setMarkerSlot(const QString& slots, int slot, QChar code) {
    QString out = QString(slots + QString(kMarkerSlots, kNoMarker)).left(kMarkerSlots);
    if (slot >= 0 && slot < kMarkerSlots)
        out[slot] = code.isNull() ? kNoMarker : code;
    return out;
}

}  // namespace vx::addresses
