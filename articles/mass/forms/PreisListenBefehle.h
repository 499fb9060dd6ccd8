#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class TDatenModul;

namespace vx::batch {
class BatchRunner;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

// What the date dialog of the agreement-date run hands back on OK.
struct RabattDatumWahl {
    QDate datum;
    bool vkErrechnen = false;  // price each article discount anew
};

// The dialogs of other subsystems that the price items of the article list show; an empty one
// counts as absent, and its item stays disabled.
struct PreisListenDialoge {
    // The choice of price columns: the titles of the ticked columns after OK.
    std::function<std::optional<QStringList>(QWidget* parent)> preisSpalten;
    // The agreement date, preset with today.
    std::function<std::optional<RabattDatumWahl>(const QDate& heute, QWidget* parent)> rabattDatum;
};

// "Preise in Liste überarbeiten": after the price columns are chosen, the entry grid edits the
// prices of all articles (the list's filter rests meanwhile) in the list's order, which it
// hands back.
void PreiseInListeBearbeiten(TDatenModul& dm, batch::BatchRunner& runner,
                             const PreisListenDialoge& dialoge, QWidget* origin);

// "Rabatt-Vereinbarungsdatum setzen": the date, a question, then every discount of every
// address gets the date and, when asked, its article's price for its address.
void RabattDatumSetzen(TDatenModul& dm, const PreisListenDialoge& dialoge, QWidget* origin);

// The items "Preiseberarbeiten1" and "RabattVereinbarungsdatumsetzen1", each while its dialog
// is present.
void registerPreisListenCommands(ui::Catalogue& c, PreisListenDialoge dialoge);

}  // namespace vx::articles
