#pragma once

#include <QString>

namespace vx::beleg {

// Purchase price, markup as an amount and in percent, and unit price of one position; a change
// of one of them recomputes the others, rounded to the client's price decimals.
struct Kalkulation {
    // What the user changed.
    enum Aenderung { Einkaufspreis = 1, Aufschlag = 2, Prozent = 3, Einzelpreis = 4 };

    double einkaufspreis = 0;
    double aufschlag = 0;
    double prozent = 0;
    double einzelpreis = 0;
    int nachKomma = 2;

    // A percent outside the open range (0.09; 999.95) counts as none: a unit price below the
    // purchase price or above ten times it.
    void Berechnen(int aenderung);
};

// A typed markup or percent: thousands separators dropped, anything but a number is 0, rounded.
double KalkulationsEingabe(const QString& text, int nachKomma);
// The value with thousands separators and the price decimals, as the labels show it.
QString KalkulationsAnzeige(double wert, int nachKomma);
// The value as typed, without separators or trailing zeros; empty for 0.
QString KalkulationsEingabeText(double wert, int nachKomma);

}  // namespace vx::beleg
