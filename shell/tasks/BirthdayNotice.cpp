/*
 * Shows birthday messages and decides when they are used up. The personal greeting is tied to a
 * year and the list of birthdays to a day; both marks belong to the caller and move only after the
 * message was dealt with. The list and the lookup of a contact person's address come in as
 * callbacks, and the person chosen is turned into a jump target. The list's return value has the
 * form the day guard expects from its callback.
 */
#include "shell/tasks/BirthdayNotice.h"

#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "platform/ui/DialogService.h"
#include "shell/tasks/TaskDates.h"

namespace vx::shell::tasks {

bool CheckBenutzerGeburtstag(const QDate& geburtstag, const QString& name, int& jahr,
                             const QDate& today) {
    if (!geburtstag.isValid() || today.year() == jahr)
        return false;
    if (geburtstag.month() != today.month() || geburtstag.day() != today.day())
        return false;
    vx::ui::showInformation(QStringLiteral("Hallo ") + vx::core::JoinNameList(name) +
                            QStringLiteral("!\rHerzlichen Glückwunsch zum Geburtstag!"));
    // Only a greeting shown uses up the year, so that a login on another day keeps it.
    jahr = today.year();
    return true;
}

bool ShowGeburtstage(bool akut, bool featureOn, bool nurMitarbeiter, int addressClient,
                     const BirthdayList& list, const ContactAddress& contact, GotoZiel& ziel) {
    // Counts as dealt with, because there is nothing that could be shown later in the day.
    if (!featureOn || !list)
        return true;
    // Cleared before the list opens, so that a list closed without a choice leaves no old jump
    // target.
    ziel.DatensatzArt = 0;
    ziel.Key.clear();
    const BirthdayListResult r = list(akut, nurMitarbeiter);
    if (r.status == BirthdayListResult::Empty)
        return true;
    if (r.status == BirthdayListResult::Refused)
        return false;
    const BirthdayChoice& c = r.chosen;
    if (c.masterId > 0) {
        // A client of 0 skips this test. For an address client of 1, a person of client 2 gives
        // the message and no jump.
        if (c.mandantId > 0 && c.mandantId != addressClient) {
            vx::ui::showError(
                QStringLiteral("Das Geburtstagskind gehört zum Adress-Hauptmandant Nr. ") +
                QString::number(c.mandantId) + QStringLiteral("!"));
        } else if (c.code < 2) {
            ziel.DatensatzArt = 10;
            ziel.Key = QString::number(c.masterId);
        } else if (c.code == 2) {
            // Without a lookup callback the contact person counts as not found and is reported as
            // such.
            const std::optional<int> adresse = contact ? contact(c.masterId) : std::nullopt;
            if (adresse) {
                ziel.DatensatzArt = 11;
                ziel.Key = QString::number(*adresse);
                ziel.AnsprechpartnerID = c.masterId;
            } else {
                vx::core::ReportError(
                    QStringLiteral("Geburtstage"),
                    QStringLiteral("Ansprechpartner-") + QString::number(c.masterId),
                    QStringLiteral("Ansprechpartner nicht gefunden"));
            }
        } else if (c.code == 3) {
            vx::ui::showError(QStringLiteral(
                "Aus den Geburtstagen heraus können keine Mitarbeiter aufgerufen werden!"));
        }
    }
    // Only the tick for a reminder decides here; an error shown above does not bring the list
    // back.
    return !r.erinnern;
}

bool MeldeGeburtstage(bool melden, int& meldung, const QDate& today,
                      const std::function<bool()>& show) {
    const int heute = DayNumber(today);
    if (!melden || heute == meldung)
        return false;
    // The mark stays unchanged, so the next call on the same day shows the list again.
    if (!show())
        return false;
    meldung = heute;
    return true;
}

}  // namespace vx::shell::tasks
