#pragma once

#include <QChar>
#include <QString>
#include <functional>

class QObject;

namespace vx::articles {

// What the article rules ask of the article editor. The editor installs it while it exists;
// without one the editor counts as not shown.
class ArticleEditor {
public:
    virtual ~ArticleEditor() = default;
    virtual bool isVisible() const = 0;
    // Whether its content-quantity field EditInhaltMenge is visible.
    virtual bool inhaltMengeVisible() const = 0;
    // Shows the tab TabSheetZuordnung and puts the focus into EditInhaltMenge.
    virtual void showInhaltMenge() = 0;
    // Writes its two-column text back into Bezeichnung (BlockText).
    virtual void writeBlockText() = 0;
    // Reloads its two-column text from Bezeichnung (BlockText).
    virtual void reloadBlockText() = 0;
    // The text of its plain date field EditNeuePreiseAb.
    virtual QString neuePreiseAbText() const = 0;
    // Whether it is the active editing window (it registered the article cursor for it).
    virtual bool isActiveEditingWindow() const = 0;
};

// What the article rules need of subsystems built above them. Every hook may stay empty: the
// module is not present and nothing happens.
struct ArticleHooks {
    // The article editor, when it exists.
    std::function<ArticleEditor*()> editor;
    // The article list, when it exists: its index choice ComboBoxIndex and the page shown.
    std::function<bool()> listExists;
    std::function<int()> listIndexChoice;
    std::function<int()> listPageIndex;
    // Remembers the record to return to (client, record kind, number, index choice, page).
    std::function<void(int mandantId, int recordKind, const QString& ida, int indexChoice,
                       int page)>
        datensatzMerken;
    // Refreshes the list's file-archive indicator for the current article.
    std::function<void()> refreshFileIndicator;
    // The file archive: true after its own message when files are linked to the article.
    std::function<bool(const QString& ida)> checkLinks;
    // The file archive: moves the article's links from the old number to the new one.
    std::function<void(const QString& alt, const QString& neu)> moveLinks;
    // Whether the runner's window may be opened now (empty: it may).
    std::function<bool()> runnerMayOpen;
    // The article the list remembered; empty: none.
    std::function<QString()> gemerkterArtikel;
    // The scanner filter of the entry fields: keys typed into `control` go through it, which
    // accepts scans of the code letter `expected` (null: none), until the caller deletes the
    // filter returned.
    std::function<QObject*(QObject* control, QChar expected)> scannerPruefen;
};

}  // namespace vx::articles
