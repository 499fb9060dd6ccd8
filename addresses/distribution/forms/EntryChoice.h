#pragma once

class QWidget;
class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// How a chosen address labels a distribution row: its first name line alone, or with its
// country, postcode and town ("Bauer, D-80331 München").
enum class EntryLabel { Name1, Anschrift };

// The address choice of a distribution row (`row` stands on it): the address list opens for
// choosing; a chosen address sets AdresseID, the label and the preferred contact form while the
// row is being edited, and with `danachAnsprechpartner` the contact-person choice follows when
// the address has contact persons. False when nothing was chosen.
bool chooseEntryAddress(TDatenModul& dm, db::Table& row, QWidget* control, EntryLabel label,
                        bool danachAnsprechpartner, QWidget* contactControl);
// The contact-person choice of the row's address; `nurMitAnsprechpartnern`: not for an address
// without contact persons.
void chooseEntryContact(TDatenModul& dm, db::Table& row, QWidget* control,
                        bool nurMitAnsprechpartnern);

}  // namespace vx::addresses
