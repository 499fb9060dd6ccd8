/*
 * Builds further header controls in code and connects them with kopfAktionen_, speichern_ and the
 * memos. A markup command comes from a tool bar button, a button beside the memos or a key, and
 * ends in TextMarkieren, which works on the memo that has the focus at that moment; no button on
 * the way may therefore take the focus. An event filter on the three header memos shows their
 * buttons and handles the Ctrl keys. The controls made here are entered in controls_ under their
 * object names, where other methods look them up.
 */
#include "document_editor/forms/TFormBeleg.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MemoLinkKlick.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <utility>

using vx::documents::bearbeitet;

namespace {

// The header memos' own keys, and the markup buttons that show while one of them has the
// focus. While the document is edited, Ctrl with "+" or "-" inserts the print commands and
// Ctrl+S saves and goes on editing; the characters of the markup keys never reach the text.
class KopfMemoTasten : public QObject {
public:
    // The parent owns the filter. The buttons belong to another widget and may be deleted earlier,
    // so they are kept as QPointer, which turns null when its button goes.
    KopfMemoTasten(QObject* parent, std::function<bool()> bearbeitet, std::function<void()> sichern,
                   QList<QToolButton*> knoepfe)
        : QObject(parent),
          bearbeitet_(std::move(bearbeitet)),
          sichern_(std::move(sichern)),
          knoepfe_(knoepfe.begin(), knoepfe.end()) {}

protected:
    // True ends the event here, false lets the memo handle it. Focus changes have to go on to the
    // memo, which needs them for its own cursor.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* memo = qobject_cast<QPlainTextEdit*>(watched);
        if (!memo)
            return false;
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // A memo that goes with its window may lose the focus after the buttons went.
            for (const QPointer<QToolButton>& b : knoepfe_)
                if (b)
                    b->setVisible(event->type() == QEvent::FocusIn);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* e = static_cast<QKeyEvent*>(event);
        // Only Ctrl is tested, so further modifiers do no harm: on a keyboard where plus needs
        // Shift, Ctrl+Shift with that key counts as well.
        if (!(e->modifiers() & Qt::ControlModifier))
            return false;
        const int k = e->key();
        // This comes before the test for editing, so the three keys are used up in a document that
        // is merely shown, too. Qt's text widgets have editing commands of their own on some of
        // them on some platforms, and those must not run beside the markup.
        if (k == Qt::Key_B || k == Qt::Key_K || k == Qt::Key_U)
            return true;
        if (!bearbeitet_())
            return false;
        if (k == Qt::Key_Plus || k == Qt::Key_Minus) {
            // insertPlainText puts the command at the cursor and replaces a selection, if there is
            // one.
            memo->insertPlainText(k == Qt::Key_Plus ? QStringLiteral("{+}")
                                                    : QStringLiteral("{-}"));
            return true;
        }
        if (k == Qt::Key_S) {
            sichern_();
            return true;
        }
        return false;
    }

private:
    std::function<bool()> bearbeitet_;
    std::function<void()> sichern_;
    QList<QPointer<QToolButton>> knoepfe_;
};

}  // namespace

bool TFormBeleg::MemoLinksErlaubt() {
    return vx::core::MemoLinksErlaubt(kontext_.dm().TBenutzerLink);
}

// The header's own handlers: markup of the focused text, deleting a cancelled document, the
// accounting zone, the cash discount before sums and the delivery-note export.
void TFormBeleg::connectKopfAktionen() {
    vx::beleg::KopfAktionen& a = kopfAktionen_;
    TDatenModul& dm = kontext_.dm();
    // The export settings are read once, when the editor is connected; a later change in the ini
    // file does not reach this editor from here.
    a.exportEinstellung = vx::beleg::LieferscheinExportLesen(
        QDir(dm.programDir()).filePath(QStringLiteral("Velmarix.ini")));
    connect(ButtonDelete, &QToolButton::clicked, this,
            [this] { kopfAktionen_.ButtonDeleteClick(); });

    const auto werkzeug = [this](const char* name, const char* text, const char* hint) {
        auto* b = new QToolButton(ToolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(hint));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // TextMarkieren asks for the focused widget. A button that took the focus on the click
        // would be found there instead of the memo, and nothing would be marked.
        b->setFocusPolicy(Qt::NoFocus);
        controls_.insert(b->objectName(), b);
        // A widget in a QToolBar is shown and hidden through the action that addWidget returns,
        // not through the widget itself, so the action is kept for each button.
        toolActions_.insert(b, ToolBar->addWidget(b));
        return b;
    };
    const struct {
        const char* name;
        const char* text;
        const char* hint;
        // The letter handed to TextMarkieren is not the caption: the button labelled F passes 'b'
        // and the one labelled K passes 'i'.
        char buchstabe;
    } markierungen[] = {
        {"ButtonFett", "F", "Steuerzeichen für Fettdruck einfügen [Strg]+[B]", 'b'},
        {"ButtonKursiv", "K", "Steuerzeichen für Kursiv einfügen [Strg]+[K]", 'i'},
        {"ButtonUnterstrichen", "U", "Steuerzeichen für Unterstreichung einfügen [Strg]+[U]", 'u'},
    };
    for (const auto& m : markierungen) {
        QToolButton* b = werkzeug(m.name, m.text, m.hint);
        // The letter is copied into the lambda, as the table is a local that is gone when the
        // click comes.
        connect(b, &QToolButton::clicked, this,
                [this, c = QChar::fromLatin1(m.buchstabe)] { TextMarkieren(c); });
    }
    // The keys the hints name.
    for (const auto& [name, buchstabe] : {std::pair{"TextFett", 'b'}, std::pair{"TextKursiv", 'i'},
                                          std::pair{"TextUnterstrichen", 'u'}})
        keys_.setAction(QString::fromLatin1(name),
                        [this, c = QChar::fromLatin1(buchstabe)] { TextMarkieren(c); });
    // The same markup beside the header memos, shown while one of them has the focus.
    QList<QToolButton*> memoKnoepfe;
    for (const auto& m : markierungen) {
        // The suffix keeps both sets apart in controls_: ButtonFett is in the tool bar,
        // ButtonFett2 beside the memos. Under one name the second entry would replace the first.
        const QString name = QString::fromLatin1(m.name) + QLatin1Char('2');
        auto* b = new QToolButton(GroupBoxBelegKopf);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(m.text));
        b->setToolTip(QString::fromUtf8(m.hint));
        b->setFocusPolicy(Qt::NoFocus);
        // Hidden at first; the filter shows the button with the first FocusIn of a header memo.
        b->setVisible(false);
        controls_.insert(name, b);
        connect(b, &QToolButton::clicked, this,
                [this, c = QChar::fromLatin1(m.buchstabe)] { TextMarkieren(c); });
        memoKnoepfe << b;
    }
    auto* tasten = new KopfMemoTasten(
        this, [this] { return bearbeitet(kontext_.TBelege); },
        [this] {
            // When saving succeeds and has ended the editing, edit() opens the record again so
            // that typing can go on. After a failed save nothing is reopened, and a table still
            // being edited is left as it is.
            if (speichern_.ButtonSpeichernClick() && !bearbeitet(kontext_.TBelege))
                kontext_.TBelege.edit();
        },
        memoKnoepfe);
    for (vx::ui::DbMemo* memo : {MemoKopftext, MemoFusstext, MemoAnlagen})
        memo->installEventFilter(tasten);
    // The double click reaches the memo's viewport.
    auto* links = new vx::ui::MemoLinkKlick(this, [this] { return MemoLinksErlaubt(); });
    for (vx::ui::DbMemo* memo : {MemoKopftext, MemoFusstext, MemoAnlagen, MemoBezeichnung})
        memo->viewport()->installEventFilter(links);

    // The distribution list belongs to the addresses; until they offer it the button rests.
    QToolButton* verteiler = werkzeug("ButtonVerteiler", "Verteiler", "Verteiler [Strg]+[V]");
    verteiler->setEnabled(vx::ui::catalogue().hasPicker(QStringLiteral("BelegVerteiler")));
    a.verteiler = [this](int gruppe, int id) -> std::optional<int> {
        const std::optional<QString> n = vx::ui::catalogue().pick(
            QStringLiteral("BelegVerteiler"),
            {this, true, {{QStringLiteral("gruppe"), gruppe}, {QStringLiteral("id"), id}}});
        // A closed list and a text that is no number both give no value, which the caller can tell
        // from a real zero: "12" gives 12, "0" gives 0, an empty text gives nullopt.
        bool zahl = false;
        const int anzahl = n ? n->toInt(&zahl) : 0;
        return zahl ? std::optional<int>(anzahl) : std::nullopt;
    };
    connect(verteiler, &QToolButton::clicked, this,
            [this] { kopfAktionen_.ButtonVerteilerClick(); });
    keys_.setAction(QStringLiteral("ButtonVerteiler"), [verteiler] {
        if (verteiler->isEnabled())
            verteiler->click();
    });

    QToolButton* exportKnopf = werkzeug("ButtonExport", "Export", "Beleg in Datei schreiben");
    connect(exportKnopf, &QToolButton::clicked, this,
            [this] { kopfAktionen_.ButtonExportClick(kontext_.dm().programDir()); });

    auto* zeile = new QHBoxLayout;
    auto* fibu = new QComboBox(GroupBoxBelegKopf);
    fibu->setObjectName(QStringLiteral("ComboBoxFibu"));
    fibu->addItems(
        {QStringLiteral("Inland"), QStringLiteral("EU-Ausland"), QStringLiteral("Welt")});
    controls_.insert(fibu->objectName(), fibu);
    auto* fibuLabel = new QLabel(QStringLiteral("Fibu-Zone"), GroupBoxBelegKopf);
    fibuLabel->setBuddy(fibu);
    // The box ends up showing the index the rule returns, which may differ from the one picked.
    // activated comes only from the user, so setting the index here does not call the handler
    // again.
    connect(fibu, &QComboBox::activated, this, [this, fibu](int index) {
        fibu->setCurrentIndex(kopfAktionen_.ComboBoxFibuChange(index));
    });
    auto* skonto = new QCheckBox(QStringLiteral("Vor-Summen-Skonto"), GroupBoxBelegKopf);
    skonto->setObjectName(QStringLiteral("CheckBoxVorSummenSkonto"));
    controls_.insert(skonto->objectName(), skonto);
    // clicked, unlike toggled, is not sent by setChecked, so writing the rule's answer back starts
    // no second round. While the editor is not visible the rule is not asked.
    connect(skonto, &QCheckBox::clicked, this, [this, skonto](bool an) {
        if (isVisible())
            skonto->setChecked(kopfAktionen_.CheckBoxVorSummenSkontoClick(an));
    });
    for (QToolButton* b : memoKnoepfe)
        zeile->addWidget(b);
    zeile->addWidget(fibuLabel);
    zeile->addWidget(fibu);
    zeile->addWidget(skonto);
    zeile->addStretch(1);
    // rowCount() is one past the last row at this moment, so the order in which the connect
    // methods run decides the order of the rows.
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout()))
        grid->addLayout(zeile, grid->rowCount(), 1, 1, 4);
}

// Marks the selection of the focused memo. The function of the same name in vx::beleg works out
// the new text and the new selection; this method decides whether the memo may be changed and
// carries the result over. The autoEdit switch of the position source decides for the header memos
// as well.
void TFormBeleg::TextMarkieren(QChar buchstabe) {
    if (!positionen_->autoEdit())
        return;
    // With no focus, or the focus in another kind of widget, the cast gives null and the command
    // does nothing. A plain text edit whose name is in neither list is left alone too.
    auto* memo = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    static const QStringList kopf = {QStringLiteral("MemoKopftext"), QStringLiteral("MemoFusstext"),
                                     QStringLiteral("MemoAnlagen")};
    static const QStringList position = {QStringLiteral("MemoBezeichnung"),
                                         QStringLiteral("MemoAuftrag"), QStringLiteral("MemoText")};
    if (!memo || !(kopf.contains(memo->objectName()) || position.contains(memo->objectName())))
        return;
    // The position has to be in edit mode before its text changes, so that the change belongs to a
    // record being edited.
    if (position.contains(memo->objectName()) && !bearbeitet(kontext_.TBelegPositionen))
        kontext_.TBelegPositionen.edit();
    QTextCursor c = memo->textCursor();
    // Without a selection both ends are the cursor position and the length is 0. A line break
    // counts as one character in toPlainText and in cursor positions alike, so start fits both.
    const int start = c.selectionStart();
    const int laenge = c.selectionEnd() - start;
    const vx::beleg::Markierung m =
        vx::beleg::TextMarkieren(memo->toPlainText(), start, laenge, buchstabe);
    // Only the changed piece is replaced, which keeps the memo's undo history; setting the whole
    // text would clear it. With start 4, three characters selected and m.laenge 10, characters 4
    // to 13 of the new text take the place of the three.
    c.insertText(m.text.mid(start, m.laenge));
    c.setPosition(m.start);
    c.setPosition(m.start + m.laenge, QTextCursor::KeepAnchor);
    // textCursor() gave a copy, so the new selection shows only once the cursor is handed back.
    memo->setTextCursor(c);
}
