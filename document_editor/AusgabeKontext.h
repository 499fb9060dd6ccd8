#pragma once

#include <QString>
#include <QVariant>
#include <array>

namespace vx::beleg {

// The state one output of a document hands between the editor, the recipient lookup and the
// print engine: the caller sets the channel and the distribution switches, the lookup leaves
// the recipient, the run leaves its outcome.
struct OutputContext {
    // 0 printer, 1 fax, 2 PDF by mail, 3 mail hand-off.
    int AusgabeArt = 0;
    // The fax number or e-mail address of the recipient, cleaned; empty when none.
    QString AusgabeEmpfaenger;
    // The recipient's address lines while a distribution entry is served.
    std::array<QString, 6> AdressZeilen;
    QString AdressLandText;
    bool VerteilerDruck = false;
    bool VerteilerEinzeln = false;
    bool AblageExportBeleg = false;
    bool AblageExportArtikel = false;
    bool AGBMitschicken = false;
    // The output dialog's three configurable options, for the form's conditions.
    std::array<bool, 3> ManualChoices{};
    // Whether the last run came out.
    bool AusgabeOK = false;
    QVariant LetzteDruckJobID;
    bool KuvertixDateiAusgabe = false;
    // A job-bag print: the engine prints the bag layout.
    bool TaschenDruck = false;
    // The print definition a list or batch run puts in place of the kind's own; empty: none.
    QString AlternativDruck;
    // The run's continue flag: cleared by a cancelled dialog, a missing form or a failed run.
    bool Weiter = true;
    // The print dialog comes before the first output.
    bool MitDruckDialog = false;
};

}  // namespace vx::beleg
