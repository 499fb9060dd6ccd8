#include "documents/booking/BuchungsSchritt.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <exception>
#include <memory>

namespace vx::documents {

bool BuchungsSchritt::ausfuehren(int erwartet, int neu, const Schreiben& schreiben) {
    return lauf(erwartet, neu, schreiben, true);
}

bool BuchungsSchritt::ausfuehren(const Schreiben& schreiben) {
    return lauf(0, 0, schreiben, false);
}

bool BuchungsSchritt::lauf(int erwartet, int neu, const Schreiben& schreiben, bool status) {
    // A cursor of the step's own: the lists and the editor keep their places, and the head is
    // written past the document rules, which would open their own save around it.
    db::Table kopf(*dm_.database());
    kopf.setFolder(dm_.TBelege->folder());
    kopf.setTableName(QStringLiteral("Belege"));
    QString fehler, bericht;
    bool verweigert = false;
    {
        db::Transaction tx(*dm_.database());
        try {
            kopf.open();
            if (!kopf.locate(QStringLiteral("GruppeID;ID"), {gruppe_, id_}))
                return false;
            kopf.edit();  // re-reads the record inside the transaction
            if (status && feld(kopf, "Status").asInteger() != erwartet) {
                verweigert = true;
            } else if (schreiben && !schreiben(kopf, fehler)) {
                verweigert = true;
            } else {
                if (status)
                    feld(kopf, "Status").setValue(neu);
                kopf.post();
                tx.commit();
                return true;
            }
        } catch (const db::Aborted&) {
            verweigert = true;
        } catch (const std::exception& e) {
            bericht = QString::fromUtf8(e.what());
        }
        if (kopf.isOpen() && bearbeitet(kopf))
            kopf.cancel();
    }  // rolled back here, before anything is shown
    if (!bericht.isEmpty())
        core::ReportError(QStringLiteral("BelegBuchen"),
                          QStringLiteral("%1-%2").arg(gruppe_).arg(id_), bericht);
    else if (verweigert && !fehler.isEmpty())
        ui::showError(fehler);
    return false;
}

}  // namespace vx::documents
