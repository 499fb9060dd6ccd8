/*
 * Adds the mail rules' windows and commands to the program's catalogue. The rules window and both
 * commands ask the `modul` callback when they are used, not at registration, so a module made
 * later is still found. The window shows the module's rules, or rules of its own when there is no
 * module, while the commands do nothing then.
 */
#include "shipping/mail/forms/KuvertixRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shipping/mail/TDatenModulKuvertix.h"
#include "shipping/mail/forms/TDlgKuvertixNeu.h"
#include "shipping/mail/forms/TFormKuvertix.h"

namespace vx::shipping::mail {

void ShowKuvertixSetup(TDatenModulKuvertix& modul) {
    // The form's destructor takes its callbacks out of `modul` again, so the module can be used on
    // after this call.
    TFormKuvertix form(modul);
    ui::runModal(form);
}

void registerKuvertix(ui::Catalogue& c, std::function<KuvertixModul*()> modul) {
    c.addWindow({QStringLiteral("TFormKuvertix"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [modul](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     KuvertixModul* k = modul ? modul() : nullptr;
                     TDatenModulKuvertix* m = k ? k->modul() : nullptr;
                     if (!m)
                         return DatenModul() ? TFormKuvertix::mitEigenenRegeln(*DatenModul())
                                             : nullptr;
                     // Opened loudly and before the form is built: a missing table is created, so
                     // the window can also show an empty set of rules.
                     m->OpenKuvertixRules(false);
                     return std::make_unique<TFormKuvertix>(*m);
                 }});
    c.addWindow(ui::plainWindow<TDlgKuvertixNeu>());
    // The document list's mail of its current document, with the form remembered for its group.
    c.addCommand(QStringLiteral("Belegmailen1"), [modul](QWidget*) {
        KuvertixModul* k = modul ? modul() : nullptr;
        TDatenModul* dm = DatenModul();
        if (!k || !dm || !dm->TBelege || !dm->TBelege->isOpen() || dm->TBelege->isEmpty())
            return;
        db::Table& b = *dm->TBelege;
        MailAnlass a;
        a.AdresseID = b.fieldByName(QStringLiteral("AdresseID")).asInteger();
        a.AnsprechpartnerID = b.fieldByName(QStringLiteral("AnprechpartnerID")).asInteger();
        a.BelegGruppeID = b.fieldByName(QStringLiteral("GruppeID")).asInteger();
        a.BelegID = b.fieldByName(QStringLiteral("ID")).asInteger();
        // Event 0 asks for a direct mail without a rule, and `id2` 1 is its kind, so the sender
        // key stays empty.
        k->CheckDMKuvertix(0, 1, QString(), a);
    });
    c.addCommand(QStringLiteral("KonfigurationKuvertix1"), [modul](QWidget*) {
        if (KuvertixModul* k = modul ? modul() : nullptr)
            k->KuvertixKonfiguration();
    });
}

}  // namespace vx::shipping::mail
