#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace vx::calendar {

// The records of one week as the week calendar reads them, each list in the order of its walk.
struct WochenTermin {
    int id = 0;
    QDate datum;
    QTime zeit, zeitBis;  // null: not set
    bool kalenderwoche = false;
    QString status;
    int mandantId = 0, benutzerId = 0;  // 0: not set
    QString artIDa, art;                // art: the type's description
    int adresseId = 0, ansprechpartnerId = 0;
    QString kunde, ansprechpartner, notizen, objekt;
    int farbe = 0;
    bool privat = false, erinnern = false;
};

struct WochenAufgabe {
    int id = 0;
    QDate deadlineIndex;  // the day the task is shown on
    QDate datum, deadline;
    int art = -1;
    int statusGruppe = 0;
    QString beschreibung;
};

struct WochenFehltag {
    int benutzerId = 0;
    QDate datum;
    QString meldeArt, meldeCode;
    int zeitVon = 0;
};

struct WochenPosition {
    int id = 0, belegId = 0, adresseId = 0, barcode = 0;
    QDate fixDatum;
    bool kalenderwoche = false;
    int produktionsStufe = 0, aktion = 0;
    QString kunde, objekt;
};

struct WochenDaten {
    QDate montag;
    std::vector<WochenFehltag> fehltage;
    std::vector<WochenAufgabe> aufgaben;
    std::vector<WochenTermin> termine;
    std::vector<WochenPosition> positionen;
};

// The filter panel of the appointment view.
struct WochenFilter {
    bool alle = true, eigene = false, mitarbeiter = false, allgemeine = false;
    bool mitarbeiterNur = false, allgemeineNur = false;
    int chosenBenutzerId = 0;
    QString chosenArtIDa;
    bool ansprechpartner = false, notizen = false, beleg = false;
    bool fehltage = true, aufgaben = true;
};

struct WochenOptionen {
    int viewMode = 1;  // 1 appointments, 2 and 3 delivery dates
    bool deliveryMode = false;
    int benutzerId = 0;  // the logged-in employee
    bool termineGlobal = false;
    int mandantId = 0;
    bool anAbMelden = true;
    int anzeigeUrlaubTage = -1, anzeigeProdStMax = -1;
    QDate deliveryLimitDate;  // set in the delivery views when anzeigeUrlaubTage > 0
    QDate heute;
    // The employee's name; nullopt when the employee is not found.
    std::function<std::optional<QString>(int)> benutzerName;
};

struct TerminZeilenDaten {
    int id = 0;
    bool erinnern = false;
    bool operator==(const TerminZeilenDaten&) const = default;
};
// Kind 1 document header, 2 customer, 3 position; schluessel: the address for kind 2, the
// position for kind 3.
struct LieferZeilenDaten {
    int art = 0, belegId = 0, schluessel = 0, barcode = 0;
    bool operator==(const LieferZeilenDaten&) const = default;
};
using ZeilenDaten = std::variant<std::monostate, TerminZeilenDaten, LieferZeilenDaten>;

// One line of a day list. farbe: a colour (0xBBGGRR, as the appointments store colours) in the
// appointment view, a colour code in the delivery views.
struct KalenderZeile {
    QString spalte0, text;
    int farbe = 0;
    bool fett = false;
    ZeilenDaten daten;
    int aufgabeId = 0;
};
using WochenListen = std::array<std::vector<KalenderZeile>, 7>;

// The seven day lists, Monday to Sunday.
WochenListen BuildWeek(const WochenDaten& daten, const WochenFilter& filter,
                       const WochenOptionen& optionen);

// Whether the absences are shown at all in this view and week.
bool FehltageSichtbar(const WochenFilter& filter, const WochenOptionen& o, const QDate& montag);

// The background of a line as drawn, 0xRRGGBB; nullopt keeps the list's own.
std::optional<int> ZeilenHintergrund(const KalenderZeile& zeile, int viewMode);

// What the calendar asks when it opens with the reminder program not running: a warning for
// reminders due now or before, a confirmation for reminders later today, nothing for later days.
struct ErinnerungsFrage {
    bool warnung = false;
    QString text;  // empty: nothing asked
};
ErinnerungsFrage ReminderFrage(const QDate& datum, const QTime& zeit, const QDateTime& jetzt);

// The first two letters of a position's action, a to z made capital ("Bü" for the office).
QString AktionKuerzel(int aktion);

}  // namespace vx::calendar
