#pragma once

#include <QDate>
#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::records {

// The text of a cash entry in the cash-book grid and its print: the typed text for manual
// entries, the invoice ("AR 1234 vom 05.03.2024 ...") for a cash sale and its reversal.
// `belegId` 0 or less and an invalid date give empty pieces.
QString KasseBuchungsText(int art, int belegId, const QDate& belegDatum, const QString& text);

// The record rules of the cash book's table object: a new entry is dated today and open, and
// every fetched entry shows its amount as cash in or out, its grid text, its booked mark, the
// employee's name and the customer and account of its invoice. The invoice is read through a
// cursor of the rules' own, so no list's document moves.
class KasseRegeln {
public:
    explicit KasseRegeln(TDatenModul& dm);
    ~KasseRegeln();
    KasseRegeln(const KasseRegeln&) = delete;
    KasseRegeln& operator=(const KasseRegeln&) = delete;

    void install();

    void TKasseNewRecord(db::Table& t);
    void TKasseCalcFields(db::Table& t);

private:
    TDatenModul& dm_;
    std::unique_ptr<db::Table> belege_;
    db::Table* installed_ = nullptr;
};

}  // namespace vx::accounting::records
