#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vx::accounting::records {

// The fields of a payment its save derives or reads; an empty field is nullopt.
struct ZahlungWerte {
    std::optional<double> Betrag, BetragFrei;
    std::optional<int> FiBuExport, Ueberweisen, UWBankverbindungID;
    QString Erledigt;
};

// Rounds the payment to `stellen` decimals, keeps the free amount within it, marks it settled
// when nothing is left to allocate or it was reversed after export, and drops a transfer back
// that has no bank connection.
void ZahlungSpeichern(ZahlungWerte& z, int stellen);

// The twelve months added in their order, an empty month counting 0.
double UmsatzSumme(const std::array<std::optional<double>, 12>& monate);

}  // namespace vx::accounting::records
