#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class TDatenModul;

namespace vx::accounting::records {
class OPRegeln;
}

namespace vx::accounting::views {

// Counts the active client's payables waiting for release (`wiedervorlage`: released ones put
// back for follow-up) and opens the release list through `fenster` with its code (1 or 3) and
// the open items standing on the first of them. `nachfragen` (after login) asks first and is
// silent when there is nothing of interest; without it the list opens at once or the message
// says there is nothing. The open items' view and kind are restored on every path.
// The question after login about `anzahl` payables waiting for release, `eigene` of them the
// employee's own and `ohne` unassigned; empty when both are none.
QString FreigabeFrageText(qint64 anzahl, qint64 eigene, qint64 ohne);

void EingangsRechnungenFreigabeMelden(TDatenModul& dm, records::OPRegeln& regeln,
                                      bool wiedervorlage, bool nachfragen,
                                      const std::function<void(int code)>& fenster);

}  // namespace vx::accounting::views
