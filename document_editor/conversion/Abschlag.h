#pragma once

#include <QString>

namespace vx::beleg {

class Kontext;

// Payments made before the final invoice: the down payment a document asks for, and the final
// invoice of an order that subtracts its booked down-payment invoices less their credit notes.
class Abschlag {
public:
    explicit Abschlag(Kontext& kontext);

    // The document's total less its payment terms' cash discount into `Anzahlung`.
    void ButtonAnzahlungClick();
    // Turns the invoice into the final invoice of its order, or a final invoice back; the
    // question is `hinweis` followed by "?".
    void ButtonAbschlussClick(const QString& hinweis);

private:
    Kontext& k_;
};

}  // namespace vx::beleg
