#pragma once

#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::articles {

// A container filling page `index` of `pages`; a part puts its controls into it, and they go
// when the part deletes it.
inline QWidget* pageContent(QTabWidget& pages, int index) {
    QWidget* tab = pages.widget(index);
    if (!tab->layout())
        new QVBoxLayout(tab);
    tab->layout()->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(tab);
    tab->layout()->addWidget(content);
    return content;
}

}  // namespace vx::articles
