/*
 * Registers one output dialog under three catalogue names, one for each channel. The entries share
 * a single factory body, and the channel number decides which request it fills in.
 */
#include "apps/screens/MailShots.h"

#include "document_editor/forms/TDlgFaxPdf.h"
#include "platform/ui/Catalogue.h"

namespace vx::screens {

void addMailShots(ui::Catalogue& c) {
    const struct {
        const char* name;
        int kanal;
        const char* empfaenger;
    } arten[] = {
        {"TDlgFaxPdf_Fax", 1, "0731 12345"},
        {"TDlgFaxPdf_PDF", 2, ""},
        {"TDlgFaxPdf_Mail", 3, "einkauf@muster.de"},
    };
    for (const auto& a : arten) {
        // Copied out of the local table because the factory runs after this function has returned;
        // the lambda must not hold a reference to the loop variable.
        const int kanal = a.kanal;
        const QString empfaenger = QString::fromLatin1(a.empfaenger);
        c.addWindow(
            {QString::fromLatin1(a.name), 0, QStringLiteral("-"), QStringLiteral("-"),
             [kanal, empfaenger](ui::WindowContext&) -> std::unique_ptr<QObject> {
                 auto dlg = std::make_unique<TDlgFaxPdf>();
                 beleg::FaxPdfAnfrage r;
                 r.kanal = kanal;
                 r.adresseText = QStringLiteral("Muster GmbH");
                 r.ansprechpartner = QStringLiteral("Erika Muster");
                 r.empfaenger = empfaenger;
                 r.formularWahl = true;
                 // The form chosen here is one of the two names handed to SetAusgabeArt below.
                 // Channel 3 gets KuvertixBe, channels 1 and 2 get Rechnung.
                 r.formular =
                     kanal == 3 ? QStringLiteral("KuvertixBe") : QStringLiteral("Rechnung");
                 r.kontaktGefunden = true;
                 r.ausBuchhaltung = kanal == 1;
                 r.adresseGegeben = true;
                 r.kontaktMitWert = kanal == 3;
                 dlg->SetAusgabeArt(r, {QStringLiteral("Rechnung"), QStringLiteral("KuvertixBe")});
                 return dlg;
             }});
    }
}

}  // namespace vx::screens
