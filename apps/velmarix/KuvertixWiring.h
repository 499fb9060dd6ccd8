#pragma once

#include <memory>

class TDatenModul;

namespace vx::printforms {
class DocumentPrinting;
}
namespace vx::addresses {
class KeywordRules;
}
namespace vx::shipping::mail {
class KuvertixModul;
struct KuvertixDienste;
}  // namespace vx::shipping::mail

namespace vx::app {

// The mail hand-off's neighbours in the program: the recipient lookup with the output dialog,
// the forms of the client, the print engine's mail-file mode, the keyword rules, the
// three-choice dialog and the companion's lock and start.
shipping::mail::KuvertixDienste kuvertixDienste(TDatenModul& dm,
                                                printforms::DocumentPrinting* printing,
                                                addresses::KeywordRules* keywords);

// The module of the open client: made on first use while the mail folder exists, sending at
// once when the program was started so.
std::unique_ptr<shipping::mail::KuvertixModul> makeKuvertixModul(
    TDatenModul& dm, printforms::DocumentPrinting* printing, addresses::KeywordRules* keywords);

}  // namespace vx::app
