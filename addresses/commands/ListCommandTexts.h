#pragma once

#include <QString>
#include <optional>

namespace vx::addresses {

// What the postal text of the clipboard is made of.
struct ClipboardAddress {
    QString anrede;  // the salutation text of the address's form of address; empty: none
    QString name1, name2, strasse, plz, ort, landIDa, land;
    // The contact person's line, while the contact-person grid has the focus.
    bool contactFocused = false;
    QString textVorAnsprechpartner, contactAnrede, contactName;
    QString clientLandIDa;  // the client's own country
};

// The address as postal text, lines separated by CR LF; empty without `name1`.
QString AddressClipboardText(const ClipboardAddress& a);

// The body of a new mail: the salutation followed by the signature, in which "##N" stands for
// the logged-in employee's name (left as it is when his record was not found).
QString MailBody(const QString& salutation, const QString& signature,
                 const std::optional<QString>& employeeName);

// Which of the two tax-report items the address list offers.
struct TaxReportItems {
    bool umsatzsteuerImMonat = false;
    bool einnahmenUeberschuss = false;
};
// After login and after the client's settings were loaded.
TaxReportItems UpdateTaxReportMenus(bool buchhaltung, int umsatzsteuerSystem, bool fibu);
// Each show of the list sets the VAT pre-registration item again by this rule.
bool umsatzsteuerImMonatAfterShow(bool buchhaltung, int umsatzsteuerSystem);

}  // namespace vx::addresses
