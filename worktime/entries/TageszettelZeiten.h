#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::core {
class SaveTransaction;
}
namespace vx::db {
class Table;
}

namespace vx::worktime {

class TageszettelMandant;
class ZeiterfassungRegeln;

// The day a new day sheet starts on: the Friday before a Monday, else yesterday.
QDate VorherigerArbeitstag(const QDate& heute);

// The time rows of the day sheet: the check of a row before its save, which raises the order
// position's production stage to the stage of the row's cost centre or work process. The raise
// is written in the row's save transaction, in a savepoint of its own: a failed raise keeps the
// row (its message follows the save), a failed row undoes the raise.
class TageszettelZeiten {
public:
    // `positionen`: the cursor on the positions of the client the row books on.
    TageszettelZeiten(ZeiterfassungRegeln& regeln, db::Table& positionen);
    ~TageszettelZeiten();
    TageszettelZeiten(const TageszettelZeiten&) = delete;
    TageszettelZeiten& operator=(const TageszettelZeiten&) = delete;

    // The sheet's mode (1 one employee's day, 2 an order's times), employee and day.
    int modus = 1;
    int benutzer = 0;
    QDate datum;
    // The edit that gets the focus after a refusal, by field name. Absent: none.
    std::function<void(const QString& field)> fokus;
    // The orders of the row's client; absent: the positions given at construction, whatever
    // client the row names.
    TageszettelMandant* mandant = nullptr;

    // The check of the row of the data module's entry cursor; false after its message.
    bool CheckTimeRow();

private:
    bool refuse(const QString& text, const QString& field);
    // The stage the row's cost centre and work process give; nullopt after a refusal.
    std::optional<int> stufe(db::Table& row);
    void raise(db::Table& p, int beleg, int position, int stufe);

    ZeiterfassungRegeln& regeln_;
    db::Table& positionen_;
    std::unique_ptr<core::SaveTransaction> save_;
    // The checked row's raise, written when its save goes on.
    struct Raise {
        db::Table* positionen;
        int beleg, position, stufe;
    };
    std::optional<Raise> raise_;
    bool pending_ = false;
    bool raiseFailed_ = false;
};

}  // namespace vx::worktime
