#pragma once

#include <QDate>
#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::calendar::birthdays {

// The person codes of the birthday list.
enum GeburtstagCode {
    AdressePerson1 = 0,
    AdressePerson2 = 1,
    Ansprechpartner = 2,
    Mitarbeiter = 3
};

// The birthday list: one row per person whose birthday is reported, kept by the saves of
// addresses, contact persons and employees, and rows typed into the list.
class TDatenModulGeburtstag {
    // First: the table below refers to it.
    std::unique_ptr<db::Table> table_;

public:
    explicit TDatenModulGeburtstag(TDatenModul& dm);
    ~TDatenModulGeburtstag();
    TDatenModulGeburtstag(const TDatenModulGeburtstag&) = delete;
    TDatenModulGeburtstag& operator=(const TDatenModulGeburtstag&) = delete;

    db::Table& TGeburtstage;
    db::DataSource* DSGeburtstage() const { return source_.get(); }

    // Points the table at the program folder; closes it when it moves.
    void SetDatabaseNames();
    void CloseTables();

    // Adds, changes or removes the row of a person: code, record key, name, the reference (the
    // address of codes 0 to 2), date, whether it is reported and whether it is an estimate. True
    // when a row was added, changed or removed. Inside a save's transaction a failed write is
    // thrown for that save to roll back; alone it is told and gives false.
    bool PostGeburtstag(int code, int masterId, const QString& name, const QString& bezug,
                        const QDate& datum, bool melden, bool geschaetzt);
    // The key a person's row is found by: employees are everyone's, the others their address
    // client's.
    int mandantFuer(int code) const;

    // Limits the open table to the birthdays from `nachher` days back to `vorher` ahead.
    void ShowAkuteGeburtstage(int vorher, int nachher);
    // While the list shows: its calculated fields (with the acute window) and the refusal of
    // deleting rows that follow another record.
    void setListRules(bool on, int vorher = 5, int nachher = 2);

private:
    TDatenModul& dm_;
    std::unique_ptr<db::DataSource> source_;
};

}  // namespace vx::calendar::birthdays
