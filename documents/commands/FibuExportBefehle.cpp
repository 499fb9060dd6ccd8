#include "documents/commands/FibuExportBefehle.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/commands/BelegListeBefehle.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <cstdlib>

namespace vx::documents {

QString offeneBelegeFrage(int rechnungen, int gutschriften, const QDate& bis) {
    QString text =
        QStringLiteral("Es ") +
        (rechnungen + gutschriften > 1 ? QStringLiteral("liegen") : QStringLiteral("liegt")) +
        QStringLiteral(" noch ");
    if (rechnungen > 0)
        text += QString::number(rechnungen) + QStringLiteral(" offene Rechnung") +
                (rechnungen > 1 ? QStringLiteral("en") : QString());
    if (rechnungen > 0 && gutschriften > 0)
        text += QStringLiteral(" und ");
    if (gutschriften > 0)
        text += QString::number(gutschriften) + QStringLiteral(" offene Gutschrift") +
                (gutschriften > 1 ? QStringLiteral("en") : QString());
    return text + QStringLiteral(" bis ") + bis.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" vor!\rRechnungs-Ausgangsbuch dennoch drucken und buchen?");
}

int fibuExportJahrVorgabe(const QDate& heute, int wirtschaftsJahrMonat) {
    return wirtschaftsJahrMonat > 1 && heute.month() < wirtschaftsJahrMonat ? heute.year() - 1
                                                                            : heute.year();
}

bool ResetFibuExportStatus(db::Table& t) {
    if (feld(t, "Status").asInteger() != 17)
        return false;
    belegStatusSpeichern(t, 15);
    return true;
}

void FibuExportStornieren(TDatenModul& dm, bool folgende, BelegAnzeige anzeige, int indexWahl) {
    db::Table& t = *dm.TBelege;
    if (core::toolsGlobals().CurrentUserID != 1 || !t.isOpen() || t.isEmpty())
        return;
    const int gruppe = std::abs(feld(t, "GruppeID").asInteger());
    if (gruppe != 4 && gruppe != 5) {
        ui::showError(QStringLiteral("Sie können nur Rechnungen und Gutschriften stornieren!"));
        return;
    }
    if (!darfBelegSchreiben(gruppe))
        return;
    if (!folgende) {
        if (ui::askYesNo(QStringLiteral("Fibu-Export des aktuellen Beleges stornieren?")))
            ResetFibuExportStatus(t);
        return;
    }
    if (anzeige != BelegAnzeige::Alle) {
        ui::showError(QStringLiteral("Die Auswahl der Belege muß auf \"Alle Belege\" stehen!"));
        return;
    }
    if (indexWahl != IndexNummer && indexWahl != IndexDatum) {
        ui::showError(QStringLiteral("Die Belege müssen nach Nummer oder Datum sortiert sein!"));
        return;
    }
    if (!ui::askYesNo(
            QStringLiteral("Fibu-Export des aktuellen Beleges und aller folgenden stornieren?")) ||
        !ui::frageNochmal())
        return;
    int anzahl = 0;
    for (; !t.eof(); t.next())
        if (ResetFibuExportStatus(t))
            ++anzahl;
    ui::showInformation(QStringLiteral("Fibu-Export von ") + QString::number(anzahl) +
                        QStringLiteral(" Beleg(en) storniert."));
}

}  // namespace vx::documents
