#pragma once

#include <QString>
#include <functional>

namespace vx::beleg {

class Auftrag;
class Kontext;

// What F4 offers on a document of `gruppe` at `status`: the question, and what Yes does.
struct FolgeBelegFrage {
    enum class Aktion { Keine, Liefern, Berechnen };
    Aktion aktion = Aktion::Keine;
    QString text;
};
FolgeBelegFrage FolgeBelegFrageFuer(int gruppe, int status);

// The neighbours F4 reaches; an absent one does nothing.
struct LieferungHooks {
    // The editor core's manual compilation of a (partial) delivery of an order in status 3.
    std::function<void()> manuelleLieferung;
    // Invoices the delivery note the editor stands on.
    std::function<void()> rechnungAusLieferschein;
};

// F4 on an order or a delivery note in the editor, and the delivery of an active order: by hand
// in status 3, by converting it under the client's booking lock in status 4.
class Lieferung {
public:
    Lieferung(Kontext& kontext, Auftrag& auftrag);

    LieferungHooks hooks;

    // True when the key was used up. A question whose action is absent is not asked.
    bool CreateFolgeBeleg();
    // Always false, as the document list's delivery command expects.
    bool DeliverAuftrag();

private:
    Kontext& k_;
    Auftrag& auftrag_;
};

}  // namespace vx::beleg
