#pragma once

#include <QString>
#include <QStringList>

namespace vx::beleg {

// Where the execution presets live by the setting AusfuehrungListe: the file name without
// ".ini" in the program folder and the key prefix. An empty name: list 0, the free text field.
struct AusfuehrungOrt {
    QString datei;
    QString prefix;
};
AusfuehrungOrt AusfuehrungOrtFuer(int liste, int mandant, int mitarbeiter);

// The execution presets of the editor, section "BelegAusfuehrung" of their file: the keys
// prefix + 0, prefix + 1 … hold the texts ("-" an empty slot, the first missing key ends the
// list). The list is kept sorted, as the box shows it.
class AusfuehrungVorgaben {
public:
    static inline const QString kAbschnitt = QStringLiteral("BelegAusfuehrung");

    // Chooses the file and loads the list once per run, and again for another client or
    // employee whose list lies elsewhere; true when the list is there.
    bool InitAusfuehrungListe(const QString& programmOrdner, int liste, int mandant,
                              int mitarbeiter);
    // The next Init loads again (after a client switch).
    void neuLaden() { geladen_ = false; }
    bool geladen() const { return geladen_; }
    const QStringList& eintraege() const { return liste_; }

    // Adds `text` after the user's confirmation, reading the file anew first; true when the
    // list changed. A text with a line break would not read back and is refused.
    bool AusfuehrungAufnehmen(const QString& text);
    // Removes `text` after the user's confirmation; true when it was removed, and the
    // document's execution is to be emptied.
    bool AusfuehrungEntfernen(const QString& text);

private:
    bool laden();
    // Writes the list as prefix + 0 … and drops the key of the former last entry `entfernt`.
    bool schreiben(int entfernt = -1);

    QString pfad_;
    QString prefix_;
    QStringList liste_;
    bool geladen_ = false;
};

}  // namespace vx::beleg
