#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::accounting::views {

// What the payment assistant searches by: the number printed on a bank transfer.
enum class AssistentSuche { Debitor = 1, Beleg = 2, Adresse = 3 };

// Where the search leads: the address whose open items to show (0: none, nothing opens), the
// open item to go to (0: none) and the error to show first (empty: none).
struct AssistentTreffer {
    int adresseFilter = 0;
    int geheZuOPID = 0;
    QString fehler;
};

// Looks for `eingabe` (blanks around it ignored) by `art` in the address link table `adressen`
// and the second open-item cursor `posten`. Both are back on the index they had afterwards, also
// when the search fails; only receivables count.
AssistentTreffer ZahlungAssistentSuchen(db::Table& adressen, db::Table& posten, AssistentSuche art,
                                        const QString& eingabe);

}  // namespace vx::accounting::views
