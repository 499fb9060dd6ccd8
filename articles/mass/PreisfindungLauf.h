#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace vx::articles {

// The prices a run computes, in the order it treats them.
enum PreisWahl { kVKNetto = 0, kVKBrutto = 1, kStaffel1 = 2, kPreisWahlen = 7 };

// The rounding options of a run; kept in the settings file between runs.
struct RundungsOptionen {
    bool runden = false;     // "Preise runden"
    bool netto = false;      // "Nettopreise runden"
    bool brutto = true;      // "Bruttopreise runden"
    bool gegenprobe = true;  // gross never below net
};

// What a run of the sales-price calculation is asked to do.
struct PreisfindungLauf {
    enum class Modus { EigeneFormeln = 1, GewaehlteFormel = 2, Pauschal = 3 };
    enum class FormelAuswahl { Alle, Nur, BeginntMit };

    Modus modus = Modus::EigeneFormeln;
    QDate preisDatum;         // purchase prices and VAT as of this day
    bool neuePreise = false;  // results go to the fields with the prefix "Neu"
    std::array<bool, kPreisWahlen> preise{true, true, true, true, true, true, true};
    RundungsOptionen rundung;

    // Modes 1 and 2: which articles take part; the scheme key (mode 2, or "nur Formel") or the
    // beginning of the keys ("beginnt mit").
    FormelAuswahl auswahl = FormelAuswahl::Alle;
    QString formel;

    // Mode 3: a factor, or an amount added (net) or added with VAT (gross); optionally one
    // product group only.
    bool mitFaktor = true;
    double wert = 1;
    bool nurWarengruppe = false;
    QString warengruppe;

    bool allePreise() const {
        for (bool p : preise)
            if (!p)
                return false;
        return true;
    }
};

}  // namespace vx::articles
