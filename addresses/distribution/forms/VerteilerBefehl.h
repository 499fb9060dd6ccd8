#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace vx::batch {
class BatchRunner;
}

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

// "Adressen-Verteiler" of the main window: the list module made for the window, the window
// shown modally near `near`, both freed afterwards. An error in opening the tables is reported
// and nothing stays open.
void AdressenVerteiler1Click(QWidget* near);
// The distribution window of document (`gruppe`, `id`) shown modally near `near`, with its
// module made for it and freed afterwards: the number of distribution addresses then (fitting
// the document's 16-bit count). Nothing without open tables, an unknown document or when the
// tables do not open (reported).
using GemerktesStichwortQuelle = std::function<std::pair<int, QString>()>;
class VerteilerDruck;
class VerteilerJobs;
// What the distribution window reaches; each absent one leaves its buttons disabled.
struct VerteilerDienste {
    // The keyword remembered in the address list (ID 0 and name).
    GemerktesStichwortQuelle stichwort;
    // The distribution's jobs and the runner they run on (the program's runner when absent).
    std::function<VerteilerJobs*()> jobs;
    std::function<batch::BatchRunner*()> runner;
    // The print side's outputs.
    std::function<VerteilerDruck*()> druck;
};
std::optional<int> BelegVerteilerZeigen(QWidget* near, int gruppe, int id,
                                        const VerteilerDienste& dienste = {});
// The distribution of the document list's current document (the data module's documents), with
// the distribution feature on; a changed count is saved into the document.
void BelegListeVerteiler(QWidget* near, const VerteilerDienste& dienste = {});
// The main window's command, the documents' picker "BelegVerteiler" (arguments "gruppe" and
// "id"; the count as text) and the document list's "ButtonVerteiler" and "BelegVerteiler1".
void registerVerteiler(ui::Catalogue& catalogue, VerteilerDienste dienste = {});

}  // namespace vx::addresses
