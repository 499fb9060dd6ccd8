#pragma once

#include <QString>
#include <optional>

namespace vx::beleg {

// The appointments of one document. The client's ID leads only while the appointment tables are
// shared by all clients.
struct TerminBereich {
    std::optional<int> mandantId;
    int gruppeId = 0;
    int belegId = 0;
    bool operator==(const TerminBereich&) const = default;
};

// The record a new appointment of the calendar starts from.
struct BelegTerminKontext {
    int adresseId = 0;
    int ansprechpartnerId = 0;
    int belegId = 0;
    int gruppeId = 0;
    bool operator==(const BelegTerminKontext&) const = default;
};

// What the editor needs of the calendar: the follow-up dialog of an offer and the appointments
// overview of a document. The calendar installs it; without it both buttons rest.
class BelegKalender {
public:
    virtual ~BelegKalender() = default;
    // The follow-up dialog stays once created, until the calendar releases it.
    virtual bool nachfassenVorhanden() const = 0;
    virtual bool nachfassenSichtbar() const = 0;
    virtual void nachfassenNachVorn() = 0;
    virtual void nachfassenSchliessen() = 0;
    // Creates the dialog with its appointment tables open; no `tage`: the dialog's own.
    virtual void nachfassenErzeugen(std::optional<int> tage, const QString& terminArt) = 0;
    // Shows the dialog without waiting, its list on `bereich` and the task `aufgabeId` in edit;
    // only an editable task gets the edit colours, the action buttons and a new appointment.
    virtual void nachfassenZeigen(const TerminBereich& bereich, int aufgabeId, bool editierbar) = 0;
    // The appointments and contacts of the document, modal; the overview checks itself whether
    // it may open now. `kontext` becomes the calendar's context for new appointments.
    virtual void termineZeigen(const TerminBereich& bereich, const BelegTerminKontext& kontext) = 0;
    // Whether the overview is there; without it its button rests.
    virtual bool termineVorhanden() const { return true; }
};

}  // namespace vx::beleg
