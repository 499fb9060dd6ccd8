#pragma once

#include <gtest/gtest.h>
#include <QObject>
#include <QStringList>

namespace vx::test {

// The child of `parent` named `name`; a missing one fails the test, naming the children of
// that type that do exist.
template <class T>
T* ctl(const QObject* parent, const QString& name) {
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found) {
        QStringList names;
        if (parent) {
            for (const T* c : parent->findChildren<T*>()) {
                if (!c->objectName().isEmpty())
                    names << c->objectName();
            }
        }
        ADD_FAILURE() << "no control \"" << qPrintable(name) << "\" in "
                      << qPrintable(parent ? parent->objectName() : QStringLiteral("(none)"))
                      << "; there are: " << qPrintable(names.join(QStringLiteral(", ")));
    }
    return found;
}

}  // namespace vx::test
