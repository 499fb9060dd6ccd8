#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QToolButton;

namespace vx::db {
class DataSource;
}

namespace vx::ui {

// The hint lines of the list forms' navigators, in button order.
QStringList navigatorHintText();

// Ten buttons that move through and change the records of a data source. The buttons are named
// "nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit", "nbPost",
// "nbCancel" and "nbRefresh".
class DbNavigator : public QWidget {
    Q_OBJECT

public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    Q_ENUM(Button)

    explicit DbNavigator(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    vx::db::DataSource* dataSource() const { return source_; }

    void setVisibleButtons(const QList<Button>& buttons);
    QToolButton* button(Button b) const { return buttons_[b]; }
    // Hints, one per button in order (the list forms use navigatorHintText()).
    void setHints(const QStringList& hints);
    // Delete asks "Datensatz löschen?" first.
    void setConfirmDelete(bool on) { confirmDelete_ = on; }

    // Runs before each action; setting `cancel` stops it.
    std::function<void(Button, bool& cancel)> beforeAction;

    void click(Button b);

private:
    void updateButtons();

    vx::db::DataSource* source_ = nullptr;
    QToolButton* buttons_[10];
    bool confirmDelete_ = true;
};

}  // namespace vx::ui
