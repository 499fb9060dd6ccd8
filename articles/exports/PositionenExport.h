#pragma once

#include <QString>
#include <optional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::articles {

inline constexpr int kAktionPositionenExport = 161;

// The values of a position its total is made of.
struct PositionBetrag {
    std::optional<double> menge;
    double multiplikator = 0;
    bool multiplikatorJN = false;
    double einzelPreis = 0;
    std::optional<double> rabatt;
    std::optional<double> preis1;
};

// Quantity (times the multiplier when it is used and above 0.0009) times the unit price, less
// the discount in percent, each step rounded to the client's decimals.
double PositionGesamtpreis(const PositionBetrag& p, int nachKommaMenge, int nachKommaPreis);
// The edition with price units: Preis1 for the price unit's quantity (0: Preis1 as it is),
// without the multiplier; 0 when the quantity or Preis1 is empty.
double PreiseinheitGesamtpreis(const PositionBetrag& p, int preiseinheitMenge, int nachKommaMenge,
                               int nachKommaPreis);

// One value between quote characters that cannot shift the columns: inner quotes are doubled and
// each line break becomes one blank.
QString CsvWert(QString value);

// Writes the current article's document positions (the positions cursor as the article list
// ranged it) into a text file the user chooses. The file appears under its name only when the
// run was completed. Counter1: the lines written.
class PositionenExport {
public:
    explicit PositionenExport(TDatenModul& dm) : dm_(dm) {}

    // The save dialog's start, set once: the article number and the chosen group's text, made
    // safe as a file name, in `folder`.
    void prepareSaveDialog(const QString& artikel, const QString& gruppe, const QString& folder);
    QString defaultFileName() const { return fileName_; }
    QString defaultFolder() const { return folder_; }

    void run(batch::JobContext& job);

private:
    // The Menge of the price unit `key`; 0 for none or an unknown one, about which the user is
    // asked whether to go on (No stops the job after the current line).
    int preiseinheitMenge(const QString& key, batch::JobContext& job);

    TDatenModul& dm_;
    QString fileName_;
    QString folder_;
    bool prepared_ = false;
};

bool registerPositionenExport(batch::ActionRegistry& registry, PositionenExport& export_);
void removePositionenExport(batch::ActionRegistry& registry);

}  // namespace vx::articles
