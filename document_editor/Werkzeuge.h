#pragma once

#include <functional>

namespace vx::beleg {

class Kontext;
class Speichern;

// The subsystems the editor's tool buttons lead to: the calendar, the file store, the offer
// follow-up and the employee's text blocks. Each is installed by the subsystem that has it; an
// absent one leaves its button resting.
struct WerkzeugPorts {
    // Sets the appointment context from the document and shows the week at today.
    std::function<void()> kalender;
    // The appointments of the document.
    std::function<void(int gruppe, int id)> termine;
    std::function<void()> nachfassen;
    // Opens the file store on the document and refreshes the list's archive image.
    std::function<void()> dateiAblage;
    // Whether files are linked to the document.
    std::function<bool()> hatDateien;
    // Exports every file linked to the document.
    std::function<void()> dateienExportieren;
    std::function<void()> mitarbeiterTextbausteine;
};

// The tool buttons that open other modules' windows, and the small handlers of the header and
// contract pages that decide something.
class Werkzeuge {
public:
    Werkzeuge(Kontext& kontext, Speichern& speichern);

    WerkzeugPorts ports;

    void ButtonKalenderClick();
    void ButtonTermineClick();
    void ButtonNachfassenClick();
    void ButtonDateiAblageClick();
    // False: the file store's pop-up menu is not to open.
    bool PopupMenuDateiAblagePopup();
    void AlleabgelegtenDateienexportieren1Click();
    void ButtonUserTextbausteineClick();
    // A double click on address line `zeile`: true when the contact person's button is to be
    // clicked, as the contact person stands on that line.
    bool EditZeileDblClick(int zeile);
    // The contract page's hidden "Clear Last": forgets the last contract run.
    void VertragLeeren();

private:
    bool vorhanden();

    Kontext& k_;
    Speichern& speichern_;
};

}  // namespace vx::beleg
