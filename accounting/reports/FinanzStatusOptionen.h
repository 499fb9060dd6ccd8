#pragma once

#include <QString>
#include <optional>

namespace vx::accounting::reports {

// What the financial status contains, as the user chose it last; the defaults are those of a
// user who never saved a choice.
struct FinanzStatusOptionen {
    bool OP = true;     // receivables
    int OPWert = 14;    // days after the last due date from which one is overdue
    bool OPX = true;    // overdue receivables lower the Haben total
    bool V = true;      // payables
    int VWert = 2;      // days ahead within which a payable is due
    bool UStVA = true;  // VAT lines, after the pre-registration of UStVAM/UStVAJ
    int UStVAM = 1;
    int UStVAJ = 2014;
    bool Guthaben = true;     // credits enter Soll and Haben
    bool Auftrag = true;      // orders
    int AuftragProzent = 95;  // an order counts while less than this share is billed
    bool AuftragAlt = false;  // older orders shown apart
    int AuftragAltMonate = 12;
    bool AuftragAltSumme = false;  // older orders lower the Haben total
    bool Leistung = true;          // unbilled services
    bool Vertrag = true;           // contracts falling due
    int VertragWert = 0;           // their horizon in days

    // At least one section is chosen; the VAT lines alone are none.
    bool einAbschnitt() const { return OP || V || Auftrag || Leistung || Vertrag; }
    bool operator==(const FinanzStatusOptionen&) const = default;
};

// The options of section "FinanzStatus" of the settings file `path`, each missing key with
// its default; nothing when the file cannot be read.
std::optional<FinanzStatusOptionen> LoadFinanzStatusOptionen(const QString& path);
// Writes the 17 keys; false when the file cannot be written.
bool SaveFinanzStatusOptionen(const QString& path, const FinanzStatusOptionen& o);

}  // namespace vx::accounting::reports
