#include "documents/booking/BuchungsSchritt.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegStatusFelder.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <exception>
#include <memory>
#include <optional>

namespace vx::documents {

bool BuchungsSchritt::ausfuehren(int erwartet, int neu, const Schreiben& schreiben) {
    return lauf(erwartet, neu, schreiben, true);
}

bool BuchungsSchritt::ausfuehren(const Schreiben& schreiben) {
    return lauf(0, 0, schreiben, false);
}

bool BuchungsSchritt::lauf(int erwartet, int neu, const Schreiben& schreiben, bool status) {
    for (;;) {
        std::optional<DatensatzGesperrt> gesperrt;
        const bool ok = versuch(erwartet, neu, schreiben, status, gesperrt);
        if (!gesperrt)
            return ok;
        // Asked with the transaction gone; yes runs the whole step again.
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Error;
        r.text = gesperrt->frage;
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(r) != ui::DialogResult::Yes) {
            core::ReportError(gesperrt->routine, gesperrt->detail, gesperrt->bericht, true);
            return false;
        }
    }
}

bool BuchungsSchritt::versuch(int erwartet, int neu, const Schreiben& schreiben, bool status,
                              std::optional<DatensatzGesperrt>& gesperrt) {
    // A cursor of the step's own: the lists and the editor keep their places, and the head is
    // written past the document rules, which would open their own save around it. What the
    // rules derive from the status is derived here by the same routines.
    db::Table kopf(*dm_.database());
    kopf.setFolder(dm_.TBelege->folder());
    kopf.setTableName(QStringLiteral("Belege"));
    QString fehler, bericht;
    bool verweigert = false;
    // The services' boxes wait for the commit or the rollback: no lock is held while one shows.
    ui::MessagesAfterwards danach;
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
                if (status) {
                    feld(kopf, "Status").setValue(neu);
                    statusGruppeSetzen(kopf);
                }
                kopf.post();
                if (status)
                    positionenKopfdatenAbgleichen(dm_, kopf);
                tx.commit();
                return true;
            }
        } catch (const DatensatzGesperrt& g) {
            gesperrt = g;
            danach.forget();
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
