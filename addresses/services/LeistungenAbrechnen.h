#pragma once

#include <QDate>

namespace vx::addresses {

class LeistungRegeln;

// What billing services asks of the document editor. The new invoice is the record TBelege
// inserts.
class LeistungsRechnungEditor {
public:
    virtual ~LeistungsRechnungEditor() = default;
    // Whether the editor may be opened now.
    virtual bool verfuegbar() = 0;
    // A new invoice (kind 4) without source: TBelege then inserts it.
    virtual void TakeOverBeleg() = 0;
    // The after-post work and totals after each position change, and the offer to take the
    // address's open services into the new invoice, off for the run (false) and on again.
    virtual void positionsSchalter(bool an) = 0;
    // Numbers the new invoice; false when it got none.
    virtual bool AssignBelegNummer() = 0;
    // Puts the current address into the new invoice.
    virtual void SetBelegAdresse() = 0;
    // The invoice's totals from its positions.
    virtual void KalkBelegSumme() = 0;
    // Discards the new invoice `nummer` that TBelege inserts and was not saved, its number
    // going back to its range.
    virtual void belegVerwerfen(int nummer) = 0;
    // Shows the saved invoice: in the editor, or with `belegWechsel` in the document list.
    virtual void zeigen(int nummer, bool belegWechsel) = 0;
};

struct AbrechnungsWahl {
    QDate datum;
    bool nurMarkierte = false;
    bool belegWechsel = false;
};

// Bills the open services of the view's address, all or only the marked ones, as the positions
// 1, 2, ... of one new invoice, in their order. The services, the invoice and its totals are
// written in one transaction: when anything fails, all stays as it was (every service open
// with its number, no invoice, its number given back) and the user is told. The invoice number,
// or 0 when nothing was billed.
int LeistungenAbrechnen(LeistungRegeln& regeln, LeistungsRechnungEditor& editor,
                        const AbrechnungsWahl& wahl);

// Whether `datum` may be an invoice date: later than `heute` minus 1000 days.
bool rechnungsdatumGueltig(const QDate& datum, const QDate& heute);

}  // namespace vx::addresses
