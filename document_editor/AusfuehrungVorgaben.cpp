/*
 * Keeps a sorted list of preset texts in one section of an ini file. The list setting, client and
 * employee choose the file and key prefix. Each change asks the user, reads the file again, alters
 * the list in memory and writes the entries back under consecutive numbers, so
 * `InitAusfuehrungListe` has to set the path first.
 */
#include "document_editor/AusfuehrungVorgaben.h"

#include "core/settings/IniFile.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <algorithm>

namespace vx::beleg {

namespace {

// The order of the box: alphabetical without regard to case.
void sortieren(QStringList& liste) {
    std::sort(liste.begin(), liste.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

}  // namespace

// Lists 3 and 4 lie in the employee's file, and 2 and 4 carry the client in their keys. List 4 for
// client 2 and employee 7 gives `User7` and the prefix `2_`, so its first key is `2_0`.
AusfuehrungOrt AusfuehrungOrtFuer(int liste, int mandant, int mitarbeiter) {
    if (liste < 1 || liste > 4)
        return {};
    AusfuehrungOrt o;
    o.datei = liste >= 3 ? QStringLiteral("User") + QString::number(mitarbeiter)
                         : QStringLiteral("Velmarix");
    if (liste == 2 || liste == 4)
        o.prefix = QString::number(mandant) + QLatin1Char('_');
    return o;
}

bool AusfuehrungVorgaben::InitAusfuehrungListe(const QString& programmOrdner, int liste,
                                               int mandant, int mitarbeiter) {
    const AusfuehrungOrt o = AusfuehrungOrtFuer(liste, mandant, mitarbeiter);
    if (o.datei.isEmpty())
        return false;
    const QString pfad = QDir(programmOrdner).filePath(o.datei + QStringLiteral(".ini"));
    // Another client or employee has a list of his own.
    if (geladen_ && pfad == pfad_ && o.prefix == prefix_)
        return true;
    pfad_ = pfad;
    prefix_ = o.prefix;
    geladen_ = laden();
    return geladen_;
}

bool AusfuehrungVorgaben::laden() {
    core::IniFile ini;
    if (pfad_.isEmpty() || !ini.load(pfad_))
        return false;
    liste_.clear();
    // Keys 0 = Matt, 1 = - and 2 = Glanz without a key 3 give Glanz, Matt: the dash is passed over
    // and the missing key ends the loop.
    for (int i = 0;; ++i) {
        const QString wert = ini.readString(kAbschnitt, prefix_ + QString::number(i));
        if (wert.isEmpty())
            break;
        if (wert != u"-")
            liste_ << wert;
    }
    sortieren(liste_);
    return true;
}

bool AusfuehrungVorgaben::schreiben(int entfernt) {
    QList<core::IniEdit> edits;
    for (int i = 0; i < liste_.size(); ++i)
        edits.append({kAbschnitt, prefix_ + QString::number(i), liste_[i]});
    if (entfernt >= 0)
        edits.append({kAbschnitt, prefix_ + QString::number(entfernt), {}, true});
    QString fehler;
    if (core::IniFile::update(pfad_, edits, &fehler))
        return true;
    ui::showError(fehler);
    return false;
}

// The duplicate test is case-sensitive although the sorting is not, so Matt and matt can stand
// side by side.
bool AusfuehrungVorgaben::AusfuehrungAufnehmen(const QString& text) {
    if (text.isEmpty() || text.contains(u'\r') || text.contains(u'\n') || pfad_.isEmpty())
        return false;
    if (!ui::askYesNo(QStringLiteral("Eintrag \"") + text +
                      QStringLiteral("\" in Vorgabeliste aufnehmen?")))
        return false;
    // Another workstation may have changed the list meanwhile.
    if (!laden() || liste_.contains(text))
        return false;
    liste_ << text;
    sortieren(liste_);
    return schreiben();
}

bool AusfuehrungVorgaben::AusfuehrungEntfernen(const QString& text) {
    if (text.isEmpty() || pfad_.isEmpty())
        return false;
    if (!ui::askYesNo(QStringLiteral("Eintrag \"") + text +
                      QStringLiteral("\" aus Vorgabeliste entfernen?")))
        return false;
    if (!laden())
        return false;
    if (!liste_.removeOne(text)) {
        ui::showError(QStringLiteral("Der Eintrag befindet sich nicht in der Liste!"));
        return false;
    }
    // With entries in keys 0 to 2, two remain after the removal, so the new size 2 is the key to
    // drop; left in place, it would be read back as an entry.
    return schreiben(int(liste_.size()));
}

}  // namespace vx::beleg
