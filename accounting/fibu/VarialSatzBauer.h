#pragma once

#include "accounting/fibu/FibuSatzKontext.h"

#include <QString>
#include <memory>

namespace vx::accounting::fibu {

// The booking records of the Varial input file for the document the context holds. A failure
// is shown to the user and gives false; the records built so far stay.
class VarialSatzBauer {
public:
    // The record kinds.
    enum Art { Buc = 1, Div = 2, Sab = 3 };

    explicit VarialSatzBauer(FibuSatzKontext& kontext);
    ~VarialSatzBauer();
    VarialSatzBauer(const VarialSatzBauer&) = delete;
    VarialSatzBauer& operator=(const VarialSatzBauer&) = delete;

    // The main record into `satz` and, for a divided document with a second VAT amount, the
    // tax record into `steuerSatz` (both emptied first). `konto`: the counter account of a
    // whole document when above 0; the account of a split line, -1 the VAT code's discount
    // account, 0 its revenue account. A split line takes its net `betrag` off `rest`.
    bool GetVarialSatz(QString& satz, QString& steuerSatz, double& rest, int art, int mwStSatzId,
                       int konto, double betrag, double prozent);

private:
    struct Cursoren;
    void fehler(const QString& text, int art);
    FibuSatzKontext& k_;
    std::unique_ptr<Cursoren> c_;
    bool ok_ = true;
};

}  // namespace vx::accounting::fibu
