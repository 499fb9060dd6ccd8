#pragma once

#include "document_editor/BelegKalender.h"

namespace vx::beleg {

class Kontext;

// The follow-up of an offer and the appointments of a document, which the calendar shows: the
// editor finds the task and the range and hands them over.
class Nachfassen {
public:
    explicit Nachfassen(Kontext& kontext);

    // Absent: the calendar is not there, and nothing opens.
    BelegKalender* kalender = nullptr;
    // The task the editor was opened for from the task list; 0 otherwise.
    int NachfassAufgabeID = 0;

    void AngebotNachfassen();
    void BelegTermineZeigen();
    // Closes a visible follow-up dialog; false when none was shown.
    bool nachfassenSchliessen();

private:
    TerminBereich bereich();
    // The task to follow up, after the warning when the editor's task belongs to another
    // document; 0 when there is none.
    int aufgabeSuchen(bool& editierbar);

    Kontext& k_;
};

}  // namespace vx::beleg
