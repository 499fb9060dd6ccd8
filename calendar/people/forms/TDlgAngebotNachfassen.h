#pragma once

#include "platform/ui/Form.h"

#include <QPoint>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbEdit;
class DbGrid;
class DbLookupComboBox;
class DbMemo;
class DbText;
}  // namespace vx::ui

namespace vx::calendar {

class AngebotNachfassen;

// The follow-up of an offer beside the document editor, not modal: the offer's appointments
// and contacts, the task's planned date, owner and text, and a new contact. "Aufschieben"
// moves the task by the days, "Erledigt" completes it; both save contact and task together.
class TDlgAngebotNachfassen : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgAngebotNachfassen(AngebotNachfassen& daten, QWidget* parent = nullptr);
    ~TDlgAngebotNachfassen() override;

    // Presets the days (the client's setting) before the first showing.
    void setTage(int tage);
    // Shows the dialog without waiting after the data placed the task; `editierbar`: an active
    // task, with the edit colours, the actions and the contact half.
    void zeigen(bool editierbar);

    // The close question (Esc, the title bar, closing by the editor): true when it may close.
    bool AskSave();
    void Aufschieben();
    void Erledigt();
    void Abbrechen();
    void KalenderClick();
    void AnsprechpartnerWaehlen();

    ui::DbGrid* DBGridTerm = nullptr;
    ui::DbText *TextDatum = nullptr, *TextBenutzer = nullptr, *EditAnsprechpartner = nullptr;
    ui::DbMemo *MemoBeschreibung = nullptr, *MemoNotizen = nullptr;
    ui::DbLookupComboBox* ComboBoxBenutzer = nullptr;
    ui::DbEdit *EditZeit = nullptr, *EditZeitBis = nullptr;
    QLineEdit *EditTage = nullptr, *EditNeuesDatum = nullptr;
    QGroupBox* GroupBoxKontakt = nullptr;
    QPushButton *ButtonEigen = nullptr, *ButtonDelUser = nullptr, *ButtonKalender = nullptr,
                *ButtonZeit = nullptr, *ButtonZeitBis = nullptr, *ButtonAnsprechpartnerID = nullptr,
                *ButtonAnsprechpartner = nullptr, *ButtonDelAns = nullptr,
                *ButtonAufschieben = nullptr, *ButtonErledigt = nullptr, *ButtonAbbrechen = nullptr;

    // Top and left of the dialog, kept for the program run.
    static QPoint& gemerktePosition();

protected:
    void formShow() override;
    bool canClose() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tageGeaendert();
    void knoepfe();
    // Runs a save step; false after its message when it failed.
    template <class F>
    bool speichern(F&& schritt);

    AngebotNachfassen& daten_;
    std::unique_ptr<db::Table> benutzer_;
    db::DataSource* benutzerQuelle_ = nullptr;
    bool editierbar_ = false;
    bool ansprechpartnerWahl_ = false;
};

}  // namespace vx::calendar
