#pragma once

#include "accounting/records/KasseRegeln.h"
#include "core/datamodule/BookingLock.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QStringList>

namespace vx::test {

// A client with the cash book switched on and its record rules, in EUR, on 15 September 2025;
// the day's date counts as confirmed unless a test asks again.
class KasseFixture : public ClientFixture {
protected:
    static QDate heute() { return QDate(2025, 9, 15); }

    KasseFixture() : ClientFixture(ClientStage::LoggedIn, "Kassenbuch=1\n"), clock(heute()) {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.NachKommaWaehrung = 2;
        regeln.install();
        ini->System.KasseDatum = heute();
    }

    // An entry as an earlier recording left it, written past the rules.
    void eintrag(const QDate& datum, int lfdNr, int art, double betrag, double saldo,
                 int gebucht = 0) {
        addPlain(*dm->TKasse, {{"LfdNr", lfdNr},
                               {"Datum", datum},
                               {"BenutzerID", 1},
                               {"BuchungsArt", art},
                               {"BuchungsText", QStringLiteral("Vorher")},
                               {"Betrag", betrag},
                               {"Saldo", saldo},
                               {"Gebucht", gebucht}});
        dm->TKasse->refresh();
    }
    // Every entry in recording order: "LfdNr Datum Art Text Betrag Saldo Gebucht".
    QStringList eintraege() {
        return tableRows(
            *dm,
            {{dm->TKasse,
              {"LfdNr", "Datum", "BuchungsArt", "BuchungsText", "Betrag", "Saldo", "Gebucht"}}});
    }

    core::FixedClock clock;
    accounting::records::KasseRegeln regeln{*dm};
};

}  // namespace vx::test
