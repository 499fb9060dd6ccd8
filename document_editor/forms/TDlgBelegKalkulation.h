#pragma once

#include "document_editor/Kalkulation.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbEdit;
class DbText;
}  // namespace vx::ui

// Works out the unit price of one record from its purchase price and a markup, as an amount or
// in percent. The prices are written into the bound record directly; the dialog saves nothing.
class TDlgBelegKalkulation : public vx::ui::Form {
    Q_OBJECT

public:
    enum Bindung { Ungebunden = 0, BelegPositionen = 1, Leistungen = 2 };

    explicit TDlgBelegKalkulation(QWidget* parent = nullptr);

    // Binds both prices to `quelle`; with the editor's positions a locked document shows the
    // prices read-only.
    void SetDataSource(int modus, vx::db::DataSource* quelle);
    // Recomputes after a change of the kind Kalkulation::Aenderung.
    void Berechnen(int aenderung);
    const vx::beleg::Kalkulation& werte() const { return werte_; }

    vx::ui::DbEdit *EditEinkaufspreis = nullptr, *EditEinzelpreis = nullptr;
    QLineEdit *EditAufschlag = nullptr, *EditAufschlagProzent = nullptr;
    QLabel *TextAufschlag = nullptr, *TextAufschlagProzent = nullptr;
    vx::ui::DbText *TextWaehrung1 = nullptr, *TextWaehrung2 = nullptr, *TextWaehrung3 = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vx::db::Table* daten() const;
    int aenderungVon(const QLineEdit* edit) const;
    void betreten(QLineEdit* edit);
    // Takes what was typed into `edit`; false when its field refused it.
    bool uebernehmen(QLineEdit* edit);
    // What is typed but not yet taken counts as not typed.
    void eingabenVerwerfen();
    void oeffnungswerteZurueck();
    bool geaendert() const;
    void anzeigen();

    vx::beleg::Kalkulation werte_;
    double einkaufspreisAlt_ = 0;
    double einzelpreisAlt_ = 0;
    bool geschlossen_ = false;
    bool schliesst_ = false;
    int modus_ = Ungebunden;
    QPointer<vx::db::DataSource> quelle_;
};
