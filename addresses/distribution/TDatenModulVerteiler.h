#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::addresses {

// The contact person `id` as a distribution row shows him: salutation code and name through
// `ansprechpartner` (a cursor on the contact persons), "unbekannt" when he is gone, empty for
// none.
QString ansprechpartnerKurztext(db::Table& ansprechpartner, const QVariant& id);

// The lines of address `id` for the distribution windows: salutation code, names, street, an
// empty line, postcode and town; "unbekannt" when it is gone, empty for no address.
QString verteilerAdresseText(TDatenModul& dm, const QVariant& id);

// The distribution lists of the client: named lists (`Verteiler`) and their ordered entries
// (`VerteilerAdressen`), each an address, optionally one of its contact persons, with its own
// label and preferred contact form. Both tables live in the client's own store; the contact
// persons are read from the address store.
class TDatenModulVerteiler {
public:
    explicit TDatenModulVerteiler(TDatenModul& dm);
    ~TDatenModulVerteiler();
    TDatenModulVerteiler(const TDatenModulVerteiler&) = delete;
    TDatenModulVerteiler& operator=(const TDatenModulVerteiler&) = delete;

    db::Table& TVerteiler() const { return *verteiler_; }
    db::Table& TVerteilerAdressen() const { return *adressen_; }
    db::DataSource& DSVerteiler() const { return *dsVerteiler_; }
    db::DataSource& DSVerteilerAdressen() const { return *dsAdressen_; }
    TDatenModul& dataModule() const { return dm_; }

    // Points the tables at the active client's folders.
    void SetClientDatabase();
    void OpenClientTables();
    void CloseClientTables();

    // Saves the list being edited; a changed key carries the list's entries along, in one
    // transaction with the list. A failure passes on, nothing is changed then.
    void VerteilerSpeichern();
    // Deletes the current list with all its entries in one transaction.
    void VerteilerLoeschen();

    // The text of an entry's contact person: empty without one, "unbekannt" when it is gone.
    QString ansprechpartnerText(const QVariant& ansprechpartnerId) const;
    // The lines of the address for the window: salutation code, names, street, an empty line,
    // postcode and town; "unbekannt" when it is gone, empty for no address.
    QString adresseText(const QVariant& adresseId) const;

private:
    void installRules();

    TDatenModul& dm_;
    std::unique_ptr<db::Table> verteiler_, adressen_, ansprechpartner_;
    std::unique_ptr<db::DataSource> dsVerteiler_, dsAdressen_;
    std::unique_ptr<db::Table> right_;
};

}  // namespace vx::addresses
