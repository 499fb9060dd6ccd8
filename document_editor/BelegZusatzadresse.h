#pragma once

class TDatenModul;

namespace vx::beleg {

// The address side of a document created from another one: the source's deviating document
// address carried over or swapped with the address block, the house address instead of a
// post-office box for a delivery note, and the contact person taken out of invoices. The new
// document is the current, edited record of TBelege.
class BelegZusatzadresse {
public:
    explicit BelegZusatzadresse(TDatenModul& dm) : dm_(dm) {}

    // The source is the document the new one was copied from.
    void BelegZusatzadresseKopieren(int quelleGruppe, int quelleId, bool Tauschen, bool OhneFrage);
    void KopftextLoeschen(bool OhneFrage);

private:
    void tauschen(int quelleGruppe, int quelleId);
    void uebernehmen(int quelleGruppe, int quelleId, bool OhneFrage);
    void hausAnschrift();

    TDatenModul& dm_;
};

}  // namespace vx::beleg
