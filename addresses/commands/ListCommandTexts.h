#pragma once

#include <QString>
#include <array>
#include <functional>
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

// The texts that stand for ä, Ä, ö, Ö, ü, Ü and ß in a map link; an empty one keeps its letter.
using MapUmlaute = std::array<QString, 7>;
QString MapUmlauteErsetzen(const QString& text, const MapUmlaute& ersatz);
// A place of a map link: street "+" postcode "+" town (no street: postcode "+" town), each part
// with the umlaut replacements and then made safe for a web address.
QString MapPlace(const QString& strasse, const QString& plz, const QString& ort,
                 const MapUmlaute& ersatz);
// A map template filled in: `marker` "S" `marker` is the client's place, `marker` "Z" `marker`
// the address's, and every other `marker` name `marker` the text `field` gives for that field
// of the address (empty for an unknown one), made safe for a web address.
QString MapLinkText(const QString& vorlage, const QString& marker, const QString& clientPlace,
                    const QString& place, const std::function<QString(const QString&)>& field);

}  // namespace vx::addresses
