/*
 * Works out the active window from a stack of modal forms and the form activated last, and bases
 * on it the checks for opening a form and the numeric window codes. Forms are held as QPointer, so
 * a destroyed one turns null by itself; the readers skip such entries, and adding or removing
 * clears them out. A pushed form stays on the stack until popModal or remove takes it off or it is
 * destroyed.
 */
#include "platform/ui/FormRegistry.h"

#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

namespace vx::ui {

namespace {
void prune(QList<QPointer<QObject>>& list) {
    list.removeIf([](const QPointer<QObject>& p) { return p.isNull(); });
}
}  // namespace

FormRegistry& FormRegistry::instance() {
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(QObject* form) {
    prune(forms_);
    // Null and already known forms are ignored, so the list names each window once.
    if (form && !forms_.contains(form))
        forms_.append(form);
}

void FormRegistry::remove(QObject* form) {
    forms_.removeAll(form);
    modal_.removeAll(form);
    if (activated_ == form)
        activated_ = nullptr;
    prune(forms_);
}

void FormRegistry::pushModal(QObject* form) {
    prune(modal_);
    if (form)
        modal_.append(form);
}

void FormRegistry::popModal(QObject* form) {
    // Only the topmost entry goes, so a form pushed twice needs two pops; an unknown form changes
    // nothing.
    const qsizetype at = modal_.lastIndexOf(form);
    if (at >= 0)
        modal_.remove(at);
    prune(modal_);
}

void FormRegistry::setActivated(QObject* form) {
    activated_ = form;
}

QObject* FormRegistry::activeForm() const {
    // The search runs from the top down. A modal form counts even while hidden, whereas the last
    // activated form below must be visible.
    for (qsizetype i = modal_.size() - 1; i >= 0; --i) {
        if (modal_[i])
            return modal_[i];
    }
    if (activated_ && isFormVisible(activated_))
        return activated_;
    return nullptr;
}

QList<QObject*> FormRegistry::modalStack() const {
    QList<QObject*> out;
    for (const QPointer<QObject>& p : modal_) {
        if (p)
            out << p.data();
    }
    return out;
}

QList<QObject*> FormRegistry::forms() const {
    QList<QObject*> out;
    for (const QPointer<QObject>& p : forms_) {
        if (p)
            out << p.data();
    }
    return out;
}

QObject* FormRegistry::find(const QString& className) const {
    for (const QPointer<QObject>& p : forms_) {
        if (p && p->objectName() == className)
            return p.data();
    }
    return nullptr;
}

// Reads the property by name, so no widget type is needed here; null or an object without that
// property counts as not visible.
bool isFormVisible(const QObject* form) {
    return form && form->property("visible").toBool();
}

bool mayOpenFormQuietly(const QObject* form, bool createOnDemand) {
    if (!form)
        return createOnDemand;
    // An existing form passes only when it is hidden and the caller did not want a new one.
    return !createOnDemand && !isFormVisible(form);
}

bool mayOpenForm(const QObject* form, bool createOnDemand) {
    // A null form has no name to show, so its answer is returned without a message, even when it
    // is a refusal.
    if (!form || mayOpenFormQuietly(form, createOnDemand))
        return mayOpenFormQuietly(form, createOnDemand);
    if (FormRegistry::instance().activeForm() == form)
        showInformation(QStringLiteral("Sie arbeiten gerade im gewünschten Formular!\n") +
                        form->objectName());
    else
        showError(QStringLiteral("Gewünschtes Formular an dieser Stelle nicht verfügbar!\n") +
                  form->objectName());
    return false;
}

namespace {

// The codes of the windows that are not registered yet.
int unregisteredCode(const QString& className) {
    static const QStringList addresses{QStringLiteral("TFormAdressen"),
                                       QStringLiteral("TFormAdresse")};
    static const QStringList articles{QStringLiteral("TFormArtikel"),
                                      QStringLiteral("TFormArtikelMaske")};
    static const QStringList documents{QStringLiteral("TFormBelege"), QStringLiteral("TFormBeleg"),
                                       QStringLiteral("TFormBelegAdresse"),
                                       QStringLiteral("TFormBelegBemerkung")};
    static const QStringList openItems{QStringLiteral("TFormOffenePosten"),
                                       QStringLiteral("TFormOffenerPosten")};
    if (addresses.contains(className))
        return 100;
    if (articles.contains(className))
        return 200;
    if (documents.contains(className))
        return 300;
    if (className == QLatin1String("TFormObjekte"))
        return 310;
    if (openItems.contains(className))
        return 400;
    return 0;
}

}  // namespace

int aktivesFensterKennung(const QString& className, QChar openItemKind) {
    const WindowEntry* entry = catalogue().window(className);
    // A catalogue code of 0 counts as none and falls back to the fixed lists, just as a class
    // without an entry does.
    const int code = entry && entry->code != 0 ? entry->code : unregisteredCode(className);
    // The kind matters for code 400 alone, wherever it came from: 400 with "X" gives 410, 400 with
    // "O" stays 400, and 300 stays 300 with either.
    return code == 400 && openItemKind != QLatin1Char('O') ? 410 : code;
}

int getAktivesFensterKennung(QChar openItemKind) {
    const QObject* f = FormRegistry::instance().activeForm();
    return f ? aktivesFensterKennung(f->objectName(), openItemKind) : 0;
}

}  // namespace vx::ui
