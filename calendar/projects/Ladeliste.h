#pragma once

#include <QLibrary>
#include <QString>
#include <vector>

namespace vx::calendar::projects {

// The folders the plug-in is told before each procedure: the client's data root, its own data
// folder and its article folder.
struct LadelisteOrdner {
    QString daten, mandant, artikel;
};

// One item of the plug-in's menu and the procedure it runs.
struct LadelistePunkt {
    QString text, prozedur;  // an empty procedure marks a separator
};
const std::vector<LadelistePunkt>& LadelisteMenue();

// The optional plug-in of the projects window: "Ladeliste.so" in the program folder, found at
// creation and loaded by that absolute path only (never through a search path). Its procedures
// have C linkage: InitDLL(const char*, const char*, const char*) with UTF-8 folders, and the steps
// with the project's number. It is unloaded when the window is deactivated or goes, but never
// while one of its procedures runs: then it goes when that call returns.
class Ladeliste {
public:
    explicit Ladeliste(const QString& programFolder);
    ~Ladeliste();
    Ladeliste(const Ladeliste&) = delete;
    Ladeliste& operator=(const Ladeliste&) = delete;

    static QString dateiName();
    bool vorhanden() const { return vorhanden_; }
    bool geladen() const { return lib_.isLoaded(); }

    // Loads the plug-in when needed, tells it the folders and runs `prozedur` for `projekt`.
    // False when the plug-in or a procedure is missing; nothing is called then.
    bool ausfuehren(const QString& prozedur, int projekt, const LadelisteOrdner& ordner);
    // The window was deactivated or goes.
    void entladen();

private:
    QString pfad_;
    bool vorhanden_ = false;
    QLibrary lib_;
    int laufend_ = 0;
    bool entladenWartet_ = false;
};

}  // namespace vx::calendar::projects
