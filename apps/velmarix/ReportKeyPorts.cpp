/*
 * Puts the label dialog behind two global key ports for as long as the object lives. The dialog
 * stays open to queries after a choice, until the second port frees it.
 */
#include "apps/velmarix/ReportKeyPorts.h"

#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "shell/keys/KeyPorts.h"

namespace vx::app {

ReportKeyPorts::ReportKeyPorts(TDatenModul& dm, printforms::DocumentPrinting& printing)
    : labels_(printforms::programEtikettenHooks(dm, printing)) {
    shell::KeyPorts& p = shell::keyPorts();
    // True says only that the dialog opened; whether the user wants to print is in
    // choice.confirmed. Form and slot are left untouched without it.
    p.etikettenDrucken = [this](int typ, int mode, const QString& key,
                                shell::PrintFormChoice& choice) {
        if (!labels_.open(key, typ, 0, mode))
            return false;
        const TDlgEtiketten* d = labels_.dialog();
        choice.confirmed = d && d->printRequested() == 1;
        if (choice.confirmed) {
            choice.ida = d->chosenForm();
            choice.slot = d->chosenSlot();
        }
        return true;
    };
    p.freeDlgEtiketten = [this] { labels_.FreeDlgEtiketten(); };
}

// Both port functions capture this object, so they must go before labels_ is destroyed.
ReportKeyPorts::~ReportKeyPorts() {
    shell::KeyPorts& p = shell::keyPorts();
    p.etikettenDrucken = nullptr;
    p.freeDlgEtiketten = nullptr;
}

}  // namespace vx::app
