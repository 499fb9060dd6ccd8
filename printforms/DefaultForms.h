#pragma once

#include <QString>
#include <vector>

namespace vx::db {
class Table;
}

namespace vx::printforms {

// A form the program brings for a new database, with the document kinds it serves.
struct DefaultForm {
    QString key;    // IDa
    QString title;  // the heading the document carries
    bool prices = true;
    std::vector<int> kinds;
};

// The document forms: offer, order, delivery note (without prices), invoice and credit note.
const std::vector<DefaultForm>& defaultDocumentForms();

// The form text of `form`: the shared document form with its heading, its price columns only
// where the document has prices.
QString defaultFormText(const DefaultForm& form);

// Writes the default forms into `formulare` when it holds no form at all; true when it did.
// Works on a cursor of its own: these are the program's forms, not a user's edit.
bool createDefaultForms(const db::Table& formulare);

// Gives a client whose document form slots are all empty the default forms `formulare` holds,
// by document kind. True when it did.
bool assignDefaultForms(const db::Table& mandanten, const db::Table& formulare, int clientId);

}  // namespace vx::printforms
