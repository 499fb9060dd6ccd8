#pragma once

#include <QWidget>

class QAction;
class QMenu;

namespace vx::ui {
class DbGrid;
}

namespace vx::articles {

// The article list's page "Zubehör": the articles that belong to the current one, with the
// pop-up that switches their taking into offers or deletes the link.
class TArtikelZubehoerSeite : public QWidget {
    Q_OBJECT

public:
    explicit TArtikelZubehoerSeite(QWidget* parent = nullptr);

    // Ranges the accessories on the current article.
    void folgen();
    void PopupMenuGehoertZuPopup();
    void AutoAngebotClick();
    void DeleteGehoertZuClick();

    ui::DbGrid* DBGridUnterartikel = nullptr;
    QMenu* PopupMenuGehoertZu = nullptr;
    QAction *AutoAngebot = nullptr, *DeleteGehoertZu = nullptr;
};

}  // namespace vx::articles
