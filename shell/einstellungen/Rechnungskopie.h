#pragma once

#include "shell/einstellungen/Folgearbeiten.h"

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::shell {

// The texts of the invoice-copy dialog for the new client setting.
QString rechnungskopieHinweis(bool generellKopie);
QString rechnungskopieErsteWahlZusatz(bool generellKopie);

// Whether another client works with the addresses of client `mandantId`: one that shares them
// through its main client, or whose addresses `mandantId` shares. `mandanten` is a cursor of the
// caller's own over the client records (booking-lock records, negative IDs, are skipped); it is
// moved.
bool adressenGeteilt(db::Table& mandanten, int mandantId);

// The choices the dialog offers. Inverting every flag keeps the behaviour for this client only:
// for every other client that reads the same addresses it would silently turn each customer's
// copy the other way, so it is not offered while the addresses are shared.
bool auswahlUmkehrenErlaubt(bool adressenGeteilt);

// Choice 3: the client record (the one `mandanten` stands on) gets its old setting back and is
// saved, then the settings are loaded again through `laden`; a false load calls `beenden` (the
// main window closes). A failing save is reported and leaves the record unchanged. True when
// the setting was taken back.
bool rechnungskopieZuruecknehmen(db::Table& mandanten, bool alterWert,
                                 const std::function<bool()>& laden,
                                 const std::function<void()>& beenden);

}  // namespace vx::shell
