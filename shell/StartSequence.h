#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vx::shell {

class ModuleRegistry;

// What decides the start's creation rows and its step count.
struct CreationSwitches {
    bool terminal = false;
    bool Geburtstag = false;
    bool Objekte = false;
    bool WebShop = false;
    bool Termine = false;
    bool EditionSorvanta = false;
    bool AufTypen = false;
    bool EditionAuftrag = false;
    bool AnAbMelden = false;
    bool ArbVorgaenge = false;
};

// One row of the creation order: a start step (with its caption, empty: the bar only) or the
// creation of one window or data module.
struct CreationRow {
    enum class Mode { Both, Normal, Terminal };
    enum class Condition {
        None,
        Geburtstag,
        Objekte,
        WebShop,
        Termine,
        EditionSorvanta,
        AufTypen,
        EditionAuftrag,
        AnAbMelden,
        ArbVorgaenge
    };
    enum class Kind { Step, Create };
    Mode mode = Mode::Both;
    Condition condition = Condition::None;
    Kind kind = Kind::Step;
    QString text;  // the caption of a step, the class name of a creation
};

// The fixed order in which the start creates the program's windows and data modules.
const std::vector<CreationRow>& creationTable();
bool rowApplies(const CreationRow& row, const CreationSwitches& s);

// Steps counted for the bar: the terminal's count from its letter, else 22 plus one per
// optional module that is on.
int startSchritte(const CreationSwitches& s, int terminalSchritte);

// The start window as the progress sees it.
class StartDisplay {
public:
    virtual ~StartDisplay() = default;
    virtual void showNextStep(int position, const QString& text) = 0;
};

// StartSchritte, StartSchrittweite and StartPosition of the start, and StartStep.
class StartProgress {
public:
    StartProgress(int schritte, StartDisplay* display);
    int StartSchritte() const { return schritte_; }
    int StartSchrittweite() const { return weite_; }
    int StartPosition() const { return position_; }
    int stepsDone() const { return steps_; }
    void StartStep(const QString& text = {});

private:
    int schritte_;
    int weite_;
    int position_ = 0;
    int steps_ = 0;
    StartDisplay* display_;
};

struct CreationReport {
    QStringList created;  // in creation order
    QStringList missing;  // rows that applied but have no factory yet
};

// Walks the creation table: every applying step is counted whether or not the window after it
// exists; every applying creation runs its registered factory. A factory's exception passes on.
CreationReport runCreation(const CreationSwitches& s, const ModuleRegistry& registry,
                           StartProgress& progress);

}  // namespace vx::shell
