#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace vx::ui {

// Knows the program's windows, the stack of modal ones and the active one. Windows register
// themselves; the registry holds them as objects so that data code can ask without widgets.
// (While a modal dialog runs, the application's active window still names its owner; only this
// stack is reliable.)
class FormRegistry {
public:
    static FormRegistry& instance();

    void add(QObject* form);
    void remove(QObject* form);
    void pushModal(QObject* form);
    void popModal(QObject* form);
    // The form that was activated last (not necessarily modal).
    void setActivated(QObject* form);

    // The top modal form, else the last activated form that is still visible.
    QObject* activeForm() const;
    QList<QObject*> modalStack() const;
    QList<QObject*> forms() const;
    // The first registered form with this object name (the class name of the window).
    QObject* find(const QString& className) const;

private:
    QList<QPointer<QObject>> forms_;
    QList<QPointer<QObject>> modal_;
    QPointer<QObject> activated_;
};

bool isFormVisible(const QObject* form);

// Whether a form may be opened: with no form yet the answer is `createOnDemand`; an existing
// form that is visible, or that should have been created anew, is refused with a message
// naming it.
bool mayOpenForm(const QObject* form, bool createOnDemand);
// The same answer without the message, for a caller that says itself why nothing opens.
bool mayOpenFormQuietly(const QObject* form, bool createOnDemand);

// Clears the variable first, then lets the form go after its pending events.
template <class T>
void releaseFormAndNil(T*& form) {
    T* f = form;
    form = nullptr;
    if (f)
        f->deleteLater();
}

template <class T>
void releaseFormAndNil(QPointer<T>& form) {
    T* f = form.data();
    form = nullptr;
    if (f)
        f->deleteLater();
}

template <class T>
void freeAndNilObject(T*& object) {
    T* o = object;
    object = nullptr;
    delete o;
}

// Code of a window class, as its catalogue entry gives it, else 100 addresses, 200 articles,
// 300 documents, 310 objects, 400 open items, 0 others; 400 reads 410 when the open-item kind
// letter is not "O".
int aktivesFensterKennung(const QString& className, QChar openItemKind);
// The code of the registry's active form.
int getAktivesFensterKennung(QChar openItemKind);

}  // namespace vx::ui
