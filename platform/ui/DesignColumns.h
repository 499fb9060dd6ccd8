#pragma once

#include "platform/ui/ColumnLayout.h"

#include <initializer_list>

namespace vx::ui {

// One column of a window's design-time grid layout.
struct DesignColumn {
    const char* field;
    int width;
    const char* title;  // UTF-8
};

inline GridLayout designLayout(std::initializer_list<DesignColumn> columns) {
    GridLayout layout;
    for (const DesignColumn& c : columns) {
        ColumnLayout col;
        col.fieldName = QString::fromLatin1(c.field);
        col.width = c.width;
        col.title = QString::fromUtf8(c.title);
        layout << col;
    }
    return layout;
}

}  // namespace vx::ui
