#pragma once

#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace vx::stock {

// The month statistics of a re-booking run, added up in memory while the run reads the documents
// and written afterwards in one transaction: per client, article, year and month each value
// field the documents reached, with their sum in the order the bookings add it.
class MonatsSenke {
public:
    struct Schluessel {
        int mandant = 0;
        QString artikel;
        int jahr = 0, monat = 0;
        bool operator<(const Schluessel& o) const;
    };
    using Werte = std::map<QString, double>;

    // The sums of a set position that its reversal spreads with; written with the statistics.
    struct SetSummen {
        int gruppe = 0, beleg = 0, position = 0;
        double einkauf = 0, verkauf = 0;
    };

    void zugeben(const Schluessel& k, const QString& feld, double menge);
    // The record is there afterwards, even when nothing is added to it.
    void anlegen(const Schluessel& k) { werte_[k]; }
    void setSummen(const SetSummen& s) { setSummen_.push_back(s); }

    // The articles the run looked up, and whether they are there: the run holds them
    // exclusively, so that does not change while it reads.
    QHash<QString, bool>& artikel() { return artikel_; }

    const std::map<Schluessel, Werte>& werte() const { return werte_; }
    const std::vector<SetSummen>& setSummen() const { return setSummen_; }

private:
    std::map<Schluessel, Werte> werte_;
    std::vector<SetSummen> setSummen_;
    QHash<QString, bool> artikel_;
};

}  // namespace vx::stock
