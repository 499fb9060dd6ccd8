#pragma once

#include "testsupport/client/ClientFixture.h"
#include "worktime/entries/ZeiterfassungRegeln.h"

#include <QDate>
#include <QTime>
#include <memory>
#include <optional>

namespace vx::worktime::test {

// Client 1 with order time recording on, employee 1 logged in and the entry rules on the data
// module's table, as the program installs them.
class ZeiterfassungFixture : public vx::test::ClientFixture {
protected:
    explicit ZeiterfassungFixture(const QByteArray& switches = {});
    ~ZeiterfassungFixture() override;

    // An entry of employee 1 on 15.04.2024 at cost centre 10 of client 1 from `von`, open.
    struct Eintrag {
        explicit Eintrag(const QTime& ab) : von(ab) {}
        Eintrag& bis(const QTime& t) { return ende = t, *this; }
        Eintrag& am(const QDate& d) { return datum = d, *this; }
        Eintrag& fuer(int b) { return benutzer = b, *this; }
        Eintrag& mit(int s) { return status = s, *this; }
        Eintrag& an(int k) { return kostenstelle = k, *this; }
        Eintrag& auf(int m, int g, int b) { return mandant = m, gruppe = g, beleg = b, *this; }

        int benutzer = 1;
        QDate datum = QDate(2024, 4, 15);
        QTime von;
        std::optional<QTime> ende;
        int status = 0;
        std::optional<int> kostenstelle = 10;
        std::optional<int> mandant = 1;
        std::optional<int> gruppe, beleg;
    };
    // Writes an entry past every rule.
    void schreibe(const Eintrag& e);
    void kostenstelle(int id, double satz);
    // Puts the data module's cursor on the entry of employee 1 at `von` on 15.04.2024.
    db::Table& auf(const QTime& von, int benutzer = 1, const QDate& datum = QDate(2024, 4, 15));
    // The switches again (the table may move with them) and the rules on the table anew.
    void schalter(const QByteArray& lines);

    std::unique_ptr<ZeiterfassungRegeln> regeln;
};

}  // namespace vx::worktime::test
