#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::ui {
class Catalogue;
}

class TFormAdressen;

namespace vx::addresses {

// What the list's commands use of the print forms: the letter salutation of a form of address
// and a name. Unset: the mail starts without a salutation.
using Briefanrede = std::function<QString(const QString& anredeIDa, const QString& name)>;

// The address list's own commands: the postal text on the clipboard, a new mail, the home page,
// the removal and saving of the grid's columns.
void registerListCommands(ui::Catalogue& catalogue, Briefanrede briefanrede = {});

// Shows or hides the two tax-report items by the employee's right, the client's tax system and
// its accounting interface; for the list's creation after login and after new client settings.
void applyTaxReportItems(TFormAdressen& form);

// The postal text of the list's current address (the contact person's line while the contact
// grid has the focus); empty without a current address or name.
QString currentAddressText(TFormAdressen& form);

}  // namespace vx::addresses
