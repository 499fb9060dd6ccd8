#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <functional>

namespace vx::addresses {

// The default document markers of an address: one slot per document kind, each the code of a
// marker of input list 19 or the middle dot for none.
inline constexpr int kMarkerSlots = 13;
inline constexpr QChar kNoMarker = QChar(0x00B7);

// The row captions of the slots, in slot order.
const QList<QString>& markerSlotCaptions();

// The 13 slots of a stored value: a short value has empty slots at its end, and a code that
// `known` does not find becomes an empty slot. The codes dropped are added to `dropped` in slot
// order (each once).
QString fillMarkerSlots(const QString& value, const std::function<bool(QChar)>& known,
                        QList<QChar>* dropped = nullptr);

// The slots with slot `slot` (0-based) set to `code`, or emptied for a null code.
QString setMarkerSlot(const QString& slots, int slot, QChar code);

}  // namespace vx::addresses
