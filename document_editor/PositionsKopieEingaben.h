#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vx::beleg {

// The produced and the delivered quantity typed for a position; an empty field gives 0 and
// clears its flag.
struct MengenEingabe {
    double Produziert = 0, Liefer = 0;
    bool ProduziertGegeben = false, LieferGegeben = false;
};

// The quantities read, or the message that keeps the dialog open.
struct MengenPruefung {
    std::optional<MengenEingabe> mengen;
    QString fehler;
};

// `sorten`: the sorts box when it is shown (then it alone gives the delivery, 1 or 0);
// `ohnePlatz`: the place field is shown and no place was chosen, so the delivery must match
// the production.
MengenPruefung mengenLesen(const QString& produziert, const QString& liefer,
                           std::optional<bool> sorten, bool ohnePlatz);

// The caption and visibility of the location buttons 1 to 8 and of the variants with address
// of 3 to 6, from the location names (index 1 to 9) and the client's address switches of the
// locations 4 to 6.
struct ObjektOrtKnoepfe {
    std::array<QString, 9> text;  // index 1 to 8
    std::array<bool, 9> sichtbar{};
    std::array<QString, 7> mitAdresseText;  // index 3 to 6
    std::array<bool, 7> mitAdresseSichtbar{};
};
ObjektOrtKnoepfe objektOrtKnoepfe(const QStringList& namen,
                                  const std::array<bool, 3>& adresse4bis6);

}  // namespace vx::beleg
