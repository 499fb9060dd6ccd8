#pragma once

#include "documents/commands/BelegZeitraum.h"
#include "documents/commands/GruppenDruck.h"

#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::documents {

// The record kinds the print engine is handed.
inline constexpr int kSatzArtBelege = 30;
inline constexpr int kSatzArtPositionen = 31;
// The runner job that prints a position form with the form chosen in the print dialog.
inline constexpr int kPositionsFormularJob = 6;

// A form chosen in the print dialog and confirmed for printing.
struct FormularWahl {
    QString name;
    QString beschreibung;
};

// The print engine's list, export and statistics prints as the document list uses them; the
// print-forms subsystem installs it.
class ListenDruck {
public:
    virtual ~ListenDruck() = default;
    virtual void ListeDrucken(const QString& formular, int satzArt) = 0;
    virtual void EtikettenFormatDrucken(const QString& formular, int satzArt) = 0;
    // The record kind of the master records of a detail export.
    virtual void setMasterSatzArt(int satzArt) = 0;
    virtual void StatistikFormularDrucken(const QString& formular, int satzArt, int anzahl) = 0;
    // The print dialog for form type `typ` preset with `vorgabe`; nullopt when it was not
    // confirmed for printing. The dialog stays until FreeDlgEtiketten.
    virtual std::optional<FormularWahl> EtikettenDrucken(int typ, const QString& vorgabe) = 0;
    virtual void FreeDlgEtiketten() = 0;
    virtual bool FormularVorhanden(const QString& name) = 0;
};

// The list or export by status of group `gruppe` with the period dialog's choices; the list's
// index, range and filter are back afterwards.
void BelegeNachStatus(TDatenModul& dm, ListenDruck& druck, int gruppe, bool export_,
                      const std::function<std::optional<BelegAusgabeWahl>()>& dialog);

// The list's plain list, the document export and the position export.
void BelegListeDrucken(ListenDruck& druck);
void BelegeExportieren(ListenDruck& druck);
void BelegPositionenExportieren(ListenDruck& druck);

// Counts the booked invoices and credit notes of the period `dialog` gives and prints the
// statistics form "UmsErl" over them; TBelegeLink is back on its primary index afterwards.
void UmsatzStatistik(TDatenModul& dm, ListenDruck& druck,
                     const std::function<std::optional<Zeitraum>()>& dialog);

// Prints the post-calculation (`formular` false) or the form (true) of the current position
// through job 6; the time records are linked to the position for the run.
void PrintPositionForm(TDatenModul& dm, ListenDruck& druck, bool formular,
                       batch::BatchRunner* runner = nullptr);

// The order bag of the current document: the order type's second form decides the print kind
// (5, else 3) in the order edition. `auftragsTypFormular2` gives that form for a type, nullopt
// when the type is missing; `printBeleg` prints with a print kind.
void EinzeltascheDrucken(TDatenModul& dm,
                         const std::function<std::optional<QString>(const QString&)>& auftragsTyp,
                         const std::function<void(int druckArt)>& printBeleg);

}  // namespace vx::documents
