// The offer's follow-up and the document's appointments, which the calendar shows.
#include "document_editor/forms/TFormBeleg.h"

void TFormBeleg::setKalender(vx::beleg::BelegKalender* kalender) {
    nachfassen_.kalender = kalender;
    werkzeugeAnzeigen();
}

void TFormBeleg::setNachfassAufgabe(int aufgabeId) {
    nachfassen_.NachfassAufgabeID = aufgabeId;
    werkzeugeAnzeigen();
}

void TFormBeleg::connectNachfassen() {
    werkzeuge_.ports.nachfassen = [this] { nachfassen_.AngebotNachfassen(); };
    werkzeuge_.ports.termine = [this](int, int) { nachfassen_.BelegTermineZeigen(); };
    // Enter on an offer while browsing; without the calendar the key goes on as before.
    keys_.setOptionalAction(QStringLiteral("AngebotNachfassen"), [this] {
        if (!nachfassen_.kalender)
            return false;
        nachfassen_.AngebotNachfassen();
        return true;
    });
}

bool TFormBeleg::nachfassenBeimSchliessen(bool schliessen) {
    // An open follow-up is closed first; the editor stays.
    return schliessen && !nachfassen_.nachfassenSchliessen();
}

void TFormBeleg::nachfassenVergessen() {
    setNachfassAufgabe(0);
}
