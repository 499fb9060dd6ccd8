#pragma once

#include "platform/ui/Form.h"
#include "shell/konfig/KonfigWerte.h"

#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vx::ui {
class PageControl;
class TSpinEditPlus;
}  // namespace vx::ui

// The system configuration: chooses the edition, switches modules on and off, explains each
// option and writes the keys to Velmarix.ini. It changes nothing in the running program; the
// caller reads the file again after OK.
class TFormKonfig : public vx::ui::Form {
    Q_OBJECT
public:
    enum Seite { Start, Drucker, Adressen, Artikel, Belege, Belege2, Inventar, Termin };

    explicit TFormKonfig(QWidget* parent = nullptr);

    // 1 first configuration, 2 later configuration (the expert view is on and stays on).
    void PrepareMode(int mode);
    int prepareMode() const { return mode_; }

    void LoadIniSettings();
    // Shows the help of the controls of `tag` unless it is shown already.
    void ShowFunktionHelp(int tag);
    void ApplyEditionLocks();

    // Opens the help wiki page of a help code; without it the wiki button does nothing.
    void setWikiOpener(std::function<void(int helpCode)> opener) { wiki_ = std::move(opener); }

    const vx::shell::KonfigWerte& werte() const { return werte_; }

protected:
    void formShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildStart();
    QWidget* buildDrucker();
    QWidget* buildAdressen();
    QWidget* buildArtikel();
    QWidget* buildBelege();
    QWidget* buildBelege2();
    QWidget* buildInventar();
    QWidget* buildTermin();

    QCheckBox* check(const QString& name, const QString& caption, int tag, const QString& id);
    QLineEdit* edit(const QString& name, int tag, const QString& id, int maxLength = 0);
    QRadioButton* radio(const QString& name, const QString& caption, int tag);
    void tagged(QWidget* w, int tag);

    void zeigeWerte();
    void holeWerte();
    void checkClicked(const QString& id);
    void ButtonExpertClick();
    void ButtonSaveClick();
    void melodieToggled(int n, bool down);

    struct CheckBinding {
        QCheckBox* box;
        QString id;
    };
    struct EditBinding {
        QLineEdit* edit;
        QString id;
    };
    struct ComboBinding {
        QComboBox* combo;
        QString id;
    };
    std::vector<CheckBinding> checks_;
    std::vector<EditBinding> edits_;
    std::vector<ComboBinding> combos_;

    vx::shell::KonfigWerte werte_;
    int mode_ = 1;
    int helpTag_ = -10000;
    std::function<void(int)> wiki_;

    vx::ui::PageControl* pages_ = nullptr;
    QLabel* labelHelp_ = nullptr;
    QLabel* labelFunktion_ = nullptr;
    QPushButton* buttonExpert_ = nullptr;
    QPushButton* buttonWiki_ = nullptr;
    QRadioButton* radioVelmarix_ = nullptr;
    QRadioButton* radioSorvanta_ = nullptr;
    QRadioButton* radioDpd_ = nullptr;
    QRadioButton* radioUps_ = nullptr;
    QLineEdit* editZmTage_ = nullptr;
    vx::ui::TSpinEditPlus* spinInventar_ = nullptr;
    std::vector<QToolButton*> melodien_;
};

namespace vx::shell {

// Shows the configuration dialog modally in `prepareMode` (1 first, 2 later configuration);
// true when it saved. After a save in mode 2 the program must end.
bool RunKonfiguration(int prepareMode, QWidget* parent = nullptr);

}  // namespace vx::shell
