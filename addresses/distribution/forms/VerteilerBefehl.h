#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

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
// `stichwort`: the keyword remembered in the address list (ID 0 and name), absent: none offered.
using GemerktesStichwortQuelle = std::function<std::pair<int, QString>()>;
std::optional<int> BelegVerteilerZeigen(QWidget* near, int gruppe, int id,
                                        const GemerktesStichwortQuelle& stichwort = {});
// The main window's command and the documents' picker "BelegVerteiler" (arguments "gruppe" and
// "id"; the count as text).
void registerVerteiler(ui::Catalogue& catalogue, GemerktesStichwortQuelle stichwort = {});

}  // namespace vx::addresses
