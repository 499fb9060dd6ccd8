#pragma once

class TFormOffenePosten;

namespace vx::app {

// The open-items list's commands that lead into the program's other windows and prints: the
// item's invoice in the document editor (Ctrl+R), its address in the address editor, the list
// print "LiOffenePosten" and the two customer statistics.
void offenePostenBefehleAnbinden(TFormOffenePosten& form);

// The credits window's "Liste drucken": the credits shown, through the list print "LiGuthaben".
void guthabenListeDrucken();

}  // namespace vx::app
