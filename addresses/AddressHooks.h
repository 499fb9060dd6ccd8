#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace vx::addresses {

// What the address rules need of subsystems built above them (birthdays, dunning, contracts,
// online documents, document texts, the address editor and list). Every hook may stay empty:
// the module is not present and nothing happens.
struct AddressHooks {
    // The birthday list: adds or updates the row of person `code` (0 or 1) of the address while
    // `melden`, removes it otherwise.
    std::function<void(int code, int adresseId, const QString& name, const QDate& tag, bool melden,
                       bool geschaetzt)>
        postGeburtstag;
    std::function<void()> geburtstageSchliessen;
    // Copies the address's dunning stop to its open items.
    std::function<void(int adresseId)> setAdresseMahnstopp;
    // Checks the contracts of the address (0: nothing to check).
    std::function<void(int adresseId)> checkAdresseVertraege;
    // Marks the documents of the address for the online export.
    std::function<void(int adresseId)> belegeOnlineMarkieren;
    // Forgets the cached article texts of the addresses.
    std::function<void()> belegArtikelTextVergessen;
    // Whether the address editor is showing.
    std::function<bool()> editorShowing;
    // Refills the editor's choice of purchasing associations.
    std::function<void()> einkaufsverbaendeLaden;
    // Remembers the saved address as the record to return to, while the editor edits directly.
    std::function<void(int adresseId)> datensatzMerken;
    // The mark state of an address while the list marks: 0 none, 1 the address, 2 its contacts.
    std::function<int(int adresseId)> mark;
};

}  // namespace vx::addresses
