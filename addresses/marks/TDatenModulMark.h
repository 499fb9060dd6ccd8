#pragma once

#include "addresses/marks/MarkAnsWahl.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The folder of the marks kept on this workstation ("C:\VelmarixFilter\" in the texts): one per
// operating-system user below his own data folder, created readable by him alone.
QString localMarkFolder();
// Creates `folder` for its owner only; false when it does not exist afterwards.
bool makeOwnerFolder(const QString& folder);

// The mark value of address `adresseId` in the mark table `mark` (0 none, 1 the address itself,
// 2 only contact persons); the table's view is left as it was.
int addressMarkIn(db::Table& mark, int adresseId);

// What loading or subtracting a mark file counted.
struct MarkLoadCounts {
    int adressen = 0;         // addresses marked themselves
    int ansprechpartner = 0;  // contact persons marked
    int adresseFehlt = 0;     // addresses not found
    int ansprechpartnerFehlt = 0;
    int bereitsMarkiert = 0;
    int entfernt = 0;     // marks removed by subtracting
    bool fehler = false;  // reading stopped at a line that is no mark
};

// The marks of the logged-in employee: the table User<n>Mark in the client's address folder
// or in the local folder, and the rules that keep its invariant: an address carries either one
// mark of its own (empty AnsprechpartnerID) or one per marked contact person, never both.
class TDatenModulMark {
public:
    // `lokal`: the marks live in `localFolder` (empty: localMarkFolder()).
    TDatenModulMark(TDatenModul& dm, bool lokal, const QString& localFolder = {});
    ~TDatenModulMark();
    TDatenModulMark(const TDatenModulMark&) = delete;
    TDatenModulMark& operator=(const TDatenModulMark&) = delete;

    db::Table& TMark() const { return *mark_; }
    TDatenModul& dataModule() const { return dm_; }
    // The full form of the calculated fields (DetailBerechnungScope), which also hides the
    // marks from the address list meanwhile.
    bool DetailBerechnung = false;
    // The choices the contact-person job reads.
    MarkAnsWahl AnsWahl;

    // The folder and table name the marks use now: the local folder or the client's address
    // folder.
    QString markFolder() const;
    QString markTableName() const;
    // Points the table at its folder and creates it there when missing.
    void PrepareMarkTable();
    void OpenMarkTable();
    void CloseMarkTable();
    // Empties the marks by creating the table anew, which needs it to be used by nobody else;
    // false after the error was shown (the old marks remain).
    bool MarkierungenEntfernenAlle();
    int count() const;

    // 0 unmarked, 1 marked itself, 2 only contact persons marked.
    int addressMark(int adresseId) const;
    // 1 when the address's mark is 2 and the contact person is marked.
    int contactMark(int adresseId, int ansprechpartnerId) const;

    // Toggles the mark of the current address of the address table or, in contact mode, of the
    // current contact person of the contact-person table; `alle` marks every contact person of
    // the address. `refresh` refreshes the table objects whose marks changed.
    void MarkierungUmschalten(bool contactMode, bool alle, bool refresh);

    // Sets the mark of address `adresseId` itself, or of its contact person, without toggling;
    // false when the address or the contact person is not found.
    bool MarkierungSetzen(int adresseId, int ansprechpartnerId);

    // The marks as a mark file: "AdresseID," or "AdresseID,AnsprechpartnerID" per line in key
    // order. False when the file could not be written.
    bool MarkierungenSpeichern(const QString& path) const;
    // Sets (or with `subtract` removes) the marks a mark file lists; a line that is no mark
    // stops the reading with `fehler`. nullopt when the file cannot be read.
    std::optional<MarkLoadCounts> MarkierungenLaden(const QString& path, bool subtract);
    // The report of a load or subtraction.
    static QString loadReport(const MarkLoadCounts& counts, bool subtract);

private:
    struct Cursors;
    bool pairMarked(int adresseId, const QVariant& ansprechpartnerId) const;
    struct Address {
        int id = 0;
        QString name, land, plz, matchCode;
    };
    static Address addressOf(db::Table& adressen);
    void append(const Address& a, int ansprechpartnerId, const QString& ansName);
    // Sets the mark of a contact person of an address without toggling (a mark of the address
    // itself becomes the contact person's).
    void markContact(const Address& a, int ansprechpartnerId, const QString& ansName);
    void refreshTables(bool addresses);

    TDatenModul& dm_;
    bool lokal_;
    QString localFolder_;
    std::unique_ptr<db::Table> mark_;
    std::unique_ptr<Cursors> cursors_;
};

}  // namespace vx::addresses
