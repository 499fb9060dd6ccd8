#pragma once

#include "addresses/AddressPrinting.h"
#include "addresses/forms/PageParts.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class TDatenModul;
class TFormAdressen;

namespace vx::ui {
class Catalogue;
class DbGrid;
}  // namespace vx::ui

namespace vx::addresses {

class TDatenModulMark;

// The mark mode of the address list: the mark module created on the first switch-on, the
// "&Markierung" menu, the red drawing of marked addresses and contact persons and their
// toggling.
class MarkMode : public QObject {
    Q_OBJECT

public:
    // `lokal`: where the marks live (the workstation's setting); `localFolder` empty: the
    // user's own folder.
    MarkMode(TFormAdressen& form, TDatenModul& dm, bool lokal, const QString& localFolder = {});
    ~MarkMode() override;

    bool MarkierenModus() const { return modus_; }
    bool MarkierungenLokal() const { return lokal_; }
    TDatenModulMark* module() const { return mark_.get(); }
    // Creates, prepares and opens the mark module when missing; false after the report.
    bool CheckDMMark();
    // Frees the module (a client switch, a move of the marks); the mode goes off.
    void FreeDMMark();
    // Told the new setting after the marks moved, so that the workstation keeps it.
    void setLokalGeaendert(std::function<void(bool lokal)> hook) {
        lokalGeaendert_ = std::move(hook);
    }
    void SetMarkierenModus(bool on);
    // The print forms' dialogs the mark list prints and exports through.
    void setPrinting(AddressPrinting printing) { printing_ = std::move(printing); }
    // The mark value of an address for the list's calculated field.
    int markOf(int adresseId) const;

    // The mark list window; with OK the address list moves to the address it chose.
    void MenuListeMarkierterAdressenClick();
    void MenuMarkierungenSpeichernClick();
    void MenuMarkierungenLadenClick(bool subtract);
    void MenuMarkierungenEntfernenClick();
    // Moves the mark files between the local and the data folder; a declined or failed move
    // leaves the setting and its check mark as they were.
    void MenuMarkierungenLokalClick();

    // The commands the list's tool button and double click run.
    static void registerCommands(ui::Catalogue& catalogue);

private:
    QAction* addItem(const char* name, const QString& caption, std::function<void()> action);
    void applyItems();
    void refreshLists();
    // The client's tables closed: the marks belonged to its addresses.
    void clientClosed();

    TFormAdressen& form_;
    // Reached through its own guard when the list is gone: the mode dies with the list's
    // children, after the list's own destructor.
    QPointer<ui::DbGrid> grid_;
    QPointer<ui::DbGrid> contactGrid_;
    TDatenModul& dm_;
    bool lokal_;
    QString localFolder_;
    bool modus_ = false;
    std::unique_ptr<TDatenModulMark> mark_;
    std::function<void(bool)> lokalGeaendert_;
    AddressPrinting printing_;
    // Its items in the list's menu, taken away with the mode.
    PageParts parts_;
};

// The mark mode of the program's address list; nullptr while none exists.
MarkMode* markMode();
// Builds it on the list, once, and takes it away.
MarkMode* attachMarkMode(TFormAdressen& form, TDatenModul& dm, bool lokal,
                         const QString& localFolder = {});
void detachMarkMode();

}  // namespace vx::addresses
