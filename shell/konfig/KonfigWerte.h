#pragma once

#include "core/settings/IniFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vx::shell {

// One key the configuration dialog shows and writes.
struct KonfigSchluessel {
    enum class Art { Flag, Zahl, Text };
    QString section;
    QString key;
    Art art = Art::Flag;
    QString vorgabe;  // the dialog's value when the file lacks the key, as it is written

    // "Section.Key", the name the dialog's controls and rules use.
    QString id() const { return section + u'.' + key; }
};

// Every key of the dialog except the edition, in the order they are written.
const QList<KonfigSchluessel>& konfigSchluessel();

// The values of the configuration dialog, held as the texts that are written ("1"/"0" for
// flags), and the state of the two edition buttons.
class KonfigWerte {
public:
    // The dialog's defaults, as on a first start without a file.
    KonfigWerte();
    // The dialog's values read from `ini`; a missing key gives the dialog's default.
    static KonfigWerte aus(const core::IniFile& ini);

    bool flag(const QString& id) const;
    void setFlag(const QString& id, bool on);
    int zahl(const QString& id) const;
    void setZahl(const QString& id, int value);
    QString text(const QString& id) const;
    void setText(const QString& id, const QString& value);
    bool hat(const QString& id) const { return werte_.contains(id); }

    // The edition read from the file (1 when it has none).
    int modusGelesen = 1;
    bool velmarix = true;
    bool sorvanta = false;

    // The edition the save writes: 1 or 4 by the checked button; with neither checked (the
    // file held 0 or 2) the edition that was read, so that saving never changes it unasked.
    int modusZumSchreiben() const;

    // The edits of a save, the edition first, the keys in their fixed order.
    QList<core::IniEdit> edits(int modus) const;

private:
    QHash<QString, QString> werte_;
};

// The click rules: after the control of `id` was set, the values it forces on others; returns
// the ids that changed. Switching the storage places off switches the multi-store off;
// switching the multi-store on switches the storage places on.
QStringList konfigKlickRegel(KonfigWerte& w, const QString& id);

// The options the Sorvanta edition switches on when chosen, and which it keeps locked.
const QStringList& sorvantaOptionen();
// Whether the options of sorvantaOptionen() can be changed (not while Sorvanta is checked).
bool sorvantaOptionenFrei(const KonfigWerte& w);

// The Sorvanta button was clicked. Only when the file held the standard edition, the user is
// asked first; Yes checks the options of the edition, No checks the standard edition again.
// Returns the ids whose values changed.
QStringList sorvantaGewaehlt(KonfigWerte& w);

// The text of the payment-check days: empty gives -1; nullopt when it is no whole number.
std::optional<int> zahlMoralTage(const QString& text);

struct KonfigSpeichernKontext {
    int prepareMode = 1;            // 1 first configuration, 2 later configuration
    QString zahlMoralTageText;      // text of the payment-check days
    bool zahlMoralSichtbar = true;  // its page is shown
};

enum class KonfigSpeichernErgebnis { Gespeichert, TageUngueltig, Abgebrochen, Schreibfehler };

// The save of the dialog: checks the days, asks the questions of the inventory, the edition
// change and (later configuration) the program end, then writes all keys in one update of the
// file at `path`. Values the questions change (the storage places) are changed in `w`.
KonfigSpeichernErgebnis konfigSpeichern(const QString& path, KonfigWerte& w,
                                        const KonfigSpeichernKontext& kontext,
                                        QString* error = nullptr);

}  // namespace vx::shell
