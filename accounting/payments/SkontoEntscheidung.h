#pragma once

#include <QDate>
#include <QString>

namespace vx::accounting::payments {

// What decides whether an allocation may still deduct the item's cash discount.
struct SkontoLage {
    double SkontoProzent = 0;
    QDate SkontoDatum, ZahlungsDatum;
    int Bankeinzug = 0;
    bool Ratenzahler = false;
    // Days after the deadline up to which the user is still asked; 0 asks always.
    int TageSkontoAsk = 0;
    // The payment dialog already proposed the discounted amount for this item.
    bool vorgeschlagen = false;
};

enum class Skonto { Nein, Ja, Fragen };

struct SkontoEntscheidung {
    Skonto ergebnis = Skonto::Nein;
    // With Fragen: the Yes/No question whose Yes grants the discount.
    QString frage;
};

// An item without a discount deadline gets no discount and no question.
SkontoEntscheidung SkontoEntscheiden(const SkontoLage& l);

}  // namespace vx::accounting::payments
