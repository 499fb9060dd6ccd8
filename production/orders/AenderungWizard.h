#pragma once

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::production {

class TDatenModulAuftrag;

// Whether a scan offers the alteration wizard: with the workstation's wizards on, a scanned
// position of an order (kind 31, text "2…") asks, and the answer decides; otherwise no question.
bool AskAenderungWizard(bool wizards, int scanKind, const QString& text);

// The alteration wizard on the current document and position: the order goes into editing, the
// window `zeigen` (true when it closed with OK) saves the alteration; then, when the document
// names an order type that exists, the customer's confirmation (print type 6), the workshop's
// alteration bag (7) or both are printed through `drucken` as chosen. Without `drucken` nothing
// is offered.
void RunAenderungWizard(TDatenModul& dm, TDatenModulAuftrag& auftrag,
                        const std::function<bool()>& zeigen,
                        const std::function<void(int drucktyp)>& drucken);

}  // namespace vx::production
