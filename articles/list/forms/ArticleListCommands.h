#pragma once

#include "platform/ui/DbGrid.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <functional>
#include <utility>

class QAction;
class TFormArtikel;

namespace vx::batch {
class BatchRunner;
}

namespace vx::articles {

class SetRules;

// How a cell of the article grid is coloured: with `highlightShop` the web-shop articles
// (`shop`) stand out in blue; a selection in a grid without the focus takes the menu colours.
ui::CellStyle shopCellStyle(bool highlightShop, bool shop, bool selected, bool focused,
                            const QPalette& palette);

// The article list's smaller commands: the set copy from the remembered article, the
// scale-price highlight, re-booking the order quantities, the purchasing-levels grid, the
// article pop-up's items and the colours of the article grid. Lives as a child of the window.
class ArticleListCommands : public QObject {
    Q_OBJECT

public:
    ArticleListCommands(TFormArtikel& form, SetRules& sets, batch::BatchRunner& runner);
    ~ArticleListCommands() override;

    // The "Elemente" page's "Elemente bearbeiten"; unset: the item stays hidden.
    std::function<void()> elementeBearbeiten;
    // Ends the element picking before an output; unset: none runs.
    std::function<void()> auswahlBeenden;
    // The keyword remembered in the address list (number 0: none) and its text.
    std::function<std::pair<int, QString>()> gemerktesStichwort;
    // The period dialog in its keyword mode for `stichwort`; true after OK. Unset: the keyword
    // command stays disabled.
    std::function<bool(const QString& stichwort, QWidget* parent)> zeitraumWaehlen;

    void SetBaugruppenClick();
    void MenuStaffelClick(int n);
    void BestellungenNeuBuchenClick();
    void BestndefrBestellwesenanpassen1Click();
    void StichwortanAdressenmitUmsatz1Click();
    // Enables the items whose jobs and dialogs are present.
    void applyPresence();
    // Shows and enables the article pop-up's items for the current article.
    void PopupMenuArtikelPopup();

    QAction *SetBaugruppen = nullptr, *EditBaugruppenGrid = nullptr,
            *BestellungenNeuBuchen = nullptr, *BestndefrBestellwesenanpassen1 = nullptr,
            *StichwortanAdressenmitUmsatz1 = nullptr, *Preisfindung1 = nullptr,
            *ArtikelnummerVorgaben1 = nullptr;

private:
    // Children of the window, which may go before this part does.
    QList<QPointer<QAction>> own_;
    QPointer<ui::DbGrid> grid_;
    TFormArtikel& form_;
    SetRules& sets_;
    batch::BatchRunner& runner_;
};

}  // namespace vx::articles
