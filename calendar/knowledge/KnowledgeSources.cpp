/*
 * Keeps a sorted list of sources in numbered keys of an options file. Every change reads the whole
 * list, alters it in memory and writes it back from key 0, so the numbers follow the sort order
 * and do not identify a source.
 */
#include "calendar/knowledge/KnowledgeSources.h"

#include "core/settings/IniFile.h"

#include <algorithm>

namespace vx::calendar::knowledge {

namespace {

const QString kQuellen = QStringLiteral("Quellen");

// The list as written, in key order, placeholders included.
QStringList gelesen(const QString& iniPath) {
    core::IniFile ini;
    ini.load(iniPath);
    QStringList values;
    // The numbers must have no gap: with keys 0, 1 and 3, reading ends at 2 and the last value is
    // not seen.
    for (int i = 0;; ++i) {
        const QString v = ini.readString(kQuellen, QString::number(i));
        if (v.isEmpty())
            break;
        values << v;
    }
    return values;
}

void sortiert(QStringList& list) {
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
}

bool schreiben(const QString& iniPath, const QStringList& list, int alteAnzahl) {
    QList<core::IniEdit> edits;
    for (qsizetype i = 0; i < list.size(); ++i)
        edits.push_back({kQuellen, QString::number(i), list[i]});
    // Keys beyond the new end are deleted. Two values left of four old keys rewrite 0 and 1 and
    // delete 2 and 3.
    for (qsizetype i = list.size(); i < alteAnzahl; ++i)
        edits.push_back({kQuellen, QString::number(i), {}, true});
    return core::IniFile::update(iniPath, edits);
}

}  // namespace

QStringList QuellenLaden(const QString& iniPath) {
    QStringList list = gelesen(iniPath);
    list.removeAll(QStringLiteral("-"));
    sortiert(list);
    return list;
}

bool QuelleAufnehmen(const QString& iniPath, const QString& quelle) {
    if (quelle.isEmpty())
        return false;
    QStringList list = QuellenLaden(iniPath);
    if (list.contains(quelle))
        return false;
    list << quelle;
    sortiert(list);
    return schreiben(iniPath, list, 0);
}

QuelleEntfernt QuelleEntfernen(const QString& iniPath, const QString& quelle) {
    // The old keys are counted with their placeholders, since these vanish as well. From "-", "A",
    // "B" without "A" only "B" remains at key 0, and keys 1 and 2 must go.
    const int alteAnzahl = int(gelesen(iniPath).size());
    QStringList list = QuellenLaden(iniPath);
    if (!list.removeOne(quelle))
        return QuelleEntfernt::NichtInListe;
    return schreiben(iniPath, list, std::max(alteAnzahl, int(list.size()) + 1))
               ? QuelleEntfernt::Entfernt
               : QuelleEntfernt::Fehler;
}

}  // namespace vx::calendar::knowledge
