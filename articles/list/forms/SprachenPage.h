#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;
class TDatenModul;
class TFormArtikel;

namespace vx::ui {
class DbGrid;
}

namespace vx::articles {

// The "Sprachen" page of the article list: the current article's texts in other languages,
// shown while the page is active, with the buttons to add, change and delete one. Lives as a
// child of the window.
class SprachenPage : public QObject {
    Q_OBJECT

public:
    SprachenPage(TFormArtikel& form, TDatenModul& dm);
    ~SprachenPage() override;

    // Ranges the texts on the current article while the page shows.
    void SetSprachenRange();
    void ButtonNewClick();
    void ButtonEditClick();
    void ButtonDelClick();
    // Employees who may only read get the buttons disabled.
    void applyRights();

    ui::DbGrid* DBGridSprachen = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonEdit = nullptr, *ButtonDel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `button` may act on the current text.
    bool onText(const QPushButton* button) const;

    // A child of the window, which may go before this part does.
    QPointer<QWidget> content_;
    TFormArtikel& form_;
    TDatenModul& dm_;
};

}  // namespace vx::articles
