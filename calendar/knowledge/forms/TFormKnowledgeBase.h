#pragma once

#include "addresses/AddressPrinting.h"
#include "shell/lists/forms/ListUnits.h"

#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QMenu;
class QToolButton;

namespace vx::ui {
class DbComboBox;
class DbEdit;
}  // namespace vx::ui

namespace vx::db {
class Table;
}

namespace vx::calendar::knowledge {

class TDatenModulKnowledgeBase;

// What the window reaches elsewhere: the index search dialog on the keyword rows (the entry
// chosen, 0 for none; `suchtext` is the dialog's text before and after).
struct KnowledgeBaseDienste {
    std::function<int(db::Table& index, QString& suchtext)> indexSuche;
    // The list and single-form print dialogs over the entries (table 74).
    addresses::AddressPrinting drucken;
    // The entries the print forms run over while the window shows; nullptr when it closes.
    std::function<void(db::Table* entries)> druckTabelle;
    // The options file with the source list; empty: the program folder's.
    QString quellenDatei;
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
    // Focuses the search code; a new entry's picker opens at once.
    void FocusFirstEdit();
    // Leaving the headline of a new entry without keywords proposes them from it.
    void EditHeadLineExit();
    // The quick search by search code or number (Esc and F5 while browsing).
    void QuickSearch();
    // The source list of the options file into the source choice.
    void LoadQuellen();
    void AddQuelle();
    void RemoveQuelle();
    // The entry's archive (kind 74); `allgemein` the knowledge base's as a whole.
    void DateiAblage(bool allgemein);
    // Whether the current entry has files, shown on the archive button.
    void SetAblageImage();
    void DruckListe();
    void DruckFormular();

    // The window and edit-panel heights of the last closing in this run (0: none); the next
    // opening takes them once.
    static inline int GespeicherteHoehe = 0;
    static inline int GespeichertePanelHoehe = 0;

    QComboBox* ComboSortieren = nullptr;
    ui::DbEdit *EditSuchCode = nullptr, *EditHeadline = nullptr;
    ui::DbComboBox* ComboQuelle = nullptr;
    QToolButton *ButtonSuchCode = nullptr, *ButtonQuelleNeu = nullptr,
                *ButtonQuelleEntfernen = nullptr, *ButtonDateiAblage = nullptr,
                *ButtonDrucken = nullptr;

protected:
    void showList() override;
    void escapeInBrowse() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void afterDataSetKey() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class IndexTexte;

    QMenu* eintragMenu();
    bool archivKontext(bool allgemein);
    void restoreSize();

    TDatenModulKnowledgeBase& m_;
    KnowledgeBaseDienste dienste_;
    QString letzterSuchtext_;
    bool neuVorTaste_ = false;
};

// Shows the knowledge base modally, on entry `eintrag` when it exists; the entry shown last
// comes back (0 for none).
int ShowKnowledgeBase(TDatenModulKnowledgeBase& module, const KnowledgeBaseDienste& dienste,
                      int eintrag, QWidget* parent);

}  // namespace vx::calendar::knowledge
