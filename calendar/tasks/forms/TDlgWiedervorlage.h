#pragma once

#include "calendar/tasks/TaskDialling.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TDatenModul;

namespace vx::calendar::tasks {

// What the editor reaches in the task operations.
struct WiedervorlageHooks {
    // Completes the task view's row, with its questions.
    std::function<void()> erledigen;
    // Clears the unseen-change marks of the task view's row.
    std::function<bool()> gelesen;
    // The name of a group, nullopt while the group dialog does not exist.
    std::function<std::optional<QString>(int gruppeId)> groupName;
    // Whether the logged-in employee has groups, and the group he chose for the entry
    // (nullopt when he chose none).
    std::function<bool()> hatGruppen;
    std::function<std::optional<int>()> gruppeWaehlen;
    // Whether the entry the task view stands on has archived files, and the archive opened on
    // it; empty: no archive button.
    std::function<bool(db::Table& aufgabe)> dateien;
    std::function<void(QWidget* origin)> ablage;
    // The dial key on the record the entry's link names; empty: Alt+D does nothing.
    std::function<void(const DialLink& link)> telefonWahl;
};

// The one editor of tasks, events, follow-ups, offer follow-up tasks and groups, on the row of
// the data module's task view. Shown with that view in editing it edits and closes after
// saving; shown on a browsed row it shows it, steps through the caller's list and edits on
// "Ändern".
class TDlgWiedervorlage : public ui::Form {
    Q_OBJECT
public:
    explicit TDlgWiedervorlage(TDatenModul& dm, QWidget* parent = nullptr);

    WiedervorlageHooks& hooks() { return hooks_; }
    // For one showing: the list the navigation steps through, and whether the buttons to the
    // linked and the referred record are offered.
    void setListe(db::Table* liste) { liste_ = liste; }
    void setNavigation(bool on) { navigation_ = on; }

    // Saves the entry; `offenLassen` keeps the dialog open. False when a check or the data
    // layer refused.
    bool Speichern(bool offenLassen = false);
    // The closing question; false keeps the dialog open.
    bool FrageSpeichern();
    bool bearbeiten() const { return bearbeiten_; }
    // The archive button shows whether the entry has files.
    void SetDateiAblageButton();
    // A new entry is saved first; then the archive of the entry.
    void ButtonDateiAblageClick();

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Alt+D: dials whom the entry's link names.
    void telefonWahl();
    db::Table& task();
    int field(const char* name);
    std::optional<QDate> date(const char* name);
    void ShowAufgabe();
    void UpdateControls();
    void setArt(int art);
    void datumUebernehmen(QLineEdit* edit, int step);
    void kalenderZiel(bool deadline);
    void fillBenutzer(const QString& filter = {});
    void toBuffer();
    void abbrechen();
    void erledigt();
    void schritt(int wie);
    void ShowListenZeile(const char* action);
    void memoKlammer(const QString& auf, const QString& zu);
    void memoLink(QChar kind);
    void changed();

    TDatenModul& dm_;
    WiedervorlageHooks hooks_;
    db::Table* liste_ = nullptr;
    bool navigation_ = false;
    bool bearbeiten_ = false;
    bool schliessenNachSpeichern_ = false;
    bool nachfassAufgabe_ = false;
    bool stoppuhrLief_ = false;
    bool laden_ = false;
    bool geaendert_ = false;
    int gezeigt_ = 0;
    std::optional<QDate> datum_, deadline_;
    // The employees offered, read apart from the data module's cursor.
    std::unique_ptr<db::Table> benutzer_;

public:
    QFrame* PanelButtons = nullptr;
    QPushButton *ButtonAufgabe = nullptr, *ButtonEreignis = nullptr, *ButtonWiedervorlage = nullptr;
    QLabel *LabelDeadline = nullptr, *LabelDatum = nullptr;
    QLineEdit *EditDeadline = nullptr, *EditDatum = nullptr;
    QPushButton *ButtonDelDeadline = nullptr, *ButtonDelDatum = nullptr;
    QCalendarWidget* Calendar = nullptr;
    QPushButton *ButtonDeadline = nullptr, *ButtonDatum = nullptr;
    QLabel* StaticTextStatus = nullptr;
    QCheckBox* CheckBoxAktivieren = nullptr;
    QLabel* LabelNachfassen = nullptr;
    QPlainTextEdit* MemoNotizen = nullptr;
    QCheckBox *CheckBoxLink = nullptr, *CheckBoxLink2 = nullptr;
    QLineEdit *EditLink = nullptr, *EditLink2 = nullptr;
    QPushButton *ButtonDelLink = nullptr, *ButtonDelLink2 = nullptr;
    QLabel* LabelGruppe = nullptr;
    QLineEdit* EditGruppe = nullptr;
    QPushButton* ButtonDelGruppe = nullptr;
    QLabel* LabelBenutzer = nullptr;
    QComboBox* ComboBoxBenutzer = nullptr;
    QPushButton *ButtonEigen = nullptr, *ButtonDelUser = nullptr;
    QCheckBox* CheckBoxBerechnen = nullptr;
    QLineEdit *EditDauerSoll = nullptr, *EditDauerIst = nullptr;
    QGroupBox* GroupBoxOptionen = nullptr;
    QLineEdit* EditIntervall = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QPushButton* ButtonTimer = nullptr;
    QLineEdit* EditStatusDatum = nullptr;
    QLabel* LabelSystem = nullptr;
    QPushButton* ButtonDateiAblage = nullptr;
    QPushButton *ButtonPrior = nullptr, *ButtonNext = nullptr, *ButtonLink = nullptr,
                *ButtonConnect = nullptr, *ButtonErledigt = nullptr, *ButtonGruppe = nullptr,
                *ButtonEdit = nullptr, *ButtonClose = nullptr, *ButtonSpeichern = nullptr,
                *ButtonAbbrechen = nullptr;
};

}  // namespace vx::calendar::tasks
