#pragma once

#include "accounting/reports/FinanzStatusOptionen.h"
#include "accounting/reports/ReportSumme.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>

class TDatenModul;

namespace vx::batch {
class JobContext;
}
namespace vx::db {
class Table;
}

namespace vx::accounting::reports {

// A sum of amounts with their count.
struct Topf {
    explicit Topf(int decimals) : summe(decimals) {}
    void add(double betrag) {
        summe.add(betrag);
        ++anzahl;
    }
    void add(const ReportSumme& s) {
        summe.add(s);
        ++anzahl;
    }
    void add(const Topf& t) {
        summe.add(t.summe);
        anzahl += t.anzahl;
    }
    ReportSumme summe;
    int anzahl = 0;
};

// One run of the financial status: its totals, its rows and its sections.
class FinanzStatusLauf {
public:
    FinanzStatusLauf(batch::JobContext& job, TDatenModul& dm, const FinanzStatusOptionen& o);
    void run();

private:
    Topf topf() const { return Topf(dec_); }
    // The amount in the client's currency; nothing when it cannot be converted (the first
    // failure of a currency shows its box and adds an error row).
    std::optional<double> umrechnen(const QString& waehrung, double betrag);
    void schritt(const QString& titel);
    void zeile(const QString& text, const Topf& t, const QString& soll = {},
               const QString& haben = {});
    void zeile(const QString& text, const QString& anzahl, const QString& betrag,
               const QString& soll, const QString& haben);
    void leerzeile();
    void fehlerzeile(const QString& meldung);
    static QString betrag(const ReportSumme& s);
    static QString minus(const ReportSumme& s);

    void offenePosten(bool forderungen);
    void mwstErgaenzen(db::Table& op);
    void guthaben(bool forderungen);
    void auftraege();
    void auftragsDurchlauf(db::Table& kopie, int statusGruppe, const QString& titel, bool erster);
    void leistungen();
    void vertraege();

    batch::JobContext& job_;
    TDatenModul& dm_;
    const FinanzStatusOptionen o_;
    const int dec_;
    const QString waehrung_;
    const QDate heute_;
    const bool leistungenModul_, vertraegeModul_;
    QDate ustDatum_;
    int schritt_ = 0, schritte_ = 0;
    ReportSumme soll_, haben_, ustDifferenz_;
    QSet<QString> fehlerWaehrungen_;
};

}  // namespace vx::accounting::reports
