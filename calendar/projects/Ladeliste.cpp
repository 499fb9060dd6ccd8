/*
 * Runs the procedures of an optional plug-in. The path is settled in the constructor, the library
 * is loaded by the first ausfuehren() that needs it, and a count of running calls puts off an
 * unload requested meanwhile.
 */
#include "calendar/projects/Ladeliste.h"

#include <QDir>
#include <QFileInfo>

namespace vx::calendar::projects {

namespace {

using InitDLL = void (*)(const char*, const char*, const char*);
using Schritt = void (*)(int);

}  // namespace

// The second text is the exact symbol that ausfuehren() looks up. The list is built once and the
// reference stays valid.
const std::vector<LadelistePunkt>& LadelisteMenue() {
    static const std::vector<LadelistePunkt> punkte{
        {QStringLiteral("&Allgemeine Daten"), QStringLiteral("Step1")},
        {QStringLiteral("&Parameter des Schirms"), QStringLiteral("Step2")},
        {QStringLiteral("Geometrie / Schirmtyp"), QStringLiteral("Step4")},
        {QStringLiteral("Zugseile, Schubstangen, etc."), QStringLiteral("Step5")},
        {QStringLiteral("technische Daten"), QStringLiteral("Step6")},
        {QStringLiteral("weitere Artikel Ladeliste"), QStringLiteral("Step7")},
        {QStringLiteral("-"), QString()},
        {QStringLiteral("&Berechne Ladeliste"), QStringLiteral("Kalkuliere")},
        {QStringLiteral("Ladeliste &Drucken"), QStringLiteral("Drucke")},
        {QStringLiteral("&Kalkulation"), QStringLiteral("Kalkulation")},
        {QStringLiteral("&Nachkalkulation"), QStringLiteral("Nachkalkulation")},
    };
    return punkte;
}

QString Ladeliste::dateiName() {
    return QStringLiteral("Ladeliste.so");
}

// Presence is decided here once; a file added later is not noticed by this object.
Ladeliste::Ladeliste(const QString& programFolder)
    : pfad_(QFileInfo(QDir(programFolder).filePath(dateiName())).absoluteFilePath()) {
    vorhanden_ = QFileInfo(pfad_).isFile();
    lib_.setFileName(pfad_);
}

// QLibrary does not unload when it is destroyed, so it is done here.
Ladeliste::~Ladeliste() {
    if (lib_.isLoaded())
        lib_.unload();
}

bool Ladeliste::ausfuehren(const QString& prozedur, int projekt, const LadelisteOrdner& ordner) {
    // Only the file found at creation, by its absolute path.
    if (!vorhanden_ || (!lib_.isLoaded() && !lib_.load()))
        return false;
    // Both are looked up before either is called.
    const auto init = reinterpret_cast<InitDLL>(lib_.resolve("InitDLL"));
    const auto schritt = reinterpret_cast<Schritt>(lib_.resolve(prozedur.toLatin1().constData()));
    if (!init || !schritt)
        return false;
    // Counts nested calls too: with two running, only the return of the outer one unloads.
    struct Lauf {
        Ladeliste& l;
        explicit Lauf(Ladeliste& l) : l(l) { ++l.laufend_; }
        // A deactivation during the call unloads now that it has returned.
        ~Lauf() {
            if (--l.laufend_ == 0 && l.entladenWartet_) {
                l.entladenWartet_ = false;
                l.lib_.unload();
            }
        }
    } lauf(*this);
    // The converted texts live only until InitDLL returns.
    init(ordner.daten.toUtf8().constData(), ordner.mandant.toUtf8().constData(),
         ordner.artikel.toUtf8().constData());
    schritt(projekt);
    return true;
}

// May arrive from within a running procedure, whose code must stay mapped until it returns.
void Ladeliste::entladen() {
    if (laufend_ > 0) {
        entladenWartet_ = true;
        return;
    }
    if (lib_.isLoaded())
        lib_.unload();
}

}  // namespace vx::calendar::projects
