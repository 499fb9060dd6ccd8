#pragma once

#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QRadioButton;
class TDatenModul;

namespace vx::ui {
class DbGrid;
struct CellStyle;
}  // namespace vx::ui

namespace vx::articles {

class ArticleRules;

// The article list's page "Lose": the current article's batches, available or finished, and the
// pop-up that moves a batch to another article or (de)activates it.
class TArtikelLosSeite : public QWidget {
    Q_OBJECT

public:
    struct Umgebung {
        std::function<ArticleRules*()> regeln;
        // The remembered article; nullptr: none can be remembered.
        std::function<QString*()> gemerkterArtikel;
        // The article pop-up's "Los auf diesen Artikel buchen", shown while a batch waits.
        QAction* losAufDiesenArtikel = nullptr;
        // Brings the batch page to the front.
        std::function<void()> zeigen;
    };

    explicit TArtikelLosSeite(Umgebung umgebung, QWidget* parent = nullptr);

    void RadioGroupLosClick();
    void PopupMenuLosePopup();
    void AufanderenArtikelbuchen1Click();
    void LosaufdiesenArtikelbuchen1Click();
    void ChangeLosClick();
    void LosDeaktivierenClick();
    // Goes to the batch of this number: its article becomes current, the page shows it in the
    // state (available or finished) it is in.
    void GotoLos(int nummer);
    // Ranges the batches on the current article again.
    void folgen();
    ui::CellStyle losStyle(int row, bool selected, bool focused) const;

    ui::DbGrid* DBGridLose = nullptr;
    QRadioButton *RadioVerfuegbar = nullptr, *RadioErledigt = nullptr;
    QMenu* PopupMenuLose = nullptr;
    QAction *AufanderenArtikelbuchen1 = nullptr, *ChangeLos = nullptr, *LosDeaktivieren = nullptr;

private:
    TDatenModul* dm() const;

    Umgebung u_;
    int losUmbuchenId_ = 0;
};

}  // namespace vx::articles
