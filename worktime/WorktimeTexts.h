#pragma once

#include "worktime/SettleData.h"

#include <QString>
#include <QStringList>

namespace vx::worktime {

// "Ungültiger Zeitwert!"
QString InvalidTimeText();

// A typed value: `error` set when the text could not be read (the field is then cleared).
struct TypedValue {
    Opt value;
    bool error = false;
};

// `ZeitVon`/`ZeitBis` of a record as shown by its kind ("4" h:mm:ss, "5" days, "6"/"7"/"9" h:mm).
QString RecordTimeText(const QString& meldeArt, const Opt& value, bool zeitVon);
// Text typed into `ZeitVon`/`ZeitBis` by kind: "4" seconds of h:mm[:ss], "5" half days,
// "6"/"7" minutes of h:mm. nullopt: the text is ignored (no kind, or a kind without typed times).
std::optional<TypedValue> RecordTimeFromText(const QString& meldeArt, const QString& text);
// Signed h:mm of a balance and back.
QString BalanceText(const Opt& minutes);
TypedValue BalanceFromText(const QString& text);
// Model and surcharge times: h:mm of a minute of the day, at most 24:00.
QString ModelTimeText(const Opt& minutes);
TypedValue ModelTimeFromText(const QString& text);

// "beide Pausen gearbeitet", "1. Pause gearbeitet", "2. Pause gearbeitet", "keine Pause
// gearbeitet".
QString FormatBreakWorkedText(bool break1, bool break2);
// The `Zeit` text of a record by its kind; `codeText` names the code of a general day.
QString RecordZeitText(const QString& meldeArt, const Opt& zeitVon, const Opt& zeitBis,
                       const QString& codeText);
// "ok", "prüfen", "unvollständig"; empty for an empty or other state.
QString StatusText(const Opt& status);
// " " + the display text of a kind ("Arbeitszeit" for "4"); only the blank for an unknown kind.
QString KindText(const QString& meldeArt);
// Who set a record: one line for each bit set in `herkunft`, in bit order.
QStringList HerkunftZeilen(int herkunft);

}  // namespace vx::worktime
