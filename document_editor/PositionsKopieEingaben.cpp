/*
 * Turns dialog input into checked values: two quantity texts become numbers or a refusal message,
 * and location names become button captions and visibility flags, with no state kept between
 * calls.
 */
#include "document_editor/PositionsKopieEingaben.h"

#include "core/tools/NumberText.h"

#include <cmath>

namespace vx::beleg {

namespace {

// An empty text is no quantity; nullopt: not a number.
std::optional<double> menge(const QString& text, bool& gegeben) {
    const QString t = text.trimmed();
    gegeben = !t.isEmpty();
    if (!gegeben)
        return 0.0;
    bool ok = false;
    const double wert = core::DottedTextToFloat(t, &ok);
    // The finite check matters later: a NaN would pass the tolerance test in mengenLesen, since
    // comparing it yields false.
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

}  // namespace

MengenPruefung mengenLesen(const QString& produziert, const QString& liefer,
                           std::optional<bool> sorten, bool ohnePlatz) {
    MengenEingabe m;
    const std::optional<double> p = menge(produziert, m.ProduziertGegeben);
    std::optional<double> l;
    // When the box decides, the liefer text is never parsed, so garbage in it raises no error.
    if (sorten) {
        m.LieferGegeben = true;
        l = *sorten ? 1.0 : 0.0;
    } else {
        l = menge(liefer, m.LieferGegeben);
    }
    if (!p || !l)
        return {std::nullopt, QStringLiteral("Ungültige Menge!")};
    m.Produziert = *p;
    m.Liefer = *l;
    // The tolerance absorbs rounding: 2.5 against 2.5005 passes, 2.5 against 2.501 is refused.
    if (ohnePlatz && std::abs(m.Liefer - m.Produziert) > 0.0009)
        return {std::nullopt, QStringLiteral("Sie müssen einen Lagerort zuweisen [F5]!")};
    return {m, {}};
}

ObjektOrtKnoepfe objektOrtKnoepfe(const QStringList& namen,
                                  const std::array<bool, 3>& adresse4bis6) {
    static const char* const kStart[] = {"",  "Werkstatt", "Büro",     "Extern", "4",
                                         "5", "6",         "Sonstige", "Fertig"};
    ObjektOrtKnoepfe k;
    for (int i = 1; i <= 8; ++i) {
        k.text[size_t(i)] = QString::fromUtf8(kStart[i]);
        k.sichtbar[size_t(i)] = true;
    }
    // The fixed caption survives only when the list is too short; an empty name at index 1 blanks
    // the button.
    k.text[1] = namen.value(1, k.text[1]);
    k.mitAdresseText[3] = QStringLiteral("Extern mit Adresse");
    k.mitAdresseSichtbar[3] = true;
    for (int i = 4; i <= 6; ++i) {
        // A missing name reads as empty and hides both variants of the button.
        const QString name = namen.value(i);
        k.text[size_t(i)] = name;
        k.sichtbar[size_t(i)] = !name.isEmpty();
        k.mitAdresseText[size_t(i)] = name + QStringLiteral(" mit Adresse");
        k.mitAdresseSichtbar[size_t(i)] = !name.isEmpty() && adresse4bis6[size_t(i - 4)];
    }
    return k;
}

}  // namespace vx::beleg
