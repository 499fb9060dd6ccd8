/*
 * Loads and stores a numbered list of texts in one ini section; reading stops at the first empty
 * value, so writing numbers without gaps and clears the old tail.
 */
#include "core/settings/VorgabeTexte.h"

#include "core/settings/IniFile.h"

#include <algorithm>

namespace vx::core {

QStringList LeseVorgabeTexte(const IniFile& ini, const QString& section) {
    QStringList liste;
    for (int i = 0;; ++i) {
        const QString text = ini.readString(section, QString::number(i));
        if (text.isEmpty())
            break;
        if (text != u"-")
            liste << text;
    }
    std::sort(liste.begin(), liste.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return liste;
}

void SchreibeVorgabeTexte(IniFile& ini, const QString& section, const QStringList& liste,
                          int alteAnzahl) {
    for (int i = 0; i < liste.size(); ++i)
        ini.setValue(section, QString::number(i), liste[i]);
    // With 3 texts and `alteAnzahl` 5, keys "3" and "4" go; left there, they would join the list
    // again at the next read.
    for (int i = int(liste.size()); i < alteAnzahl; ++i)
        ini.removeKey(section, QString::number(i));
}

}  // namespace vx::core
