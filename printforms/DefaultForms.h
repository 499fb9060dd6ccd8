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

// The text of the default address list ("Adressliste"), label sheet ("Etiketten"), dunning
// letter ("Mahnung") or list of credits ("Guthabenliste").
QString defaultListFormText(const QString& name);

// Writes the default forms (the document forms, the address list, the label sheet, the list of
// credits, the dunning letter and the parcel service's label and day list) into `formulare` when
// it holds no form at all; true when it did.
// Works on a cursor of its own: these are the program's forms, not a user's edit.
bool createDefaultForms(const db::Table& formulare);

// Gives a client whose document form slots are all empty the default forms `formulare` holds,
// by document kind. True when it did.
bool assignDefaultForms(const db::Table& mandanten, const db::Table& formulare, int clientId);

// The document form text for blank paper: the firm's letterhead (name, address, phone, fax,
// mail and web) above the address and its legal details below the totals, read from the
// client's record when the form prints.
QString blankoFormText(const DefaultForm& form);

// A client who prints on blank paper (`BriefbogenDruck` 1) gets the letterhead on those of its
// document forms that are still the program's unchanged default forms. True when it wrote one.
bool fillBlankoForms(const db::Table& mandanten, const db::Table& formulare, int clientId);

// The print definition of a document kind the forms serve: one output, the document's own form
// on the PDF printer.
struct DefaultPrintDefinition {
    QString key;   // IDa, the client's slot "Druck" + kind names it
    QString name;  // Bezeichnung
    int kind;      // 0: no document kind (the dunning letter's)
    int printer = 8;
};
const std::vector<DefaultPrintDefinition>& defaultPrintDefinitions();

// Writes the default print definitions with their outputs into `druck` and `positionen`
// (cursors of their own); a definition whose key is taken is left out. True when it wrote one.
bool createDefaultPrintDefinitions(const db::Table& druck, const db::Table& positionen);

// Names each default definition `druck` holds in the client's empty slot of its document kind.
// True when it named one.
bool assignDefaultPrintDefinitions(const db::Table& mandanten, const db::Table& druck,
                                   int clientId);

// Gives a client whose dunning forms and print definitions of the four levels are all empty
// the default dunning form and definition on each level, when both are there. True when it did.
bool assignDefaultDunningForms(const db::Table& mandanten, const db::Table& formulare,
                               const db::Table& druck, int clientId);

// Gives a client whose statement form and print definition are both empty the default
// statement's, when both are there. True when it did.
bool assignDefaultStatementForm(const db::Table& mandanten, const db::Table& formulare,
                                const db::Table& druck, int clientId);

}  // namespace vx::printforms
