#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QToolButton;

namespace vx::ui {
class DbEdit;
}

namespace vx::db {
class Table;
}

namespace vx::calendar::knowledge {

class TDatenModulKnowledgeBase;

// What the window reaches elsewhere: the index search dialog on the keyword rows (the entry
// chosen, 0 for none; `suchtext` is the dialog's text before and after).
struct KnowledgeBaseDienste {
    std::function<int(db::Table& index, QString& suchtext)> indexSuche;
};

// The knowledge base: entries sorted by search code or number, each with its source, headline,
// keywords and description; found by a keyword through the index search.
class TFormKnowledgeBase : public shell::IntKeyListForm<TFormKnowledgeBase, 0> {
    Q_OBJECT

public:
    TFormKnowledgeBase(TDatenModulKnowledgeBase& module, KnowledgeBaseDienste dienste,
                       QWidget* parent = nullptr);
    ~TFormKnowledgeBase() override;

    // Item 0 sorts by search code, 1 by number; the current entry stays.
    void sortieren(int item);
    // The index search (Ctrl+F): the entry chosen becomes the current one.
    void IndexSearch();
    // Goes to entry `id` when it exists.
    bool zeigeEintrag(int id);
    // The current entry's number, 0 for none.
    int aktuellerEintrag() const;

    // The search codes of the knowledge base; while the entry is edited the code taken is
    // its search code.
    void ButtonSuchCodeClick();

    QComboBox* ComboSortieren = nullptr;
    ui::DbEdit* EditSuchCode = nullptr;
    QToolButton* ButtonSuchCode = nullptr;

protected:
    void showList() override;
    bool memberKeyDown(QKeyEvent& event) override;

private:
    class IndexTexte;

    TDatenModulKnowledgeBase& m_;
    KnowledgeBaseDienste dienste_;
    QString letzterSuchtext_;
};

// Shows the knowledge base modally, on entry `eintrag` when it exists; the entry shown last
// comes back (0 for none).
int ShowKnowledgeBase(TDatenModulKnowledgeBase& module, const KnowledgeBaseDienste& dienste,
                      int eintrag, QWidget* parent);

}  // namespace vx::calendar::knowledge
