#pragma once

#include <functional>

namespace vx::shipping::mail {
class KuvertixModul;
}

namespace vx::app {

// Gives the DPD parcel list its shipping mail: offered while the mail folder is set, the
// document found through the document list, the direct mail handed to the mail run. The module
// is asked at each use; nullptr: no mail is offered.
void installDpdMail(std::function<shipping::mail::KuvertixModul*()> kuvertix);
// The same for the UPS parcel list's mail of a parcel's document.
void installUpsMail(std::function<shipping::mail::KuvertixModul*()> kuvertix);

}  // namespace vx::app
