#pragma once

#include "shipping/mail/MailAnlass.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::shipping::mail {

// What the recipient lookup is asked: the address and contact, the kind of form offered and how
// it may ask (1 always shows the output dialog, 2 only when nothing was found, 0 never).
struct EmpfaengerFrage {
    int adresseId = 0, ansprechpartnerId = 0, formularArt = 1, modus = 0;
    // The document the mail belongs to; -1 for none.
    int belegGruppeId = -1, belegId = -1;
};

// The neighbours of a mail run; the program installs them. Each absent one is noted.
struct KuvertixDienste {
    // The recipient's e-mail address; `formular` may be changed by the user. nullopt when the
    // user cancelled. Absent: no address is found.
    std::function<std::optional<QString>(const EmpfaengerFrage& frage, QString& formular)>
        empfaenger;
    // The form text of a print form; nullopt when there is no such form. Absent: none exists.
    std::function<std::optional<QString>(const QString& formular)> formularText;
    // Prints the form into the mail file of job `jobId` to `email` for the occasion; true when
    // it came out. Absent: nothing prints.
    std::function<bool(const QString& formular, int jobId, const QString& email,
                       const MailAnlass& anlass)>
        drucken;
    // Whether the progress dialog already runs a job (then the form prints inside it).
    std::function<bool()> laufSichtbar;
    // Runs `lauf` under the progress dialog with the headline; its result. Absent: at once.
    std::function<bool(const QString& titel, const std::function<bool()>& lauf)> laufZeigen;
    // The three-choice dialog: 0-2 for the button, nullopt when closed.
    std::function<std::optional<int>(const QString& headline, const QStringList& buttons,
                                     const QStringList& texts)>
        auswahl;
    // Assigns a keyword to an address. Absent: none is assigned.
    std::function<void(int adresseId, const QString& stichwort)> stichwort;
    // Whether the companion mail program runs (holds its lock).
    std::function<bool()> kuvertixLaeuft;
    // Starts a program detached without a shell; false when it could not start.
    std::function<bool(const QString& program, const QStringList& arguments,
                       const QString& workingFolder)>
        starten;
};

// The program's own: the lock "VelmarixKuvertix" and a detached start.
KuvertixDienste systemKuvertixStart();

// Starts the companion program "Kuvertix" of `programDir` unless it runs already; a start that
// failed is reported. True when it runs or was started.
bool StartKuvertix(const KuvertixDienste& d, const QString& programDir);

}  // namespace vx::shipping::mail
