#pragma once

namespace vx::app {

// The windows the desk's row menu leads to ("Adresse anzeigen", "Beleg anzeigen"): the address
// editor on the linked address and the document editor on the linked document, installed in
// the desk's services while the program runs; and the desk's "Drucken", which prints the list
// form "WVorlage" over the desk's rows.
void installTaskOpeners();
void removeTaskOpeners();

}  // namespace vx::app
