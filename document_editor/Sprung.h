#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::beleg {

class Kontext;
class ListeSicht;

// The jumps from the document on screen to its source and to the documents made from it. A
// jump puts the document table on the target, so that the editor and the list both show it;
// the list switches to all documents for the visit and gets its filter back on the return.
class Sprung {
public:
    Sprung(Kontext& kontext, ListeSicht& liste);

    // Lays the editor out for a group; absent: nothing.
    std::function<void(int gruppe)> einrichten;
    // Shows the follow-up list over the link cursor's range with its caption: true when a row
    // was confirmed, nullopt when the list may not open.
    std::function<std::optional<bool>(const QString& titel)> folgeListe;
    // The employee's read right on a group 1-10; absent: the logged-in employee's.
    std::function<bool(int gruppe)> darfLesen;

    void GotoQuellBeleg();
    void ShowFolgeBelege();
    // Jumps to the document the link cursor stands on.
    void GotoFolgeBeleg();
    void ListeAlleAnzeigen();
    void ListeFilterZurueck(int gruppe, int id);

    // The document whose filter the list gets back on the return; 0: none.
    int MerkGruppe = 0;
    int MerkID = 0;
    int MerkFilter = 0;

private:
    bool lesen(int gruppe) const;
    // Puts the document table on the link cursor's record; false when it cannot show it.
    bool aufLink();

    Kontext& k_;
    ListeSicht& liste_;
};

}  // namespace vx::beleg
