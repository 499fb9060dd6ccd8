#pragma once

#include <QDate>

class QEvent;
class QLineEdit;
class QString;

// The date `edit` holds, read as TextToDate reads it in `mode`; the edit is rewritten as
// dd.MM.yyyy, or emptied when it holds no date (then the date is invalid).
QDate DatumAusEdit(QLineEdit& edit, int mode);

// Whether `event` types "+" or "-" into `edit`: its date then moves by a day into `datum` and
// the key is not typed; a text that is no date empties the edit.
bool DatumTaste(QLineEdit& edit, const QEvent& event, int mode, QDate& datum);

// A warning asking `text` with Yes and No; true for Yes.
bool WarnungJaNein(const QString& text);
