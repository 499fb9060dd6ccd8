/*
 * Works out the price of one of four print runs on a straight line through two known points and
 * writes it to the table's current record. Leaving a run field starts it: EditAuflageExit checks
 * the conditions, reads the record into an Auflagen, has the price computed and stores it. Runs 1
 * and 2 take their points from the calculation, runs 3 and 4 from the runs before them.
 */
#include "document_editor/AuflagePreise.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <cmath>

namespace vx::beleg {

namespace {

QString name(const char* stamm, int n) {
    return QLatin1String(stamm) + QString::number(n);
}

// Null and zero both count as no value.
bool hatWert(const std::optional<double>& v) {
    return v && std::abs(*v) > 1e-9;
}

}  // namespace

// Leaves `a` unchanged and returns false unless a2 is above a1 and run n is positive. A run
// outside the two points is extrapolated.
bool AuflagePreisInterpolieren(Auflagen& a, double a1, double a2, double p1, double p2, int n,
                               int nachKomma) {
    const double d = a2 - a1;
    const double auflage = a.auflage.at(n - 1).value_or(0);
    if (d <= 0 || auflage <= 0)
        return false;
    const int m = a.preiseinheitMenge;
    double preis = 0;
    if (m <= 0) {
        // Prices are for the whole run here: 100 at 10 and 200 at 18 give 14 for 150.
        const double s = (p2 - p1) / d;
        preis = auflage * s + (p1 - a1 * s);
    } else {
        // Prices per m pieces are not linear in the run, so the line goes through the totals and
        // the result is turned back. With m = 1000, 1000 at 50 and 2000 at 40 have totals of 50
        // and 80; 1500 gets 65, about 43.33 per 1000.
        const double t1 = a1 / m * p1;
        const double t2 = a2 / m * p2;
        const double s = (t2 - t1) / d;
        preis = (auflage * s + (t1 - a1 * s)) / auflage * m;
    }
    a.preis.at(n - 1) = core::RundeWert(nachKomma, preis);
    return true;
}

bool AuflagePreisRechnen(Auflagen& a, int n, const std::optional<KalkulationsPunkte>& punkte,
                         int nachKomma) {
    const auto lauf = [&a](int i) { return a.auflage.at(i - 1).value_or(0); };
    const auto preis = [&a](int i) { return a.preis.at(i - 1).value_or(0); };
    if (n < 3) {
        if (!punkte)
            return false;
        return AuflagePreisInterpolieren(a, punkte->auflageVon, punkte->auflageBis,
                                         punkte->preisVon, punkte->preisBis, n, nachKomma);
    }
    // Run 3 is a point only with both its run and its price.
    const bool ueberZwei =
        n == 4 && lauf(4) >= lauf(2) && hatWert(a.auflage[2]) && hatWert(a.preis[2]);
    if (ueberZwei)
        return AuflagePreisInterpolieren(a, lauf(2), lauf(3), preis(2), preis(3), n, nachKomma);
    return AuflagePreisInterpolieren(a, lauf(1), lauf(2), preis(1), preis(2), n, nachKomma);
}

// Must run before EditAuflageExit, which compares with this value to tell whether the run changed.
void AuflagePreise::EditAuflageEnter(double wert) {
    AuflageBeimEintritt = wert;
}

void AuflagePreise::EditAuflageExit(int n, double wert, int nachKomma) {
    if (n < 1 || n > 4 || !t_.isOpen() || std::abs(wert - AuflageBeimEintritt) < 1e-9)
        return;
    // The run used is the one in the record; `wert` serves only to detect the change.
    Auflagen a = lesen();
    std::optional<KalkulationsPunkte> punkte;
    if (n < 3) {
        punkte = kalkulationsPunkte ? kalkulationsPunkte() : std::nullopt;
        const auto feld = [this](const char* f) {
            return t_.fieldByName(QLatin1String(f)).asInteger();
        };
        // The calculation's points count only for a group 1 document and when they belong to this
        // very position, by BelegID and Barcode.
        if (feld("BelegGruppeID") != 1 || !punkte || punkte->auflageVon <= 0 ||
            punkte->belegID != feld("BelegID") || punkte->barcode != feld("Barcode"))
            return;
    } else if (!hatWert(a.preis[0]) || !hatWert(a.preis[1])) {
        return;
    }
    // A price already there is replaced only after a yes; an empty or zero one is filled without
    // asking.
    if (hatWert(a.preis.at(n - 1)) && !ui::askYesNo(QStringLiteral("Preis hochrechnen ?")))
        return;
    if (AuflagePreisRechnen(a, n, punkte, nachKomma))
        schreiben(a, n);
}

Auflagen AuflagePreise::lesen() const {
    Auflagen a;
    for (int n = 1; n <= 4; ++n) {
        const db::Field& auflage = t_.fieldByName(name("Auflage", n));
        const db::Field& preis = t_.fieldByName(name("Preis", n));
        if (!auflage.isNull())
            a.auflage.at(n - 1) = auflage.asFloat();
        if (!preis.isNull())
            a.preis.at(n - 1) = preis.asFloat();
    }
    a.preiseinheitMenge = t_.fieldByName(QStringLiteral("PreiseinheitMenge")).asInteger();
    return a;
}

// Opens the record for editing if needed but does not post it. The price must be set, as it is
// after AuflagePreisRechnen returned true.
void AuflagePreise::schreiben(const Auflagen& a, int n) {
    if (t_.state() != db::State::Edit && t_.state() != db::State::Insert)
        t_.edit();
    t_.fieldByName(name("Preis", n)).setValue(*a.preis.at(n - 1));
}

}  // namespace vx::beleg
