// A second program for the crash tests of credits and cancellations: in a process of its own,
// with every question answered yes, it books credit note 8/<id> of client 1 with its offset
// ("gutschrift"), cancels invoice 4/<id> ("rechnung"), booked credit note 8/<id>
// ("gutschriftstorno"), payable <id> ("eingang") or supplier credit <id> ("verbindlichkeit"),
// and dies by SIGKILL at the n-th write to the open-item tables or the documents (n > 0) or
// inside the -n-th commit that wrote (n < 0). Prints "done" when it got through.
//   <folder> <n> <what> <id>
#include "accounting/Storno.h"
#include "accounting/tests/ProbeBuchung.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 4, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        dm.Mandant.WaehrungIDa = QStringLiteral("EUR");
        vx::test::ProbeBuchung buchung(dm);
        const QString was = args[2];
        const int id = args[3].toInt();
        vx::db::Table& b = *dm.TBelege;
        b.setIndexName(QString());
        const bool beleg = was == u"gutschrift" || was == u"rechnung" || was == u"gutschriftstorno";
        if (beleg && !b.locate(QStringLiteral("GruppeID;ID"), {was == u"rechnung" ? 4 : 8, id}))
            return 7;
        if (!vx::test::killAtWrite(
                dm, {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen, dm.TBelege},
                args[1].toInt()))
            return 4;
        if (was == u"gutschrift")
            vx::documents::BelegBuchung(dm, buchung.dienste).BelegBuchen(true);
        else if (beleg)
            vx::documents::BelegBuchung(dm, buchung.dienste).BelegStornieren();
        else if (was == u"eingang")
            vx::accounting::EingangsrechnungStornieren(dm, id);
        else
            vx::accounting::VerbindlichkeitStornieren(dm, id);
        return 0;
    });
}
