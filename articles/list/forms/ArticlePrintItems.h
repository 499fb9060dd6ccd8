#pragma once

#include "articles/list/ArticlePrinting.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QPalette;

class QMenu;
class TFormArtikel;

namespace vx::articles {

// The article list's print items: list, labels (general or the article's own form, and the
// labels of articles picked one by one) and a single form, from the "D&ruck" menu and the print
// button's pop-up. Every whole-list output runs with the list's filter resting. Lives as a
// child of the window.
class ArticlePrintItems : public QObject {
    Q_OBJECT

public:
    ArticlePrintItems(TFormArtikel& form, ArticlePrinting printing);
    ~ArticlePrintItems() override;

    // Ends the element picking of the list before printing; unset: none runs.
    std::function<void()> auswahlBeenden;

    void DruckListeClick();
    void DruckEtikettenClick();
    void DruckFormularClick();
    void ArtikeleXportierenClick();
    // The turnover list and export: the period, then the turnover forms' dialog; the articles
    // run in their primary order and the list's order and first article are back afterwards.
    void ArtikelUmsatzAusgabe(bool export_);
    // The print button: its pop-up, or the end of a label collection.
    void ButtonPrintClick();

    void beginLabelCollection();
    bool labelCollection() const { return sammeln_; }
    // Ends a running collection, asking whether to print it.
    void endLabelCollection();

    QMenu* PopupMenuPrint = nullptr;

private:
    // A whole-list output with the filter resting as `switchOff`/`keepPosition` say.
    void wholeList(bool keepPosition, const std::function<void()>& output);
    void faerben(const QPalette& palette);

    TFormArtikel& form_;
    ArticlePrinting printing_;
    bool sammeln_ = false;
    // A child of the window, which may go before this part does.
    QPointer<QMenu> popup_;
};

}  // namespace vx::articles
