#include "apps/screens/KeyShots.h"

#include "addresses/forms/AddressListRegistration.h"
#include "apps/screens/Antworten.h"
#include "apps/screens/ModalPictures.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "shell/forms/GlobalKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <cstdio>
#include <memory>

namespace vx::screens {

namespace {

const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// A window of the catalogue, shown and active, with `focus` (an object name) focused.
struct Shown {
    std::unique_ptr<QObject> object;
    QWidget* window = nullptr;
    QWidget* focus = nullptr;
};

Shown zeigen(const QString& className, const QString& focus, int settleMs) {
    Shown s;
    ui::WindowContext context;
    const ui::WindowEntry* entry = ui::catalogue().window(className);
    if (!entry)
        return s;
    s.object = entry->create(context);
    s.window = qobject_cast<QWidget*>(s.object.get());
    if (!s.window)
        return s;
    s.window->show();
    s.window->activateWindow();
    QTest::qWait(settleMs);
    s.focus = focus.isEmpty() ? s.window : s.window->findChild<QWidget*>(focus);
    if (s.focus)
        s.focus->setFocus();
    QTest::qWait(settleMs / 3);
    return s;
}

// Ctrl+Shift with `key` where a user's key goes: to the focused control of `window`, else to
// the window itself.
void taste(QWidget* window, int key) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window->window())
        focus = window;
    QTest::keyClick(focus, Qt::Key(key), kCtrlShift);
}

// The key pressed on the focused control; its information box is photographed over the window.
bool boxNachTaste(const Shown& s, int key, const QString& datei, int settleMs) {
    bool saved = false;
    mitAntworten([&] { QTest::keyClick(s.focus, Qt::Key(key), kCtrlShift); },
                 [&](QWidget* modal) {
                     auto* box = qobject_cast<QMessageBox*>(modal);
                     if (!box)
                         return;
                     saved = gespeichert(mitMeldung(s.window, box), datei);
                     box->accept();
                 },
                 settleMs);
    return saved;
}

// The first address gets a changed name, so that its log has an entry for Name1.
bool nameGeaendert(TDatenModul& dm) {
    db::Table& a = *dm.TAdressen;
    a.first();
    if (a.isEmpty())
        return false;
    try {
        a.edit();
        a.fieldByName(QStringLiteral("Name1")).setValue(QStringLiteral("Müller & Söhne"));
        a.post();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vx_screens: the name change: %s\n", e.what());
        if (a.state() != db::State::Browse)
            a.cancel();
        return false;
    }
    return true;
}

}  // namespace

bool photographKeys(const QDir& out, int settleMs, ModalPictures& pictures) {
    TDatenModul& dm = *DatenModul();
    const shell::GlobalKeys keys([] { return DatenModul(); });
    bool alle = true;
    const auto datei = [&out](const char* name) {
        return out.absoluteFilePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    };
    const auto fehlt = [&alle, &datei](const char* name) {
        std::printf("FAILED %s\n", qUtf8Printable(datei(name)));
        alle = false;
    };

    // Ctrl+Shift+F1 on "Name-1" in the address editor: which field the control shows.
    dm.TAdressen->first();
    if (Shown editor =
            zeigen(QStringLiteral("TFormAdresse"), QStringLiteral("EditName1"), settleMs);
        !editor.focus ||
        !boxNachTaste(editor, Qt::Key_F1, datei("Tasten-Feldinfo-Name1"), settleMs))
        fehlt("Tasten-Feldinfo-Name1");

    // Ctrl+Shift+F3 on a changed field: its change history.
    if (!nameGeaendert(dm)) {
        fehlt("Tasten-Historie-Name1");
    } else {
        Shown editor =
            zeigen(QStringLiteral("TFormAdresse"), QStringLiteral("EditName1"), settleMs);
        pictures.photographNext(QStringLiteral("TFormExtraFelder"),
                                QStringLiteral("Tasten-Historie-Name1"));
        if (editor.focus)
            QTest::keyClick(editor.focus, Qt::Key_F3, kCtrlShift);
        if (!QFile::exists(datei("Tasten-Historie-Name1")))
            fehlt("Tasten-Historie-Name1");
    }

    // Ctrl+Shift+X on an address of the list: no field is defined yet, so the question comes
    // first; Yes opens the definitions.
    // The list as the start makes it, which the address key needs too.
    if (!addresses::formAdressen())
        shell::ModuleRegistry::instance().create(QStringLiteral("TFormAdressen"));
    if (TFormAdressen* liste = addresses::formAdressen()) {
        dm.TAdressen->first();
        liste->show();
        liste->activateWindow();
        QTest::qWait(settleMs);
        if (QWidget* grid = liste->findChild<QWidget*>(QStringLiteral("DBGridAdressen")))
            grid->setFocus();
        pictures.photographNext(QStringLiteral("TFormExtraFelder"),
                                QStringLiteral("Tasten-ExtraFelder"));
        bool frage = false;
        mitAntworten([liste] { taste(liste, Qt::Key_X); },
                     [&](QWidget* modal) {
                         auto* box = qobject_cast<QMessageBox*>(modal);
                         if (!box)
                             return;
                         frage =
                             gespeichert(mitMeldung(liste, box), datei("Tasten-ExtraFelder-Frage"));
                         if (QAbstractButton* ja = knopf(box, QStringLiteral("Ja")))
                             ja->click();
                         else
                             box->accept();
                     },
                     settleMs);
        if (!frage)
            fehlt("Tasten-ExtraFelder-Frage");
        if (!QFile::exists(datei("Tasten-ExtraFelder")))
            fehlt("Tasten-ExtraFelder");
        liste->hide();
    } else {
        fehlt("Tasten-ExtraFelder");
    }

    // Ctrl+Shift+1 in the client settings: the address list in global mode. The sample's
    // employee logs in with every right, the module's too.
    core::BenutzerRechte().ModulAdressen = true;
    if (Shown einstellungen = zeigen(QStringLiteral("TFormEinstellungen"), QString(), settleMs);
        einstellungen.window) {
        pictures.photographNext(QStringLiteral("TFormAdressen"),
                                QStringLiteral("Tasten-Adressen-Global"));
        taste(einstellungen.window, Qt::Key_1);
        if (!QFile::exists(datei("Tasten-Adressen-Global")))
            fehlt("Tasten-Adressen-Global");
    } else {
        fehlt("Tasten-Adressen-Global");
    }
    return alle;
}

}  // namespace vx::screens
