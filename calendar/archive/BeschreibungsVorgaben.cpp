/*
 * Keeps a list of default description texts in one section of an ini file. Both changes load the
 * file, test the list, alter it and write it back through one helper, so nothing is held in memory
 * between calls. A change that is not needed returns before anything is written.
 */
#include "calendar/archive/BeschreibungsVorgaben.h"

#include "core/settings/IniFile.h"
#include "core/settings/VorgabeTexte.h"

#include <algorithm>

namespace vx::calendar {

namespace {

const QString kAbschnitt = QStringLiteral("DateiAblage");

QStringList ausDatei(const core::IniFile& ini) {
    return core::LeseVorgabeTexte(ini, kAbschnitt);
}

// The keys up to the first empty value: what the file holds before it is written back.
int belegteSchluessel(const core::IniFile& ini) {
    // With "0" and "1" filled and "2" empty the result is 2, even if "3" holds a text. A "-"
    // counts here, although the list passes over it.
    int n = 0;
    while (!ini.readString(kAbschnitt, QString::number(n)).isEmpty())
        ++n;
    return n;
}

bool zurueckschreiben(core::IniFile& ini, const QString& datei, const QStringList& liste,
                      bool ohneCount) {
    // The writer is told how many keys the file held, since a shorter list leaves old ones over:
    // three keys and two texts leave "2".
    core::SchreibeVorgabeTexte(ini, kAbschnitt, liste, belegteSchluessel(ini));
    if (ohneCount)
        ini.removeKey(kAbschnitt, QStringLiteral("count"));
    return ini.save(datei);
}

}  // namespace

QStringList LadeBeschreibungen(const QString& datei) {
    core::IniFile ini;
    ini.load(datei);
    return ausDatei(ini);
}

VorgabeAenderung BeschreibungAufnehmen(const QString& datei, const QString& text) {
    core::IniFile ini;
    // A missing file is a valid start with an empty list. One that exists but cannot be read ends
    // the change, because saving would replace content that was never loaded.
    if (!ini.load(datei) && ini.existed())
        return VorgabeAenderung::Fehler;
    QStringList liste = ausDatei(ini);
    // This comparison minds upper and lower case while the sort does not, so "Brief" and "brief"
    // can both be listed, side by side.
    if (liste.contains(text))
        return VorgabeAenderung::Vorhanden;
    liste << text;
    std::sort(liste.begin(), liste.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return zurueckschreiben(ini, datei, liste, false) ? VorgabeAenderung::Geaendert
                                                      : VorgabeAenderung::Fehler;
}

VorgabeAenderung BeschreibungEntfernen(const QString& datei, const QString& text) {
    core::IniFile ini;
    if (!ini.load(datei) && ini.existed())
        return VorgabeAenderung::Fehler;
    QStringList liste = ausDatei(ini);
    if (!liste.contains(text))
        return VorgabeAenderung::NichtInListe;
    // Duplicates of the text go as well.
    liste.removeAll(text);
    return zurueckschreiben(ini, datei, liste, true) ? VorgabeAenderung::Geaendert
                                                     : VorgabeAenderung::Fehler;
}

}  // namespace vx::calendar
