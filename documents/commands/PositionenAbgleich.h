#pragma once

class TDatenModul;

namespace vx::documents {

struct BelegSchalter;

// Brings article type and product group of the positions of every listed document in line
// with the article table; the documents' headers stay as they are.
void AbgleichArtikeltyp(TDatenModul& dm, BelegSchalter& schalter);

// Fills the supplier's own article number into the positions of the current document and
// reports how many it found.
void AbgleichLieferantenFremdartikelnummer(TDatenModul& dm, BelegSchalter& schalter);

}  // namespace vx::documents
