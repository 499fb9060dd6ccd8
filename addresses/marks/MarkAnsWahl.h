#pragma once

#include <array>

namespace vx::batch {
class BatchRunner;
}

namespace vx::addresses {

class TDatenModulMark;

// The choices of "Ansprechpartnerauswahl der markierten Adressen" that the contact-person job
// of the marks reads: the conditions a contact person must meet (any one suffices; none ticked:
// every contact person does), whether the marks of those who do not meet them go, and on which
// addresses.
struct MarkAnsWahl {
    bool werbepost = false;
    bool eMail = false;
    bool kontaktForm = false;
    // The preferred contact forms 0-3: none, post, fax, e-mail.
    std::array<bool, 4> kontaktFormen{};
    bool entfernen = false;
    // At least one mark of the address stays, as the address's own.
    bool behalten = true;
    // Every marked address, or only `adresseId` (the mark list's current row).
    bool alle = false;
    int adresseId = 0;

    bool ohneBedingung() const { return !werbepost && !eMail && !kontaktForm; }
};

// What the check of a start button found.
enum class MarkAnsPruefung {
    Ok,
    KontaktformFehlt,        // the contact-form condition without any form
    EntfernenOhneBedingung,  // removing the marks that meet no condition at all
    Abgelehnt,               // "mark all contact persons?" answered No
};

// The check of the dialog's start buttons, with its error messages and question.
MarkAnsPruefung MarkAnsPruefen(const MarkAnsWahl& wahl);

// The runner's job that marks the contact persons of the marked addresses.
inline constexpr int kAktionAnsprechpartnerMarkieren = 142;

// Hands `wahl` to the job (TDatenModulMark::AnsWahl, and the address in the runner's ParamID,
// 0 for all), puts the marks back in key order and runs it. False when it did not run to its
// end; a job nobody registered is reported by the runner.
bool AnsprechpartnerMarkieren(TDatenModulMark& marks, batch::BatchRunner& runner,
                              const MarkAnsWahl& wahl);

}  // namespace vx::addresses
